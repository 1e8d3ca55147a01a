/*
 * Shows a tooltip-like hint next to the palette that never takes the focus and lets the pointer
 * pass through. ShowText stores the text and position, then either pops the hint up at once or
 * starts the pause timer. PopUp measures and lays the text out, clamps the window to the monitor's
 * work area, shows it and starts the hide timer, which ends in HideText. The window and fonts are
 * made lazily, on the first ShowText and the first PopUp, and WM_PAINT draws only once the fonts
 * exist.
 */
#include "editor/win32/PaletteHintWindow.h"

#include <uxtheme.h>

#include <algorithm>
#include <string>

namespace quillora {

namespace {

constexpr int PauseTimer = 1;
constexpr int HideTimer = 2;
constexpr int TooltipStandardPart = 1; // TTP_STANDARD

// The visual style's tooltip background, drawn through uxtheme when it is there and on.
bool DrawStyledBackground(HWND window, HDC dc, const RECT& rect)
{
    using TIsAppThemed = BOOL(WINAPI*)();
    using TOpenThemeData = HTHEME(WINAPI*)(HWND, LPCWSTR);
    using TDrawThemeBackground = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    using TCloseThemeData = HRESULT(WINAPI*)(HTHEME);
    // The library is loaded once and kept for the life of the process; each function is looked up
    // by name, so a system without it falls back to plain colours.
    static HMODULE module = LoadLibraryW(L"uxtheme.dll");
    if (!module) return false;
    auto isThemed = reinterpret_cast<TIsAppThemed>(reinterpret_cast<void*>(GetProcAddress(module, "IsAppThemed")));
    auto open = reinterpret_cast<TOpenThemeData>(reinterpret_cast<void*>(GetProcAddress(module, "OpenThemeData")));
    auto draw = reinterpret_cast<TDrawThemeBackground>(
        reinterpret_cast<void*>(GetProcAddress(module, "DrawThemeBackground")));
    auto close = reinterpret_cast<TCloseThemeData>(reinterpret_cast<void*>(GetProcAddress(module, "CloseThemeData")));
    // Returns false unless every function is found and the application is themed; Paint then uses
    // the info colours instead.
    if (!isThemed || !open || !draw || !close || !isThemed()) return false;
    HTHEME theme = open(window, L"TOOLTIP");
    if (!theme) return false;
    const bool drawn = SUCCEEDED(draw(theme, dc, TooltipStandardPart, 0, &rect, nullptr));
    close(theme);
    return drawn;
}

} // namespace

TPaletteHintWindow::TPaletteHintWindow(HWND owner) : owner_(owner) {}

TPaletteHintWindow::~TPaletteHintWindow()
{
    DestroyHandle();
    if (font_) DeleteObject(font_);
    if (boldFont_) DeleteObject(boldFont_);
}

void TPaletteHintWindow::MakeFonts()
{
    // The fonts and row height are made once; later calls return at once.
    if (font_) return;
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The status font of the non-client metrics, with a bold copy of it for captions.
    LOGFONTW face = metrics.lfStatusFont;
    font_ = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    boldFont_ = CreateFontIndirectW(&face);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW text {};
    GetTextMetricsW(dc, &text);
    // The row height comes from the regular font, measured on a screen DC.
    rowHeight_ = text.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

bool TPaletteHintWindow::EnsureHandle()
{
    if (Handle()) return true;
    TWindowClass windowClass;
    windowClass.Name = L"TPaletteHintWindow";
    windowClass.Style = CS_SAVEBITS | CS_DROPSHADOW;
    TWindowParams params;
    params.Style = WS_POPUP;
    params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.Parent = owner_;
    params.X = params.Y = 0;
    // The window is created hidden at 1 by 1 pixels; PopUp gives it its real position and size.
    params.Width = params.Height = 1;
    return CreateHandle(windowClass, params);
}

void TPaletteHintWindow::ShowText(const String& text, TPoint screenPoint, int maxWidth, unsigned delay, bool captioned)
{
    // Any earlier hint and its pending timers go first, so only the latest request can show.
    HideText();
    if (text.empty() || !EnsureHandle()) return;
    text_ = text;
    captioned_ = captioned;
    point_ = screenPoint;
    maxWidth_ = maxWidth;
    // A delay of 0 skips the pause timer altogether.
    if (delay == 0) PopUp();
    else StartTimer(PauseTimer, delay);
}

void TPaletteHintWindow::HideText()
{
    // The text is cleared even without a window, so a later PopUp does nothing.
    text_.clear();
    if (!Handle()) return;
    StopTimer(PauseTimer);
    StopTimer(HideTimer);
    ShowWindow(Handle(), SW_HIDE);
}

bool TPaletteHintWindow::Shown() const { return Handle() && IsWindowVisible(Handle()); }

void TPaletteHintWindow::PopUp()
{
    if (text_.empty() || !Handle()) return;
    MakeFonts();
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    const POINT at {point_.X, point_.Y};
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // With no width given, a monitor 1920 pixels wide allows hints up to 640 pixels wide.
    const int maxWidth = maxWidth_ > 0 ? maxWidth_ : (monitor.rcMonitor.right - monitor.rcMonitor.left) / 3;
    HDC dc = GetDC(Handle());
    auto measure = [&](StringView text, bool bold) {
        HGDIOBJ old = SelectObject(dc, bold ? boldFont_ : font_);
        SIZE size {};
        GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        return static_cast<int>(size.cx);
    };
    layout_ = LayoutPaletteHint(text_, maxWidth, rowHeight_, measure, captioned_);
    ReleaseDC(Handle(), dc);
    const int width = layout_.Width;
    const int height = layout_.Height;
    // The window is pushed back into the work area: with a right edge of 1920, a width of 300 and
    // x 1800, left becomes 1620; the max keeps it from going past the left edge if it is wider
    // than the area.
    const int left = std::max<int>(work.left, std::min<int>(point_.X, work.right - width));
    const int top = std::max<int>(work.top, std::min<int>(point_.Y, work.bottom - height));
    // The text as the window's own, for screen readers.
    const std::wstring title(text_.begin(), text_.end());
    SetWindowTextW(Handle(), title.c_str());
    // SWP_NOACTIVATE together with SWP_SHOWWINDOW shows the hint above other windows without
    // activating it.
    SetWindowPos(Handle(), HWND_TOPMOST, left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(Handle(), nullptr, TRUE);
    StartTimer(HideTimer, PaletteHintTimeout);
}

void TPaletteHintWindow::Timer(int id)
{
    if (id == PauseTimer) {
        // The pause timer is stopped first, so it acts only once.
        StopTimer(PauseTimer);
        PopUp();
    } else if (id == HideTimer) {
        HideText();
    }
}

void TPaletteHintWindow::Paint(HDC dc)
{
    RECT client {};
    GetClientRect(Handle(), &client);
    // The frame is drawn only in the fallback, since the themed background draws its own edge.
    if (!DrawStyledBackground(Handle(), dc, client)) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
        FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    HGDIOBJ old = SelectObject(dc, font_);
    // Each run brings its own font (bold for the caption) and its own position within the client
    // area.
    for (const TPaletteHintRun& run : layout_.Runs) {
        SelectObject(dc, run.Bold ? boldFont_ : font_);
        TextOutW(dc, run.X, run.Y, reinterpret_cast<const wchar_t*>(run.Text.data()), static_cast<int>(run.Text.size()));
    }
    SelectObject(dc, old);
}

LRESULT TPaletteHintWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        return HTTRANSPARENT; // the pointer passes through to the palette
    case WM_ERASEBKGND:
        // Erasing is skipped because Paint covers the whole client area.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        // Before the first PopUp there are no fonts or layout, so nothing is drawn.
        if (font_) Paint(dc);
        EndPaint(Handle(), &paint);
        return 0;
    }
    default:
        return TWindow::WindowProc(msg, wParam, lParam);
    }
}

} // namespace quillora
