/*
 * Draws the log panel's splitter and its close button and reports the user's input on them through
 * callbacks. The splitter captures the pointer on a left press and, on each move, reports where
 * its top edge would now lie in the parent; a release sends a last move and frees the capture. The
 * button paints a rounded plate with a disc glyph, clips itself to a rounded region whenever it is
 * resized, and keeps a tooltip that it creates the first time SetHint is called after the window
 * exists. OnClick fires only when a left release lands inside the button.
 */
#include "editor/win32/LogPanelWindows.h"

#include <commctrl.h>

#include <utility>

#include "foundation/win32/WinPaths.h"

namespace quillora {

namespace {

// Fills `rect` with a brush of `color` and frees the brush.
void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    // The brush is made per call and freed at once, so no GDI brush outlives the fill.
    DeleteObject(brush);
}

// The glyph colours of a hint, a warning and an error.
constexpr COLORREF GlyphColors[4] = {RGB(128, 128, 128), RGB(0, 128, 192), RGB(224, 160, 0), RGB(208, 0, 0)};

} // namespace

// ---- splitter ----

bool TLogSplitterWindow::Create(HWND parent)
{
    TWindowClass windowClass {L"TLogSplitter"};
    windowClass.Cursor = LoadCursorW(nullptr, IDC_SIZENS);
    // A system colour index plus one may stand for that colour's brush in a window class.
    windowClass.Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    TWindowParams params;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    params.X = params.Y = 0;
    params.Width = 10;
    params.Height = 8;
    params.Parent = parent;
    return CreateHandle(windowClass, params);
}

void TLogSplitterWindow::Paint(HDC dc)
{
    RECT client {};
    GetClientRect(Handle(), &client);
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    // A one-pixel line along the top and the bottom edge.
    RECT top {client.left, client.top, client.right, client.top + 1};
    RECT bottom {client.left, client.bottom - 1, client.right, client.bottom};
    Fill(dc, top, GetSysColor(COLOR_BTNSHADOW));
    Fill(dc, bottom, GetSysColor(COLOR_BTNSHADOW));
}

void TLogSplitterWindow::PointerDown(const TPointerEvent& event)
{
    if (event.Button != pbLeft) return;
    dragging_ = true;
    // The press offset inside the splitter, kept so that the top edge stays the same distance from
    // the pointer throughout the drag.
    grip_ = event.Point.Y;
    SetCapture(Handle());
}

void TLogSplitterWindow::PointerMove(const TPointerEvent& event)
{
    if (!dragging_) return;
    POINT point {event.Point.X, event.Point.Y};
    // The point is mapped into the parent's client coordinates, which is what OnMoved expects.
    MapWindowPoints(Handle(), GetParent(Handle()), &point, 1);
    // Live: the panes follow while dragging.
    if (OnMoved) OnMoved(point.y - grip_);
}

void TLogSplitterWindow::PointerUp(const TPointerEvent& event)
{
    if (!dragging_) return;
    // The release point counts as a last move, so the final position is reported before the drag
    // ends.
    PointerMove(event);
    dragging_ = false;
    ReleaseCapture();
}

LRESULT TLogSplitterWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // The capture can be taken away without a release, for example by another window, and the
        // drag must end then too.
        dragging_ = false;
        break;
    default: break;
    }
    return TWindow::WindowProc(msg, wParam, lParam);
}

// ---- close button ----

bool TLogButtonWindow::Create(HWND parent, int width, int height)
{
    TWindowClass windowClass {L"TLogCloseButton"};
    windowClass.Cursor = LoadCursorW(nullptr, IDC_HAND);
    TWindowParams params;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    params.X = params.Y = 0;
    params.Width = width;
    params.Height = height;
    params.Parent = parent;
    return CreateHandle(windowClass, params);
}

void TLogButtonWindow::Resized(int width, int height)
{
    // Rounded corners at every size (the button grows with the display's scale).
    const int corner = Scale().Scale(7);
    // GDI regions leave out their right and bottom edges, hence the extra pixel on each. The
    // system takes over the region, so it is not deleted here.
    SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, width + 1, height + 1, corner, corner), TRUE);
}

void TLogButtonWindow::SetGlyph(int glyph)
{
    // Repaints only when the glyph actually changes.
    if (glyph == glyph_) return;
    glyph_ = glyph;
    InvalidateRect(Handle(), nullptr, FALSE);
}

TLogButtonWindow::~TLogButtonWindow()
{
    if (tip_) DestroyWindow(tip_);
}

void TLogButtonWindow::SetHint(const String& hint)
{
    hint_ = hint;
    SetWindowTextW(Handle(), WidePtr(hint_));
    if (!Handle()) return;
    // The tooltip is made once and the button registered as its tool; later calls only replace the
    // text. TTF_SUBCLASS lets the tooltip watch the button's pointer messages by itself.
    if (!tip_) {
        tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        // If the tooltip cannot be made, the hint stays as the window's text only.
        if (!tip_) return;
        TOOLINFOW tool {};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(Handle());
        tool.lpszText = const_cast<wchar_t*>(WidePtr(hint_));
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    TOOLINFOW tool {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
    tool.lpszText = const_cast<wchar_t*>(WidePtr(hint_));
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TLogButtonWindow::Paint(HDC dc)
{
    RECT client {};
    GetClientRect(Handle(), &client);
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    // The face: a raised rounded plate.
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN edge = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldBrush = SelectObject(dc, face);
    HGDIOBJ oldPen = SelectObject(dc, edge);
    const TDpiScale scale = Scale();
    const int corner = scale.Scale(7);
    RoundRect(dc, client.left, client.top, client.right, client.bottom, corner, corner);
    // The glyph: a disc in the colour of the worst message, crossed as "clear" (designed
    // 14 x 13 at 96 dpi).
    auto at = [&](int x, int y) { return POINT {glyphX_ + scale.Scale(x), glyphY_ + scale.Scale(y)}; };
    // The mask keeps the index within the four colours, whatever was passed to SetGlyph.
    HBRUSH disc = CreateSolidBrush(GlyphColors[glyph_ & 3]);
    SelectObject(dc, disc);
    // With a null pen the disc has no outline.
    SelectObject(dc, GetStockObject(NULL_PEN));
    const POINT end = at(14, 13);
    Ellipse(dc, glyphX_, glyphY_, end.x, end.y);
    HPEN cross = CreatePen(PS_SOLID, scale.Scale(2), RGB(255, 255, 255));
    SelectObject(dc, cross);
    // The two diagonals of the cross, from (4,3) to (10,9) and from (10,3) to (4,9).
    for (const auto& [from, to] : {std::pair {at(4, 3), at(10, 9)}, std::pair {at(10, 3), at(4, 9)}}) {
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
    }
    // The original brush and pen go back into the DC before the created objects are deleted, since
    // GDI objects still selected into a DC must not be deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(cross);
    DeleteObject(disc);
    DeleteObject(edge);
    DeleteObject(face);
}

void TLogButtonWindow::PointerUp(const TPointerEvent& event)
{
    if (event.Button != pbLeft) return;
    RECT client {};
    GetClientRect(Handle(), &client);
    // A release outside the client area (the press was dragged off the button) is no click.
    if (event.Point.X < 0 || event.Point.Y < 0 || event.Point.X >= client.right || event.Point.Y >= client.bottom) return;
    if (OnClick) OnClick();
}

LRESULT TLogButtonWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc);
        EndPaint(Handle(), &ps);
        return 0;
    }
    return TWindow::WindowProc(msg, wParam, lParam);
}

} // namespace quillora
