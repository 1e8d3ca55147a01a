#pragma once
// The keystroke sender: types a list of typing steps (text runs, single keys, the caret
// marker) into whatever control has the keyboard focus in the foreground application,
// then leaves the caret where the marker asked for it.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "foundation/Geometry.h"
#include "foundation/Input.h"
#include "foundation/Strings.h"
#include "typing/KeyInputServices.h"
#include "typing/TypingSettings.h"

namespace quillora {


enum TMacroItemKind : uint8_t {
    mkText = 0,
    mkCaret = 1,
    mkReturn = 2,
    mkTab = 3,
    mkBack = 4,
    mkHome = 5,
    mkEnd = 6,
    mkLeft = 7,
    mkUp = 8,
    mkRight = 9,
    mkDown = 10,
    mkDel = 11,
    mkPaste = 12,
    mkWordLeft = 13,
    mkWordRight = 14,
};

// One typing step; `Text` only for mkText.
struct TMacroItem {
    TMacroItemKind Kind = mkText;
    String Text;

    bool operator==(const TMacroItem&) const = default;
};

using TMacroItems = std::vector<TMacroItem>;

// The entries of the "Method" setting.
constexpr int smCharMessages = 0;  // "Method1": one character message per UTF-16 unit
constexpr int smKeyStrokes = 1;    // synthesized key strokes, one batch per text run

// The key a step presses and whether Ctrl (or Shift) is held with it; false for the
// kinds without a key (text, caret).
bool MacroKindToKey(TMacroItemKind kind, TKeyCode& key, bool& shift, bool& ctrl);

// How one UTF-16 unit of a text run goes out as synthesized key strokes: the layout's
// key (with Shift when it needs it), or the unit itself as Unicode input.
struct TUnitStroke {
    bool Unicode = true;
    TKeyCode Key = kcNone;
    bool Shift = false;

    bool operator==(const TUnitStroke&) const = default;
};

// The layout's key only where pressing it types exactly the unit and nothing else: a
// key alone or with Shift that is not a dead key. Everything else is Unicode input:
// characters the layout lacks, surrogate halves, keys that need AltGr (injected
// Ctrl+Alt is no AltGr everywhere, and fires the target's Ctrl+Alt shortcuts), Ctrl or
// Alt (shortcuts, not text) or a layout's extra shift states, and dead keys (the next
// character would be composed with them). With `capsLock` on, a key that Caps Lock
// changes (the letters) gets Shift the other way when that types the unit, else the
// unit goes as Unicode input.
TUnitStroke StrokeOfUnit(char16_t unit, TKeyboardLayout& layout, bool capsLock = false);

// Whether a key is one of the extended keys (the navigation block, the right hand
// modifiers, ...), whose records carry kfExtendedKey.
bool IsExtendedKey(TKeyCode key);

// The key that the target sees for a keyboard record: its key, or for a Unicode unit the
// packet key.
TKeyCode SeenKey(const TInputRecord& record);

// A set of keys, by key code.
using TKeySet = std::bitset<256>;

// How many characters of a text run, from character `first` on, go out as the next
// chunk. `starts` holds the index of the first record of each character (a code point:
// the two units of a surrogate pair are never parted) and, last, the number of records.
// A chunk holds at most `maxCharacters` characters and ends, where one can, after a
// character whose last released key is pressed exactly once in the chunk and is none of
// `unsettled` (keys of earlier records that the target may not have taken yet): the
// state of that key then tells when the target has taken the whole chunk (see
// TFocusTarget::TakenKeyState). Where no character can end it so, the chunk is as long
// as it may be.
size_t NextChunkLength(const TInputsArray& inputs, const std::vector<size_t>& starts, size_t first,
                       size_t maxCharacters, const TKeySet& unsettled);

// The caret of the accessibility sources, asked in order: the older accessibility
// interface (most programs that draw their own caret answer it, and it is cheap to ask),
// then UI Automation's text pattern. The first answer of a caret's shape (a bar without
// width or, laid on its side, without height, but never neither) wins; false when
// neither gives one.
bool FirstExposedCaret(const std::function<bool(TRect&)>& accessible, const std::function<bool(TRect&)>& automation,
                       TRect& rect);

// How a typing call ended.
enum TTypingOutcome {
    toTyped,
    // The user held a modifier key longer than the wait: nothing was typed.
    toModifiersHeld,
    // The target stopped taking what was sent: the rest of the list was not typed.
    toNotAnswering,
};

class TKeystrokeSender {
public:
    // How long typing waits at most for the user to let go of the modifier keys.
    static constexpr unsigned ModifierWaitMs = 1000;
    static constexpr unsigned ModifierPollMs = 10;
    // A text run of keystrokes goes out in chunks of at most ChunkCharacters characters,
    // each once the target has taken the one before, so that a slow target is never
    // handed more than it can take: the system does not promise that a long batch
    // arrives whole. Character messages overtake injected keys still queued for the
    // target, so with them a key step waits until the target has taken its keys; so
    // does the step before a caret capture. Such a wait lasts at most KeyTakenWaitMs;
    // KeyUnwatchedMs instead where the target cannot be watched (for a chunk: none).
    static constexpr size_t ChunkCharacters = 32;
    static constexpr unsigned KeyTakenWaitMs = 1000;
    static constexpr unsigned KeyTakenPollMs = 1;
    static constexpr unsigned KeyTakenSpinPolls = 20;
    static constexpr unsigned KeyUnwatchedMs = 50;
    // Keys not taken within KeyTakenWaitMs: a target that does not answer a message
    // within AnswerWaitMs either has stopped, and typing ends; one that answers took
    // them unseen, and the rest goes out without watching.
    static constexpr unsigned AnswerWaitMs = 1000;
    // How long the caret that an application exposes to accessibility clients is waited
    // for (an application that does not answer must not hold the list).
    static constexpr unsigned ExposedCaretWaitMs = 200;

    // "Method" and "Interval" of `settings` are read afresh at every step; input goes
    // through `services` (all three set).
    TKeystrokeSender(const TTypingSettings& settings, const TKeyInputServices& services);

    // Types the whole list, then places the caret. Nothing is typed while the user
    // holds Shift, Ctrl, Alt or a Windows key longer than ModifierWaitMs.
    void SendMacroItems(const TMacroItems& items);

    // The screen rectangle of the foreground thread's text caret; empty when there is none.
    void GetCaretScreenRect(TRect& rect);

    // The steps of SendMacroItems.
    void SendText(StringView text);
    void SendMacroKey(TMacroItemKind kind);
    // Appends the records of one key press: the key `code` (`isVirtualKey`, a TKeyCode)
    // or the key that types the UTF-16 unit `code`, with the modifiers it needs around it.
    void AddKeyStroke(uint16_t code, bool isVirtualKey, bool shift, bool ctrl, TInputsArray& inputs);
    static void AddKeyInput(uint16_t vk, uint16_t scan, uint32_t flags, TInputsArray& inputs);
    void ClickAtRectCenter(const TRect& rect);
    // Waits, at most ModifierWaitMs, until no modifier key is held; true when none is.
    bool WaitForModifiersReleased();

    // How the last call ended; Abandoned when it stopped before typing everything.
    TTypingOutcome Outcome() const { return outcome_; }
    bool Abandoned() const { return outcome_ != toTyped; }

private:
    int Method() const;
    unsigned Interval() const;
    void AddVirtualKey(TKeyCode key, uint32_t flags, TInputsArray& inputs);
    void AddUnicodeUnit(char16_t unit, TInputsArray& inputs);
    void CaptureCaret(TRect& caretRect);
    // The layout's answers, asked once per unit and key for each batch of records: the
    // platform looks the foreground application's layout up anew at every question,
    // which for a long run took longer than injecting it. Forgotten before each batch,
    // so a layout switched between steps counts from the next one.
    TUnitStroke Stroke(char16_t unit);
    uint16_t ScanCode(TKeyCode key);
    void ForgetLayout();
    // Whether SendKeys waits until the target has taken the records: not at all; where
    // the target can be watched; or always (a fixed pause where it cannot be watched).
    enum class TTakenWait { None, IfWatchable, Always };
    // Injects the records of a chunk or key step and waits as `wait` says (see
    // KeyTakenWaitMs); ends the typing when the target has stopped answering.
    void SendKeys(const TInputsArray& inputs, TTakenWait wait);
    void Unsettle(const TInputsArray& inputs);

    TTypingSettings settings_; // references to the keys
    TInputInjector& input_;
    TKeyboardLayout& layout_;
    TFocusTarget& target_;
    TTypingOutcome outcome_ = toTyped;
    // Keys of records sent since the target was last seen to take everything.
    TKeySet unsettled_;
    // False once the target took keys without the watch seeing it: the rest of the
    // call goes out without watching.
    bool watchTrusted_ = true;
    // Caps Lock was on for the target when the text run being built was started.
    bool capsLock_ = false;
    // The next keys are followed by a caret capture (SendKeys).
    bool waitTaken_ = false;
    std::unordered_map<char16_t, TUnitStroke> strokes_;
    std::array<int32_t, 256> scanCodes_{}; // -1: not asked yet
};

// The process-wide entries, on the provided services (ProvidedKeyInputServices).
// SendMacroItems answers how the typing ended (see Outcome).
TTypingOutcome SendMacroItems(const TMacroItems& items, const TTypingSettings& settings);
void GetCaretScreenRect(TRect& rect);

} // namespace quillora
