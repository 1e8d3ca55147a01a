// The data file in the real world, through the main window's rules against a recording
// host: another program's version reloaded or merged (never overwritten, never taken as
// empty while it is half written), the data file's name changed onto an existing file,
// dated versions and their restore, a data file that cannot be read at start, and the
// settings and session files that cannot be read.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "foundation/Clock.h"
#include "foundation/Files.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/UndoRedo.h"
#include "library/Log.h"
#include "shell/DataFile.h"
#include "shell/DataVersions.h"
#include "shell/Document.h"
#include "shell/Global.h"
#include "shell/MainFormController.h"
#include "shell/MainMenus.h"
#include "shell/Modules.h"
#include "editor/Sheet.h"
#include "support/FakeMainFormHost.h"
#include "support/TempFolder.h"
#include "text/Paragraph.h"
#include "text/Textor.h"
#include "typing/DropDownModel.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using testing::FakeMainFormHost;
using testing::FakeMessageBoxes;
using testing::FakeSoundPlayer;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A data file of these snippets, as the program writes them.
std::string DataFileOf(const std::vector<std::string>& snippets, const char* version = "1.2")
{
    // The text opens with the same leading bytes and root element as a file the program writes,
    // with the given format version; 1.2 is what these tests treat as current, and 1.7 stands for
    // a newer one.
    std::string text = std::string("\xEF\xBB\xBF<Quillora FormatVersion=\"") + version + "\">";
    // Snippets are joined by Br elements, so {"a", "b"} gives a Chars of a, a Br, then a Chars of
    // b; they are inserted as they stand, so the tests use only plain words.
    for (size_t i = 0; i < snippets.size(); ++i) text += (i ? "<Br/>" : "") + ("<Chars Value=\"" + snippets[i] + "\"/>");
    return text + "</Quillora>";
}

// Each test gets its own temporary folder with data and docs subfolders, English texts, and the
// fake message boxes and sound player as services. Start and Stop build and drop the global module
// and the main form controller, so one test can close the program and start it again on the same
// files.
class DataFileChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so TearDown can give the tests that follow the language they had.
        savedLanguage_ = Localization().Language();
        Localization().SetLanguage(LangEnglish);
        InitializeModules();
        // Both folders must exist before the paths are computed; the folder watch of the first
        // test is on the docs one.
        ASSERT_TRUE(ForceFolders(folder.File(u"data") + u"/"));
        ASSERT_TRUE(ForceFolders(folder.File(u"docs") + u"/"));
        paths = ComputeFilePaths(folder.File(u"data") + u"/", folder.File(u"docs") + u"/", u"Quillora");
    }
    void TearDown() override
    {
        // The controller was made from *global, so it goes first.
        controller.reset();
        global.reset();
        Localization().SetLanguage(savedLanguage_);
    }

    bool Start(const std::function<void(TGeneralSettings&)>& prepare = {})
    {
        // A new TGlobal on each start reads the settings and session files from disk again, as a
        // real program start would.
        global = std::make_unique<TGlobal>();
        global->DataModuleCreate(paths);
        // English messages let the tests search the log for words such as merged and reloaded.
        global->Settings().General().Language().SetValue(u"ENU");
        // The prepare callback changes general settings before the controller exists, so they
        // apply at its creation.
        if (prepare) prepare(General());
        controller = std::make_unique<TMainFormController>(*global, host);
        return controller->Create();
    }
    void Stop()
    {
        // The answers queued in boxes decide any question CloseQuery asks; the test needs it to
        // agree to close.
        ASSERT_TRUE(controller->CloseQuery());
        controller->Destroy();
        controller.reset();
        global.reset();
        // A fresh host, so a later Start sees no timers, answers or list items from before.
        host = FakeMainFormHost();
    }

    TGeneralSettings& General() const { return global->Settings().General(); }
    TQuilloraDocument& Document() const { return controller->Document(); }
    void Edit(const String& text) { Document().QuilloraRoot()->ReplaceAllText(text); }
    void Tick()
    {
        // The autosave timer is fired only while the controller keeps it running, as a real timer
        // would.
        if (host.TimerRuns(AutoSaveTimerId)) controller->Timer(AutoSaveTimerId);
    }
    // The folder watch reports a change and its timer fires.
    void FolderChanged()
    {
        // The watch report only starts the data check timer; the check itself runs when that timer
        // fires.
        controller->DataFolderChanged();
        ASSERT_TRUE(host.TimerRuns(DataCheckTimerId));
        controller->Timer(DataCheckTimerId);
    }
    // Another program writes the data file (a second later, as the file system sees it).
    void WriteElsewhere(const std::string& bytes, const String& file = {})
    {
        // An empty name means the data file itself.
        const String name = file.empty() ? paths.DataFile : file;
        // If the file does not exist, before stays zero and the written time is left alone.
        int64_t before = 0;
        GetFileLastWriteTime(name, before);
        WriteBytes(name, bytes);
        // The new time is one second past the old one, so the change is seen even when both writes
        // fall in the same second.
        if (before) SetFileLastWriteTime(name, before + 1);
    }
    std::vector<String> Captions() const
    {
        std::vector<String> list;
        // Empty paragraphs are skipped, so blank lines between snippets never count as snippets.
        for (TParagraph* p = Document().Text().FirstParagraph(); p; p = p->Next())
            if (!p->IsEmpty()) list.push_back(ParagraphCaption(*p));
        return list;
    }
    std::vector<String> LogLines() const
    {
        std::vector<String> lines;
        TElementMessages& messages = Document().LogRoot()->DocumentMessages();
        for (int i = 0; i < messages.Count(); ++i) lines.push_back(messages.GetItems(i).GetText());
        return lines;
    }
    // The snippets of a data file on disk.
    std::vector<String> SnippetsIn(const String& file)
    {
        // A separate document reads the file, so the one the controller shows is not touched.
        std::unique_ptr<TQuilloraDocument> doc = TTrayAppDocument::New<TQuilloraDocument>();
        doc->LoadDataFile(file);
        std::vector<String> list;
        for (TParagraph* p = doc->Text().FirstParagraph(); p; p = p->Next())
            if (!p->IsEmpty()) list.push_back(ParagraphCaption(*p));
        return list;
    }
    // Seconds of wall clock time, to which the tests add or subtract 86400 per day.
    int64_t Now() const { return static_cast<int64_t>(std::time(nullptr)); }

    TempFolder folder;
    TFilePaths paths;
    FakeMainFormHost host;
    FakeMessageBoxes boxes;
    FakeSoundPlayer sounds;
    // Declared after the fakes they provide, so they are destroyed first and never point to a fake
    // that is gone.
    TProvide<TMessageBoxService> provideBoxes {boxes};
    TProvide<TSoundPlayer> provideSounds {sounds};
    // The controller is declared last, so it is destroyed before global even without TearDown.
    std::unique_ptr<TGlobal> global;
    std::unique_ptr<TMainFormController> controller;

private:
    TLanguageId savedLanguage_ = 0;
};

// ---- another program's version ----

TEST_F(DataFileChangesTest, UnsavedEditsAndAnotherProgramsSnippetAreMergedAndSaved)
{
    WriteBytes(paths.DataFile, DataFileOf({"one", "two"}));
    ASSERT_TRUE(Start());
    EXPECT_EQ(host.watchedFolder, folder.File(u"docs") + u"/");
    // Paragraphs are separated by CRLF; this leaves one unsaved snippet at the end.
    Edit(u"one\r\ntwo\r\nmine");
    WriteElsewhere(DataFileOf({"one", "two", "theirs"}));
    Tick(); // the autosave looks first, merges, then saves
    // Both added at the end after "two": the local one comes before the remote one.
    const std::vector<String> both {u"one", u"two", u"mine", u"theirs"};
    EXPECT_EQ(Captions(), both);
    EXPECT_EQ(SnippetsIn(paths.DataFile), both);
    // The merged snippets were written, so nothing is left unsaved.
    EXPECT_FALSE(controller->Modified());
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find(u"merged"), String::npos);
    // A clean merge shows no message box; it is only logged.
    EXPECT_TRUE(boxes.boxes.empty());
    // The merge is one step: Undo gives back what was shown before it.
    controller->EditUndo();
    EXPECT_EQ(Captions(), (std::vector<String> {u"one", u"two", u"mine"}));
}

TEST_F(DataFileChangesTest, WithoutUnsavedEditsTheFileIsReloadedAndOneUndoBringsBackWhatWasShown)
{
    WriteBytes(paths.DataFile, DataFileOf({"one", "two"}));
    ASSERT_TRUE(Start());
    const std::string theirs = DataFileOf({"zero", "one", "two"});
    WriteElsewhere(theirs);
    // With no unsaved edits the file is reloaded rather than merged.
    FolderChanged();
    EXPECT_EQ(Captions(), (std::vector<String> {u"zero", u"one", u"two"}));
    EXPECT_FALSE(controller->Modified());
    // A reload needs no save, so the autosave timer is not running.
    EXPECT_FALSE(host.TimerRuns(AutoSaveTimerId));
    EXPECT_EQ(ReadBytes(paths.DataFile), theirs); // taken over, not written back
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find(u"reloaded"), String::npos);
    // The list of the drop-down follows the document.
    TDropDownModel list;
    list.Open(Document().Text());
    // Three snippets: zero, one and two.
    EXPECT_EQ(list.Count(), 3);

    // Nothing changed: nothing happens.
    FolderChanged();
    // The file is the one already loaded, so the second check logs nothing.
    EXPECT_EQ(LogLines().size(), 1u);

    controller->EditUndo();
    EXPECT_EQ(Captions(), (std::vector<String> {u"one", u"two"}));
    // After the undo the shown snippets differ from the file, so the document counts as changed.
    EXPECT_TRUE(controller->Modified());
}

TEST_F(DataFileChangesTest, WhileTheDropDownListIsOpenTheSnippetsWaitForItToClose)
{
    WriteBytes(paths.DataFile, DataFileOf({"one"}));
    ASSERT_TRUE(Start());
    // With the drop-down list open, the check is put off and its timer is kept running.
    host.dropDownVisible = true;
    WriteElsewhere(DataFileOf({"one", "two"}));
    FolderChanged();
    EXPECT_EQ(Captions(), (std::vector<String> {u"one"}));
    EXPECT_TRUE(host.TimerRuns(DataCheckTimerId));
    host.dropDownVisible = false;
    // The timer is fired by hand once the list has closed.
    controller->Timer(DataCheckTimerId);
    EXPECT_EQ(Captions(), (std::vector<String> {u"one", u"two"}));
}

TEST_F(DataFileChangesTest, BothSidesChangingTheSameSnippetKeepBothAndWarnWithALink)
{
    WriteBytes(paths.DataFile, DataFileOf({"hello", "bye"}));
    ASSERT_TRUE(Start());
    // The first snippet is changed on both sides, which is a conflict.
    Edit(u"hello there\r\nbye");
    WriteElsewhere(DataFileOf({"hello world", "bye"}));
    Tick();
    // The local version comes first, then the remote one, then the snippet both kept.
    EXPECT_EQ(Captions(), (std::vector<String> {u"hello there", u"hello world", u"bye"}));
    EXPECT_EQ(SnippetsIn(paths.DataFile), Captions());
    TElementMessages& messages = Document().LogRoot()->DocumentMessages();
    ASSERT_EQ(messages.Count(), 2);
    // The warning is the second message of the log.
    const TElementMessage& warning = messages.GetItems(1);
    EXPECT_EQ(warning.Kind, mkWarning);
    bool linked = false;
    // A paragraphs part with data "0-1" links paragraphs 0 through 1, the two versions of the
    // snippet.
    for (const TElementMessagePart& part : warning.Parts) linked |= part.Kind == mpParagraphs && part.Data == u"0-1";
    EXPECT_TRUE(linked);
    // The link selects both versions in the document.
    ASSERT_TRUE(Document().LogRoot()->OnShowParagraphs);
    Document().LogRoot()->OnShowParagraphs(0, 1);
    EXPECT_EQ(controller->Sheet()->GetFocused(), Document().QuilloraRoot());
    // From paragraph 0 at 0 to paragraph 1 at 11: "hello world" has 11 characters, so the
    // selection ends at the end of the second version.
    EXPECT_EQ(Document().QuilloraRoot()->Selection(), (TTextorLocationRange {0, 0, 1, 11}));
}

TEST_F(DataFileChangesTest, AHalfWrittenFileIsWaitedForAndNeverTakenAsTheSnippets)
{
    WriteBytes(paths.DataFile, DataFileOf({"one"}));
    ASSERT_TRUE(Start());
    Edit(u"one\r\nmine");
    // Cut after 50 bytes, so the file lacks at least its closing tag.
    const std::string half = DataFileOf({"one", "theirs"}).substr(0, 50);
    WriteElsewhere(half);
    // The autosave finds the file unreadable: it neither overwrites it nor asks, and keeps its
    // timer for another try.
    Tick();
    EXPECT_EQ(ReadBytes(paths.DataFile), half); // not overwritten
    EXPECT_TRUE(controller->Modified());
    EXPECT_TRUE(host.TimerRuns(AutoSaveTimerId));
    EXPECT_TRUE(boxes.boxes.empty());
    FolderChanged(); // tried again a moment later
    // The data check timer stays running so the next look can find the finished file.
    EXPECT_TRUE(host.TimerRuns(DataCheckTimerId));
    EXPECT_EQ(Captions(), (std::vector<String> {u"one", u"mine"}));

    // The writer finishes: the next look merges and saves.
    WriteElsewhere(DataFileOf({"one", "theirs"}));
    // The writer has finished; the pending check merges and saves.
    controller->Timer(DataCheckTimerId);
    EXPECT_EQ(SnippetsIn(paths.DataFile), (std::vector<String> {u"one", u"mine", u"theirs"}));
    EXPECT_FALSE(controller->Modified());
}

TEST_F(DataFileChangesTest, AFileThatStaysDamagedOrIsNewerIsProtectedAndNeverOverwritten)
{
    // Two bad files: one cut after 40 bytes, and one of format version 1.7, which is newer than
    // the program's.
    for (const std::string& bad : {DataFileOf({"one"}).substr(0, 40), DataFileOf({"one", "two"}, "1.7")}) {
        WriteBytes(paths.DataFile, DataFileOf({"one"}));
        ASSERT_TRUE(Start());
        Edit(u"one\r\nmine");
        WriteElsewhere(bad);
        // The half written case gets up to DataCheckTries checks; the loop stops at the first box.
        for (int i = 0; i < DataCheckTries && boxes.boxes.empty(); ++i) FolderChanged();
        ASSERT_EQ(boxes.boxes.size(), 1u); // told once
        EXPECT_EQ(boxes.boxes[0].Flags, mbIconWarning);
        // After the warning, an autosave still leaves the file as it is.
        Tick();
        EXPECT_EQ(ReadBytes(paths.DataFile), bad);
        EXPECT_EQ(Captions(), (std::vector<String> {u"one", u"mine"}));
        // Closing asks; No keeps the file.
        boxes.answers = {idNo};
        // Stop asserts CloseQuery agrees, so after No the program still closes, without writing.
        Stop();
        EXPECT_EQ(ReadBytes(paths.DataFile), bad);
        // Cleared so the next file's case counts its own box from zero.
        boxes.boxes.clear();
    }
}

TEST_F(DataFileChangesTest, AFileRemovedOrRenamedAwayIsWrittenAgainByTheNextSave)
{
    WriteBytes(paths.DataFile, DataFileOf({"one"}));
    ASSERT_TRUE(Start());
    // The data file is moved away in the watched folder.
    fs::rename(fs::path(paths.DataFile), fs::path(folder.File(u"docs/elsewhere.tpt")));
    FolderChanged();
    EXPECT_EQ(Captions(), (std::vector<String> {u"one"}));
    // The shown snippets are not taken as empty, and the file is not written again until a save.
    EXPECT_FALSE(FileExists(paths.DataFile));
    Edit(u"one\r\ntwo");
    Tick();
    // The next autosave writes the file again under its name.
    EXPECT_EQ(SnippetsIn(paths.DataFile), (std::vector<String> {u"one", u"two"}));
}

// ---- the data file's name ----

TEST_F(DataFileChangesTest, ANewNameOfAnExistingFileAsksToOpenItReplaceItOrKeepTheOldName)
{
    WriteBytes(paths.DataFile, DataFileOf({"mine"}));
    const String other = folder.File(u"docs") + u"/Other.tpt";
    WriteBytes(other, DataFileOf({"other one", "other two"}));
    ASSERT_TRUE(Start());
    Edit(u"mine\r\nunsaved");

    // Cancel: the old name stays.
    boxes.answers = {idCancel};
    // Setting the name of a file that exists asks Yes, No or Cancel; Cancel puts the old name
    // back.
    General().DataFileName().SetValue(other);
    EXPECT_EQ(General().DataFileName().Value(), paths.DataFile);
    EXPECT_EQ(boxes.boxes.back().Flags, mbYesNoCancel | mbIconQuestion);
    // The other file is left as it was.
    EXPECT_EQ(SnippetsIn(other), (std::vector<String> {u"other one", u"other two"}));

    // Yes: the unsaved snippets go to their own file first, then the other file's come.
    boxes.answers = {idYes};
    General().DataFileName().SetValue(other);
    EXPECT_EQ(General().DataFileName().Value(), other);
    EXPECT_EQ(SnippetsIn(paths.DataFile), (std::vector<String> {u"mine", u"unsaved"}));
    EXPECT_EQ(Captions(), (std::vector<String> {u"other one", u"other two"}));
    EXPECT_FALSE(controller->Modified());
    // The other file's snippets are a new document, so nothing can be undone.
    EXPECT_FALSE(Document().UndoRedo()->CanUndo());

    // No: the file of the new name takes the snippets shown.
    boxes.answers = {idNo};
    // Back to the first name: No writes the shown snippets over that file.
    General().DataFileName().SetValue(paths.DataFile);
    EXPECT_EQ(General().DataFileName().Value(), paths.DataFile);
    EXPECT_EQ(SnippetsIn(paths.DataFile), (std::vector<String> {u"other one", u"other two"}));
}

TEST_F(DataFileChangesTest, ASaveUnderTheNewNameThatFailsKeepsTheOldNameAndSaysWhy)
{
    WriteBytes(paths.DataFile, DataFileOf({"mine"}));
    ASSERT_TRUE(Start());
    // Counted first, so only the box of the failed save is checked.
    const size_t before = boxes.boxes.size();
    // The folder does not exist, so the save under the new name fails.
    General().DataFileName().SetValue(folder.File(u"no/such/folder/Quillora.tpt"));
    EXPECT_EQ(General().DataFileName().Value(), paths.DataFile);
    ASSERT_EQ(boxes.boxes.size(), before + 1);
    // The message names the file that stays in use.
    EXPECT_NE(boxes.boxes.back().Text.find(paths.DataFile), String::npos);
    // The settings file names the old one too.
    Stop();
    ASSERT_TRUE(Start());
    // The settings read on restart name the old file, so its snippet comes back.
    EXPECT_EQ(Captions(), (std::vector<String> {u"mine"}));
}

// ---- dated versions ----

TEST_F(DataFileChangesTest, ASaveOnANewDayKeepsTheDayBeforeAndRestoreBringsItBackAsOneUndoableStep)
{
    WriteBytes(paths.DataFile, DataFileOf({"monday"}));
    const int64_t yesterday = Now() - 86400;
    // The file dates from yesterday, so the first save today is on a new day.
    ASSERT_TRUE(SetFileLastWriteTime(paths.DataFile, yesterday));
    ASSERT_TRUE(Start());
    Edit(u"tuesday");
    // The save keeps a copy of the file as it was, named by its own date and not today's.
    Tick();
    const TLocalMoment day = LocalMomentOf(yesterday);
    // The version name is built from the file's date: year, month and day.
    const String version = DataVersionFileName(paths.DataFile, day.Year, day.Month, day.Day);
    EXPECT_EQ(SnippetsIn(version), (std::vector<String> {u"monday"}));
    // Another save of the same day makes no second copy.
    Edit(u"tuesday\r\nlater");
    Tick();
    ASSERT_EQ(ListDataVersions(paths.DataFile, {}).size(), 1u);

    // File > Restore Previous Version lists it (and the backup the first save made);
    // choosing it replaces the snippets.
    host.listAnswers = {0};
    // The host answers the list with its first item, the dated version.
    EXPECT_TRUE(controller->Command(mcFileRestoreVersion));
    ASSERT_EQ(host.listItems.size(), 2u);
    // The second item is the backup file, which the first save wrote.
    EXPECT_NE(host.listItems[0].find(u"1 snippets"), String::npos) << StringToUtf8(host.listItems[0]);
    EXPECT_EQ(host.listItems[1].rfind(u"Backup file", 0), 0u) << StringToUtf8(host.listItems[1]);
    // Restoring replaces the snippets with the version's.
    EXPECT_EQ(Captions(), (std::vector<String> {u"monday"}));
    controller->EditUndo();
    EXPECT_EQ(Captions(), (std::vector<String> {u"tuesday", u"later"}));
}

TEST_F(DataFileChangesTest, VersionsAreKeptForTheLastDaysOnlyAndZeroKeepsNone)
{
    WriteBytes(paths.DataFile, DataFileOf({"day 0"}));
    // Four old versions dated 9, 8, 7 and 6 days ago, for d from 1 to 4.
    ASSERT_TRUE(ForceFolders(DataVersionsFolder(paths.DataFile)));
    for (int d = 1; d <= 4; ++d) {
        const TLocalMoment day = LocalMomentOf(Now() - 86400 * (10 - d));
        WriteBytes(DataVersionFileName(paths.DataFile, day.Year, day.Month, day.Day), DataFileOf({"old"}));
    }
    // Dated yesterday, so a dated copy of it is due today.
    ASSERT_TRUE(SetFileLastWriteTime(paths.DataFile, Now() - 86400));
    // With the copy there are five dated files, and three are left; the first listed is the copy
    // just made.
    EXPECT_TRUE(KeepDatedVersion(paths.DataFile, 3, Now()));
    std::vector<TDataVersion> versions = ListDataVersions(paths.DataFile, {});
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(SnippetsIn(versions[0].FileName), (std::vector<String> {u"day 0"}));

    ASSERT_TRUE(SetFileLastWriteTime(paths.DataFile, Now() - 2 * 86400));
    // A limit of zero keeps no copy and removes none: three are still listed.
    EXPECT_FALSE(KeepDatedVersion(paths.DataFile, 0, Now()));
    EXPECT_EQ(ListDataVersions(paths.DataFile, {}).size(), 3u);
    // The same bytes as the newest version: nothing new to keep.
    EXPECT_FALSE(KeepDatedVersion(paths.DataFile, 3, Now()));
}

// ---- a data file that cannot be read at start ----

TEST_F(DataFileChangesTest, AnUnreadableDataFileOffersTheNewestReadableVersionAndStaysAsItIs)
{
    // Cut after 45 bytes, so the file cannot be read.
    const std::string damaged = DataFileOf({"a", "b"}).substr(0, 45);
    WriteBytes(paths.DataFile, damaged);
    // A readable backup, the newest readable version on offer.
    WriteBytes(paths.BackupFile, DataFileOf({"from the backup"}));
    // Yes takes the offered version at start.
    boxes.answers = {idYes};
    ASSERT_TRUE(Start());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].Text.find(paths.DataFile), String::npos);
    // The question names both the unreadable file and the backup.
    EXPECT_NE(boxes.boxes[0].Text.find(paths.BackupFile), String::npos);
    EXPECT_EQ(Captions(), (std::vector<String> {u"from the backup"}));
    // Closing without a change leaves the file byte for byte.
    Stop();
    EXPECT_EQ(ReadBytes(paths.DataFile), damaged);

    // The first save moves it aside and writes the snippets.
    TFixedLocalClock clock({2026, 3, 7, 12, 0, 0, 0});
    TProvide<ILocalClock> provideClock(clock);
    // The file is still unreadable, so the second start asks again.
    boxes.answers = {idYes};
    ASSERT_TRUE(Start());
    Edit(u"from the backup\r\nnew");
    // The first save moves the unreadable file aside under a dated name before writing.
    Tick();
    EXPECT_EQ(ReadBytes(folder.File(u"docs") + u"/Quillora.unreadable-2026-03-07.tpt"), damaged);
    EXPECT_EQ(SnippetsIn(paths.DataFile), (std::vector<String> {u"from the backup", u"new"}));
}

// ---- the settings and session files ----

TEST_F(DataFileChangesTest, UnreadableSettingsAndSessionFilesAreMovedAsideAndToldOnce)
{
    // The settings file ends inside an attribute value, so it cannot be read.
    const std::string cutSettings = "\xEF\xBB\xBF<Quillora>\r\n\t<General>\r\n\t\t<DataFileName Value=\"x";
    WriteBytes(paths.SettingsFile, cutSettings);
    WriteBytes(paths.SessionFile, "<Quillora><MainForm Left=");
    ASSERT_TRUE(Start());
    // One box for each file, the settings file first.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_NE(boxes.boxes[0].Text.find(paths.SettingsFile + u".unreadable"), String::npos);
    EXPECT_NE(boxes.boxes[1].Text.find(paths.SessionFile + u".unreadable"), String::npos);
    // The settings file is moved aside byte for byte.
    EXPECT_EQ(ReadBytes(paths.SettingsFile + u".unreadable"), cutSettings);
    Stop();
    boxes.boxes.clear();
    ASSERT_TRUE(Start());
    // Both files were moved away, so a second start finds nothing to tell.
    EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace
} // namespace quillora
