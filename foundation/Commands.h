#pragma once
// The commands of a form and the keys that run them, in one table that the form's key
// handling, its menus and its captions all read: a command's caption and shortcut text
// in a menu are those of the table, and a key runs what the table says.
//
//   const TCommandTable& Table() {
//       static const TCommandTable table {
//           {cmUndo, sidUndo, {Chord(kcZ, ssCtrl)}},
//           {cmRedo, sidRedo, {Chord(kcY, ssCtrl), Chord(kcZ, ssCtrl | ssShift)}},
//       };
//       return table;
//   }

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "foundation/Input.h"
#include "foundation/Strings.h"
#include "foundation/ViewHost.h"

namespace quillora {

// A key pressed with exactly these modifiers (of Shift, Ctrl and Alt).
struct TKeyChord {
    TKeyCode Key = kcNone;
    TShiftState Shift = 0;

    bool Matches(const TKeyEvent& event) const { return Key != kcNone && event.Key == Key && event.Modifiers(Shift); }
    // As menus show it ("Ctrl+Z", "Shift+Del", "F3").
    String Text() const;
    bool operator==(const TKeyChord&) const = default;
};

constexpr TKeyChord Chord(TKeyCode key, TShiftState shift = 0) { return {key, static_cast<TShiftState>(shift & ssModifiers)}; }

// What a table says of its commands beside the keys.
enum TCommandFlag : uint8_t {
    // The keys act wherever the focus is in the form, before the focused element sees
    // them (the document's Undo from the log or the palette).
    cfFormWide = 0x01,
};

struct TCommandEntry {
    int Command = 0;
    // The caption's string id; 0: the command has no caption of its own.
    int CaptionId = 0;
    // The first is the one menus show.
    std::vector<TKeyChord> Keys;
    uint8_t Flags = 0;
};

class TCommandTable {
public:
    TCommandTable(std::initializer_list<TCommandEntry> entries) : entries_(entries) {}

    const std::vector<TCommandEntry>& Entries() const { return entries_; }
    const TCommandEntry* Find(int command) const;
    // The command that `event` runs (among those with all of `flags`); 0 when none.
    int CommandOf(const TKeyEvent& event, uint8_t flags = 0) const;
    // The caption from the string table of the current language; empty without one.
    String Caption(int command) const;
    // The text of the command's first key; empty without keys.
    String ShortCutText(int command) const;
    // A menu item of the command with its caption and shortcut text.
    TMenuItem MenuItem(int command) const;

private:
    std::vector<TCommandEntry> entries_;
};

} // namespace quillora
