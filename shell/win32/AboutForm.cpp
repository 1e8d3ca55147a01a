/*
 * Builds and runs the modal About box as a window with its own message loop. ShowModal sizes and
 * places the box for the owner's monitor and creates the window. CreateControls then loads the
 * logo, makes the scaled fonts, icon and blended logo, and places the title, memo and OK controls.
 * The loop runs until WM_COMMAND or WM_CLOSE sets closed_. Paint draws the white band, the icon
 * and the pre-blended logo pixels itself, while title, memo and OK are child controls. A change of
 * monitor resolution goes through DpiChanged, which rebuilds every scaled resource and moves the
 * controls again.
 */
#include "shell/win32/AboutForm.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "foundation/ErrorHandler.h"
#include "foundation/Localization.h"
#include "foundation/Streams.h"
#include "foundation/StringIds.h"
#include "foundation/win32/DpiWin.h"
#include "foundation/win32/WinPaths.h"
#include "images/UniversalImage.h"
#include "shell/WebSupport.h"
#include "shell/win32/AppStartup.h"

namespace quillora {

namespace {

// Loaded with LoadString as the OK button's caption.
constexpr int OkStringId = 2023;
// The layout in pixels at 96 dpi, scaled to the box's monitor.
constexpr int ClientWidth = 440;
constexpr int ClientHeight = 292;
constexpr int BandHeight = 96;
constexpr int IconSize = 64;
constexpr TPoint LogoPlace = {16, 248};
constexpr TRect TitlePlace = {104, 30, ClientWidth - 16, 66};
constexpr TRect MemoPlace = {16, BandHeight + 16, ClientWidth - 16, BandHeight + 136};
// OK sits 16 pixels in from the right edge and is 88 wide: at 96 dpi its left edge is 440 - 16 -
// 88 = 336.
constexpr TRect OkPlace = {ClientWidth - 16 - 88, 250, ClientWidth - 16, 278};

} // namespace

TAboutForm::TAboutForm(String notice, String linkUrl) : notice_(std::move(notice)), linkUrl_(std::move(linkUrl)) {}

TAboutForm::~TAboutForm()
{
    // The window and its controls go first, so no control still draws with a font that is deleted
    // below.
    DestroyHandle();
    if (font_) DeleteObject(font_);
    if (titleFont_) DeleteObject(titleFont_);
    if (white_) DeleteObject(white_);
    if (icon_) DestroyIcon(icon_);
}

void TAboutForm::MakeScaled()
{
    // Fonts, the icon and the logo for the resolution of the box's monitor.
    const int dpi = Dpi();
    const LOGFONTW message = MessageFontForDpi(dpi);
    // Both fonts are derived from the system's message font, the title with an extra of 10 passed
    // to CreateDialogFont. A creation that fails leaves the previous font in place, so a rescale
    // never takes a font away from a control.
    for (auto [font, extra] : {std::pair {&font_, 0}, std::pair {&titleFont_, 10}}) {
        if (HFONT made = CreateDialogFont(message, dpi, extra)) {
            if (*font) DeleteObject(*font);
            *font = made;
        }
    }
    const int iconSize = Scale().Scale(IconSize);
    // The old icon is destroyed first. If loading at the new size fails, icon_ stays null and
    // Paint draws no icon.
    if (icon_) DestroyIcon(icon_);
    icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, iconSize, iconSize, 0));
    // The logo is blended again because its scaled size follows the scale.
    BlendLogo();
}

void TAboutForm::PlaceControls()
{
    const TDpiScale scale = Scale();
    auto place = [&scale](HWND window, const TRect& design) {
        // Each design rectangle is scaled as a whole, and a missing control is skipped.
        const TRect r = scale.Scale(design);
        if (window) MoveWindow(window, r.Left, r.Top, r.Width(), r.Height(), TRUE);
    };
    place(title_, TitlePlace);
    place(memo_, MemoPlace);
    place(GetDlgItem(Handle(), IDOK), OkPlace);
    // The fonts are sent again after each rescale because MakeScaled replaces the handles; TRUE
    // redraws each control with its new font.
    SendMessageW(title_, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_), TRUE);
    SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    SendMessageW(GetDlgItem(Handle(), IDOK), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

void TAboutForm::DpiChanged(int dpi)
{
    // New fonts must exist before PlaceControls hands them to the controls. The invalidation
    // repaints the band, icon and logo that Paint draws at the new scale.
    MakeScaled();
    PlaceControls();
    InvalidateRect(Handle(), nullptr, TRUE);
    TWindow::DpiChanged(dpi);
}

void TAboutForm::LoadLogo()
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, L"Logo", MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    // Any step that finds nothing (no "Logo" resource, no data) leaves logoPicture_ empty, so the
    // box shows no logo and OverLogo never matches.
    if (!bytes) return;
    const auto* first = static_cast<const uint8_t*>(bytes);
    // The resource's bytes are copied into the stream, so the decoder works on memory of its own.
    TMemoryStream stream(std::vector<uint8_t>(first, first + SizeofResource(module, info)));
    TUniversalImage picture;
    try {
        picture.LoadFromStream(stream);
    } catch (...) {
        return; // a box without its logo rather than none
    }
    const TFrame* frame = picture.FirstFrame();
    // A picture without a usable first frame is dropped as well.
    if (!frame || frame->Width() <= 0 || frame->Height() <= 0) return;
    auto design = std::make_unique<TBitmap32>(frame->Width(), frame->Height());
    // Pixels are copied one by one from the first frame into a bitmap that logoPicture_ then owns.
    for (int y = 0; y < frame->Height(); ++y)
        for (int x = 0; x < frame->Width(); ++x) design->SetPixel(x, y, frame->Pixel(x, y));
    logoPicture_ = TScaledPicture(std::move(design));
}

void TAboutForm::BlendLogo()
{
    // At gives the logo for the current scale, or null when there is none. The old blend is
    // cleared first, so a missing logo leaves no stale pixels and no size for OverLogo.
    const TBitmap32* logo = logoPicture_.At(Scale());
    logo_.clear();
    logoWidth_ = logoHeight_ = 0;
    if (!logo) return;
    logoWidth_ = logo->Width();
    logoHeight_ = logo->Height();
    logo_.resize(size_t(logoWidth_) * size_t(logoHeight_));
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Ordered blue, green, red to match the byte positions c = 0, 1, 2 of each pixel.
    const uint32_t back[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
    for (int y = 0; y < logoHeight_; ++y)
        for (int x = 0; x < logoWidth_; ++x) {
            uint32_t argb = logo->Pixel(x, y);
            uint32_t a = argb >> 24;
            uint32_t out = 0;
            for (int c = 0; c < 3; ++c) {
                uint32_t v = (argb >> (8 * c)) & 0xFF;
                // Each channel is mixed with the face colour by its alpha. For alpha 128, a
                // channel of 255 over a face channel of 240 gives (255·128 + 240·127) / 255 = 247.
                // The top byte of out stays zero.
                out |= ((v * a + back[c] * (255 - a)) / 255) << (8 * c);
            }
            logo_[size_t(y) * size_t(logoWidth_) + size_t(x)] = out;
        }
}

void TAboutForm::CreateControls()
{
    HWND window = Handle();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    white_ = CreateSolidBrush(RGB(255, 255, 255));
    // LoadLogo must run before MakeScaled, whose BlendLogo needs the decoded picture.
    LoadLogo();
    MakeScaled();

    TAboutText text = AboutText(ReadVersionValue(u"ProductVersion"));
    SetWindowTextW(window, WidePtr(text.Caption));
    // Children are created at a placeholder 10 × 10 size; PlaceControls gives them their scaled
    // places.
    title_ = CreateWindowExW(0, L"EDIT", WidePtr(text.TitleLine), WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL,
                             0, 0, 10, 10, window, nullptr, instance, nullptr);
    memo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", WidePtr(notice_),
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 10, 10,
                            window, nullptr, instance, nullptr);
    // The IDOK id lets PlaceControls and ShowModal find the button. As default push button it is
    // the one IsDialogMessageW presses on Enter.
    HWND ok = CreateWindowExW(0, L"BUTTON", WidePtr(LoadString(OkStringId)),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 10, 10, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
    PlaceControls();
    SetFocus(ok);
}

bool TAboutForm::OverLogo(int x, int y) const
{
    const TPoint at = Scale().Scale(LogoPlace);
    // A hit needs a blended logo (logoWidth_ above zero) and a client point inside its rectangle,
    // which at 96 dpi starts at (16, 248).
    return logoWidth_ > 0 && x >= at.X && x < at.X + logoWidth_ && y >= at.Y && y < at.Y + logoHeight_;
}

void TAboutForm::Paint(HDC dc)
{
    const TDpiScale scale = Scale();
    // The band spans the scaled client width and BandHeight. The icon is centred in it vertically:
    // at 96 dpi (96 - 64) / 2 = 16, and at 144 dpi (144 - 96) / 2 = 24.
    RECT band = {0, 0, scale.Scale(ClientWidth), scale.Scale(BandHeight)};
    FillRect(dc, &band, white_);
    const int iconSize = scale.Scale(IconSize);
    if (icon_)
        DrawIconEx(dc, scale.Scale(20), (band.bottom - iconSize) / 2, icon_, iconSize, iconSize, 0, nullptr, DI_NORMAL);
    const TPoint logoAt = scale.Scale(LogoPlace);
    if (!logo_.empty()) {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = logoWidth_;
        info.bmiHeader.biHeight = -logoHeight_; // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // The logo is drawn unscaled from logo_, which BlendLogo already made at the box's scale.
        SetDIBitsToDevice(dc, logoAt.X, logoAt.Y, DWORD(logoWidth_), DWORD(logoHeight_), 0, 0, 0,
                          UINT(logoHeight_), logo_.data(), &info, DIB_RGB_COLORS);
    }
}

void TAboutForm::ShowModal(HWND owner)
{
    // At the scale of the owner's monitor, where the box opens.
    const int dpi = owner ? WindowDpi(owner) : SystemDpi();
    // The scaled client size, which AdjustWindowRectForDpi grows into the outer frame for this
    // style at that dpi.
    RECT frame = {0, 0, TDpiScale(dpi).Scale(ClientWidth), TDpiScale(dpi).Scale(ClientHeight)};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    AdjustWindowRectForDpi(frame, style, exStyle, dpi);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Over the middle of the owner when it shows, else of the screen.
    RECT area {};
    // A missing or hidden owner, or one whose rectangle cannot be read, centres the box on the
    // work area instead.
    if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &area))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    TWindowClass windowClass;
    windowClass.Name = L"TAboutForm";
    windowClass.Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    TWindowParams params;
    params.Style = style;
    params.ExStyle = exStyle;
    // With an owner from 100 to 500 and a box 600 wide: X = 100 + (400 - 600) / 2 = 0.
    params.X = area.left + (area.right - area.left - width) / 2;
    params.Y = area.top + (area.bottom - area.top - height) / 2;
    // But whole on the work area of that monitor (a large box over a small owner near
    // the screen's edge would reach off the screen).
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        // With a work area from 0 to 1920 and a box 600 wide, an X of 1500 becomes min(1500, 1320)
        // = 1320.
        params.X = std::max<int>(work.left, std::min<int>(params.X, work.right - width));
        params.Y = std::max<int>(work.top, std::min<int>(params.Y, work.bottom - height));
    }
    params.Width = width;
    params.Height = height;
    params.Parent = owner;
    if (!CreateHandle(windowClass, params)) return;
    CreateControls();
    // The owner is disabled only if it was enabled, and only then enabled again, so an owner
    // already disabled by another dialog stays so.
    bool ownerEnabled = owner && IsWindowEnabled(owner);
    if (ownerEnabled) EnableWindow(owner, FALSE);
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    HWND ok = GetDlgItem(Handle(), IDOK);
    if (ok) SetFocus(ok);
    MSG msg;
    while (!closed_) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the main loop is to see the quit too.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // IsDialogMessageW moves the focus with Tab and turns Enter into IDOK and Escape into
        // IDCANCEL, both of which WindowProc treats as closing.
        if (IsDialogMessageW(Handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (ownerEnabled) EnableWindow(owner, TRUE);
    // The owner is made active before the box is destroyed, so activation returns to it.
    if (owner) SetActiveWindow(owner);
    DestroyHandle();
}

LRESULT TAboutForm::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        // The read-only title sits on the white band.
        if (reinterpret_cast<HWND>(lParam) == title_) {
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            // The brush's handle is returned as the background the edit control paints with.
            return reinterpret_cast<LRESULT>(white_);
        }
        break;
    case WM_SETCURSOR:
        // Only for the box's own client area, not for its controls. Returning TRUE keeps default
        // handling from resetting the hand cursor.
        if (reinterpret_cast<HWND>(wParam) == Handle() && LOWORD(lParam) == HTCLIENT) {
            POINT p;
            GetCursorPos(&p);
            ::ScreenToClient(Handle(), &p);
            if (OverLogo(p.x, p.y)) {
                ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        break;
    case WM_LBUTTONUP:
        // The release's position is in client pixels, and the link opens only over the logo. The
        // message never reaches the base handler.
        if (OverLogo(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) OpenWebAddress(linkUrl_);
        return 0;
    case WM_COMMAND:
        // Closing only sets the flag; ShowModal's loop ends and destroys the window.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            closed_ = true;
            return 0;
        }
        break;
    case WM_CLOSE: closed_ = true; return 0;
    default: break;
    }
    return TWindow::WindowProc(msg, wParam, lParam);
}

void ShowAboutBox(HWND owner, const String& notice, const String& linkUrl)
{
    // The form lives on the stack: ShowModal returns only after its window is destroyed.
    TAboutForm form(notice, linkUrl);
    form.ShowModal(owner);
}

} // namespace quillora
