// The settings dialog's rules without a window: the pages and their bindings, OK and
// Apply, the language list, the data-file edits and the page that the next opening
// shows.

#include <gtest/gtest.h>

#include <deque>

#include "elements/Sounds.h"
#include "foundation/Localization.h"
#include "foundation/ShortCut.h"
#include "shell/Settings.h"
#include "shell/SettingsForm.h"
#include "support/FakePropertyControls.h"

namespace quillora {
namespace {

using testing::FakeControl;

// Pins the platform values the settings read to an empty font description and a border width of 1,
// so no machine setting enters the tests.
class FixedSettingsPlatform : public TSettingsPlatform {
public:
    TFontData MessageFont() const override { return {}; }
    int BorderWidth() const override { return 1; }
};

// Records the pages and keeps the controls it hands out, by page.
class FakeSettingsFormHost : public TSettingsFormHost {
public:
    // One recorded item on a page; control stays null for groups, notes and buttons, and click is
    // set only for file edits and buttons.
    struct Entry {
        std::string kind;
        String label;
        FakeControl* control = nullptr;
        std::function<void()> click;
    };
    std::vector<String> pages;
    std::vector<std::vector<Entry>> entries;
    // A deque keeps every element in place on emplace_back, so the pointers in entries and the
    // references handed to the form stay valid as later controls are added, which a growing vector
    // would not promise.
    std::deque<FakeControl> controls;
    // Written back into the file name by AskSaveFileName only when confirm is true.
    String chosenFile;
    String askedWith;
    bool confirm = true;

    // Every later Add call appends to entries.back(), so a page must be added before any group,
    // note or control.
    void AddPage(const String& caption) override
    {
        pages.push_back(caption);
        entries.emplace_back();
    }
    void AddGroup(const String& caption) override { entries.back().push_back({"group", caption, nullptr, {}}); }
    void AddExplanation(const String& text) override { entries.back().push_back({"note", text, nullptr, {}}); }
    // Creates the control in the deque and records its address under the current page, returning
    // it so the form can bind to it.
    FakeControl& Add(std::string kind, String label = {}, std::function<void()> click = {})
    {
        FakeControl& c = controls.emplace_back();
        entries.back().push_back({std::move(kind), std::move(label), &c, std::move(click)});
        return c;
    }
    ICheckBoxControl& AddCheckBox(bool visible) override
    {
        FakeControl& c = Add("check");
        c.visible = visible;
        return c;
    }
    IComboBoxControl& AddComboBox(const String& label) override { return Add("combo", label); }
    IRadioGroupControl& AddRadioGroup() override { return Add("radio"); }
    IIntegerEditControl& AddIntegerEdit(const String& label) override { return Add("number", label); }
    IHotKeyControl& AddHotKey(const String& label) override { return Add("hotkey", label); }
    IFontButtonControl& AddFontButton(const String& note) override { return Add("font", note); }
    ITextEditControl& AddFileEdit(const String& browse, std::function<void()> click) override
    {
        return Add("file", browse, std::move(click));
    }
    void AddButton(const String& caption, std::function<void()> click) override
    {
        entries.back().push_back({"button", caption, nullptr, std::move(click)});
    }
    // Behaves like a save dialog: remembers the name it was offered, and on cancel (confirm false)
    // leaves fileName untouched and returns false.
    bool AskSaveFileName(String& fileName) override
    {
        askedWith = fileName;
        if (confirm) fileName = chosenFile;
        return confirm;
    }

    // The `n`-th entry of `kind` on page `page`.
    Entry& Find(int page, const std::string& kind, int n = 0)
    {
        // n counts down only on matches: with n = 1 the first match tests 1 == 0 and leaves n at
        // 0, so the second match is returned; too few matches fall through to the throw.
        for (Entry& e : entries.at(page))
            if (e.kind == kind && n-- == 0) return e;
        throw std::runtime_error("no such control: " + kind);
    }
    FakeControl& Control(int page, const std::string& kind, int n = 0) { return *Find(page, kind, n).control; }
};

// Page indices in the order Build adds them, as the first test checks against the captions.
enum { pgGeneral, pgProblemSolving, pgDataFile, pgPalette, pgEditor, pgSounds };

class SettingsFormTest : public ::testing::Test {
protected:
    // English makes the captions compared below predictable, and LastSettingsPage is static, so it
    // is reset because it outlives each form. The data file's default and value start equal; only
    // the notify subscription at the end sees later writes.
    void SetUp() override
    {
        savedLanguage_ = Localization().Language();
        Localization().SetLanguage(LangEnglish);
        TSettingsForm::LastSettingsPage = 0;
        // Attaching the module settings to the root makes their changes, such as the palette's,
        // arrive through the same notify as the general ones.
        modules.AttachTo(settings);
        General().DataFileName().SetDefaultValue(u"/docs/Quillora.tpt");
        General().DataFileName().SetValue(u"/docs/Quillora.tpt");
        General().Language().SetValue(u"ENU");
        settings.AddNotifyEvent(BindNotify<&SettingsFormTest::OnNotify>(this));
    }
    // Restores the language and the static page so one test's choices do not reach the next.
    void TearDown() override
    {
        modules.Detach();
        Localization().SetLanguage(savedLanguage_);
        TSettingsForm::LastSettingsPage = 0;
    }
    // Only pnChanged is kept, and for it param1 carries the changed property.
    void OnNotify(TItfObject*, int notify, intptr_t param1, intptr_t)
    {
        if (notify == pnChanged) changed.push_back(reinterpret_cast<TProperty*>(param1));
    }
    TGeneralSettings& General() { return settings.General(); }
    // The sounds settings and theme names are supplied before Build, which fills the Sounds page
    // and the theme list from them.
    std::unique_ptr<TSettingsForm> Open(FakeSettingsFormHost& h)
    {
        auto form = std::make_unique<TSettingsForm>(settings, modules, h);
        form->SetSoundsSettings(&sounds);
        form->SetThemeNames({u"Default", u"Dark"});
        form->Build();
        // Drops anything recorded while the form was being built, so a test sees only what Ok or
        // Apply writes.
        changed.clear();
        return form;
    }

    FixedSettingsPlatform platform;
    TSettings settings {platform};
    TModuleSettings modules;
    TSoundsSettings sounds;
    FakeSettingsFormHost host;
    std::vector<TProperty*> changed;
    TLanguageId savedLanguage_ = 0;
};

TEST_F(SettingsFormTest, PagesComeInTheirOrderWithTheirControlsAndOkWithoutChangesWritesNothing)
{
    auto form = Open(host);
    EXPECT_EQ(host.pages, (std::vector<String> {u"General", u"Problem Solving", u"Data File", u"Palette", u"Editor", u"Sounds"}));

    // General: the language list, then the check boxes of which two are hidden.
    FakeControl& language = host.Control(pgGeneral, "combo");
    EXPECT_EQ(host.Find(pgGeneral, "combo").label, u"Language");
    ASSERT_GE(language.items.size(), 2u);
    EXPECT_EQ(language.text, u"English");
    std::vector<String> checks;
    std::vector<bool> shown;
    for (auto& e : host.entries[pgGeneral])
        if (e.kind == "check") {
            checks.push_back(e.control->caption);
            shown.push_back(e.control->visible);
        }
    EXPECT_EQ(checks, (std::vector<String> {u"Launch automatically", u"Show the icon in the notification area",
                                            u"Show by Ctrl+Shift+Y", u"Hide by Esc",
                                            u"Hide to the notification area with the Minimize button"}));
    // The third and fourth check boxes, the show and hide keys, are built hidden.
    EXPECT_EQ(shown, (std::vector<bool> {true, true, false, false, true}));
    // The hot-key control starts on the stored key, which by default is B.
    EXPECT_EQ(host.Control(pgGeneral, "hotkey").key, unsigned('B'));
    // The filter of the snippet list, last.
    EXPECT_EQ(host.Control(pgGeneral, "combo", 1).items,
              (std::vector<String> {u"The beginning of the text", u"The beginning of any word", u"Any part of the text"}));
    // The snippet filter starts on its first mode.
    EXPECT_EQ(host.Control(pgGeneral, "combo", 1).itemIndex, 0);

    // Problem Solving: the two methods and the delay with its range.
    EXPECT_EQ(host.Control(pgProblemSolving, "radio").items, (std::vector<String> {u"Method 1", u"Method 2"}));
    // The default method is the second one.
    EXPECT_EQ(host.Control(pgProblemSolving, "radio").itemIndex, 1);
    EXPECT_EQ(host.Find(pgProblemSolving, "number").label, u"Delay, ms (1 - 200)");

    // Editor: the themes, the font sizes, and five hidden check boxes.
    EXPECT_EQ(host.Control(pgEditor, "combo").items, (std::vector<String> {u"Default", u"Dark"}));
    EXPECT_EQ(host.Control(pgEditor, "combo", 1).items, (std::vector<String> {u"Normal", u"Large", u"Extra large"}));
    int hidden = 0;
    for (auto& e : host.entries[pgEditor])
        if (e.kind == "check" && !e.control->visible) ++hidden;
    EXPECT_EQ(hidden, 5);
    EXPECT_EQ(host.Control(pgSounds, "check").caption, u"Enabled");

    form->Ok();
    // Ok with every control on its loaded value fires no change at all.
    EXPECT_TRUE(changed.empty());
}

TEST_F(SettingsFormTest, OkWritesEachChangeWhichReachesTheRootOnItsOwn)
{
    auto form = Open(host);
    // Shift with Ctrl and K is stored as the text Shift+Ctrl+K, checked below.
    host.Control(pgGeneral, "hotkey").SetHotKey(ModShift | ModControl, 'K');
    host.Control(pgGeneral, "combo", 1).itemIndex = 1;
    host.Control(pgProblemSolving, "radio").itemIndex = 0;
    // 999 lies above the 1 - 200 range shown in the label and is stored as 200.
    host.Control(pgProblemSolving, "number").number = 999;
    host.Control(pgPalette, "check", 1).checked = false;
    // The sounds settings are not attached to the root, so their change is read back directly and
    // never reaches the changed list.
    host.Control(pgSounds, "check").checked = false;
    form->Ok();

    EXPECT_EQ(General().DropDownHotKey().Value(), u"Shift+Ctrl+K");
    EXPECT_EQ(General().Method().Value(), 0);
    EXPECT_EQ(General().Interval().Value(), 200);
    EXPECT_FALSE(modules.PaletteForm().ShowCaptions().Value());
    EXPECT_FALSE(sounds.Enabled().Value());
    EXPECT_EQ(General().FilterMode().Value(), 1);
    // Each changed property notifies exactly once, in the order its page and control were built.
    EXPECT_EQ(changed, (std::vector<TProperty*> {&General().DropDownHotKey(), &General().FilterMode(),
                                                 &General().Method(), &General().Interval(),
                                                 &modules.PaletteForm().ShowCaptions()}));
}

TEST_F(SettingsFormTest, DataFileEditsAreTrimmedAnEmptyOneRestoresTheDefaultAndBrowseWritesNothingYet)
{
    auto form = Open(host);
    FakeControl& data = host.Control(pgDataFile, "file");
    FakeControl& backup = host.Control(pgDataFile, "file", 1);
    EXPECT_EQ(data.text, u"/docs/Quillora.tpt");

    host.chosenFile = u"/other/Snippets.tpt";
    // The browse click trims the edit's text before offering it, as askedWith shows, and on
    // confirm the chosen name replaces the text while no property changes yet.
    data.text = u"  /start.tpt ";
    host.Find(pgDataFile, "file").click();
    EXPECT_EQ(host.askedWith, u"/start.tpt");
    EXPECT_EQ(data.text, u"/other/Snippets.tpt");
    EXPECT_TRUE(changed.empty());

    // Cancelling the backup browse leaves its edit on the value loaded from the settings.
    host.confirm = false;
    host.Find(pgDataFile, "file", 1).click();
    EXPECT_EQ(backup.text, General().BackupFileName().Value());

    // A text of only spaces counts as empty and makes Ok write the default name.
    data.text = u"   ";
    backup.text = u"\t/backups/b.tpt  ";
    // The current value moves away from the default, proving that Ok restores the default rather
    // than keeping the current value.
    General().DataFileName().SetValue(u"/moved/Quillora.tpt");
    // Forgets the notification from the direct SetValue above.
    changed.clear();
    form->Ok();
    EXPECT_EQ(General().DataFileName().Value(), u"/docs/Quillora.tpt");
    // Tabs and spaces on both sides are trimmed from the backup name.
    EXPECT_EQ(General().BackupFileName().Value(), u"/backups/b.tpt");
}

TEST_F(SettingsFormTest, LanguageListOffersTheTablesWithTheTitleAndAnUnknownCodeSelectsNothing)
{
    // A code with no matching language table.
    General().Language().SetValue(u"XYZ");
    auto form = Open(host);
    FakeControl& language = host.Control(pgGeneral, "combo");
    // An unknown code leaves the list with no selection, -1.
    EXPECT_EQ(language.itemIndex, -1);
    auto german = std::find(language.items.begin(), language.items.end(), u"Deutsch");
    ASSERT_NE(german, language.items.end());
    // A language with only the common strings is not offered.
    EXPECT_EQ(std::find(language.items.begin(), language.items.end(), u"Dansk"), language.items.end());

    // The position in items becomes the selected index, and Ok stores the language's code, DEU,
    // not its title.
    language.SetItemIndex(static_cast<int>(german - language.items.begin()));
    form->Ok();
    EXPECT_EQ(General().Language().Value(), u"DEU");
}

TEST_F(SettingsFormTest, ApplyWithANewLanguageAsksToReopenOnTheFirstPageOtherwiseThePageIsKept)
{
    {
        auto form = Open(host);
        form->SelectPage(pgEditor);
        // Apply returns false when the language did not change.
        EXPECT_FALSE(form->Apply());
        // Closing stores the selected page in the static LastSettingsPage for the next form.
        form->Closed();
    }
    EXPECT_EQ(TSettingsForm::LastSettingsPage, pgEditor);

    FakeSettingsFormHost second;
    auto form = Open(second);
    // The next form opens on the page the previous one closed on.
    EXPECT_EQ(form->SelectedPage(), pgEditor);
    FakeControl& language = second.Control(pgGeneral, "combo");
    auto german = std::find(language.items.begin(), language.items.end(), u"Deutsch");
    ASSERT_NE(german, language.items.end());
    language.SetItemIndex(static_cast<int>(german - language.items.begin()));
    // A new language makes Apply return true, and closing then resets the remembered page to the
    // first.
    EXPECT_TRUE(form->Apply());
    form->Closed();
    EXPECT_EQ(TSettingsForm::LastSettingsPage, 0);

    // The new dialog speaks the new language (the settings' owner applies it).
    ApplyLanguage(General().Language().Value());
    FakeSettingsFormHost third;
    auto reopened = Open(third);
    EXPECT_EQ(reopened->SelectedPage(), 0);
    // The list's title for the selected code is shown in the new language.
    EXPECT_EQ(third.Control(pgGeneral, "combo").text, u"Deutsch");
}

TEST_F(SettingsFormTest, TheSecondEditorCheckBoxFollowsTheFirst)
{
    auto form = Open(host);
    FakeControl& focusNew = host.Control(pgEditor, "check");
    FakeControl& dropDown = host.Control(pgEditor, "check", 1);
    // The second editor check box stays disabled until the first one is clicked.
    EXPECT_FALSE(dropDown.enabled);
    focusNew.Click();
    EXPECT_TRUE(dropDown.enabled);
}

} // namespace
} // namespace quillora
