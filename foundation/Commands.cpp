/*
 * Looks up commands in a form's command table: by command number for captions, shortcut text and
 * menu items, and by key event for the command that a key runs.
 */
#include "foundation/Commands.h"

#include "foundation/Localization.h"
#include "foundation/ShortCut.h"

namespace quillora {

String TKeyChord::Text() const
{
    unsigned modifiers = 0;
    if (Shift & ssShift) modifiers |= ModShift;
    if (Shift & ssCtrl) modifiers |= ModControl;
    if (Shift & ssAlt) modifiers |= ModAlt;
    return HotKeyToShortCut(modifiers, Key);
}

const TCommandEntry* TCommandTable::Find(int command) const
{
    // A linear search; if a number is listed twice, the first entry wins.
    for (const TCommandEntry& entry : entries_)
        if (entry.Command == command) return &entry;
    return nullptr;
}

int TCommandTable::CommandOf(const TKeyEvent& event, uint8_t flags) const
{
    if (event.Key == kcNone) return 0;
    for (const TCommandEntry& entry : entries_) {
        // An entry must carry every bit of flags, and with flags 0 every entry takes part. Entries
        // and their chords are tried in table order, so when two entries share a key the earlier
        // one runs.
        if ((entry.Flags & flags) != flags) continue;
        for (const TKeyChord& chord : entry.Keys)
            if (chord.Matches(event)) return entry.Command;
    }
    return 0;
}

String TCommandTable::Caption(int command) const
{
    const TCommandEntry* entry = Find(command);
    // No entry, or a CaptionId of 0, gives an empty caption without reading the string table.
    return entry && entry->CaptionId ? LoadString(entry->CaptionId) : String();
}

String TCommandTable::ShortCutText(int command) const
{
    const TCommandEntry* entry = Find(command);
    return entry && !entry->Keys.empty() ? entry->Keys.front().Text() : String();
}

TMenuItem TCommandTable::MenuItem(int command) const
{
    return TMenuItem::Item(command, Caption(command), ShortCutText(command));
}

} // namespace quillora
