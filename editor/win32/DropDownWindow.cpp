/*
 * Win32 pop-up window that shows an open drop-down list for the sheet view. Factory returns the
 * PopupFactory closure, which makes one window per opened list with the given canvas and owner.
 * The handle is created on the first ShowAt. The window never takes activation, and it paints the
 * control's rows onto the canvas. Pointer, wheel and scroll-bar input go to the control, followed
 * by a refresh. The item hint is a separate window, made on first use and owned here.
 */
#include "editor/win32/DropDownWindow.h"

#include <algorithm>

#include "foundation/win32/DpiWin.h"
#include "render/Canvas.h"
#include "render/win32/CanvasWin.h"

namespace quillora {

// control_ is held by reference. The sheet view keeps the control and this window side by side,
// and both its live members and its retired entries declare the control first, so this window is
// destroyed before it.
TDropDownWindow::TDropDownWindow(TDropDownControl& control, TCustomSheetCanvas* canvas, HWND owner)
    : control_(control), canvas_(canvas), owner_(owner)
{
}

TDropDownWindow::~TDropDownWindow()
{
    // The hint window was made with this window's handle, so it is released while that handle
    // still exists.
    hint_.reset();
    DestroyHandle();
}

TDropDownPopupFactory TDropDownWindow::Factory(TCustomSheetCanvas* canvas, HWND owner)
{
    return [canvas, owner](TDropDownControl& control) -> std::unique_ptr<TDropDownPopup> {
        return std::make_unique<TDropDownWindow>(control, canvas, owner);
    };
}

void TDropDownWindow::ShowAt(const TRect& r)
{
    if (!Handle()) {
        TWindowClass windowClass;
        windowClass.Name = L"QuilloraDropDownList";
        windowClass.Style = CS_SAVEBITS | CS_DROPSHADOW;
        TWindowParams params;
        params.Style = WS_POPUP | WS_BORDER | WS_VSCROLL;
        params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
        params.Parent = owner_;
        params.X = r.Left;
        params.Y = r.Top;
        params.Width = r.Width();
        params.Height = r.Height();
        // If creation fails, nothing is shown and the call simply returns.
        if (!CreateHandle(windowClass, params)) return;
    }
    SetWindowPos(Handle(), HWND_TOPMOST, r.Left, r.Top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Page rows depend on the client height, so they are recomputed after every placement.
    SyncScrollBar();
}

void TDropDownWindow::SyncScrollBar()
{
    if (!Handle()) return;
    RECT client {};
    GetClientRect(Handle(), &client);
    // The item height is clamped to at least 1 and so is the row count. For example, a client
    // height of 100 with 18-pixel items gives 5 page rows.
    control_.SetPageRows(std::max<int>(1, (client.bottom - client.top) / std::max(1, control_.ItemHeight())));
    SetScrollRange(sbVertical, control_.ScrollRange());
}

void TDropDownWindow::Refresh()
{
    if (!Handle()) return;
    // Only the scroll range is updated here. Page rows change only through ShowAt.
    SetScrollRange(sbVertical, control_.ScrollRange());
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TDropDownWindow::Hide()
{
    if (hint_) hint_->HideText();
    if (Handle()) ShowWindow(Handle(), SW_HIDE);
}

void TDropDownWindow::ShowItemHint(const String& text, TPoint screenPoint)
{
    if (text.empty()) {
        if (hint_) hint_->HideText();
        return;
    }
    if (!Handle()) return;
    if (!hint_) hint_ = std::make_unique<TPaletteHintWindow>(Handle());
    hint_->ShowText(text, screenPoint, 0, 0, false);
}

void TDropDownWindow::Scroll(TScrollBarKind bar, TScrollCode code, int position)
{
    // Only the vertical bar is handled, and the window is repainted only when the control reports
    // that it scrolled.
    if (bar != sbVertical || !control_.Scroll(code, position)) return;
    Refresh();
}

TRect TDropDownWindow::ScreenRect() const
{
    RECT r {};
    if (!Handle() || !GetWindowRect(Handle(), &r)) return {};
    return Rect(r.left, r.top, r.right, r.bottom);
}

TRect TDropDownWindow::Desktop() const
{
    RECT r {};
    // This is the primary monitor's work area.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return Rect(r.left, r.top, r.right, r.bottom);
}

// The system's sizes at the resolution of the owner's monitor, where the list opens.
int TDropDownWindow::FrameSize() const { return 2 * SystemMetricForDpi(SM_CYBORDER, WindowDpi(owner_)); }

int TDropDownWindow::ScrollBarWidth() const { return SystemMetricForDpi(SM_CXVSCROLL, WindowDpi(owner_)); }

LRESULT TDropDownWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Background erasing is skipped. All drawing happens in WM_PAINT.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        try {
            Paint(dc, Rect(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom));
        } catch (...) {
            // EndPaint runs on both paths, so the paint cycle is closed even if painting throws.
            EndPaint(Handle(), &paint);
            throw;
        }
        EndPaint(Handle(), &paint);
        return 0;
    }
    default:
        return TWindow::WindowProc(msg, wParam, lParam);
    }
}

void TDropDownWindow::Paint(HDC dc, const TRect& rect)
{
    if (!canvas_ || rect.IsEmpty()) return;
    TDCPaintTarget target(dc);
    canvas_->BeginPaint(rect);
    try {
        const int height = control_.ItemHeight();
        const TRect client = ClientRect();
        // Rows are drawn from TopRow until either the rows or the client height run out. For
        // example, with TopRow 3, 20-pixel rows and a client bottom of 90, rows 3 to 7 are drawn
        // at tops 0 to 80, and row 8 (top 100) stops the loop.
        for (int row = control_.TopRow(); row < static_cast<int>(control_.Rows().size()); ++row) {
            const int top = (row - control_.TopRow()) * height;
            if (top >= client.Bottom) break;
            control_.PaintRow(*canvas_, row, Rect(0, top, client.Right, top + height));
        }
    } catch (...) {
        canvas_->EndPaint(&target);
        throw;
    }
    canvas_->EndPaint(&target);
}

void TDropDownWindow::PointerDown(const TPointerEvent& event)
{
    // The pointer is captured so that moves and the release arrive even outside the window.
    CapturePointer();
    control_.PointerDown(event.Point);
    Refresh();
}

void TDropDownWindow::PointerMove(const TPointerEvent& event)
{
    control_.PointerMove(event.Point);
    Refresh();
}

void TDropDownWindow::PointerUp(const TPointerEvent& event)
{
    ReleasePointer();
    if (event.Button != pbLeft) return;
    // The list may close here: the sheet form then hides this window at once and frees
    // it only after this handler has returned.
    control_.PointerUp(event.Point, ClientRect().Contains(event.Point));
    Refresh();
}

bool TDropDownWindow::Wheel(const TPointerEvent& event)
{
    // Unlike the sheet view, this passes the real pointer position along with the notch count.
    control_.Wheel(event.WheelDelta / TPointerEvent::WheelNotch, event.Point);
    Refresh();
    return true;
}

} // namespace quillora
