/*
 * Adapts a TWindow to the form-placement interface by reading the Win32 window directly. Border
 * kind and the maximize box come from the window's style bits, and the desktop size comes from the
 * virtual-screen metrics. Bounds gives the window rectangle, or the stored normal rectangle while
 * the window is maximized or minimized, so that saved placement is the size to restore to.
 * Maximized, Maximize and Dpi go to the wrapped window, and DpiAt asks RectDpi about any
 * rectangle.
 */
#include "foundation/win32/WindowPlacementForm.h"

#include "foundation/win32/DpiWin.h"
#include "foundation/win32/Window.h"

namespace quillora {

HWND TWindowPlacementForm::Handle() const { return window_.Handle(); }

TFormBorderKind TWindowPlacementForm::BorderKind() const
{
    LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    LONG_PTR exStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    bool sizeable = (style & WS_THICKFRAME) != 0;
    // The tool-window bit is tested first, so a tool window with a thick frame reports
    // SizeToolWindow rather than Sizeable.
    if (exStyle & WS_EX_TOOLWINDOW) return sizeable ? TFormBorderKind::SizeToolWindow : TFormBorderKind::ToolWindow;
    if (sizeable) return TFormBorderKind::Sizeable;
    if (exStyle & WS_EX_DLGMODALFRAME) return TFormBorderKind::Dialog;
    // Reached only without a thick frame or a dialog frame, so a plain caption or thin border
    // counts as Single.
    if (style & (WS_BORDER | WS_CAPTION)) return TFormBorderKind::Single;
    return TFormBorderKind::None;
}

bool TWindowPlacementForm::HasMaximizeButton() const
{
    return (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_MAXIMIZEBOX) != 0;
}

bool TWindowPlacementForm::Maximized() const { return window_.Maximized(); }

void TWindowPlacementForm::Maximize() { window_.Maximize(); }

TFormBounds TWindowPlacementForm::Bounds() const
{
    HWND window = Handle();
    RECT r {};
    WINDOWPLACEMENT placement {};
    placement.length = sizeof(placement);
    // The stored placement is read only while the window is maximized or minimized, because
    // GetWindowRect would then give that state's rectangle and not the one the window returns to.
    if ((IsZoomed(window) || IsIconic(window)) && GetWindowPlacement(window, &placement)) {
        // The normal place of a maximized or minimized window, which the system keeps in
        // work-area coordinates (except for tool windows).
        r = placement.rcNormalPosition;
        if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
            MONITORINFO monitor {};
            monitor.cbSize = sizeof(monitor);
            // The offset turns work-area coordinates into screen coordinates. For example, with
            // the taskbar 40 pixels wide on the left, rcWork.left 40 minus rcMonitor.left 0 moves
            // the rectangle 40 pixels right. A rectangle on no monitor is measured against the
            // primary one.
            if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), &monitor))
                OffsetRect(&r, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
        }
    } else {
        GetWindowRect(window, &r);
    }
    // Width and height come from the edges: a rectangle of left 100, top 50, right 900, bottom 650
    // gives 800 by 600.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void TWindowPlacementForm::SetBounds(const TFormBounds& bounds)
{
    // The null insert-after handle has no effect because SWP_NOZORDER keeps the z-order.
    // SWP_NOACTIVATE keeps placement from stealing activation.
    SetWindowPos(Handle(), nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The virtual screen covers all monitors, so the desktop size can exceed any one monitor.
int TWindowPlacementForm::DesktopWidth() const { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }

int TWindowPlacementForm::DesktopHeight() const { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }

int TWindowPlacementForm::Dpi() const { return window_.Dpi(); }

int TWindowPlacementForm::DpiAt(const TFormBounds& bounds) const
{
    return RectDpi(quillora::Bounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height));
}

} // namespace quillora
