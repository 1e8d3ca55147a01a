// The settings tree: keys and defaults, reading and writing through knots and files,
// setters, notifications and the first run.
#include <gtest/gtest.h>

#include "foundation/Utils.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "elements/Sounds.h"
#include "foundation/FixedLocaleList.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/SessionFile.h"
#include "shell/Global.h"
#include "shell/Settings.h"
#include "support/TempFolder.h"

namespace quillora {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

class TFakeSettingsPlatform : public TSettingsPlatform {
public:
    TFakeSettingsPlatform(int fontSize, int border) : fontSize_(fontSize), border_(border) {}
    TFontData MessageFont() const override
    {
        TFontData font;
        font.Name = u"Tahoma";
        font.Size = fontSize_;
        font.Color = clWindowText;
        font.Style = fsItalic;
        font.Charset = DefaultCharset;
        return font;
    }
    // The border width becomes the default of Sheet/CaretSize; with the fixture's border of 2 the
    // expected entry reads "int 2 1..20".
    int BorderWidth() const override { return border_; }

private:
    int fontSize_;
    int border_;
};

// Converts to UTF-8 so gtest can compare and print values as std::string.
std::string U8(const String& s) { return StringToUtf8(s); }

// Prefixes each field (c, s, cs) so adjacent numbers cannot run together; Describe and ValueText
// share it so default and current fonts print alike.
std::string FontText(const TFontData& f)
{
    return U8(f.Name) + " " + std::to_string(f.Size) + " c" + std::to_string(f.Color) + " s" +
           std::to_string(f.Style) + " cs" + std::to_string(f.Charset);
}

// The class, default and range of a property.
std::string Describe(const TProperty& p)
{
    // The casts are tried in turn and the first match wins; anything that matches none of the five
    // value kinds is reported as "group".
    if (auto* b = dynamic_cast<const TBooleanProperty*>(&p)) return b->DefaultValue() ? "bool 1" : "bool 0";
    if (auto* i = dynamic_cast<const TIntegerProperty*>(&p))
        return "int " + std::to_string(i->DefaultValue()) + " " + std::to_string(i->MinValue()) + ".." +
               std::to_string(i->MaxValue());
    if (auto* s = dynamic_cast<const TStringProperty*>(&p)) return "string '" + U8(s->DefaultValue()) + "'";
    if (auto* e = dynamic_cast<const TEnumProperty*>(&p)) {
        std::string out = "enum " + std::to_string(e->DefaultValue()) + " {";
        // Entry names are joined with "|", so an empty name shows as nothing between bars, as in
        // "{|Words|Anywhere}".
        for (size_t k = 0; k < e->EntryNames().size(); ++k) out += (k ? "|" : "") + U8(e->EntryNames()[k]);
        return out + "}";
    }
    if (auto* f = dynamic_cast<const TFontProperty*>(&p)) return "font " + FontText(f->DefaultFont());
    return "group";
}

// The current value of a key.
std::string ValueText(const TProperty& p)
{
    // Groups give an empty text, so Values lists them as "path=".
    if (auto* b = dynamic_cast<const TBooleanProperty*>(&p)) return b->Value() ? "1" : "0";
    if (auto* i = dynamic_cast<const TIntegerProperty*>(&p)) return std::to_string(i->Value());
    if (auto* s = dynamic_cast<const TStringProperty*>(&p)) return U8(s->Value());
    if (auto* e = dynamic_cast<const TEnumProperty*>(&p)) return std::to_string(e->Value());
    if (auto* f = dynamic_cast<const TFontProperty*>(&p)) return FontText(f->CurrentFont());
    return "";
}

// Every property in pre-order with its path ("General/Interval").
void Walk(TProperty& p, const std::string& path, const std::function<void(TProperty&, const std::string&)>& f)
{
    // Follows the sibling chain from FirstProperty and calls f before recursing, so parents
    // precede their children; the root itself is not visited and top-level paths have no leading
    // slash.
    for (TProperty* c = p.FirstProperty(); c; c = c->NextProperty()) {
        std::string childPath = path.empty() ? U8(c->Key()) : path + "/" + U8(c->Key());
        f(*c, childPath);
        Walk(*c, childPath, f);
    }
}

// Flattens a whole tree into "path=value" lines, so comparing two results compares every key and
// the group layout at once.
std::vector<std::string> Values(TProperty& root)
{
    std::vector<std::string> out;
    Walk(root, "", [&](TProperty& p, const std::string& path) { out.push_back(path + "=" + ValueText(p)); });
    return out;
}

// Gives every key a value other than its default.
void MakeNonDefault(TProperty& root)
{
    // Each kind gets a value that differs from its default: booleans are negated, integers step up
    // by one or wrap to MinValue when the default is the maximum, strings gain quotes, markup
    // characters and a non-ASCII letter to exercise escaping, and enums move to the next entry
    // modulo the count (Method's default 1 of two entries becomes 0).
    Walk(root, "", [](TProperty& p, const std::string&) {
        if (auto* b = dynamic_cast<TBooleanProperty*>(&p)) b->SetValue(!b->DefaultValue());
        if (auto* i = dynamic_cast<TIntegerProperty*>(&p))
            i->SetValue(i->DefaultValue() == i->MaxValue() ? i->MinValue() : i->DefaultValue() + 1);
        if (auto* s = dynamic_cast<TStringProperty*>(&p)) s->SetValue(s->DefaultValue() + u"-x \"y\" <&> \u0416");
        if (auto* e = dynamic_cast<TEnumProperty*>(&p))
            e->SetValue((e->DefaultValue() + 1) % static_cast<int>(e->EntryNames().size()));
        if (auto* f = dynamic_cast<TFontProperty*>(&p)) {
            // Differs from the fake platform's font in every field, so no part of it can pass as
            // the default.
            TFontData font{u"Courier New", 13, clNavy, fsBold | fsUnderline | fsStrikeOut, 204};
            f->SetCurrentFont(font);
        }
    });
}

// Splits the path on '/' and looks each part up under the previous property; after the last part
// start becomes size + 1 and the loop ends. A missing part throws with the whole path in the
// message.
TProperty& At(TProperty& root, const std::string& path)
{
    TProperty* p = &root;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        p = p->FindProperty(Utf8ToString(path.substr(start, end - start)));
        if (!p) throw std::runtime_error("no property " + path);
        start = end + 1;
    }
    return *p;
}

// Fixture tree: an 8-point message font and a border of 2. platform is declared before settings so
// it exists when settings is built from it. The module groups are attached in the constructor, so
// they appear in the tree from the start.
struct Settings : ::testing::Test {
    TFakeSettingsPlatform platform{8, 2};
    TSettings settings{platform};
    TModuleSettings modules;
    TSoundsSettings sounds;  // never attached
    Settings() { modules.AttachTo(settings); }
};

TEST_F(Settings, EveryKeyWithItsDefaultAndRangeInFileOrder)
{
    const char* font = "font Tahoma 10 c4278190088 s2 cs1";  // the message font raised to 10 points
    // Listed in Walk's pre-order; the attached module groups (Sheet/Data, Sheet/Naming, Sheet/Log,
    // SheetForm, PaletteForm) appear where AttachTo placed them, between the root's own groups.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"General", "group"},
        {"General/Language", "string ''"},
        {"General/AutoStart", "bool 1"},
        {"General/ShowInTray", "bool 1"},
        {"General/ShowByHotKey", "bool 0"},
        {"General/HotKey", "string 'Ctrl+Shift+Y'"},
        {"General/HideByEsc", "bool 1"},
        {"General/HideToTrayByMinimizeButton", "bool 0"},
        {"General/DataFileName", "string ''"},
        {"General/BackupFileName", "string ''"},
        {"General/DropDownHotKey", "string 'Ctrl+B'"},
        {"General/DropDownFont", font},
        {"General/Method", "enum 1 {Method1|}"},
        {"General/Interval", "int 1 1..200"}, {"General/FilterMode", "enum 0 {|Words|Anywhere}"},
        {"General/VersionDays", "int 30 0..365"},
        {"Sheet", "group"},
        {"Sheet/Theme", "string 'Default'"},
        {"Sheet/FontSize", "enum 0 {|Large|Great}"},
        {"Sheet/NonPrintingCharacters", "bool 0"},
        {"Sheet/CaretSize", "int 2 1..20"},  // the border width
        {"Sheet/FocusNew", "bool 0"},
        {"Sheet/DropDownOnFocusNew", "bool 1"},
        {"Sheet/IncreaseWorkspaceHeight", "bool 0"},
        {"Sheet/Data", "group"},
        {"Sheet/Data/ExternalEditorBitmaps", "group"},
        {"Sheet/Data/ExternalEditorBitmaps/DefaultAction", "enum 0 {|CustomEditor|None}"},
        {"Sheet/Data/ExternalEditorBitmaps/CustomEditor", "string ''"},
        {"Sheet/Data/ExternalEditorIcons", "group"},
        {"Sheet/Data/ExternalEditorIcons/DefaultAction", "enum 0 {|CustomEditor|None}"},
        {"Sheet/Data/ExternalEditorIcons/CustomEditor", "string ''"},
        {"Sheet/Data/ExternalEditorCursors", "group"},
        {"Sheet/Data/ExternalEditorCursors/DefaultAction", "enum 0 {|CustomEditor|None}"},
        {"Sheet/Data/ExternalEditorCursors/CustomEditor", "string ''"},
        {"Sheet/Data/ExternalEditorMetafiles", "group"},
        {"Sheet/Data/ExternalEditorMetafiles/DefaultAction", "enum 0 {|CustomEditor|None}"},
        {"Sheet/Data/ExternalEditorMetafiles/CustomEditor", "string ''"},
        {"Sheet/Data/ExternalEditorOther", "group"},
        {"Sheet/Data/ExternalEditorOther/DefaultAction", "enum 0 {|CustomEditor|None}"},
        {"Sheet/Data/ExternalEditorOther/CustomEditor", "string ''"},
        {"Sheet/Naming", "group"},
        {"Sheet/Naming/FillEnabled", "bool 1"},
        {"Sheet/Naming/FillMode", "enum 0 {|Upper|Lower|Extra}"},
        {"Sheet/Naming/FillNumberFirst", "bool 1"},
        {"Sheet/Naming/FillUnderscore", "bool 0"},
        {"Sheet/Naming/FillDigits", "int 1 1..12"},
        {"Sheet/Log", "group"},
        {"Sheet/Log/WriteInformation", "bool 1"},
        {"Sheet/Log/WriteHints", "bool 1"},
        {"Sheet/Log/WriteWarnings", "bool 1"},
        {"Search", "group"},
        {"Search/CaseSensitiveByDefault", "bool 0"},
        {"Search/VisibleOnlyByDefault", "bool 0"},
        {"Search/EnabledOnlyByDefault", "bool 0"},
        {"Print", "group"},
        {"Print/Theme", "string 'Default'"},
        {"Print/FontSize", "enum 0 {|Large|Great}"},
        {"Print/Scale", "int 50 1..500"},
        {"Misc", "group"},
        {"Misc/BackupOnSave", "bool 1"},
        {"SheetForm", "group"},
        {"SheetForm/ShowHints", "bool 1"},
        {"PaletteForm", "group"},
        {"PaletteForm/ShowHeaders", "bool 1"},
        {"PaletteForm/ShowCaptions", "bool 1"},
        {"PaletteForm/ShowHints", "bool 1"},
    };
    std::vector<std::pair<std::string, std::string>> actual;
    // Records every property's description and checks that each single-value key starts at its
    // default.
    Walk(settings, "", [&](TProperty& p, const std::string& path) {
        actual.emplace_back(path, Describe(p));
        if (auto* one = dynamic_cast<TOneValueProperty*>(&p)) {
            EXPECT_TRUE(one->IsDefault()) << path;
        }
    });
    EXPECT_EQ(actual, expected);

    // A group that was never attached has no parent yet still carries its own default.
    EXPECT_EQ(Describe(sounds.Enabled()), "bool 1");
    EXPECT_EQ(sounds.Parent(), nullptr);
    // The typed accessors return the very objects that path lookup finds in the tree.
    EXPECT_EQ(&settings.General().Interval(), &At(settings, "General/Interval"));
    EXPECT_EQ(&modules.Data().ExternalEditorOther(), &At(settings, "Sheet/Data/ExternalEditorOther"));
}

TEST(SettingsPlatformDefaults, DropDownFontIsRaisedToTenPointsOnly)
{
    // A 9-point message font is raised to 10, while 12 is kept: 10 acts as a lower bound, not a
    // fixed size.
    EXPECT_EQ(TSettings(TFakeSettingsPlatform(9, 1)).General().DropDownFont().DefaultFont().Size, 10);
    EXPECT_EQ(TSettings(TFakeSettingsPlatform(12, 1)).General().DropDownFont().DefaultFont().Size, 12);

    // The program's settings take the provided platform's defaults.
    TFakeSettingsPlatform fake(8, 3);
    {
        // TProvide installs the fake as the service until the closing brace; a TGlobal built
        // inside that scope takes its settings defaults from it.
        TProvide<TSettingsPlatform> provideFake(fake);
        TGlobal global;
        EXPECT_EQ(global.Settings().General().DropDownFont().CurrentFont().Name, u"Tahoma");
        EXPECT_EQ(global.Settings().Sheet().CaretSize().Value(), 3);
    }

    // Outside that scope the service is the platform's own again.
    TSettings platformDefaults(Service<TSettingsPlatform>());
    const TFontData& font = platformDefaults.General().DropDownFont().DefaultFont();
    EXPECT_GE(font.Size, 10);
    EXPECT_FALSE(font.Name.empty());
#ifndef _WIN32
    EXPECT_EQ(font.Name, u"Segoe UI");
    EXPECT_EQ(font.Size, 10);
    EXPECT_EQ(platformDefaults.Sheet().CaretSize().Value(), 1);
#endif
}

TEST_F(Settings, DefaultsWriteTheFontAloneMarkedAsTheDefault)
{
    TempFolder folder;
    TSessionFile file(u"settings");
    file.SetFileName(folder.File(u"Quillora.settings"));
    // SaveChildren fills only the in-memory knot tree; nothing reaches disk until Save.
    settings.SaveChildren(file.Knot());

    // Keys at their defaults are left out; groups and fonts are always written.
    std::vector<std::string> keyNodes;
    // Records the dotted path of each knot that carries parameters, i.e. one that holds a stored
    // value.
    std::function<void(TKnot&, int)> collect = [&](TKnot& k, int level) {
        if (k.ParamCount()) keyNodes.push_back(U8(k.GetPath()));
        for (TKnot* c = k.FirstKnot(); c; c = c->NextKnot()) collect(*c, level + 1);
    };
    collect(file.Knot(), 0);
    // GetPath joins names with "." and starts with one.
    EXPECT_EQ(keyNodes, std::vector<std::string>{".General.DropDownFont"});

    // The file is written with a UTF-8 byte order mark, tab indentation and CRLF line ends; the
    // font carries Default=1 so a later load knows it followed the system font.
    ASSERT_TRUE(file.Save());
    // Every other group node is empty and left out.
    EXPECT_EQ(ReadBytes(file.FileName()),
              "\xEF\xBB\xBF<Quillora>\r\n\t<General>\r\n\t\t<DropDownFont Name=Tahoma Size=10 Color=000000 Style=I "
              "Charset=DEFAULT_CHARSET Default=1/>\r\n\t</General>\r\n</Quillora>\r\n");
}

TEST_F(Settings, AFontAtItsDefaultFollowsTheSystemFontAChosenOneStays)
{
    // An in-memory knot tree is enough to carry values between two settings trees.
    TKnot file;
    settings.SaveChildren(file);
    // The next start finds another message font.
    TFakeSettingsPlatform changed(14, 2);
    // Built from a platform whose message font is now 14 points; since the saved font was marked
    // as the default, the loaded font follows the new platform.
    TSettings later(changed);
    later.LoadChildren(file);
    EXPECT_TRUE(later.General().DropDownFont().IsDefault());
    EXPECT_EQ(later.General().DropDownFont().CurrentFont().Size, 14);

    // An explicitly chosen font is stored with all its fields and comes back unchanged even though
    // the platform differs.
    const TFontData chosen{u"Courier New", 13, clNavy, fsBold, 204};
    settings.General().DropDownFont().SetCurrentFont(chosen);
    TKnot again;
    settings.SaveChildren(again);
    TSettings laterStill(changed);
    laterStill.LoadChildren(again);
    EXPECT_EQ(laterStill.General().DropDownFont().CurrentFont(), chosen);

    // The system font itself, chosen explicitly, is the default and follows it too.
    settings.General().DropDownFont().SetCurrentFont(settings.General().DropDownFont().DefaultFont());
    TKnot third;
    settings.SaveChildren(third);
    laterStill.LoadChildren(third);
    EXPECT_EQ(laterStill.General().DropDownFont().CurrentFont().Size, 14);
}

TEST_F(Settings, NonDefaultValuesRoundTripThroughASettingsFile)
{
    TempFolder folder;
    MakeNonDefault(settings);
    // Non-ASCII and beyond-BMP characters check that paths survive the UTF-8 round trip.
    settings.General().DataFileName().SetValue(u"C:\\Users\\\u0418\u0432\u0430\u043D\\\u6587\u66F8\\\U0001F600.tpt");
    // sounds is not attached to settings, so this change must not reach the file.
    sounds.Enabled().SetValue(false);

    TSessionFile file(u"settings");
    file.SetFileName(folder.File(u"Quillora.settings"));
    settings.SaveChildren(file.Knot());
    ASSERT_TRUE(file.Save());
    std::string bytes = ReadBytes(file.FileName());
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.find("Sounds"), std::string::npos);

    TSessionFile again(u"settings");
    again.SetFileName(file.FileName());
    // LoadState is checked before the knot tree is trusted.
    again.Load();
    ASSERT_EQ(again.LoadState(), lsLoaded);
    // The reading tree is built and attached the same way as the fixture, so every path written
    // has a place to go.
    TSettings read(platform);
    TModuleSettings readModules;
    readModules.AttachTo(read);
    read.LoadChildren(again.Knot());

    EXPECT_EQ(Values(read), Values(settings));
    EXPECT_EQ(read.General().DataFileName().Value(), settings.General().DataFileName().Value());
    // Method's non-default value, 0 against a default of 1, survives the round trip.
    EXPECT_FALSE(read.General().Method().IsDefault());
    EXPECT_TRUE(TSoundsSettings().Enabled().Value());  // never stored
    EXPECT_FALSE(sounds.Enabled().Value());            // lasts while the program runs
}

// One row: a dotted path into a knot tree, the text stored there, and the expected value after
// reading.
struct ReadCase {
    const char* Path;   // "." between the names
    const char* Text;   // the stored "Value"; null: the node has no "Value"
    const char* Value;  // ValueText after reading
};

TEST_F(Settings, StoredValuesReadAsTheEncodingSays)
{
    // Integers outside their range or not fully numeric fall back to the default rather than being
    // clamped; enum names match regardless of case; unknown names give the default; an empty
    // HotKey stays empty, while a missing one gives the default.
    const ReadCase cases[] = {
        {"General.Interval", "500", "1"},  // out of range: the default, not clamped
        {"General.Interval", "0", "1"},
        {"General.Interval", "200", "200"},
        {"General.Interval", "7x", "1"},
        {"General.Interval", nullptr, "1"},
        {"Print.Scale", "-3", "50"},
        {"Sheet.CaretSize", "20", "20"},
        {"General.Method", "method1", "0"},
        {"General.Method", "METHOD1", "0"},
        {"General.Method", "Method2", "1"},
        {"General.Method", "", "1"},
        {"Sheet.FontSize", "great", "2"},
        {"Sheet.FontSize", "Huge", "0"},
        {"Sheet.Data.ExternalEditorIcons.DefaultAction", "none", "2"},
        {"General.ShowInTray", "0", "0"},
        {"General.ShowInTray", "yes", "1"},
        {"General.ShowByHotKey", "1", "1"},
        {"General.ShowByHotKey", nullptr, "0"},
        {"General.HotKey", "", ""},
        {"General.HotKey", nullptr, "Ctrl+Shift+Y"},
        {"Sheet.Theme", "Dark \"x\"", "Dark \"x\""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.Path) + " = " + (c.Text ? c.Text : "(none)"));
        // Every key is made non-default first, so a row that expects the default shows that
        // reading reset it rather than left it alone.
        MakeNonDefault(settings);  // what is read replaces these
        TKnot root;
        // With true, GetKnotByPath creates any missing knots along the dotted path.
        TKnot* node = root.GetKnotByPath(Utf8ToString(c.Path), true);
        if (c.Text) node->WriteString(u"Value", Utf8ToString(c.Text));
        settings.LoadChildren(root);
        std::string path = c.Path;
        // At expects "/" between names, while knot paths use ".".
        for (char& ch : path)
            if (ch == '.') ch = '/';
        EXPECT_EQ(ValueText(At(settings, path)), c.Value);
        // Everything that is missing from the tree is back at its default.
        EXPECT_TRUE(settings.Search().CaseSensitiveByDefault().IsDefault());
        EXPECT_TRUE(settings.General().DropDownFont().IsDefault());
    }
}

TEST_F(Settings, SettersClampAndCompare)
{
    // Each case runs a setter, then reads the named key back as text.
    struct Case {
        std::function<void()> Set;
        TProperty& Key;
        const char* Value;
    } cases[] = {
        {[&] { settings.General().Interval().SetValue(500); }, settings.General().Interval(), "200"},
        {[&] { settings.General().Interval().SetValue(-7); }, settings.General().Interval(), "1"},
        {[&] { settings.Print().Scale().SetValue(1000); }, settings.Print().Scale(), "500"},
        {[&] { modules.Naming().FillDigits().SetValue(13); }, modules.Naming().FillDigits(), "12"},
        {[&] { settings.General().Method().SetValue(5); }, settings.General().Method(), "1"},
        {[&] { settings.General().Method().SetValue(-1); }, settings.General().Method(), "0"},
        {[&] { settings.Sheet().FontSize().SetValue(9); }, settings.Sheet().FontSize(), "2"},
    };
    // Setters clamp instead of rejecting: Interval 500 gives 200 and -7 gives 1; enums clamp to
    // their entry range, so Method 5 gives 1 (the last of two entries) and -1 gives 0.
    for (Case& c : cases) {
        c.Set();
        EXPECT_EQ(ValueText(c.Key), c.Value) << U8(c.Key.Key());
    }

    // A default set at start-up: a value equal to it is not written.
    TStringProperty& data = settings.General().DataFileName();
    // Changing the default leaves the current value ("") untouched.
    data.SetDefaultValue(u"C:\\Docs\\Quillora.tpt");
    EXPECT_EQ(data.Value(), u"");
    // A value equal to the new default counts as default and is left out of the saved tree.
    data.SetValue(data.DefaultValue());
    EXPECT_TRUE(data.IsDefault());
    TKnot file;
    settings.SaveChildren(file);
    EXPECT_EQ(file.GetKnotByPath(u"General.DataFileName"), nullptr);

    TStringProperty& theme = settings.Sheet().Theme();
    // Unlike enum names on reading, string values do not ignore case: "default" differs from the
    // default "Default".
    theme.SetValue(u"default");  // strings compare exactly
    EXPECT_EQ(theme.Value(), u"default");
    EXPECT_FALSE(theme.IsDefault());
}

// Counts pnChanged per notifying property.
struct Counter {
    // Counts keyed by the notifying sender; params keeps the first parameter in arrival order.
    std::map<TItfObject*, int> counts;
    std::vector<intptr_t> params;
    void OnNotify(TItfObject* sender, int notify, intptr_t p1, intptr_t)
    {
        // Other notifications, such as those for locking or the first run, are ignored.
        if (notify != pnChanged) return;
        ++counts[sender];
        params.push_back(p1);
    }
    void Watch(TProperty& p) { p.AddNotifyEvent(BindNotify<&Counter::OnNotify>(this)); }
    // Unseen properties read as zero because the map inserts a zero count.
    int operator[](TProperty& p) { return counts[&p]; }
};

TEST_F(Settings, ChangingOneKeyNotifiesKeyGroupAndRootOnce)
{
    Counter n;
    TIntegerProperty& interval = settings.General().Interval();
    n.Watch(interval);
    n.Watch(settings.General());
    n.Watch(settings);
    n.Watch(settings.Sheet());

    // One change notifies the key, its group and the root once each, and every notification
    // carries the changed key as its first parameter.
    interval.SetValue(40);
    EXPECT_EQ(n[interval], 1);
    EXPECT_EQ(n[settings.General()], 1);
    EXPECT_EQ(n[settings], 1);
    EXPECT_EQ(n[settings.Sheet()], 0);
    EXPECT_EQ(n.params, (std::vector<intptr_t>{intptr_t(&interval), intptr_t(&interval), intptr_t(&interval)}));

    // Root count: 1 + 0 (still 40) + 1 (999 clamps to 200) + 0 (300 also clamps to 200) = 2.
    interval.SetValue(40);   // unchanged
    interval.SetValue(999);  // clamped to 200: a change
    interval.SetValue(300);  // clamped to 200 again: none
    EXPECT_EQ(n[settings], 2);

    // A locked group stays silent, its key and the root do not; Unlock notifies anyway.
    settings.General().Lock();
    interval.SetValue(3);
    EXPECT_EQ(n[interval], 3);
    EXPECT_EQ(n[settings.General()], 2);
    EXPECT_EQ(n[settings], 3);
    // Unlock notifies General even for a group with no pending change, as the Sheet pair shows;
    // that notification does not reach the root, which stays at 3.
    settings.General().Unlock();
    EXPECT_EQ(n[settings.General()], 3);
    settings.Sheet().Lock();
    settings.Sheet().Unlock();
    EXPECT_EQ(n[settings.Sheet()], 1);
    EXPECT_EQ(n[settings], 3);

    // Reset is silent.
    settings.Reset();
    EXPECT_EQ(interval.Value(), 1);
    EXPECT_EQ(n[settings], 3);

    // The font reports its own changes.
    TFontData font = settings.General().DropDownFont().CurrentFont();
    font.Style = fsBold;
    settings.General().DropDownFont().SetCurrentFont(font);
    settings.General().DropDownFont().SetCurrentFont(font);
    EXPECT_EQ(n[settings], 4);
}

TEST_F(Settings, ReadingAWholeTreeNotifiesEachGroupOnceAndTheRootOnce)
{
    TKnot file;
    // Three values in two top-level groups, one of them inside a module group.
    file.GetKnotByPath(u"General.Interval", true)->WriteString(u"Value", u"20");
    file.GetKnotByPath(u"General.HotKey", true)->WriteString(u"Value", u"Ctrl+Q");
    file.GetKnotByPath(u"Sheet.Log.WriteHints", true)->WriteString(u"Value", u"0");

    Counter n;
    std::vector<TProperty*> groups;
    // Groups are the properties that are neither single-value keys nor fonts.
    Walk(settings, "", [&](TProperty& p, const std::string&) {
        if (!dynamic_cast<TOneValueProperty*>(&p) && !dynamic_cast<TFontProperty*>(&p)) {
            groups.push_back(&p);
            n.Watch(p);
        }
    });
    n.Watch(settings);
    n.Watch(settings.General().Interval());
    n.Watch(settings.General().Language());

    // The test expects one notification per group, even for groups whose keys did not change, and
    // one for the root.
    settings.LoadChildren(file);

    // Fifteen matches the "group" rows in the full key list above.
    EXPECT_EQ(groups.size(), 15u);
    for (TProperty* g : groups) EXPECT_EQ(n[*g], 1) << U8(g->Key());
    EXPECT_EQ(n[settings], 1);
    EXPECT_EQ(n[settings.General().Interval()], 1);  // read from the tree
    // Language is absent from the tree and is notified once, as the keys LoadChildren resets are.
    EXPECT_EQ(n[settings.General().Language()], 1);  // missing: reset
    EXPECT_EQ(settings.General().Interval().Value(), 20);
    EXPECT_EQ(settings.General().HotKey().Value(), u"Ctrl+Q");
    // The value lands in the module group attached under Sheet/Log.
    EXPECT_FALSE(modules.Log().WriteHints().Value());

    // Assigning a whole tree also notifies the root once.
    TSettings other(platform);
    MakeNonDefault(other);
    n.counts.clear();
    // Assign copies every value, the font included, with a single root notification.
    settings.Assign(other);
    EXPECT_EQ(n[settings], 1);
    EXPECT_EQ(settings.General().Interval().Value(), other.General().Interval().Value());
    EXPECT_EQ(settings.General().DropDownFont().CurrentFont(), other.General().DropDownFont().CurrentFont());
}

TEST_F(Settings, FontParametersThatAreMissingKeepTheCurrentValues)
{
    // Every field differs from the platform font, so each field that is kept can be seen.
    TFontData before{u"Verdana", 14, clRed, fsBold | fsItalic, 204};
    settings.General().DropDownFont().SetCurrentFont(before);

    TKnot file;
    // Only Name is stored; the other font parameters are missing from the knot.
    file.GetKnotByPath(u"General.DropDownFont", true)->WriteString(u"Name", u"Arial");
    settings.LoadChildren(file);

    const TFontData& font = settings.General().DropDownFont().CurrentFont();
    EXPECT_EQ(font.Name, u"Arial");
    EXPECT_EQ(font.Size, 14);
    EXPECT_EQ(font.Color, clRed);
    EXPECT_EQ(font.Style, fsBold | fsItalic);
    EXPECT_EQ(font.Charset, DefaultCharset);  // a missing "Charset" reads as the default
}

TEST_F(Settings, FirstRunSetsTheLanguageOfTheUsersLocaleAndTheSystemsPaintProgram)
{
    {
        // A locale list with no entries and a fixed user locale; it is provided only until the
        // closing brace.
        TFixedLocaleList german({}, 1031);
        TProvide<ILocaleList> provideGerman(german);
        // Sends pnFirstRun through the whole tree, letting each key set its first-run value.
        settings.NotifyTree(pnFirstRun, 0, true, 0);
    }

    EXPECT_EQ(settings.General().Language().Value(), u"DEU");
    TStringProperty& editor = modules.Data().ExternalEditorBitmaps().CustomEditor();
    // The bitmap group's editor is set to mspaint.exe in the system folder.
    EXPECT_EQ(editor.Value(), GetSystemFolder() + u"mspaint.exe");
    // Only the pictures of the bitmap kinds get it.
    EXPECT_EQ(modules.Data().ExternalEditorIcons().CustomEditor().Value(), u"");
    // Both first-run values are reset, then the tree is compared with a freshly attached one to
    // show nothing else changed.
    settings.General().Language().Reset();
    editor.Reset();
    TSettings fresh(platform);
    TModuleSettings freshModules;
    freshModules.AttachTo(fresh);
    EXPECT_EQ(Values(settings), Values(fresh));  // nothing else changed
}

TEST_F(Settings, ModuleGroupsOutliveTheRoot)
{
    // Kept on the heap so the root can be destroyed in the middle of the test.
    auto root = std::make_unique<TSettings>(platform);
    TModuleSettings own;
    own.AttachTo(*root);
    // AttachTo places Data under the root's Sheet group and PaletteForm directly under the root.
    EXPECT_EQ(own.Data().Parent(), &root->Sheet());
    EXPECT_EQ(own.PaletteForm().Parent(), root.get());
    // After the root is gone, the module groups remain usable with a null parent.
    root.reset();  // detaches instead of destroying
    EXPECT_EQ(own.Data().Parent(), nullptr);
    own.Data().ExternalEditorOther().CustomEditor().SetValue(u"x.exe");
    EXPECT_EQ(own.Data().ExternalEditorOther().CustomEditor().Value(), u"x.exe");

    // Detach removes the fixture's module groups, so lookups in the tree no longer find them.
    modules.Detach();
    EXPECT_EQ(settings.Sheet().FindProperty(u"Data"), nullptr);
    EXPECT_EQ(settings.FindProperty(u"SheetForm"), nullptr);
}

} // namespace
} // namespace quillora
