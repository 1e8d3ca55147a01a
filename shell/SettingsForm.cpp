/*
 * Runs the settings dialog's logic against an abstract host. Build asks the host for each page and
 * control in display order and binds each control to a property through associator_, either as a
 * pair of read and write actions or as a ready-made binding. No setting changes until Ok or Apply
 * calls ApplyAll. The static LastSettingsPage carries the selected page from one dialog's Closed
 * to the next dialog's Build, and Apply's reopening_ flag resets it to the first page.
 */
#include "shell/SettingsForm.h"

#include <algorithm>

#include "elements/Sounds.h"
#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "foundation/Utils.h"
#include "render/Theme.h"
#include "shell/Settings.h"

namespace quillora {

int TSettingsForm::LastSettingsPage = 0;

namespace {
// Besides space, tab, CR and LF, the no-break space U+00A0 also counts as blank.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; }

// Strips blanks from both ends: "  C:\a.tpt \r\n" becomes "C:\a.tpt". An all-blank text becomes
// empty because first meets last.
String Trimmed(const String& text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}
} // namespace

// sounds_ starts as the sound module's group; SetSoundsSettings may replace it, or set it to null,
// before Build.
TSettingsForm::TSettingsForm(TSettings& settings, TModuleSettings& modules, TSettingsFormHost& host)
    : settings_(settings), modules_(modules), host_(host), sounds_(&SoundsSettings())
{
}

String TSettingsForm::Caption() { return LoadString(sidSfCaption); }

void TSettingsForm::AddPage(int captionId)
{
    host_.AddPage(LoadString(captionId));
    // The count bounds the indices that Build and SelectPage accept; the six Build steps make it
    // 6.
    ++pageCount_;
}

void TSettingsForm::Build()
{
    BuildGeneral();
    BuildProblemSolving();
    BuildDataFile();
    BuildPalette();
    BuildEditor();
    BuildSounds();
    // With six pages, a remembered 5 is kept, while 6 or -1 falls back to page 0.
    selectedPage_ = LastSettingsPage >= 0 && LastSettingsPage < pageCount_ ? LastSettingsPage : 0;
}

void TSettingsForm::SelectPage(int page)
{
    // An index outside 0..pageCount_-1 is ignored, and the current selection stays.
    if (page >= 0 && page < pageCount_) selectedPage_ = page;
}

void TSettingsForm::BuildGeneral()
{
    TGeneralSettings& general = settings_.General();
    AddPage(sidSfGeneral);

    // The languages whose table has the application's own strings, each under its own name.
    std::vector<String> codes, names;
    // Only languages whose string table holds TitleStringId are listed. Each one shows its own
    // sidSfLanguageName, or its bare code when that string is empty.
    GetLanguageCodes(codes, TitleStringId);
    for (const String& code : codes) {
        TLanguageId id = 0;
        FindLanguageByCode(code, id);
        String name = LoadLanguageString(sidSfLanguageName, id);
        names.push_back(name.empty() ? code : name);
    }
    IComboBoxControl& language = host_.AddComboBox(LoadString(sidSfLanguage));
    // A list of one still selects by code: an unknown code selects nothing instead of
    // being shown as text. Without any list the setting is left alone.
    if (codes.empty()) {
    } else if (codes.size() == 1) {
        language.SetItems(names);
        // With a single language, the combo box shows index 0 only when the stored code matches,
        // and shows nothing otherwise. Writing back stores the code for index 0 and an empty
        // string for anything else.
        associator_.AddCustom([&language, &general, code = codes.front()] { language.SetItemIndex(general.Language().Value() == code ? 0 : -1); },
                              [&language, &general, code = codes.front()] {
                                  general.Language().SetValue(language.ItemIndex() == 0 ? code : String());
                              });
    } else {
        // The names are shown, and the code at the same index is the value that gets stored.
        associator_.AddStringComboBox(language, general.Language(), names, codes);
    }

    associator_.AddCheckBox(host_.AddCheckBox(true), general.AutoStart(), LoadString(sidSfAutoStart));
    associator_.AddCheckBox(host_.AddCheckBox(true), general.ShowInTray(), LoadString(sidSfShowInTray));
    // The check box is hidden but still bound. Its caption embeds the hot key as it was stored
    // when the dialog was built.
    associator_.AddCheckBox(host_.AddCheckBox(false), general.ShowByHotKey(),
                            FormatString(sidSfShowByHotKey, {general.HotKey().Value()}));
    associator_.AddCheckBox(host_.AddCheckBox(false), general.HideByEsc(), FormatString(sidSfHideByEsc, {u"Esc"}));
    associator_.AddCheckBox(host_.AddCheckBox(true), general.HideToTrayByMinimizeButton(), LoadString(sidSfHideToTray));
    associator_.AddHotKey(host_.AddHotKey(LoadString(sidSfDropDownHotKey)), general.DropDownHotKey());
    associator_.AddFontButton(host_.AddFontButton(LoadString(sidSfDropDownFont)), general.DropDownFont());
    associator_.AddEnumComboBox(host_.AddComboBox(LoadString(sidSfFilterMode)), general.FilterMode(),
                                LoadString(sidSfFilterModes));
}

void TSettingsForm::BuildProblemSolving()
{
    TGeneralSettings& general = settings_.General();
    AddPage(sidSfProblemSolving);
    host_.AddGroup(LoadString(sidSfProblemSolving));
    host_.AddExplanation(LoadString(sidSfProblemSolvingNote));
    associator_.AddEnumRadioGroup(host_.AddRadioGroup(), general.Method(), LoadString(sidSfMethods));
    TIntegerProperty& interval = general.Interval();
    // The range is read from the property, so with 1..200 the label ends in " (1 - 200)".
    String label = LoadString(sidSfDelay) + u" (" + IntToString(interval.MinValue()) + u" - " +
                   IntToString(interval.MaxValue()) + u")";
    associator_.AddIntegerEdit(host_.AddIntegerEdit(label), interval);
}

void TSettingsForm::BindFileEdit(ITextEditControl& edit, TStringProperty& property)
{
    associator_.AddCustom([&edit, &property] { edit.SetText(property.Value()); },
                          [&edit, &property] {
                              String name = Trimmed(edit.Text());
                              // A name that trims to empty stores the property's default instead
                              // of an empty path.
                              property.SetValue(name.empty() ? property.DefaultValue() : name);
                          });
}

void TSettingsForm::BuildDataFile()
{
    TGeneralSettings& general = settings_.General();
    AddPage(sidSfDataFile);
    // Each browse callback gets the address of the member pointer, not the edit itself. The edit
    // is created inside AddFileEdit, after the callback, and the member is filled only once
    // AddFileEdit returns; a click reads the edit through that pointer.
    auto browse = [this](ITextEditControl** edit) {
        return [this, edit] {
            String name = Trimmed((*edit)->Text());
            // The chosen path goes only into the edit; the setting itself changes on Ok or Apply.
            if (host_.AskSaveFileName(name)) (*edit)->SetText(name);
        };
    };
    host_.AddGroup(LoadString(sidSfDataFile));
    dataEdit_ = &host_.AddFileEdit(LoadString(sidSfBrowse), browse(&dataEdit_));
    BindFileEdit(*dataEdit_, general.DataFileName());
    host_.AddExplanation(LoadString(sidSfDataFileNote));
    host_.AddGroup(LoadString(sidSfBackupFile));
    backupEdit_ = &host_.AddFileEdit(LoadString(sidSfBrowse), browse(&backupEdit_));
    BindFileEdit(*backupEdit_, general.BackupFileName());
    host_.AddExplanation(LoadString(sidSfBackupFileNote));
    TIntegerProperty& days = general.VersionDays();
    // The label shows the property's own range, which is " (0 - 365)" for the stored limits.
    associator_.AddIntegerEdit(host_.AddIntegerEdit(LoadString(sidVersionDays) + u" (" + IntToString(days.MinValue()) +
                                                    u" - " + IntToString(days.MaxValue()) + u")"),
                               days);
    host_.AddExplanation(LoadString(sidVersionDaysNote));
}

void TSettingsForm::BuildPalette()
{
    TPaletteFormSettings& palette = modules_.PaletteForm();
    AddPage(sidSfPalette);
    associator_.AddCheckBox(host_.AddCheckBox(true), palette.ShowHeaders(), LoadString(sidSfShowHeaders));
    associator_.AddCheckBox(host_.AddCheckBox(true), palette.ShowCaptions(), LoadString(sidSfShowCaptions));
    associator_.AddCheckBox(host_.AddCheckBox(true), palette.ShowHints(), LoadString(sidSfShowPaletteHints));
}

void TSettingsForm::BuildEditor()
{
    TSheetSettings& sheet = settings_.Sheet();
    AddPage(sidSfEditor);
    host_.AddGroup(LoadString(sidSfAppearance));
    std::vector<String> themes = themeNames_;
    // When no theme names were given, "Default" is the only choice.
    if (themes.empty()) themes.push_back(u"Default");
    associator_.AddStringComboBox(host_.AddComboBox(LoadString(sidSfTheme)), sheet.Theme(), themes);
    associator_.AddEnumComboBox(host_.AddComboBox(LoadString(sidSfFontSize)), sheet.FontSize(), LoadString(sidSfFontSizes));
    host_.AddButton(LoadString(sidSfMoreThemes), [this] {
        // The button does nothing while OnGetMoreThemes is unset.
        if (OnGetMoreThemes) OnGetMoreThemes();
    });
    // Kept for their settings, not shown.
    ICheckBoxControl& focusNew = host_.AddCheckBox(false);
    associator_.AddCheckBox(focusNew, sheet.FocusNew(), LoadString(sidSfFocusNew));
    ICheckBoxControl& dropDown = host_.AddCheckBox(false);
    associator_.AddCheckBox(dropDown, sheet.DropDownOnFocusNew(), LoadString(sidSfDropDownOnFocusNew));
    // The drop-down check box is enabled only while the focus-new box is checked, both at build
    // time and after each change.
    dropDown.SetEnabled(focusNew.Checked());
    focusNew.SetOnChange([&focusNew, &dropDown] { dropDown.SetEnabled(focusNew.Checked()); });
    associator_.AddCheckBox(host_.AddCheckBox(false), modules_.SheetForm().ShowHints(), LoadString(sidSfShowSheetHints));
    associator_.AddCheckBox(host_.AddCheckBox(false), sheet.IncreaseWorkspaceHeight(), LoadString(sidSfIncreaseWorkspace));
    host_.AddCheckBox(false);
}

void TSettingsForm::BuildSounds()
{
    AddPage(sidSfSounds);
    // When sounds_ is null, the Sounds page is still added, but it stays empty.
    if (sounds_) associator_.AddCheckBox(host_.AddCheckBox(true), sounds_->Enabled(), LoadString(sidSfSoundsEnabled));
}

void TSettingsForm::Ok()
{
    // The busy cursor lasts while every binding writes its control into its setting.
    TBusyCursor busy;
    associator_.ApplyAll();
}

bool TSettingsForm::Apply()
{
    // The language is read before and after the write, and only a difference makes Apply return
    // true.
    String language = settings_.General().Language().Value();
    {
        // The inner scope ends the busy cursor before the comparison and the return.
        TBusyCursor busy;
        associator_.ApplyAll();
    }
    if (settings_.General().Language().Value() == language) return false;
    // reopening_ makes Closed remember page 0, so the rebuilt dialog opens on its first page.
    reopening_ = true;
    return true;
}

void TSettingsForm::Closed() { LastSettingsPage = reopening_ ? 0 : selectedPage_; }

} // namespace quillora
