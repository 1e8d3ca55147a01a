/*
 * Checks the conversion between shortcut texts such as "Ctrl+B" and a pair of a modifier mask and
 * a key code, in both directions, and the rule for which pairs may serve as a system-wide hotkey.
 * ShortCutToHotKey parses a text into the pair and reports success, HotKeyToShortCut writes a pair
 * back as text, and AcceptableHotKey judges a parsed pair, so the round trip and the hotkey rule
 * both rest on the parser's results.
 */
#include <gtest/gtest.h>

#include "foundation/Input.h"
#include "foundation/ShortCut.h"

namespace quillora {
namespace {

TEST(ShortCutTest, TextsToHotKeys)
{
    // One row per text: the expected return value and the modifiers and key the call must leave.
    struct Case {
        const char16_t* text;
        bool ok;
        unsigned modifiers;
        unsigned key;
    };
    // Prefix order and letter case do not matter, "^" is read as Ctrl, letters come out in upper
    // case, and named keys such as Space and pgdn map to their codes. An unknown key name or a
    // missing key still returns true but sets both outputs to 0, dropping the Ctrl already read;
    // only the empty text returns false.
    const Case cases[] = {
        {u"Ctrl+B", true, ModControl, 'B'},
        {u"Shift+Ctrl+Y", true, ModShift | ModControl, 'Y'},
        {u"ctrl+shift+y", true, ModShift | ModControl, 'Y'},
        {u"^Q", true, ModControl, 'Q'},
        {u"Alt+F12", true, ModAlt, 123},
        {u"Ctrl+Space", true, ModControl, 32},
        {u"Ctrl+pgdn", true, ModControl, 34},
        {u"Ctrl+7", true, ModControl, '7'},
        {u"F1", true, 0, 112},
        {u"Ctrl+NoSuchKey", true, 0, 0}, // unparsable: key 0, no modifiers
        {u"Ctrl+", true, 0, 0},
        {u"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at 99, so every row proves the call writes them, even on the empty
        // text that fails.
        unsigned modifiers = 99, key = 99;
        EXPECT_EQ(ShortCutToHotKey(c.text, modifiers, key), c.ok) << StringToUtf8(c.text);
        EXPECT_EQ(modifiers, c.modifiers) << StringToUtf8(c.text);
        EXPECT_EQ(key, c.key) << StringToUtf8(c.text);
    }
}

TEST(ShortCutTest, WrittenTextsPutPrefixesInOrderAndParseBack)
{
    // Prefixes are written in the fixed order Shift, Ctrl, Alt whatever the bits, key 8 is written
    // by its name, and key 0 gives an empty text even with a modifier.
    EXPECT_EQ(HotKeyToShortCut(ModAlt | ModControl | ModShift, 'Y'), u"Shift+Ctrl+Alt+Y");
    EXPECT_EQ(HotKeyToShortCut(ModControl, 8), u"Ctrl+BkSp");
    EXPECT_EQ(HotKeyToShortCut(ModControl, 0), u"");
    // Each key written with Shift must parse back to the same key and exactly Shift: named keys, a
    // letter and one larger code.
    for (unsigned key : {8u, 13u, 27u, 46u, unsigned('Z'), 135u}) {
        unsigned modifiers = 0, parsed = 0;
        ASSERT_TRUE(ShortCutToHotKey(HotKeyToShortCut(ModShift, key), modifiers, parsed));
        EXPECT_EQ(parsed, key);
        EXPECT_EQ(modifiers, ModShift);
    }
}

// A system-wide hotkey takes its key from every program: a key that types (or edits)
// may be one only with Ctrl, Alt or Win; the function keys may go alone.
TEST(ShortCutTest, AHotKeyNeedsCtrlAltOrWinUnlessItIsAFunctionKey)
{
    struct Case {
        const char16_t* text;
        bool acceptable;
    };
    const Case cases[] = {
        {u"Ctrl+B", true},     {u"Alt+Q", true},       {u"Shift+Ctrl+Y", true}, {u"Shift+Alt+Space", true},
        {u"B", false},         {u"Shift+B", false},    {u"Space", false},       {u"Shift+Enter", false},
        {u"Esc", false},       {u"Del", false},        {u"7", false},           {u"Left", false},
        {u"F1", true},         {u"Shift+F12", true},   {u"F24", true},          {u"Ctrl+NoSuchKey", true},
    };
    // Keys that type or edit, such as letters, digits, Space, Enter, Esc, Del and arrows, are
    // refused alone or with only Shift, while function keys up to F24 pass even with Shift;
    // Ctrl+NoSuchKey parses to 0 and 0, and that pair is accepted.
    for (const Case& c : cases) {
        unsigned modifiers = 0, key = 0;
        ShortCutToHotKey(c.text, modifiers, key);
        EXPECT_EQ(AcceptableHotKey(modifiers, key), c.acceptable) << StringToUtf8(c.text);
    }
    // Win, which shortcut texts cannot name, counts as well.
    EXPECT_TRUE(AcceptableHotKey(ModWin, 'B'));
    // The function-key exception ends at kcF24: one code past it with Shift is refused.
    EXPECT_FALSE(AcceptableHotKey(ModShift, kcF24 + 1));
}

} // namespace
} // namespace quillora
