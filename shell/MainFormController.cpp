#include "shell/MainFormController.h"

#include <exception>

#include "editor/EditForm.h"
#include "editor/Sheet.h"
#include "elements/Messages.h"
#include "elements/Scheme.h"
#include "elements/Sounds.h"
#include "foundation/Clock.h"
#include "elements/Filer.h"
#include "elements/Messages.h"
#include "foundation/Exceptions.h"
#include "foundation/FileStamp.h"
#include "foundation/Files.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/Scoped.h"
#include "foundation/Service.h"
#include "foundation/ShortCut.h"
#include "foundation/StringIds.h"
#include "foundation/UndoRedo.h"
#include "foundation/Utils.h"
#include "library/Log.h"
#include "render/SheetSettingsTheme.h"
#include "shell/DataFile.h"
#include "shell/DataMerge.h"
#include "shell/DataVersions.h"
#include "shell/Document.h"
#include "shell/Global.h"
#include "shell/MainMenus.h"
#include "shell/SnippetImport.h"
#include "shell/WebSupport.h"
#include "text/Paragraph.h"
#include "text/Textor.h"
#include "text/TextorPosition.h"

#include <algorithm>
#include <cstdio>

namespace quillora {

namespace {
// The node of the main window in the session file: the file that a session end saved
// the changes to, when the data file could not take them.
constexpr const char16_t* ChangesAsideParam = u"UnsavedChangesFile";
// The node of the main window in the session file that keeps the sheet's view state.
constexpr const char16_t* SheetDataNode = u"SheetData";
constexpr const char16_t* DropDownSoundName = u"diClassesDropDownSound";

String ErrorText(const std::exception& e)
{
    if (auto* error = dynamic_cast<const Exception*>(&e)) return error->Message();
    return Utf8ToString(e.what());
}

// The tree of a data file's bytes.
void ParseDataBytes(const std::string& bytes, TKnot& knot)
{
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    knot.LoadFromStream(stream);
}

// "yyyy-mm-dd" and "hh:mm" of a moment, local time.
void DateAndTime(int64_t unixSeconds, String& date, String& time)
{
    TLocalMoment moment = LocalMomentOf(unixSeconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", moment.Year, moment.Month, moment.Day);
    date = AsciiToString(buffer);
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", moment.Hour, moment.Minute);
    time = AsciiToString(buffer);
}

// A file name beside `dataFile` that is not taken: its base name, "_unsaved_", today's
// date, a number from 2 on when needed, and its extension.
String FreeChangesAsideName(const String& dataFile)
{
    TDateTimeParts now = Service<ILocalClock>().Now();
    String extension = GetExtension(dataFile);
    if (extension.empty()) extension = u"tpt";
    String stem = ExtractFilePath(dataFile) + GetBaseName(dataFile) + u"_unsaved_" +
                  ExportFileNameForDay(now.Year, now.Month, now.Day);
    String name = stem + u"." + extension;
    for (int n = 2; FileExists(name); ++n) name = stem + u"_" + IntToString(n) + u"." + extension;
    return name;
}
} // namespace

TMainFormController::TMainFormController(TGlobal& global, TMainFormHost& host)
    : global_(global), host_(host), formPlace_(&host.PlacementForm(), u"MainForm", &global.SessionFile()),
      web_(std::make_unique<TWebSupport>())
{
}

TMainFormController::~TMainFormController()
{
    if (settingsSubscribed_) global_.Settings().RemoveNotifyEvent(BindNotify<&TMainFormController::OnSettingsChanged>(this));
    if (languageSubscribed_) Localization().RemoveNotifyEvent(BindNotify<&TMainFormController::LanguageChanged>(this));
    if (document_) document_->UndoRedo()->RemoveNotifyEvent(BindNotify<&TMainFormController::DocumentChanged>(this));
}

TGeneralSettings& TMainFormController::General() const { return global_.Settings().General(); }

// ---- life ----

bool TMainFormController::Create()
{
    LocalizeMenus();
    Localization().AddNotifyEvent(BindNotify<&TMainFormController::LanguageChanged>(this));
    languageSubscribed_ = true;

    document_ = TTrayAppDocument::New<TQuilloraDocument>();
    document_->UndoRedo()->AddNotifyEvent(BindNotify<&TMainFormController::DocumentChanged>(this));
    TellSideFilesMovedAside();
    try {
        document_->LoadDataFile(General().DataFileName().Value());
    } catch (const std::exception& e) {
        // The file exists but cannot be read: it stays as it is, and so does everything
        // else, unless the user takes a readable version of the snippets instead.
        if (!OfferReadableVersion(ErrorText(e))) {
            ShowBox(FormatString(sidDataFileUnreadableEnd, {General().DataFileName().Value(), ErrorText(e)}),
                    mbIconError);
            return false;
        }
    }
    if (!document_->ProtectionNotice().empty() && !OfferReadableVersion(document_->ProtectionReason())) {
        protectionTold_ = true;
        ShowBox(document_->ProtectionNotice(), mbIconWarning);
    }
    TellChangesSavedAside();
    CreateEditor();

    General().AutoStart().SetValue(host_.AutoStartShortcutExists());
    initialized_ = true;
    global_.Settings().AddNotifyEvent(BindNotify<&TMainFormController::OnSettingsChanged>(this));
    settingsSubscribed_ = true;

    firstRun_ = global_.SessionFile().LoadState() == lsMissing;
    if (firstRun_) {
        PlaceForFirstRun();
        showAtStart_ = true;
    } else {
        formPlace_.FormCreated();
        showAtStart_ = !General().ShowInTray().Value();
    }
    if (General().ShowInTray().Value()) AddTrayIcon();
    RegisterMainHotKey(General().HotKey().Value());
    UpdateSystemMenu();

    document_->SetStarterText(General().DropDownHotKey().Value());
    // Typing goes into the document at once, and the palette offers what fits there:
    // the place of the last session, else the end of the text. The view stays where
    // the session left it (or at the top).
    if (!sheet_->GetFocused())
        if (TVisualElement* root = document_->QuilloraRoot()) {
            const TPoint view = sheet_->ScrollPos();
            root->SetFocus(true, false, std::nullopt, nullptr, String());
            sheet_->KeepView();
            sheet_->SetScrollPos(view);
        }
    RegisterDropDownHotKey(General().DropDownHotKey().Value());
    WatchDataFolder();
    return true;
}

void TMainFormController::TellSideFilesMovedAside()
{
    for (TSessionFile* file : {&global_.SettingsFile(), &global_.SessionFile()}) {
        if (!file->MovedAsideName().empty())
            ShowBox(FormatString(file == &global_.SettingsFile() ? sidSettingsMovedAside : sidSessionMovedAside,
                                 {file->FileName(), file->MovedAsideName()}),
                    mbIconWarning);
        else if (file->KeptUnreadable())
            ShowBox(FormatString(sidSideFileKept, {file->FileName()}), mbIconWarning);
    }
}

bool TMainFormController::OfferReadableVersion(const String& reason)
{
    const String dataFile = General().DataFileName().Value();
    for (const TDataVersion& version : ListDataVersions(dataFile, General().BackupFileName().Value())) {
        TKnot knot;
        try {
            knot.LoadFromFile(version.FileName);
        } catch (const std::exception&) {
            continue;
        }
        if (!document_->DataKnotRefusal(knot).empty()) continue;
        String date, time;
        DateAndTime(version.WriteTime, date, time);
        if (ShowBox(FormatString(sidOfferVersion, {dataFile, reason, date + u" " + time, version.FileName}),
                    mbYesNo | mbIconWarning, idNo) != idYes)
            return false;
        try {
            document_->LoadVersionInstead(dataFile, version.FileName);
        } catch (const std::exception& e) {
            ShowBox(ErrorText(e), mbIconError);
            return false;
        }
        return true;
    }
    return false;
}

void TMainFormController::CreateEditor()
{
    TSheetSettings& sheetSettings = global_.Settings().Sheet();
    look_ = std::make_unique<TSheetSettingsTheme>(sheetSettings);
    sheet_ = std::make_unique<TSheet>(&sheetSettings, std::make_unique<TCustomSheetCanvas>(*look_));
    editForm_ = std::make_unique<TEditForm>(host_.FindDialogs());
    editForm_->DocumentView().SetFormSettings(&global_.ModuleSettings().SheetForm());
    editForm_->Palette().SetSettings(&global_.ModuleSettings().PaletteForm());
    editForm_->OnActionsChanged = [this] { UpdateMenuBar(); };
    sheet_->SetDocument(document_->QuilloraRoot());
    editForm_->SetDocument(document_->Scheme(), sheet_.get());
    // The log: its own sheet on the same look; its link to a file opens the file.
    logSheet_ = std::make_unique<TSheet>(&sheetSettings, std::make_unique<TCustomSheetCanvas>(*look_));
    document_->LogRoot()->SetSettings(&global_.ModuleSettings().Log());
    logSheet_->SetDocument(document_->LogRoot());
    logSheet_->SetReadOnly(true);
    editForm_->OnOpenFile = [this](const String& fileName) {
        try {
            ShellOpen(fileName);
        } catch (const std::exception& e) {
            ShowBox(ErrorText(e), mbIconError);
        }
    };
    editForm_->SetLog(document_->LogScheme(), logSheet_.get());
    // The log's height is kept in 96-dpi units, laid out at the window's scale.
    editForm_->LogPanel().SetScale(TDpiScale(host_.PlacementForm().Dpi()));
    // A warning about snippets that a merge kept twice links to them.
    document_->LogRoot()->OnShowParagraphs = [this](int first, int last) { ShowParagraphs(first, last); };
    if (TKnot* node = formPlace_.FormKnot()) {
        editForm_->LoadSession(*node, host_.PlacementForm().Bounds().Height);
        if (TKnot* sheetData = node->FindKnot(SheetDataNode)) sheet_->LoadFocusData(*sheetData);
    }
    host_.ShowEditor(editForm_.get(), sheet_.get());
    UpdateMenuBar();
}

void TMainFormController::ShowParagraphs(int first, int last)
{
    TQuilloraRoot* root = document_->QuilloraRoot();
    TTextor& text = document_->Text();
    const int count = text.ParagraphCount();
    if (!sheet_ || count == 0) return;
    first = std::clamp(first, 0, count - 1);
    last = std::clamp(last, first, count - 1);
    if (sheet_->GetFocused() != root) sheet_->SetFocused(root);
    root->SetSelection({first, 0, last, text.ParagraphAt(last)->GetLength()});
    if (editForm_ && editForm_->OnFocusDocument) editForm_->OnFocusDocument();
}

void TMainFormController::SaveEditorSession()
{
    TKnot* node = formPlace_.FormKnot();
    if (!node || !editForm_) return;
    editForm_->SaveSession(*node);
    sheet_->SaveFocusData(*node->GetKnot(SheetDataNode));
}

void TMainFormController::DestroyEditor()
{
    if (!editForm_) return;
    host_.ShowEditor(nullptr, nullptr);
    editForm_->OnActionsChanged = nullptr;
    editForm_->OnOpenFile = nullptr;
    document_->LogRoot()->OnShowParagraphs = nullptr;
    editForm_->SetLog(nullptr, nullptr);
    editForm_->SetDocument(nullptr, nullptr);
    logSheet_->SetDocument(nullptr);
    document_->LogRoot()->SetSettings(nullptr);
    sheet_->SetDocument(nullptr);
    editForm_.reset();
    logSheet_.reset();
    sheet_.reset();
    look_.reset();
}

void TMainFormController::PlaceForFirstRun()
{
    // The bottom-right quarter of the screen, inside the work area.
    TRect screen = host_.ScreenRect(), work = host_.WorkArea();
    int width = screen.Width() / 2, height = screen.Height() / 2;
    host_.PlacementForm().SetBounds(
        {work.Left + work.Width() - width, work.Top + work.Height() - height, width, height});
}

void TMainFormController::Destroy()
{
    if (destroyed_) return;
    destroyed_ = true;
    if (settingsSubscribed_) global_.Settings().RemoveNotifyEvent(BindNotify<&TMainFormController::OnSettingsChanged>(this));
    settingsSubscribed_ = false;
    if (languageSubscribed_) Localization().RemoveNotifyEvent(BindNotify<&TMainFormController::LanguageChanged>(this));
    languageSubscribed_ = false;
    if (document_) document_->UndoRedo()->RemoveNotifyEvent(BindNotify<&TMainFormController::DocumentChanged>(this));
    host_.StopTimer(AutoSaveTimerId);
    untold_.clear(); // nobody is there to read it
    StopTrayRetry();
    host_.StopTimer(DataCheckTimerId);
    if (!watchedFolder_.empty()) host_.WatchFolder({});
    watchedFolder_.clear();
    DestroyEditor();
    RegisterDropDownHotKey({});
    RemoveTrayIcon();
    RegisterMainHotKey({});
}

// ---- window events ----

void TMainFormController::HotKey(THotKeyId id)
{
    if (id == hkMain) {
        ShowMainWindow();
    } else if (id == hkDropDown && !host_.DropDownVisible()) {
        PlaySchemeSound(DropDownSoundName);
        host_.ShowDropDown();
    }
}

void TMainFormController::ShowInstance()
{
    if (trayIconShown_) {
        RemoveTrayIcon();
        AddTrayIcon();
    }
    ShowMainWindow();
}

void TMainFormController::TaskbarCreated()
{
    // The new task bar has no icon of ours, whatever we thought.
    trayIconShown_ = false;
    if (General().ShowInTray().Value()) AddTrayIcon();
}

void TMainFormController::TrayIconClick(uint32_t time)
{
    // The window that was active until this very click took the activation goes to the
    // tray; a hidden, minimized or inactive one comes to the front.
    if (host_.WindowVisible() && !host_.WindowMinimized() && !host_.ModalDialogOpen() && deactivated_ &&
        time - deactivatedAt_ < TrayToggleTime)
        HideToTray();
    else
        ShowMainWindow();
}

void TMainFormController::TrayIconKeySelect() { ShowMainWindow(); }

void TMainFormController::TrayIconMenu()
{
    if (int command = host_.ShowTrayMenu(TrayMenu())) Command(command);
}

bool TMainFormController::CloseCommand()
{
    if (!General().ShowInTray().Value()) return false;
    HideToTray();
    return true;
}

bool TMainFormController::MinimizeCommand()
{
    if (!General().ShowInTray().Value() || !General().HideToTrayByMinimizeButton().Value()) return false;
    HideToTray();
    return true;
}

void TMainFormController::Deactivated(uint32_t time)
{
    deactivated_ = true;
    deactivatedAt_ = time;
}

void TMainFormController::KeyDown(TKeyEvent& event, TView* focusedView)
{
    if (!document_) return;
    try {
        if (event.Key == kcEscape) {
            // The focused window first: Escape closes its list or ends its drag. Only an
            // Escape that it leaves hides the window.
            if (focusedView) {
                focusedView->KeyDown(event);
                if (event.Consumed()) return;
            }
            const bool hides = General().ShowInTray().Value() && General().HideByEsc().Value();
            if (hides) HideToTray();
            // Seen once: a focused window that had it does not get it again.
            if (hides || focusedView) event.Consume();
            return;
        }
        const int command = MainCommands().CommandOf(event);
        if (command == mcFileSave) {
            TrySaveData(true);
            event.Consume();
        } else if (command) {
            if (Command(command)) event.Consume();
        } else if (editForm_) {
            editForm_->ShortCut(event);
        }
    } catch (const std::exception& e) {
        event.Consume();
        ShowBox(ErrorText(e), mbIconError);
    }
}

bool TMainFormController::Command(int command)
{
    if (!document_) return false;
    switch (command) {
    case mcFileImport: FileImport(); return true;
    case mcFileExport: FileExport(); return true;
    case mcFileRestoreVersion: RestorePreviousVersion(); return true;
    case mcFileExit: host_.CloseWindow(); return true;
    case mcToolsSettings:
        host_.ShowSettingsDialog([this] { web_->OpenResourcePage(u"ThemesPage", General().Language().Value()); },
                                 [this](THotKeyId id) { return FailedHotKey(id); });
        return true;
    case mcTrayShow: ShowMainWindow(); return true;
    case mcHelpOnlineHelp: web_->OpenProductPage(u"OnlineHelpPage", General().Language().Value()); return true;
    case mcHelpCheckUpdates: web_->CheckForUpdates(General().Language().Value()); return true;
    case mcHelpProgramPage: web_->OpenProductPage(u"HomePage", General().Language().Value()); return true;
    case mcHelpForum: web_->OpenProductPage(u"ForumPage", General().Language().Value()); return true;
    case mcHelpSendMessage: web_->OpenProductPage(u"CommunityPage", General().Language().Value()); return true;
    default: return editForm_ && editForm_->IsCommand(command) && (editForm_->Execute(command), true);
    }
}

void TMainFormController::Timer(int id)
{
    if (id == AutoSaveTimerId) AutoSaveTimer();
    else if (id == TrayRetryTimerId) TrayRetryTimer();
    else if (id == DataCheckTimerId) DataCheckTimer();
}

// ---- the tray icon and the window ----

void TMainFormController::ShowMainWindow() { host_.ShowWindow(); }

void TMainFormController::HideToTray()
{
    if (!trayIconShown_) {
        host_.MinimizeWindow();
        return;
    }
    host_.HideWindow();
    if (!balloonShown_ && firstRun_) {
        balloonShown_ = true;
        // Not from the string table: the sentence is the same in every language.
        ShowBalloon(FormatText(u"%1 lives in the notification area.", {LoadString(TitleStringId)}));
    }
}

String TMainFormController::GetTrayTip() const
{
    String tip = LoadString(TitleStringId);
    if (!hotKeyText_.empty()) tip += u" (" + hotKeyText_ + u")";
    if (!dropDownHotKeyText_.empty()) tip += u"\r\n" + FormatString(sidDropDownHint, {dropDownHotKeyText_});
    return tip;
}

void TMainFormController::AddTrayIcon()
{
    if (trayIconShown_) return;
    trayTip_ = GetTrayTip();
    trayIconShown_ = host_.AddTrayIcon(trayTip_);
    if (trayIconShown_) {
        StopTrayRetry();
    } else if (!trayRetrying_) {
        // The shell may not be ready yet (at logon, say): tried again for a while.
        trayRetrying_ = true;
        trayRetries_ = 0;
        host_.StartTimer(TrayRetryTimerId, TrayRetryInterval);
    }
}

void TMainFormController::StopTrayRetry()
{
    if (!trayRetrying_) return;
    trayRetrying_ = false;
    host_.StopTimer(TrayRetryTimerId);
    // What waited for the icon is told now: at the icon, or in boxes without one.
    std::vector<String> untold = std::move(untold_);
    untold_.clear();
    for (const String& text : untold) Tell(text);
}

void TMainFormController::TrayRetryTimer()
{
    if (!trayRetrying_ || trayIconShown_ || !General().ShowInTray().Value()) {
        StopTrayRetry();
        return;
    }
    trayTip_ = GetTrayTip();
    trayIconShown_ = host_.AddTrayIcon(trayTip_);
    if (trayIconShown_ || ++trayRetries_ < TrayRetryLimit) {
        if (trayIconShown_) StopTrayRetry();
        return;
    }
    // Still no icon: the window is the way to the program (and what waited for the
    // icon is told in boxes over it).
    if (!host_.WindowVisible() || host_.WindowMinimized()) ShowMainWindow();
    StopTrayRetry();
}

void TMainFormController::Tell(const String& text)
{
    if (trayIconShown_)
        ShowBalloon(text);
    else if (trayRetrying_)
        untold_.push_back(text);
    else
        ShowBox(text, mbIconWarning);
}

void TMainFormController::RemoveTrayIcon()
{
    if (!trayIconShown_) return;
    host_.RemoveTrayIcon();
    trayIconShown_ = false;
}

void TMainFormController::RefreshTrayIcon()
{
    if (!trayIconShown_) return;
    RemoveTrayIcon();
    AddTrayIcon();
}

void TMainFormController::ShowBalloon(const String& text)
{
    if (trayIconShown_) host_.ShowBalloon(LoadString(TitleStringId), text);
}

void TMainFormController::UpdateSystemMenu()
{
    host_.SetCloseItemEnabled(!(General().ShowInTray().Value() && General().HideToTrayByMinimizeButton().Value()));
}

// ---- hotkeys ----

bool TMainFormController::RegisterHotKeyText(const String& text, THotKeyId id, String& registered, bool allowed,
                                             String& failed, String& reported)
{
    if (text.empty() || !allowed) {
        failed.clear();
        if (registered.empty()) return false;
        host_.UnregisterHotKey(id);
        registered.clear();
        return true;
    }
    if (text == registered) return false;
    if (!registered.empty()) {
        host_.UnregisterHotKey(id);
        registered.clear();
    }
    failed.clear();
    unsigned modifiers = 0, key = 0;
    // A text that names no key is not registered (and not reported).
    if (!ShortCutToHotKey(text, modifiers, key) || key == 0) return true;
    int problem = 0;
    if (!AcceptableHotKey(modifiers, key))
        problem = sidHotKeyNeedsModifier; // an edited settings file: the key would be lost to every program
    else if (host_.RegisterHotKey(id, modifiers, static_cast<TKeyCode>(key)))
        registered = text;
    else
        problem = sidHotKeyTaken;
    if (problem) {
        failed = text;
        // Once for each text that fails, however often the settings change meanwhile.
        if (reported != text) {
            reported = text;
            Tell(FormatString(problem, {text}));
        }
    } else {
        reported.clear();
    }
    return true;
}

void TMainFormController::RegisterMainHotKey(const String& text)
{
    if (RegisterHotKeyText(text, hkMain, hotKeyText_, General().ShowByHotKey().Value(), failedHotKey_, reportedHotKey_))
        RefreshTrayIcon();
}

void TMainFormController::RegisterDropDownHotKey(const String& text)
{
    if (RegisterHotKeyText(text, hkDropDown, dropDownHotKeyText_, true, failedDropDownHotKey_, reportedDropDownHotKey_))
        RefreshTrayIcon();
}

// ---- menus and language ----

void TMainFormController::LocalizeMenus()
{
    host_.SetCaption(LoadString(TitleStringId));
    UpdateMenuBar();
}

void TMainFormController::UpdateMenuBar()
{
    if (!editForm_) return;
    TMenu menu = BuildMainMenu(*editForm_);
    if (menuBarSet_ && menu == menuBar_) return;
    menuBar_ = std::move(menu);
    menuBarSet_ = true;
    host_.SetMenuBar(menuBar_);
}

TMenu TMainFormController::TrayMenu() const { return BuildTrayMenu(); }

void TMainFormController::LanguageChanged(TItfObject*, int notify, intptr_t, intptr_t)
{
    if (notify != LanguageChangedNotify) return;
    LocalizeMenus();
    // The palette's headings and tooltips come from the string table as well.
    if (editForm_) editForm_->Palette().Rebuild();
    // The tooltip speaks the language too.
    if (trayIconShown_ && GetTrayTip() != trayTip_) RefreshTrayIcon();
}

// ---- settings ----

void TMainFormController::OnSettingsChanged(TItfObject*, int notify, intptr_t, intptr_t)
{
    if (notify != pnChanged || !initialized_) return;
    TGeneralSettings& general = General();
    RegisterDropDownHotKey(general.DropDownHotKey().Value());
    if (general.AutoStart().Value() != host_.AutoStartShortcutExists())
        host_.SetAutoStartShortcut(general.AutoStart().Value());
    if (general.ShowInTray().Value() != trayIconShown_) {
        if (general.ShowInTray().Value()) {
            AddTrayIcon();
        } else {
            RemoveTrayIcon();
            StopTrayRetry();
        }
    }
    RegisterMainHotKey(general.HotKey().Value());
    // A new data file name: the snippets move there (or come from there) at once.
    if (!changingDataFile_ && !SameFileName(document_->DataFileName(), general.DataFileName().Value()))
        ChangeDataFile(document_->DataFileName());
    UpdateSystemMenu();
    global_.SaveSettings();
}

// ---- saving ----

void TMainFormController::DocumentChanged(TItfObject*, int notify, intptr_t, intptr_t)
{
    if (notify == urHistoryChanged || notify == urUndone || notify == urRedone) {
        modified_ = true;
        // The ten seconds start anew with every change: a burst of edits is saved once.
        host_.StartTimer(AutoSaveTimerId, AutoSaveDelay);
    }
    if (notify == urHistoryChanged || notify == urUndone || notify == urRedone || notify == urCleared) UpdateMenuBar();
}

void TMainFormController::SaveData()
{
    // What another program wrote meanwhile is taken over first, never overwritten.
    if (CheckDataFile() == dsUnreadable)
        throw Exception(FormatString(sidDataFileBusy, {General().DataFileName().Value()}));
    document_->SaveDataFile(General().DataFileName().Value(), General().BackupFileName().Value(),
                            General().VersionDays().Value());
    modified_ = false;
    saveFailureTold_ = false;
}

bool TMainFormController::TrySaveData(bool mayAsk)
{
    const String& name = General().DataFileName().Value();
    if (document_->IsProtected(name)) {
        // The file did not load completely: never overwritten without the user's word.
        if (!mayAsk) return false;
        String reason = document_->LoadMessages().empty() ? String() : document_->LoadMessages().front();
        if (ShowBox(FormatString(sidOverwriteProtected, {name, reason}), mbYesNo | mbIconWarning | mbDefButton2,
                    idNo) != idYes)
            return false;
        document_->ConfirmOverwrite();
    }
    try {
        SaveData();
        return true;
    } catch (const std::exception& e) {
        ShowBox(ErrorText(e), mbIconError);
        return false;
    }
}

void TMainFormController::AutoSaveTimer()
{
    // While a box is open the save waits for the next tick after it: a box runs its own
    // message loop, in which this timer goes on firing.
    if (boxOpen_) return;
    // A file that another program is still writing is waited for without a word; a
    // version it wrote is taken over first (a reload leaves nothing to save).
    if (modified_ && CheckDataFile() == dsUnreadable) return;
    if (modified_ && document_->IsProtected(General().DataFileName().Value())) {
        // A protected file waits for the user's word (Ctrl+S, close); told once.
        if (!protectionTold_) {
            protectionTold_ = true;
            ShowBox(document_->ProtectionNotice(), mbIconWarning);
        }
        host_.StopTimer(AutoSaveTimerId);
        return;
    }
    if (!modified_) {
        host_.StopTimer(AutoSaveTimerId);
        return;
    }
    try {
        SaveData();
    } catch (const std::exception& e) {
        // Tried again at the next tick; the error is told once until a save succeeds.
        if (!saveFailureTold_) {
            saveFailureTold_ = true;
            ShowBox(ErrorText(e), mbIconError);
        }
        return;
    }
    host_.StopTimer(AutoSaveTimerId);
}

// ---- the data file on disk ----

void TMainFormController::WatchDataFolder()
{
    const String folder = ExtractFilePath(General().DataFileName().Value());
    if (folder == watchedFolder_) return;
    watchedFolder_ = folder;
    host_.WatchFolder(folder);
}

void TMainFormController::DataFolderChanged()
{
    if (!document_ || destroyed_) return;
    // Restarted by every change: the file is looked at when its writer is quiet.
    host_.StartTimer(DataCheckTimerId, DataCheckDelay);
}

void TMainFormController::DataCheckTimer()
{
    host_.StopTimer(DataCheckTimerId);
    // A box runs its own message loop: the file is looked at after it.
    if (boxOpen_ || sessionEnding_) {
        if (!sessionEnding_) host_.StartTimer(DataCheckTimerId, DataRetryDelay);
        return;
    }
    const bool hadChanges = modified_;
    const TDiskState state = CheckDataFile();
    if (state == dsUnreadable)
        host_.StartTimer(DataCheckTimerId, DataRetryDelay);
    else if (state == dsTakenOver && hadChanges && modified_)
        SaveMerged();
}

TMainFormController::TDiskState TMainFormController::CheckDataFile()
{
    if (!document_) return dsSame;
    const String name = document_->DataFileName();
    // Only the data file the document stands for; one that did not load completely is
    // left alone (the user decides about it).
    if (name.empty() || !SameFileName(name, General().DataFileName().Value()) ||
        !document_->ProtectedFileName().empty())
        return dsSame;
    const TFileStamp stamp = GetFileStamp(name);
    if (stamp == document_->DataFileStamp()) {
        diskTries_ = 0;
        return dsSame;
    }
    // The open drop-down list holds the snippets as they are: they change after it closes.
    if (host_.DropDownVisible()) return dsUnreadable;
    if (!stamp.Exists) {
        diskTries_ = 0;
        return dsMissing;
    }
    std::string bytes;
    String error;
    switch (ReadFileDenyingWrites(name, bytes, error)) {
    case TDenyingRead::Ok: break;
    case TDenyingRead::Missing: diskTries_ = 0; return dsMissing;
    case TDenyingRead::InUse: return DiskUnreadable(name, LoadString(sidDataCorrupt));
    case TDenyingRead::Failed: return DiskUnreadable(name, error);
    }
    if (document_->IsDataFileBytes(bytes)) {
        // Touched, not changed.
        document_->SetDataFileStamp(stamp);
        diskTries_ = 0;
        return dsSame;
    }
    TKnot remote;
    ParseDataBytes(bytes, remote);
    // A file that is being written is cut off: never taken as the snippets, tried again.
    if (remote.Corrupt() || remote.Name() != document_->Scheme()->SchemeName())
        return DiskUnreadable(name, LoadString(remote.Corrupt() ? sidDataCorrupt : sidNotSnippetFile));
    const String refusal = document_->DataKnotRefusal(remote);
    if (!refusal.empty()) {
        // Of a newer version, or holding what this one does not read: never overwritten.
        diskTries_ = 0;
        ProtectDataFile(name, refusal);
        return dsRefused;
    }
    diskTries_ = 0;
    TakeOver(remote, std::move(bytes), stamp);
    return dsTakenOver;
}

TMainFormController::TDiskState TMainFormController::DiskUnreadable(const String& fileName, const String& reason)
{
    if (++diskTries_ < DataCheckTries) return dsUnreadable;
    diskTries_ = 0;
    ProtectDataFile(fileName, reason);
    return dsRefused;
}

void TMainFormController::ProtectDataFile(const String& fileName, const String& reason)
{
    document_->Protect(fileName, reason);
    protectionTold_ = true;
    ShowBox(document_->ProtectionNotice(), mbIconWarning);
}

void TMainFormController::TakeOver(TKnot& remote, std::string bytes, const TFileStamp& stamp)
{
    const String name = document_->DataFileName();
    const bool hadChanges = modified_;
    TKnot local;
    document_->Scheme()->SaveToKnot(document_->Root(), smDocument, &local, 0);
    TKnot content;
    TMergeResult merge;
    if (hadChanges) {
        TKnot base(document_->Scheme()->SchemeName());
        if (document_->HasDataFileBytes()) ParseDataBytes(document_->DataFileBytes(), base);
        merge = MergeDocuments(base, local, remote, content);
    } else {
        // Nothing of this side to keep: the other program's version as it is.
        content.Assign(remote);
        TKnot unused;
        merge = MergeDocuments(local, local, remote, unused);
    }
    // The file on disk is now the base of what follows.
    document_->SetDataFileState(stamp, std::move(bytes));
    if (!merge.SameAsLocal) {
        const TPoint scroll = sheet_ ? sheet_->ScrollPos() : TPoint {};
        try {
            document_->ReplaceSnippets(content, local);
        } catch (const std::exception& e) {
            ShowBox(ErrorText(e), mbIconError);
        }
        if (sheet_) sheet_->SetScrollPos(scroll);
    }
    if (!hadChanges || merge.SameAsRemote) {
        // The document is what the file holds.
        modified_ = false;
        host_.StopTimer(AutoSaveTimerId);
    }
    if (!merge.SameAsLocal || !merge.SameAsRemote)
        LogMessage(mkInformation, hadChanges ? sidDataFileMerged : sidDataFileReloaded, name, mpFileName, name);
    for (const TMergeConflict& conflict : merge.Conflicts) {
        const int last = conflict.RemoteFirst + std::max(conflict.RemoteCount, 1) - 1;
        LogMessage(mkWarning, sidMergeConflict, {}, mpParagraphs,
                   IntToString(conflict.LocalFirst) + u"-" + IntToString(std::max(last, conflict.LocalFirst)));
    }
}

void TMainFormController::SaveMerged()
{
    try {
        SaveData();
    } catch (const std::exception& e) {
        if (!saveFailureTold_) {
            saveFailureTold_ = true;
            ShowBox(ErrorText(e), mbIconError);
        }
        host_.StartTimer(AutoSaveTimerId, AutoSaveDelay);
    }
}

void TMainFormController::LogMessage(uint8_t kind, int textId, const String& argument, uint8_t linkKind,
                                     const String& data)
{
    if (!document_ || !document_->LogRoot()) return;
    // The link is found in the text before the argument goes in: a bracket in a file
    // name does not end it.
    const String text = LoadString(textId);
    auto message = std::make_unique<TElementMessage>(kind);
    const size_t open = text.find(u'['), close = open == String::npos ? open : text.find(u']', open);
    auto fill = [&](const String& part) { return FormatText(part, {argument}); };
    if (open == String::npos || close == String::npos) {
        message->Parts.push_back({mpText, fill(text), {}});
    } else {
        if (open > 0) message->Parts.push_back({mpText, fill(text.substr(0, open)), {}});
        message->Parts.push_back({linkKind, fill(text.substr(open + 1, close - open - 1)), data});
        if (close + 1 < text.size()) message->Parts.push_back({mpText, fill(text.substr(close + 1)), {}});
    }
    document_->LogRoot()->DocumentMessages().Add(std::move(message));
}

// ---- the data file's name ----

void TMainFormController::ChangeDataFile(const String& oldName)
{
    TScopedFlag changing(changingDataFile_);
    const String newName = General().DataFileName().Value();
    String failure;
    if (FileExists(newName)) {
        const int answer =
            ShowBox(FormatString(sidDataFileExists, {newName, oldName}), mbYesNoCancel | mbIconQuestion, idCancel);
        if (answer == idCancel) {
            KeepDataFileName(oldName, {});
            return;
        }
        failure = answer == idYes ? OpenOtherDataFile(oldName, newName) : SaveUnder();
    } else {
        failure = SaveUnder();
    }
    if (!failure.empty()) KeepDataFileName(oldName, failure);
    WatchDataFolder();
}

String TMainFormController::SaveUnder()
{
    try {
        SaveData();
        return {};
    } catch (const std::exception& e) {
        return ErrorText(e);
    }
}

String TMainFormController::OpenOtherDataFile(const String& oldName, const String& newName)
{
    try {
        // Unsaved changes go to the file they belong to first.
        if (modified_) {
            document_->SaveDataFile(oldName, General().BackupFileName().Value(), General().VersionDays().Value());
            modified_ = false;
        }
        const TFileStamp stamp = GetFileStamp(newName);
        std::string bytes = ReadWholeFile(newName);
        TKnot knot;
        ParseDataBytes(bytes, knot);
        const String refusal = document_->DataKnotRefusal(knot);
        if (!refusal.empty()) return FormatString(sidImportRefused, {newName, refusal});
        TKnot local;
        document_->Scheme()->SaveToKnot(document_->Root(), smDocument, &local, 0);
        document_->ReplaceSnippets(knot, local);
        // Undo does not lead back into the other file's snippets.
        document_->UndoRedo()->Clear();
        document_->Scheme()->SetFileName(newName);
        document_->BindDataFile(newName, stamp, std::move(bytes));
        modified_ = false;
        host_.StopTimer(AutoSaveTimerId);
        return {};
    } catch (const std::exception& e) {
        return ErrorText(e);
    }
}

void TMainFormController::KeepDataFileName(const String& oldName, const String& failure)
{
    General().DataFileName().SetValue(oldName);
    if (!failure.empty()) ShowBox(FormatString(sidDataFileNameKept, {oldName, failure}), mbIconError);
}

void TMainFormController::SaveSessionAndSettings()
{
    if (!initialized_) return;
    SaveEditorSession();
    global_.SessionFile().Save();
    if (global_.SettingsDirty()) global_.SaveSettings();
}

bool TMainFormController::CloseQuery()
{
    if (sessionEnding_) {
        // Nobody is there to answer: saved as the session end saves, and closed.
        SaveForSessionEnd();
        return true;
    }
    formPlace_.FormCloseQuery();
    if (modified_) {
        const String& name = General().DataFileName().Value();
        if (document_->IsProtected(name)) {
            String reason = document_->LoadMessages().empty() ? String() : document_->LoadMessages().front();
            int answer = ShowBox(FormatString(sidOverwriteProtected, {name, reason}) + u"\r\n\r\n" +
                                     LoadString(sidCloseWithoutSaving),
                                 mbYesNoCancel | mbIconWarning | mbDefButton2, idCancel);
            if (answer == idCancel) return false;
            if (answer == idYes) {
                document_->ConfirmOverwrite();
                if (!TrySaveData(false)) return false;
            }
        } else if (!TrySaveData(false)) {
            return false;
        }
    }
    SaveSessionAndSettings();
    return true;
}

bool TMainFormController::QueryEndSession()
{
    SaveForSessionEnd();
    return true;
}

void TMainFormController::EndSession(bool ending)
{
    if (ending)
        SaveForSessionEnd();
    else
        sessionEnding_ = false;
}

void TMainFormController::SaveForSessionEnd()
{
    // No box from here on: the system does not wait for an answer.
    sessionEnding_ = true;
    formPlace_.FormCloseQuery();
    if (modified_ && document_) {
        if (!document_->IsProtected(General().DataFileName().Value())) {
            try {
                SaveData();
            } catch (const std::exception&) {
                // Kept aside below.
            }
        }
        if (modified_) SaveChangesAside();
    }
    SaveSessionAndSettings();
}

void TMainFormController::SaveChangesAside()
{
    // The data file is protected or cannot be written: the changes go to a file of their
    // own, which the next start names. The document stays changed, so that a session
    // that goes on after all still saves it as usual.
    try {
        if (changesAsideFile_.empty()) changesAsideFile_ = FreeChangesAsideName(General().DataFileName().Value());
        document_->SaveDataFileCopy(changesAsideFile_);
        formPlace_.FormKnot()->WriteString(ChangesAsideParam, changesAsideFile_);
    } catch (const std::exception&) {
        // Nothing more can be done without asking.
    }
}

void TMainFormController::TellChangesSavedAside()
{
    TKnot* node = formPlace_.FormKnot();
    if (!node || !node->FindParam(ChangesAsideParam)) return;
    String aside = node->ReadString(ChangesAsideParam);
    node->WriteString(ChangesAsideParam, {});
    if (!aside.empty() && FileExists(aside))
        ShowBox(FormatString(sidChangesSavedAside, {General().DataFileName().Value(), aside}), mbIconInformation);
}

// ---- import, export, undo ----

namespace {

// The entries of the import dialog, in order: the program's own data files (which
// replace the snippets), then each other tool's files (which are appended).
struct TImportEntry {
    TImportFormat Format; // Unknown: the program's own
    int DescriptionId;
    std::vector<StringView> Extensions;
};

const std::vector<TImportEntry>& ImportEntries()
{
    static const std::vector<TImportEntry> entries {
        {TImportFormat::Unknown, sidImportSnippetFiles, {u"tpt"}},
        {TImportFormat::Espanso, sidImportEspansoFiles, {u"yml", u"yaml"}},
        {TImportFormat::AutoHotkey, sidImportAutoHotkeyFiles, {u"ahk"}},
        {TImportFormat::Beeftext, sidImportBeeftextFiles, {u"json"}},
        {TImportFormat::Csv, sidImportCsvFiles, {u"csv"}},
    };
    return entries;
}

} // namespace

void TMainFormController::FileImport()
{
    TFileFilters filters;
    for (const TImportEntry& entry : ImportEntries())
        for (StringView ext : entry.Extensions) filters.Add(String(ext), LoadString(entry.DescriptionId));
    String fileName;
    int filterIndex = -1;
    if (!host_.AskImportFileName(filters, fileName, filterIndex)) return;
    // The chosen entry decides the format, unless the file's extension names another
    // known one; with all files, the extension and then the content decide.
    const TImportFormat byName = ImportFormatOfFileName(fileName);
    const bool ownByName = AsciiLowerCase(GetExtension(fileName)) == u"tpt";
    bool own = false;
    TImportFormat format = TImportFormat::Unknown;
    if (filterIndex >= 0 && filterIndex < static_cast<int>(ImportEntries().size())) {
        format = ImportEntries()[static_cast<size_t>(filterIndex)].Format;
        own = format == TImportFormat::Unknown;
        if (byName != TImportFormat::Unknown) {
            format = byName;
            own = false;
        } else if (ownByName) {
            own = true;
        }
    } else {
        own = ownByName;
    }
    try {
        TBusyCursor busy;
        // All files, and a name that tells nothing: a file of no other tool's format is
        // taken for a data file of the program's own, which says what it finds wrong.
        if (!own && format == TImportFormat::Unknown && byName == TImportFormat::Unknown && FileExists(fileName))
            own = SniffImportFormat(ReadWholeFile(fileName)) == TImportFormat::Unknown;
        if (own)
            document_->ImportFile(fileName);
        else
            ImportSnippets(fileName, format);
    } catch (const std::exception& e) {
        ShowBox(ErrorText(e), mbIconError);
    }
}

void TMainFormController::ImportSnippets(const String& fileName, TImportFormat format)
{
    TImportResult result;
    try {
        result = ReadImportFile(fileName, format);
    } catch (const ImportFormatError& e) {
        throw Exception(FormatString(sidImportRefused, {fileName, e.Message()}));
    }
    if (result.Snippets.empty()) {
        for (const TImportReport& report : result.Reports)
            document_->LogRoot()->DocumentMessages().AddPlainMessage(mkWarning, ImportReportLine(fileName, report));
        ShowBox(FormatString(sidImportNothing, {fileName}), mbIconInformation);
        return;
    }
    document_->AppendSnippets(result.Snippets);
    TElementMessages& log = document_->LogRoot()->DocumentMessages();
    for (const TImportReport& report : result.Reports) log.AddPlainMessage(mkWarning, ImportReportLine(fileName, report));
    const String summary = ImportSummary(fileName, result);
    log.AddPlainMessage(mkInformation, FormatString(sidImportDone, {IntToString(static_cast<int>(result.Snippets.size())), fileName}));
    ShowBox(summary, result.Reports.empty() ? mbIconInformation : mbIconWarning);
}

void TMainFormController::FileExport()
{
    TDateTimeParts today = Service<ILocalClock>().Now();
    String fileName = ExportFileNameForDay(today.Year, today.Month, today.Day);
    if (!host_.AskSaveFileName(fileName)) return;
    try {
        document_->ExportFile(fileName);
    } catch (const std::exception& e) {
        ShowBox(ErrorText(e), mbIconError);
    }
}

void TMainFormController::RestorePreviousVersion()
{
    std::vector<TDataVersion> versions;
    std::vector<String> rows;
    {
        TBusyCursor busy;
        versions = ListDataVersions(General().DataFileName().Value(), General().BackupFileName().Value());
        for (const TDataVersion& version : versions) {
            String date, time;
            DateAndTime(version.WriteTime, date, time);
            TKnot knot;
            bool readable = false;
            try {
                knot.LoadFromFile(version.FileName);
                readable = !knot.Corrupt() && knot.Name() == document_->Scheme()->SchemeName();
            } catch (const std::exception&) {
            }
            if (!readable)
                rows.push_back(FormatString(sidVersionUnreadableRow, {date, time}));
            else
                rows.push_back(FormatString(version.IsBackup ? sidBackupRow : sidVersionRow,
                                            {date, time, IntToString(CountSnippets(knot))}));
        }
    }
    if (versions.empty()) {
        ShowBox(LoadString(sidNoVersions), mbIconInformation);
        return;
    }
    const int choice = host_.ChooseFromList(LoadString(sidRestoreVersionCaption), LoadString(sidRestoreVersionPrompt), rows);
    if (choice < 0 || choice >= int(versions.size())) return;
    try {
        TBusyCursor busy;
        document_->ImportFile(versions[size_t(choice)].FileName);
    } catch (const std::exception& e) {
        ShowBox(ErrorText(e), mbIconError);
    }
}

void TMainFormController::EditUndo()
{
    if (!document_->UndoRedo()->CanUndo()) return;
    try {
        // Through the editor, so that the sheet is updated once and its caret follows.
        if (!editForm_ || !editForm_->Execute(scmUndo)) document_->UndoRedo()->Undo();
    } catch (const std::exception& e) {
        ShowBox(ErrorText(e), mbIconError);
    }
}

void TMainFormController::EditRedo()
{
    if (!document_->UndoRedo()->CanRedo()) return;
    try {
        if (!editForm_ || !editForm_->Execute(scmRedo)) document_->UndoRedo()->Redo();
    } catch (const std::exception& e) {
        ShowBox(ErrorText(e), mbIconError);
    }
}

// ---- boxes ----

int TMainFormController::ShowBox(const String& text, unsigned flags, int whenBlocked)
{
    if (boxOpen_ || sessionEnding_) return whenBlocked;
    boxOpen_ = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset {boxOpen_};
    return ShowMessageBox(text, {}, flags);
}

} // namespace quillora
