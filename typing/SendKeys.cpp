#include "typing/SendKeys.h"

#include <algorithm>

#include "foundation/Service.h"
#include "typing/TypingSettings.h"

namespace quillora {

namespace {

// The fixed pauses around a caret capture and the caret click.
constexpr unsigned PauseBeforeCaretMs = 100;
constexpr unsigned PauseAfterCaretMs = 20;

// A caret rectangle that an accessibility source gave: a bar has no width, or (laid on
// its side) no height, but never neither.
bool IsCaretShape(const TRect& r)
{
    return r.Right >= r.Left && r.Bottom >= r.Top && (r.Right > r.Left || r.Bottom > r.Top);
}

// The system caret of the foreground thread; where there is none, the caret that the
// focused control exposes to accessibility clients (programs that draw their own), for
// a short while only: an application that does not answer must not hold the caller.
void CaretScreenRect(TFocusTarget& target, TRect& rect)
{
    rect = TRect{};
    TWindowHandle caretWindow = 0;
    TRect caret;
    TPoint origin;
    if (target.ForegroundCaret(caretWindow, caret) && target.ClientToScreen(caretWindow, origin)) {
        caret.Offset(origin.X, origin.Y);
        rect = caret;
        return;
    }
    TRect exposed;
    if (target.ExposedCaret(exposed, TKeystrokeSender::ExposedCaretWaitMs) && IsCaretShape(exposed)) rect = exposed;
}

// Puts the pointer back where it was, however the click ends.
class TCursorRestore {
public:
    TCursorRestore(TInputInjector& input, TPoint saved) : input_(input), saved_(saved) {}
    ~TCursorRestore() { input_.SetCursorPos(saved_); }
    TCursorRestore(const TCursorRestore&) = delete;
    TCursorRestore& operator=(const TCursorRestore&) = delete;

private:
    TInputInjector& input_;
    TPoint saved_;
};

} // namespace

bool MacroKindToKey(TMacroItemKind kind, TKeyCode& key, bool& shift, bool& ctrl)
{
    shift = false;
    ctrl = false;
    switch (kind) {
    case mkReturn: key = kcReturn; return true;
    case mkTab: key = kcTab; return true;
    case mkBack: key = kcBack; return true;
    case mkHome: key = kcHome; return true;
    case mkEnd: key = kcEnd; return true;
    case mkLeft: key = kcLeft; return true;
    case mkUp: key = kcUp; return true;
    case mkRight: key = kcRight; return true;
    case mkDown: key = kcDown; return true;
    case mkDel: key = kcDelete; return true;
    case mkPaste: key = kcV; ctrl = true; return true;
    case mkWordLeft: key = kcLeft; ctrl = true; return true;
    case mkWordRight: key = kcRight; ctrl = true; return true;
    case mkText:
    case mkCaret: break;
    }
    key = kcNone;
    return false;
}

TUnitStroke StrokeOfUnit(char16_t unit, TKeyboardLayout& layout, bool capsLock)
{
    // Surrogate halves have no key; the pair goes out as two Unicode units of one batch.
    if (IsSurrogate(unit)) return {};
    const int16_t scan = layout.VkKeyScan(unit);
    if (scan == -1) return {};
    const unsigned state = (static_cast<uint16_t>(scan) >> 8) & 0xFF;
    const TKeyCode key = static_cast<TKeyCode>(scan & 0xFF);
    if (key == 0xFF || key == kcNone || (state & ~ksShift) != 0) return {};
    if (layout.IsDeadKey(key)) return {};
    const bool shift = (state & ksShift) != 0;
    if (capsLock && layout.TypedUnit(key, shift, true) != unit) {
        if (layout.TypedUnit(key, !shift, true) == unit) return {false, key, !shift};
        return {};
    }
    return {false, key, shift};
}

bool FirstExposedCaret(const std::function<bool(TRect&)>& accessible, const std::function<bool(TRect&)>& automation,
                       TRect& rect)
{
    for (const auto* source : {&accessible, &automation}) {
        TRect found;
        if (*source && (*source)(found) && IsCaretShape(found)) {
            rect = found;
            return true;
        }
    }
    return false;
}

TKeyCode SeenKey(const TInputRecord& record)
{
    return (record.Flags & kfUnicode) ? kcPacket : static_cast<TKeyCode>(record.Vk & 0xFF);
}

size_t NextChunkLength(const TInputsArray& inputs, const std::vector<size_t>& starts, size_t first,
                       size_t maxCharacters, const TKeySet& unsettled)
{
    const size_t characters = starts.empty() ? 0 : starts.size() - 1;
    if (first >= characters) return 0;
    const size_t limit = std::min(characters - first, std::max<size_t>(maxCharacters, 1));
    std::array<unsigned, 256> presses{};
    size_t best = 0;
    for (size_t n = 1; n <= limit; ++n) {
        const size_t begin = starts[first + n - 1], end = starts[first + n];
        for (size_t r = begin; r < end; ++r)
            if (inputs[r].Type == itKeyboard && !(inputs[r].Flags & kfKeyUp)) ++presses[SeenKey(inputs[r])];
        if (end == begin) continue;
        const TInputRecord& last = inputs[end - 1];
        const TKeyCode key = SeenKey(last);
        if (last.Type == itKeyboard && (last.Flags & kfKeyUp) && presses[key] == 1 && !unsettled[key]) best = n;
    }
    return best ? best : limit;
}

bool IsExtendedKey(TKeyCode key)
{
    switch (key) {
    case kcPrior: case kcNext: case kcEnd: case kcHome:
    case kcLeft: case kcUp: case kcRight: case kcDown:
    case kcSnapshot: case kcInsert: case kcDelete:
    case kcLWin: case kcRWin: case kcApps:
    case kcDivide: case kcNumLock:
    case kcRControl: case kcRMenu:
        return true;
    default:
        return false;
    }
}

TKeystrokeSender::TKeystrokeSender(const TTypingSettings& settings, const TKeyInputServices& services)
    : settings_(settings), input_(*services.Input), layout_(*services.Layout), target_(*services.Target)
{
    ForgetLayout();
}

void TKeystrokeSender::ForgetLayout()
{
    strokes_.clear();
    scanCodes_.fill(-1);
}

TUnitStroke TKeystrokeSender::Stroke(char16_t unit)
{
    auto [it, added] = strokes_.try_emplace(unit);
    if (added) it->second = StrokeOfUnit(unit, layout_, capsLock_);
    return it->second;
}

uint16_t TKeystrokeSender::ScanCode(TKeyCode key)
{
    int32_t& code = scanCodes_[key & 0xFF];
    if (code < 0) code = layout_.ScanCode(key);
    return static_cast<uint16_t>(code);
}

int TKeystrokeSender::Method() const
{
    return settings_.Method.Value() == smCharMessages ? smCharMessages : smKeyStrokes;
}

unsigned TKeystrokeSender::Interval() const
{
    return static_cast<unsigned>(std::clamp(settings_.Interval.Value(), 1, 200));
}

void TKeystrokeSender::AddKeyInput(uint16_t vk, uint16_t scan, uint32_t flags, TInputsArray& inputs)
{
    TInputRecord record;
    record.Type = itKeyboard;
    record.Vk = vk;
    record.Scan = scan;
    record.Flags = flags;
    inputs.push_back(record);
}

void TKeystrokeSender::AddVirtualKey(TKeyCode key, uint32_t flags, TInputsArray& inputs)
{
    AddKeyInput(key, ScanCode(key), flags | (IsExtendedKey(key) ? kfExtendedKey : 0), inputs);
}

void TKeystrokeSender::AddUnicodeUnit(char16_t unit, TInputsArray& inputs)
{
    AddKeyInput(0, unit, kfUnicode, inputs);
    AddKeyInput(0, unit, kfUnicode | kfKeyUp, inputs);
}

void TKeystrokeSender::AddKeyStroke(uint16_t code, bool isVirtualKey, bool shift, bool ctrl, TInputsArray& inputs)
{
    TKeyCode key = kcNone;
    if (isVirtualKey) {
        key = code;
    } else {
        const TUnitStroke stroke = Stroke(static_cast<char16_t>(code));
        if (stroke.Unicode) {
            AddUnicodeUnit(static_cast<char16_t>(code), inputs);
            return;
        }
        key = stroke.Key;
        shift = shift || stroke.Shift;
    }
    if (shift) AddVirtualKey(kcShift, 0, inputs);
    if (ctrl) AddVirtualKey(kcControl, 0, inputs);
    AddVirtualKey(key, 0, inputs);
    AddVirtualKey(key, kfKeyUp, inputs);
    if (ctrl) AddVirtualKey(kcControl, kfKeyUp, inputs);
    if (shift) AddVirtualKey(kcShift, kfKeyUp, inputs);
}

void TKeystrokeSender::SendText(StringView text)
{
    if (Method() == smCharMessages) {
        // The focused control, asked once for the run (asking attaches to its thread).
        const TWindowHandle focus = target_.FocusWindow();
        for (size_t i = 0; i < text.size();) {
            // A surrogate pair goes as its two messages back to back, one pause after both.
            const size_t length = CodePointLength(text, i);
            for (size_t k = 0; k < length; ++k) {
                if (target_.SendChar(focus, text[i + k]) == cdNotAnswering) {
                    outcome_ = toNotAnswering;
                    return;
                }
            }
            i += length;
            input_.Sleep(Interval());
        }
        return;
    }
    // The records of the whole run, and where each character's begin.
    TInputsArray inputs;
    inputs.reserve(text.size() * 2);
    std::vector<size_t> starts;
    ForgetLayout();
    capsLock_ = target_.CapsLockOn();
    // Watching the target's keys shares its input state, which resets the key states it
    // goes by (under Wine, Caps Lock's toggle is lost there, and the letters would come in
    // the other case): with Caps Lock on, the chunks go out without waiting.
    const TTakenWait chunkWait = capsLock_ ? TTakenWait::None : TTakenWait::IfWatchable;
    for (size_t i = 0; i < text.size();) {
        starts.push_back(inputs.size());
        const size_t length = CodePointLength(text, i);
        for (size_t k = 0; k < length; ++k) AddKeyStroke(text[i + k], false, false, false, inputs);
        i += length;
    }
    starts.push_back(inputs.size());
    capsLock_ = false;
    const size_t characters = starts.size() - 1;
    for (size_t first = 0; first < characters;) {
        const size_t n = NextChunkLength(inputs, starts, first, ChunkCharacters, unsettled_);
        const TInputsArray chunk(inputs.begin() + static_cast<std::ptrdiff_t>(starts[first]),
                                 inputs.begin() + static_cast<std::ptrdiff_t>(starts[first + n]));
        first += n;
        // The last chunk before a caret capture is waited for even where that cannot be watched.
        SendKeys(chunk, first == characters && waitTaken_ ? TTakenWait::Always : chunkWait);
        if (outcome_ != toTyped) return;
    }
    input_.Sleep(Interval());
}

void TKeystrokeSender::Unsettle(const TInputsArray& inputs)
{
    for (const TInputRecord& r : inputs)
        if (r.Type == itKeyboard && !(r.Flags & kfKeyUp)) unsettled_.set(SeenKey(r));
}

void TKeystrokeSender::SendKeys(const TInputsArray& inputs, TTakenWait wait)
{
    if (inputs.empty()) return;
    // Whether the target has taken the records shows in the state of the key released
    // last, as its thread has taken it: the toggle bit flips with the press and the down
    // bit clears with the release. That tells only for a key pressed once in the
    // records and in nothing sent before them that may still be on its way. Unicode
    // units arrive as the packet key.
    const TInputRecord& last = inputs.back();
    const TKeyCode watched = SeenKey(last);
    size_t presses = 0;
    for (const TInputRecord& r : inputs)
        if (r.Type == itKeyboard && !(r.Flags & kfKeyUp) && SeenKey(r) == watched) ++presses;
    const TWindowHandle window = wait != TTakenWait::None ? target_.FocusWindow() : 0;
    uint8_t before = 0;
    const bool watchable = window && watchTrusted_ && last.Type == itKeyboard && (last.Flags & kfKeyUp) &&
                           presses == 1 && !unsettled_[watched] && target_.TakenKeyState(window, watched, before);
    input_.SendInput(inputs);
    if (!watchable) {
        Unsettle(inputs);
        if (wait == TTakenWait::Always) input_.Sleep(KeyUnwatchedMs);
        return;
    }
    const uint64_t start = input_.TickCount();
    for (unsigned polls = 0;; ++polls) {
        uint8_t now = 0;
        if (!target_.TakenKeyState(window, watched, now)) {
            Unsettle(inputs);
            return;
        }
        if ((now & 0x80) == 0 && ((now ^ before) & 0x01) != 0) {
            // Taken, and everything sent before it too.
            unsettled_.reset();
            return;
        }
        if (input_.TickCount() - start >= KeyTakenWaitMs) break;
        // A responsive target takes a chunk in well under a millisecond: the first polls
        // only yield, so that the next chunk is not held by the clock's granularity.
        input_.Sleep(polls < KeyTakenSpinPolls ? 0 : KeyTakenPollMs);
    }
    Unsettle(inputs);
    if (!target_.Answers(window, AnswerWaitMs)) {
        outcome_ = toNotAnswering;
        return;
    }
    watchTrusted_ = false;
}

void TKeystrokeSender::SendMacroKey(TMacroItemKind kind)
{
    TKeyCode key;
    bool shift, ctrl;
    if (!MacroKindToKey(kind, key, shift, ctrl)) return;
    TInputsArray inputs;
    ForgetLayout();
    AddKeyStroke(key, true, shift, ctrl, inputs);
    SendKeys(inputs, Method() == smCharMessages || waitTaken_ ? TTakenWait::Always : TTakenWait::None);
    if (outcome_ != toTyped) return;
    input_.Sleep(Interval());
}

void TKeystrokeSender::GetCaretScreenRect(TRect& rect)
{
    CaretScreenRect(target_, rect);
}

void TKeystrokeSender::CaptureCaret(TRect& caretRect)
{
    input_.ProcessPendingMessages();
    input_.Sleep(PauseBeforeCaretMs);
    GetCaretScreenRect(caretRect);
    input_.ProcessPendingMessages();
    input_.Sleep(PauseAfterCaretMs);
}

void TKeystrokeSender::ClickAtRectCenter(const TRect& rect)
{
    TPoint saved;
    if (rect.IsEmpty() || !input_.CursorPos(saved)) return;
    const TPoint centre{rect.Left + (rect.Right - rect.Left) / 2, rect.Top + (rect.Bottom - rect.Top) / 2};
    const bool swapped = input_.MouseButtonsSwapped();
    TInputsArray inputs(2);
    for (TInputRecord& record : inputs) {
        record.Type = itMouse;
        record.Dx = centre.X;
        record.Dy = centre.Y;
    }
    // Each record carries its point: a click that took the pointer's position could land
    // wherever a pointer movement still on its way (the user's hand, an earlier warp) put it.
    inputs[0].Flags = (swapped ? mfRightDown : mfLeftDown) | mfMove | mfAbsolute;
    inputs[1].Flags = (swapped ? mfRightUp : mfLeftUp) | mfMove | mfAbsolute;

    TCursorRestore restore(input_, saved);
    input_.ProcessPendingMessages();
    input_.Sleep(PauseBeforeCaretMs);
    input_.SetCursorPos(centre);
    input_.SendInput(inputs);
    input_.ProcessPendingMessages();
    input_.Sleep(PauseAfterCaretMs);
}

bool TKeystrokeSender::WaitForModifiersReleased()
{
    const uint64_t start = input_.TickCount();
    while (input_.HeldModifiers() != 0) {
        if (input_.TickCount() - start >= ModifierWaitMs) return false;
        input_.Sleep(ModifierPollMs);
    }
    return true;
}

void TKeystrokeSender::SendMacroItems(const TMacroItems& items)
{
    outcome_ = toTyped;
    unsettled_.reset();
    watchTrusted_ = true;
    // Whatever watching the target's keys held on to is let go however typing ends.
    struct TWatchEnd {
        TFocusTarget& target;
        ~TWatchEnd() { target.EndKeyWatch(); }
    } watchEnd{target_};

    // Which caret moves the steps after the last caret marker make, as long as they
    // can be undone by pressing Left: one press per UTF-16 unit of a text run, as the
    // plain edit controls step.
    int leftCount = 0;
    bool countable = true;
    bool caretFound = false;
    for (auto it = items.rbegin(); it != items.rend() && countable && !caretFound; ++it) {
        switch (it->Kind) {
        case mkText: leftCount += static_cast<int>(it->Text.size()); break;
        case mkTab:
        case mkRight: ++leftCount; break;
        case mkBack:
        case mkLeft: --leftCount; break;
        case mkCaret: caretFound = true; break;
        default: countable = false; break;
        }
    }
    if (!caretFound) countable = false;

    // Keys the user still holds would turn the typed characters into shortcuts (Ctrl+Q
    // quits, Win+L locks): rather nothing than that.
    if (!WaitForModifiersReleased()) {
        outcome_ = toModifiersHeld;
        return;
    }

    TRect caretRect;
    for (size_t i = 0; i < items.size(); ++i) {
        const TMacroItem& item = items[i];
        if (outcome_ != toTyped) return;
        // The caret is read where the target has put it after every key before.
        waitTaken_ = !countable && i + 1 < items.size() && items[i + 1].Kind == mkCaret;
        switch (item.Kind) {
        case mkText: SendText(item.Text); break;
        case mkCaret:
            if (!countable) CaptureCaret(caretRect);
            break;
        default: SendMacroKey(item.Kind); break;
        }
    }
    waitTaken_ = false;
    if (outcome_ != toTyped) return;

    if (!countable) {
        ClickAtRectCenter(caretRect);
    } else if (leftCount > 0) {
        TInputsArray inputs;
        inputs.reserve(static_cast<size_t>(leftCount) * 2);
        ForgetLayout();
        for (int i = 0; i < leftCount; ++i) AddKeyStroke(kcLeft, true, false, false, inputs);
        input_.SendInput(inputs);
    }
}

TTypingOutcome SendMacroItems(const TMacroItems& items, const TTypingSettings& settings)
{
    TKeystrokeSender sender(settings, ProvidedKeyInputServices());
    sender.SendMacroItems(items);
    return sender.Outcome();
}

void GetCaretScreenRect(TRect& rect)
{
    CaretScreenRect(Service<TFocusTarget>(), rect);
}

} // namespace quillora
