/*
 * Gives each TWindow one system window, whose class procedure StaticWindowProc finds the object
 * through the window's user data and calls its virtual WindowProc inside a catch-all. The base
 * WindowProc passes messages through HandleInput, which turns key, pointer, wheel, scroll, timer,
 * focus, size, drop and DPI messages into protected virtual handlers. Each handler forwards to the
 * view when one is set, and whatever HandleInput does not claim goes to DefWindowProcW. The
 * TViewHost methods map the view's requests for painting, caret, capture, cursor, scroll bars,
 * timers and hints onto the window, and most do nothing while there is no handle. Caret, hint and
 * DPI state lives on the object and is reset when WM_NCDESTROY clears the handle, so the object
 * can create a new window later.
 */
#include "foundation/win32/Window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <set>
#include <string>

#include "foundation/ErrorHandler.h"
#include "foundation/ScreenSnap.h"
#include "foundation/Service.h"
#include "foundation/win32/CursorServiceWin.h"
#include "foundation/win32/DpiWin.h"
#include "foundation/win32/InputWin.h"
#include "foundation/win32/PopupMenuWin.h"
#include "foundation/win32/WinPaths.h"

namespace quillora {

namespace {

// The timer of the hint's pause: far from the small numbers views use for their own.
constexpr UINT_PTR HintTimer = 0x7A11;
// Milliseconds of the pause before a hint that follows within a second of the last one hiding; a
// first hint waits the double-click time instead.
constexpr UINT HintReshowTime = 165;

// The one tool of a window's hint: tracked, placed where the window says.
TTTOOLINFOW HintTool(HWND owner, wchar_t* text)
{
    TTTOOLINFOW tool {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    // Adding, updating, activating and hiding the tool each rebuild this record, and hwnd with uId
    // 1 is what identifies it to the tooltip each time.
    tool.uId = 1;
    tool.lpszText = text;
    return tool;
}

// The classes this process registered through TWindow, by name.
std::set<std::wstring>& RegisteredClasses()
{
    // Function-local static, built on first use and shared by every TWindow in the process; a name
    // is added only after RegisterClassExW succeeded.
    static std::set<std::wstring> classes;
    return classes;
}

// The part of the window rectangle that is an invisible frame (systems that draw wide
// sizing borders outside the visible frame), so that the visible frame is what snaps.
RECT InvisibleFrame(HWND window)
{
    using TGetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
    // Looked up once per process at run time; it is null when dwmapi.dll or its export is missing,
    // and then no margins are subtracted.
    static TGetAttribute getAttribute = [] {
        HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
        return dwm ? reinterpret_cast<TGetAttribute>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
                   : nullptr;
    }();
    constexpr DWORD ExtendedFrameBounds = 9; // DWMWA_EXTENDED_FRAME_BOUNDS
    RECT margins {};
    RECT bounds {}, frame {};
    if (!getAttribute || !GetWindowRect(window, &bounds) ||
        getAttribute(window, ExtendedFrameBounds, &frame, sizeof(frame)) != S_OK || IsRectEmpty(&frame))
        return margins;
    // Each margin is how far the visible frame lies inside the window rectangle; e.g. a rectangle
    // left of 100 and a frame left of 107 give a left margin of 7.
    margins = {frame.left - bounds.left, frame.top - bounds.top, bounds.right - frame.right, bounds.bottom - frame.bottom};
    // Any negative margin means the frame reaches past the rectangle, and then all four margins
    // are dropped.
    if (margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0) margins = {};
    return margins;
}

} // namespace

LRESULT CALLBACK TWindow::StaticWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that come before WM_NCCREATE has stored the object, and after WM_NCDESTROY
    // has cleared it.
    TWindow* self = FromHandle(window);
    if (msg == WM_NCCREATE) {
        // CreateHandle passes `this` as the creation parameter; storing it here lets WM_NCCREATE
        // itself and every later message reach the object.
        self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) {
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->handle_ = window;
        }
    }
    if (!self) return DefWindowProcW(window, msg, wParam, lParam);
    LRESULT result = 0;
    try {
        result = self->WindowProc(msg, wParam, lParam);
    } catch (...) {
        // Nothing leaves a window procedure: the error is told and the program goes on.
        HandleCurrentException();
        // A failed WM_CREATE returns -1 and a failed WM_NCCREATE returns FALSE, which both make
        // CreateWindowExW fail; any other failed message reports 0.
        result = msg == WM_CREATE ? -1 : (msg == WM_NCCREATE ? FALSE : 0);
    }
    // The final message detaches the object and resets the state tied to the dead window. The
    // reset happens only when handle_ still names this window.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (self->handle_ == window) {
            self->handle_ = nullptr;
            self->systemCaret_ = false;
            self->trackingLeave_ = false;
            self->inSizeMove_ = false;
            self->hintWindow_ = nullptr; // an owned window goes with its owner
            self->hintShown_ = false;
            self->hintFontDpi_ = 0;
            self->dpi_ = 0;
        }
    }
    return result;
}

TWindow::TWindow() : lifetime_(std::make_shared<int>(0)) {}

TWindow::~TWindow()
{
    // Set before DestroyWindow so that code reached from the destruction messages can tell the
    // object is going; the view is cleared so no handler forwards to it.
    destroying_ = true;
    view_ = nullptr;
    if (handle_) DestroyWindow(handle_);
    if (hintFont_) DeleteObject(hintFont_);
}

TWindow* TWindow::FromHandle(HWND window)
{
    if (!window) return nullptr;
    // Only windows whose class procedure is ours carry the object.
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC)) != &TWindow::StaticWindowProc) return nullptr;
    return reinterpret_cast<TWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool TWindow::ClassRegistered(const wchar_t* name) { return RegisteredClasses().count(name) != 0; }

bool TWindow::CreateHandle(const TWindowClass& windowClass, const TWindowParams& params)
{
    // An object that already has a window creates nothing, and the call counts as success.
    if (handle_) return true;
    HINSTANCE instance = params.Instance ? params.Instance : GetModuleHandleW(nullptr);
    auto& classes = RegisteredClasses();
    // A class is registered with the settings of the first call that names it; later TWindowClass
    // values with the same name are ignored.
    if (!classes.count(windowClass.Name)) {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof(wc);
        wc.style = windowClass.Style;
        wc.lpfnWndProc = &TWindow::StaticWindowProc;
        wc.hInstance = instance;
        wc.hIcon = windowClass.Icon;
        wc.hIconSm = windowClass.SmallIcon;
        wc.hCursor = windowClass.Cursor ? windowClass.Cursor : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = windowClass.Background;
        wc.lpszClassName = windowClass.Name;
        // A failed registration is not recorded, so the next call tries again.
        if (!RegisterClassExW(&wc)) return false;
        classes.insert(windowClass.Name);
    }
    // `this` becomes lpCreateParams, which StaticWindowProc stores at WM_NCCREATE, so handle_ is
    // already set by then and set again here.
    HWND window = CreateWindowExW(params.ExStyle, windowClass.Name, params.Caption, params.Style, params.X, params.Y,
                                  params.Width, params.Height, params.Parent, params.Menu, instance, this);
    if (!window) return false;
    handle_ = window;
    // The window's DPI is cached from the start, so Dpi() and SetDpi compare against the monitor
    // the window really is on.
    dpi_ = WindowDpi(handle_);
    // Applies an AcceptFiles call made before this window existed.
    if (acceptFiles_) DragAcceptFiles(handle_, TRUE);
    return true;
}

void TWindow::DestroyHandle()
{
    if (handle_) DestroyWindow(handle_);
}

LRESULT TWindow::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(handle_, msg, wParam, lParam);
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleInput(msg, wParam, lParam, result)) return result;
    return DefaultProc(msg, wParam, lParam);
}

// ---- input ----

bool TWindow::HandleInput(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    // A key message is claimed only when the handler consumed the event; otherwise it falls to the
    // default procedure.
    if (IsKeyMessage(msg)) return HandleKey(msg, wParam, lParam);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        HandlePointer(msg, wParam, lParam);
        // The default handling turns the right button's release into WM_CONTEXTMENU.
        result = DefaultProc(msg, wParam, lParam);
        return true;
    case WM_MOUSEMOVE:
        // Leave tracking is re-armed on moves, since the system ends it after each WM_MOUSELEAVE.
        TrackLeave();
        PointerMove(PointerEventOf(msg, wParam, lParam, static_cast<uint32_t>(GetMessageTime())));
        return true;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        PointerLeave();
        return true;
    case WM_MOUSEWHEEL: {
        TPointerEvent event = PointerEventOf(msg, wParam, lParam, static_cast<uint32_t>(GetMessageTime()));
        // Wheel messages carry screen coordinates, unlike the other pointer messages.
        event.Point = ScreenToClient(event.Point);
        // A wheel the view did not use goes to the default procedure, which passes it to the
        // parent window.
        if (Wheel(event)) return true;
        return false;
    }
    case WM_CONTEXTMENU: {
        // Only a menu request for this window itself; one coming up from a child window is left to
        // the default handling.
        if (reinterpret_cast<HWND>(wParam) != handle_) return false;
        // Keyboard requests carry -1 in lParam, and the menu then opens at the caret's
        // bottom-left, or at the client origin when no caret is shown.
        const bool byKeyboard = lParam == -1;
        TPoint at;
        // Mouse requests are read as signed 16-bit values, so negative screen coordinates on
        // monitors left of or above the primary one stay negative.
        if (byKeyboard)
            at = ClientToScreen(caretShown_ ? TPoint {caret_.Left, caret_.Bottom} : TPoint {});
        else
            at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        return ContextMenu(at, byKeyboard);
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
        TScrollCode code;
        // A nonzero lParam names a scroll-bar control rather than the window's own bar; such
        // messages and unknown codes are left to the default handling.
        if (lParam != 0 || !ScrollCodeOf(LOWORD(wParam), code)) return false;
        const TScrollBarKind bar = msg == WM_HSCROLL ? sbHorizontal : sbVertical;
        SCROLLINFO info {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_POS | SIF_TRACKPOS;
        GetScrollInfo(handle_, ScrollBarOf(bar), &info);
        // While the thumb is dragged, nPos still holds the old position, so the track and position
        // codes report nTrackPos.
        Scroll(bar, code, code == scTrack || code == scPosition ? info.nTrackPos : info.nPos);
        return true;
    }
    case WM_TIMER:
        // A nonzero lParam is a timer procedure, so such timers are not the window's.
        if (lParam != 0) return false;
        if (wParam == HintTimer) {
            // The hint timer fires only once: it is killed before the hint pops up.
            KillTimer(handle_, HintTimer);
            PopUpHint();
            return true;
        }
        Timer(static_cast<int>(wParam));
        return true;
    case WM_SETFOCUS:
        // A caret the view asked for while the window had no focus is made now.
        if (caretShown_) CreateSystemCaret();
        FocusChanged(true);
        return true;
    case WM_KILLFOCUS:
        DestroySystemCaret();
        // A click series does not continue across a loss of focus.
        clicks_.Reset();
        FocusChanged(false);
        return true;
    case WM_SIZE:
        Resized(LOWORD(lParam), HIWORD(lParam));
        return true;
    case WM_CANCELMODE:
        clicks_.Reset();
        HideHint();
        CancelMode();
        result = DefaultProc(msg, wParam, lParam);
        return true;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == handle_ && LOWORD(lParam) == HTCLIENT && SetClientCursor()) {
            result = TRUE;
            return true;
        }
        return false;
    case WM_SHOWWINDOW:
        // Once the window is shown by any means, a pending maximize from Maximize no longer
        // applies.
        if (wParam) maximizeOnShow_ = false;
        return false;
    case WM_DROPFILES:
        HandleDropFiles(wParam);
        return true;
    case WM_ENTERSIZEMOVE:
        inSizeMove_ = true;
        return false;
    case WM_EXITSIZEMOVE:
        inSizeMove_ = false;
        return false;
    case WM_WINDOWPOSCHANGING:
        // Only positions proposed during the user's move or size loop are adjusted; positions set
        // by code are left alone.
        if (snapToScreenEdges_ && inSizeMove_) SnapPosition(*reinterpret_cast<WINDOWPOS*>(lParam));
        return false;
    case WM_DPICHANGED: {
        // Fonts and sizes first, then the window's new rectangle, whose size change lays
        // the window out at the new resolution.
        SetDpi(HIWORD(wParam));
        // lParam holds the suggested rectangle in screen coordinates.
        if (lParam) TakeSuggestedRect(ToRect(*reinterpret_cast<const RECT*>(lParam)));
        return true;
    }
    case WM_DPICHANGED_AFTERPARENT:
        // A child window takes the resolution of the monitor that its top-level window now shows
        // on.
        SetDpi(WindowDpi(handle_));
        return true;
    default:
        return false;
    }
}

bool TWindow::HandleKey(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TKeyEvent event = KeyEventOf(msg, wParam, lParam, static_cast<uint32_t>(GetMessageTime()));
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HideHint(); // typing takes the hint away
        KeyDown(event);
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        KeyPress(event);
        break;
    default:
        KeyUp(event);
        break;
    }
    // A key that nobody consumed gets the system's handling (Alt+F4, menu keys).
    return event.Consumed();
}

void TWindow::HandlePointer(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TPointerEvent event = PointerEventOf(msg, wParam, lParam, static_cast<uint32_t>(GetMessageTime()));
    if (IsPointerPress(msg)) {
        // The counter counts the series from the screen position, the time and the system's
        // double-click limits; a count of 2 also sets ssDouble.
        event.ClickCount =
            clicks_.Press(event.Button, ClientToScreen(event.Point), event.Time, DoubleClickTime(), DoubleClickDistance());
        if (event.ClickCount == 2) event.Shift |= ssDouble;
        PointerDown(event);
    } else if (IsPointerRelease(msg)) {
        PointerUp(event);
    }
}

void TWindow::HandleDropFiles(WPARAM wParam)
{
    const HDROP drop = reinterpret_cast<HDROP>(wParam);
    std::vector<String> fileNames;
    POINT at {};
    {
        // The drop's memory goes back to the system however the handling ends.
        struct TFinish {
            HDROP Drop;
            ~TFinish() { DragFinish(Drop); }
        } finish {drop};
        // The index 0xFFFFFFFF asks for the number of files.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The length excludes the terminating null, hence the extra character in the buffer.
            const UINT length = DragQueryFileW(drop, i, nullptr, 0);
            if (length == 0) continue;
            std::vector<wchar_t> name(length + 1, L'\0');
            const UINT got = DragQueryFileW(drop, i, name.data(), length + 1);
            // A name reported as empty, or longer than the query said, is skipped.
            if (got > 0 && got <= length) fileNames.push_back(FromWide(name.data(), got));
        }
        // The point is in the client coordinates of the window the drop landed on.
        DragQueryPoint(drop, &at);
    }
    // DragFinish has already run at this point, so only the copied names and point are used.
    if (!fileNames.empty()) DropFiles(fileNames, {at.x, at.y});
}

void TWindow::TrackLeave()
{
    if (trackingLeave_ || !handle_) return;
    TRACKMOUSEEVENT track {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = handle_;
    // When tracking fails the flag stays false, and the next move tries again.
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
}

bool TWindow::SetClientCursor()
{
    TCursorService* service = FindService<TCursorService>();
    // A cursor that the service sets for the whole screen wins over the window's own. When both
    // are crDefault, the class cursor is left to the default handling.
    TCursor cursor = service ? service->ScreenCursor() : crDefault;
    if (cursor == crDefault) cursor = cursor_;
    if (cursor == crDefault) return false;
    ::SetCursor(ScreenCursorHandle(cursor));
    return true;
}

void TWindow::SnapPosition(WINDOWPOS& position) const
{
    // A change that neither moves nor sizes the window, such as z-order only, has nothing to snap.
    if ((position.flags & SWP_NOMOVE) && (position.flags & SWP_NOSIZE)) return;
    // Maximized and minimized placements are left as the system makes them.
    if (IsZoomed(handle_) || IsIconic(handle_)) return;
    RECT now {};
    GetWindowRect(handle_, &now);
    // The parent of a top-level window is the screen: its coordinates are screen ones.
    TRect current = ToRect(now);
    TRect proposed = current;
    // A move keeps the current size, and a resize keeps the proposed origin; e.g. with only
    // SWP_NOSIZE cleared and cx 800, the current left and top stay with a width of 800.
    if (!(position.flags & SWP_NOMOVE)) proposed = Bounds(position.x, position.y, current.Width(), current.Height());
    if (!(position.flags & SWP_NOSIZE))
        proposed = Bounds(proposed.Left, proposed.Top, position.cx, position.cy);
    RECT proposedRect = ToRECT(proposed);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    // Uses the work area of the monitor that holds most of the proposed rectangle, or of the
    // nearest monitor.
    if (!GetMonitorInfoW(MonitorFromRect(&proposedRect, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    // The visible frame snaps, not the invisible sizing border around it.
    const RECT margins = InvisibleFrame(handle_);
    auto inner = [&margins](TRect r) {
        return TRect {r.Left + margins.left, r.Top + margins.top, r.Right - margins.right, r.Bottom - margins.bottom};
    };
    TRect snapped = SnapToWorkArea(inner(current), inner(proposed), ToRect(monitor.rcWork));
    // The invisible border is added back, so the window rectangle lands where the visible frame
    // snapped.
    snapped = {snapped.Left - margins.left, snapped.Top - margins.top, snapped.Right + margins.right,
               snapped.Bottom + margins.bottom};
    if (snapped == proposed) return;
    position.x = snapped.Left;
    position.y = snapped.Top;
    position.cx = snapped.Width();
    position.cy = snapped.Height();
    // A flag is cleared only where the snapped rectangle differs from the current one, so the
    // system then applies the new position or size.
    if (snapped.Left != current.Left || snapped.Top != current.Top) position.flags &= ~SWP_NOMOVE;
    if (snapped.Width() != current.Width() || snapped.Height() != current.Height()) position.flags &= ~SWP_NOSIZE;
}

void TWindow::KeyDown(TKeyEvent& event)
{
    // Each handler from here on forwards to the view when one is set, and otherwise does nothing.
    if (view_) view_->KeyDown(event);
}

void TWindow::KeyPress(TKeyEvent& event)
{
    if (view_) view_->KeyPress(event);
}

void TWindow::KeyUp(TKeyEvent& event)
{
    if (view_) view_->KeyUp(event);
}

void TWindow::PointerDown(const TPointerEvent& event)
{
    if (view_) view_->PointerDown(event);
}

void TWindow::PointerMove(const TPointerEvent& event)
{
    if (view_) view_->PointerMove(event);
}

void TWindow::PointerUp(const TPointerEvent& event)
{
    if (view_) view_->PointerUp(event);
}

void TWindow::PointerLeave()
{
    if (view_) view_->PointerLeave();
}

// Without a view, a wheel or menu request counts as unhandled and goes on to the default handling.
bool TWindow::Wheel(const TPointerEvent& event) { return view_ && view_->Wheel(event); }

bool TWindow::ContextMenu(TPoint screenPoint, bool byKeyboard)
{
    return view_ && view_->ContextMenu(screenPoint, byKeyboard);
}

void TWindow::Scroll(TScrollBarKind bar, TScrollCode code, int position)
{
    if (view_) view_->Scroll(bar, code, position);
}

void TWindow::Timer(int id)
{
    if (view_) view_->Timer(id);
}

void TWindow::FocusChanged(bool focused)
{
    if (view_) view_->FocusChanged(focused);
}

void TWindow::Resized(int width, int height)
{
    if (view_) view_->Resized(width, height);
}

void TWindow::CancelMode()
{
    if (view_) view_->CancelMode();
}

bool TWindow::DropFiles(const std::vector<String>& fileNames, TPoint point)
{
    return view_ && view_->DropFiles(fileNames, point);
}

// ---- display resolution ----

int TWindow::Dpi() const
{
    // The cached value once a window exists; before that, the system's resolution.
    if (dpi_ > 0) return dpi_;
    return handle_ ? WindowDpi(handle_) : SystemDpi();
}

void TWindow::SetDpi(int dpi)
{
    // A zero or negative value is ignored, and an unchanged value is only cached, so DpiChanged
    // runs just on real changes.
    if (dpi <= 0 || dpi == Dpi()) {
        if (dpi > 0) dpi_ = dpi;
        return;
    }
    dpi_ = dpi;
    HideHint(); // its font and place were for the old resolution
    DpiChanged(dpi);
}

void TWindow::DpiChanged(int dpi)
{
    if (view_) view_->DpiChanged(dpi);
}

void TWindow::TakeSuggestedRect(const TRect& rect)
{
    // Child windows are placed by their parent, so only a top-level window takes the suggestion.
    if (!handle_ || (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_CHILD)) return;
    SetWindowPos(handle_, nullptr, rect.Left, rect.Top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWindow::AcceptFiles(bool accept)
{
    acceptFiles_ = accept;
    // Without a window, the setting waits in acceptFiles_ for CreateHandle.
    if (handle_) DragAcceptFiles(handle_, accept ? TRUE : FALSE);
}

// ---- showing ----

void TWindow::Show()
{
    if (!handle_) return;
    // A window maximized while hidden shows maximized on its first Show; the pending request is
    // used up either way.
    const bool maximized = maximizeOnShow_ && !IsWindowVisible(handle_);
    maximizeOnShow_ = false;
    ShowWindow(handle_, maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
}

void TWindow::Maximize()
{
    if (!handle_) return;
    if (IsWindowVisible(handle_))
        ShowWindow(handle_, SW_MAXIMIZE);
    else
        maximizeOnShow_ = true;
}

bool TWindow::Maximized() const
{
    if (!handle_) return false;
    return IsZoomed(handle_) || (maximizeOnShow_ && !IsWindowVisible(handle_));
}

// ---- the view's host ----

void TWindow::Invalidate(const TRect* rect)
{
    if (!handle_) return;
    if (rect) {
        RECT r = ToRECT(*rect);
        // FALSE: the background is not erased, so all painting is left to WM_PAINT.
        InvalidateRect(handle_, &r, FALSE);
    } else {
        InvalidateRect(handle_, nullptr, FALSE);
    }
}

void TWindow::UpdateNow()
{
    if (handle_) UpdateWindow(handle_);
}

TRect TWindow::ClientRect() const
{
    RECT r {};
    if (handle_) GetClientRect(handle_, &r);
    return ToRect(r);
}

void TWindow::ScrollClient(int dx, int dy)
{
    if (!handle_) return;
    // The caret is drawn over the pixels: it must not move with them.
    if (systemCaret_) ::HideCaret(handle_);
    // SW_INVALIDATE marks the uncovered strip for repainting.
    ScrollWindowEx(handle_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    if (systemCaret_) ::ShowCaret(handle_);
}

void TWindow::ShowCaret(const TRect& rect)
{
    caret_ = rect;
    caretShown_ = true;
    // Without focus the rectangle is only remembered, and WM_SETFOCUS makes the caret from it
    // later.
    if (handle_ && GetFocus() == handle_) CreateSystemCaret();
}

void TWindow::HideCaret()
{
    caretShown_ = false;
    DestroySystemCaret();
}

// The system has one caret per thread: it exists while the window has the focus.
void TWindow::CreateSystemCaret()
{
    // A zero or negative extent still gets a 1-pixel caret; e.g. a rectangle 0 wide and 16 high
    // gives a 1x16 caret.
    const int width = caret_.Width() > 0 ? caret_.Width() : 1;
    const int height = caret_.Height() > 0 ? caret_.Height() : 1;
    // A missing caret, or one of the wrong size, is made and shown; one of the right size only
    // moves.
    if (!systemCaret_ || width != caretWidth_ || height != caretHeight_) {
        if (!CreateCaret(handle_, nullptr, width, height)) return;
        systemCaret_ = true;
        caretWidth_ = width;
        caretHeight_ = height;
        SetCaretPos(caret_.Left, caret_.Top);
        ::ShowCaret(handle_);
        return;
    }
    SetCaretPos(caret_.Left, caret_.Top);
}

void TWindow::DestroySystemCaret()
{
    if (!systemCaret_) return;
    systemCaret_ = false;
    // DestroyCaret acts on the thread's caret, so it is called only while this window made one.
    DestroyCaret();
}

void TWindow::CapturePointer()
{
    if (handle_) SetCapture(handle_);
}

void TWindow::ReleasePointer()
{
    // Releases only this window's own capture, never that of another window.
    if (handle_ && GetCapture() == handle_) ReleaseCapture();
}

bool TWindow::HasPointerCapture() const { return handle_ && GetCapture() == handle_; }

void TWindow::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    if (!handle_) return;
    // Over the window now: the new cursor shows at once.
    POINT p;
    // Acts only when the pointer is over this window; otherwise WM_SETCURSOR sets the cursor when
    // the pointer arrives.
    if (GetCursorPos(&p) && WindowFromPoint(p) == handle_) {
        // With crDefault everywhere, the arrow is set directly, because no WM_SETCURSOR comes
        // until the pointer moves.
        if (!SetClientCursor()) ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
    }
}

void TWindow::TakeFocus()
{
    if (handle_) SetFocus(handle_);
}

bool TWindow::HasFocus() const { return handle_ && GetFocus() == handle_; }

void TWindow::SetScrollRange(TScrollBarKind bar, const TScrollRange& range)
{
    if (!handle_) return;
    SCROLLINFO info {};
    info.cbSize = sizeof(info);
    // SIF_DISABLENOSCROLL greys the bar instead of hiding it when the range needs no scrolling.
    info.fMask = SIF_ALL | (range.DisableNoScroll ? SIF_DISABLENOSCROLL : 0);
    info.nMin = range.Min;
    info.nMax = range.Max;
    // A negative page becomes 0, since nPage is unsigned.
    info.nPage = range.Page > 0 ? static_cast<UINT>(range.Page) : 0;
    info.nPos = range.Pos;
    SetScrollInfo(handle_, ScrollBarOf(bar), &info, TRUE);
}

TScrollRange TWindow::GetScrollRange(TScrollBarKind bar) const
{
    TScrollRange range;
    SCROLLINFO info {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    // Without a window or a bar, a default TScrollRange comes back.
    if (handle_ && GetScrollInfo(handle_, ScrollBarOf(bar), &info)) {
        range.Min = info.nMin;
        range.Max = info.nMax;
        range.Page = static_cast<int>(info.nPage);
        range.Pos = info.nPos;
    }
    return range;
}

void TWindow::ShowHint(const String& text, TPoint screenPoint, int maxWidth)
{
    // A new hint replaces any hint that is shown or pending.
    HideHint();
    if (!handle_ || text.empty()) return;
    hintText_.assign(text.begin(), text.end());
    hintPoint_ = screenPoint;
    hintMaxWidth_ = maxWidth;
    // The first hint waits as long as the system's tooltips do; one soon after another
    // follows the pointer more quickly.
    const bool soon = hintHiddenAt_ != 0 && GetTickCount() - hintHiddenAt_ < 1000;
    SetTimer(handle_, HintTimer, soon ? HintReshowTime : GetDoubleClickTime(), nullptr);
}

void TWindow::HideHint()
{
    if (handle_) KillTimer(handle_, HintTimer);
    hintText_.clear();
    if (!hintShown_) return;
    hintShown_ = false;
    // OR 1 keeps the stamp nonzero, since 0 means no hint has hidden yet.
    hintHiddenAt_ = GetTickCount() | 1;
    TTTOOLINFOW tool = HintTool(handle_, nullptr);
    SendMessageW(hintWindow_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void TWindow::PopUpHint()
{
    if (!handle_ || hintText_.empty()) return;
    // The tooltip is made on first use, owned by this window, and gets its single tool only then;
    // later hints update just its text, width, font and place.
    TTTOOLINFOW tool = HintTool(handle_, hintText_.data());
    if (!hintWindow_) {
        hintWindow_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                      0, 0, 0, 0, handle_, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!hintWindow_) return;
        SendMessageW(hintWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    int maxWidth = hintMaxWidth_;
    if (maxWidth <= 0) {
        MONITORINFO monitor {};
        monitor.cbSize = sizeof(monitor);
        const POINT at = ToPOINT(hintPoint_);
        GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
        // Without a given width, a third of the monitor under the point is used; e.g. a monitor
        // 1920 pixels wide gives 640.
        maxWidth = (monitor.rcMonitor.right - monitor.rcMonitor.left) / 3;
    }
    // The tooltip's text at the resolution of the window's monitor.
    if (hintFontDpi_ != Dpi()) {
        // The font is remade only when the resolution differs from the one it was made for, and
        // the old font is deleted once the tooltip has the new one.
        const LOGFONTW font = StatusFontForDpi(Dpi());
        if (HFONT made = CreateFontIndirectW(&font)) {
            SendMessageW(hintWindow_, WM_SETFONT, reinterpret_cast<WPARAM>(made), FALSE);
            if (hintFont_) DeleteObject(hintFont_);
            hintFont_ = made;
            hintFontDpi_ = Dpi();
        }
    }
    SendMessageW(hintWindow_, TTM_SETMAXTIPWIDTH, 0, maxWidth);
    SendMessageW(hintWindow_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Below the pointer's picture.
    const int below = SystemMetricForDpi(SM_CYCURSOR, Dpi()) * 2 / 3;
    // The tip goes two thirds of the cursor's height below the point; e.g. a 32-pixel cursor puts
    // it 21 pixels lower.
    SendMessageW(hintWindow_, TTM_TRACKPOSITION, 0, MAKELPARAM(hintPoint_.X, hintPoint_.Y + below));
    SendMessageW(hintWindow_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    hintShown_ = true;
}

void TWindow::StartTimer(int id, unsigned milliseconds)
{
    // A view timer with the id of HintTimer would be taken for the hint's timer.
    if (handle_) SetTimer(handle_, static_cast<UINT_PTR>(id), milliseconds, nullptr);
}

void TWindow::StopTimer(int id)
{
    if (handle_) KillTimer(handle_, static_cast<UINT_PTR>(id));
}

TPoint TWindow::ClientToScreen(TPoint point) const
{
    POINT p = ToPOINT(point);
    if (handle_) ::ClientToScreen(handle_, &p);
    return ToPoint(p);
}

TPoint TWindow::ScreenToClient(TPoint point) const
{
    POINT p = ToPOINT(point);
    if (handle_) ::ScreenToClient(handle_, &p);
    return ToPoint(p);
}

int TWindow::ShowPopupMenu(const TMenu& menu, TPoint screenPoint) { return TrackMenu(handle_, menu, screenPoint); }

uint32_t TWindow::DoubleClickTime() const { return GetDoubleClickTime(); }

TPoint TWindow::DoubleClickDistance() const
{
    // The system's double-click rectangle is centred on the first press.
    return {GetSystemMetrics(SM_CXDOUBLECLK) / 2, GetSystemMetrics(SM_CYDOUBLECLK) / 2};
}

} // namespace quillora
