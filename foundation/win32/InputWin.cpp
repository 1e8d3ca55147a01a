/*
 * Turns window messages into the core's input events. The static_asserts pin the core's key codes,
 * wheel notch, scroll-bar kinds and character width to the platform's values, so wParam values are
 * cast straight across without any table. Shift state comes from the message's own key flags for
 * pointer messages, and from GetKeyState for key messages. GetKeyState reports the keyboard as it
 * was when the message being handled was taken from the queue, not as it is now.
 */
#include "foundation/win32/InputWin.h"

#include <windowsx.h>

namespace quillora {

// ---- values that pass through unchanged ----
static_assert(kcLButton == VK_LBUTTON && kcRButton == VK_RBUTTON && kcCancel == VK_CANCEL && kcMButton == VK_MBUTTON);
static_assert(kcBack == VK_BACK && kcTab == VK_TAB && kcClear == VK_CLEAR && kcReturn == VK_RETURN);
static_assert(kcShift == VK_SHIFT && kcControl == VK_CONTROL && kcMenu == VK_MENU && kcPause == VK_PAUSE);
static_assert(kcCapital == VK_CAPITAL && kcEscape == VK_ESCAPE && kcSpace == VK_SPACE);
static_assert(kcPrior == VK_PRIOR && kcNext == VK_NEXT && kcEnd == VK_END && kcHome == VK_HOME);
static_assert(kcLeft == VK_LEFT && kcUp == VK_UP && kcRight == VK_RIGHT && kcDown == VK_DOWN);
static_assert(kcSnapshot == VK_SNAPSHOT && kcInsert == VK_INSERT && kcDelete == VK_DELETE);
static_assert(kc0 == '0' && kc9 == '9' && kcA == 'A' && kcC == 'C' && kcF == 'F' && kcS == 'S' && kcV == 'V' &&
              kcX == 'X' && kcY == 'Y' && kcZ == 'Z');
static_assert(kcLWin == VK_LWIN && kcRWin == VK_RWIN && kcApps == VK_APPS);
static_assert(kcNumpad0 == VK_NUMPAD0 && kcNumpad9 == VK_NUMPAD9 && kcMultiply == VK_MULTIPLY && kcAdd == VK_ADD);
static_assert(kcSubtract == VK_SUBTRACT && kcDecimal == VK_DECIMAL && kcDivide == VK_DIVIDE);
static_assert(kcF1 == VK_F1 && kcF3 == VK_F3 && kcF5 == VK_F5 && kcF10 == VK_F10 && kcF24 == VK_F24);
static_assert(kcNumLock == VK_NUMLOCK && kcScroll == VK_SCROLL);
static_assert(kcLShift == VK_LSHIFT && kcRShift == VK_RSHIFT && kcLControl == VK_LCONTROL && kcRControl == VK_RCONTROL);
static_assert(kcLMenu == VK_LMENU && kcRMenu == VK_RMENU);
// Wheel deltas are passed through unscaled, so the core's notch must equal the platform's.
static_assert(TPointerEvent::WheelNotch == WHEEL_DELTA);
static_assert(sbHorizontal == SB_HORZ && sbVertical == SB_VERT);
// Equal widths let UTF-16 strings be handed to the wide API by reinterpreting pointers, and let a
// WM_CHAR unit be stored as one Char.
static_assert(sizeof(Char) == sizeof(wchar_t));

namespace {
// GetKeyState sets the high bit, which makes the SHORT negative, while the key is down.
bool Down(int key) { return GetKeyState(key) < 0; }

// Key messages carry no button flags, so the held mouse buttons are read from the keyboard state.
TShiftState ButtonsOfKeyboard()
{
    TShiftState shift = 0;
    if (Down(VK_LBUTTON)) shift |= ssLeft;
    if (Down(VK_RBUTTON)) shift |= ssRight;
    if (Down(VK_MBUTTON)) shift |= ssMiddle;
    return shift;
}
} // namespace

TShiftState KeyboardShiftState()
{
    TShiftState shift = ButtonsOfKeyboard();
    if (Down(VK_SHIFT)) shift |= ssShift;
    if (Down(VK_CONTROL)) shift |= ssCtrl;
    if (Down(VK_MENU)) shift |= ssAlt;
    return shift;
}

// The MK_ flags of pointer messages have no bit for Alt, so Alt alone is read from the keyboard
// state.
TShiftState PointerShiftState(WPARAM keys)
{
    TShiftState shift = 0;
    if (keys & MK_SHIFT) shift |= ssShift;
    if (keys & MK_CONTROL) shift |= ssCtrl;
    if (keys & MK_LBUTTON) shift |= ssLeft;
    if (keys & MK_RBUTTON) shift |= ssRight;
    if (keys & MK_MBUTTON) shift |= ssMiddle;
    if (Down(VK_MENU)) shift |= ssAlt;
    return shift;
}

bool IsKeyMessage(UINT msg)
{
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        return true;
    default:
        return false;
    }
}

// Character messages fill Ch with one UTF-16 unit; the other messages fill Key with the virtual
// key, and the field not chosen keeps its default.
TKeyEvent KeyEventOf(UINT msg, WPARAM wParam, LPARAM lParam, uint32_t time)
{
    TKeyEvent event;
    if (msg == WM_CHAR || msg == WM_SYSCHAR)
        event.Ch = static_cast<Char>(wParam);
    else
        event.Key = static_cast<TKeyCode>(wParam);
    event.Shift = KeyboardShiftState();
    // The system messages carry Alt in the key data ("context code"), also when the
    // keyboard state was made without it.
    if ((msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP || msg == WM_SYSCHAR) && (lParam & (1 << 29))) event.Shift |= ssAlt;
    event.Time = time;
    // Bit 30 is the key's previous state, so a key-down with it set is an auto-repeat. Key-up
    // messages always have this bit set, which is why they are excluded.
    event.Repeat = (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && (lParam & (1 << 30)) != 0;
    return event;
}

// Double-click messages map to their button as well, because a window that asks for double clicks
// gets one of them in place of the second down message.
TPointerButton PointerButtonOf(UINT msg)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return pbLeft;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return pbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return pbMiddle;
    default:
        return pbNone;
    }
}

bool IsPointerPress(UINT msg)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool IsPointerRelease(UINT msg) { return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP; }

TPointerEvent PointerEventOf(UINT msg, WPARAM wParam, LPARAM lParam, uint32_t time)
{
    TPointerEvent event;
    // GET_X_LPARAM sign-extends, so negative coordinates survive, as under capture left of the
    // window. For wheel messages these are screen coordinates, not client coordinates.
    event.Point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    event.Button = PointerButtonOf(msg);
    if (msg == WM_MOUSEWHEEL || msg == WM_MOUSEHWHEEL) {
        // A multiple of WheelNotch per notch; for example, -240 is two notches toward the user.
        event.WheelDelta = GET_WHEEL_DELTA_WPARAM(wParam);
        event.WheelHorizontal = msg == WM_MOUSEHWHEEL;
        // A wheel message's wParam packs the key flags into its low word and the delta into its
        // high word, so only the low word is decoded as key state.
        event.Shift = PointerShiftState(GET_KEYSTATE_WPARAM(wParam));
    } else {
        event.Shift = PointerShiftState(wParam);
    }
    event.Time = time;
    return event;
}

// The horizontal requests share these values (SB_LINELEFT is SB_LINEUP, SB_LEFT is SB_TOP), so one
// switch serves both bars. An unknown request returns false and leaves `code` untouched.
bool ScrollCodeOf(int request, TScrollCode& code)
{
    switch (request) {
    case SB_LINEUP: code = scLineUp; return true;
    case SB_LINEDOWN: code = scLineDown; return true;
    case SB_PAGEUP: code = scPageUp; return true;
    case SB_PAGEDOWN: code = scPageDown; return true;
    case SB_THUMBTRACK: code = scTrack; return true;
    case SB_THUMBPOSITION: code = scPosition; return true;
    case SB_TOP: code = scTop; return true;
    case SB_BOTTOM: code = scBottom; return true;
    case SB_ENDSCROLL: code = scEndScroll; return true;
    default: return false;
    }
}

} // namespace quillora
