/*
 * Checks the general helpers: the busy cursor count, message boxes, shell opening and the default
 * browser, file names, unique files, zlib compression, packed byte buffers and rectangle overlap.
 * The helpers reach the platform through four services, cursor, message box, shell and registry,
 * and the fixture puts a recording fake in place of each, so the tests check the calls and
 * arguments the helpers make. Each test runs with English as the language so message texts are
 * fixed, and any busy count a test leaves open is unwound before the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/Utils.h"
#include "support/TempFolder.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

// ---- Fakes ----

struct FakeCursors : TCursorService {
    // Starts with the I-beam; shown logs every change, so one change can be told from several.
    TCursor cursor = crIBeam;
    std::vector<TCursor> shown;
    TCursor ScreenCursor() const override { return cursor; }
    void SetScreenCursor(TCursor c) override
    {
        cursor = c;
        shown.push_back(c);
    }
};

struct FakeBoxes : TMessageBoxService {
    String text, caption;
    unsigned flags = 0;
    bool topmost = false;
    // Keeps the last text, caption and flags and always answers idYes; topmost is set by the
    // tests.
    int Show(const String& t, const String& c, unsigned f) override
    {
        text = t;
        caption = c;
        flags = f;
        return idYes;
    }
    bool ActiveWindowIsTopmost() const override { return topmost; }
    String ApplicationTitle() const override { return u"AppTitle"; }
};

struct FakeShell : TShellService {
    struct Call {
        String verb, file, params;
        int show;
        int busy;
    };
    std::vector<Call> calls;
    std::vector<intptr_t> results; // one per call; the last one repeats
    intptr_t Execute(const String& verb, const String& file, const String& params, int show) override
    {
        // Each call also records BusyCount at that moment, which shows whether the shell ran
        // inside a busy section.
        calls.push_back({verb, file, params, show, BusyCount()});
        // Call i gets results[i], and later calls get the last entry; results must hold at least
        // one value before any call.
        size_t i = std::min(calls.size() - 1, results.size() - 1);
        return results[i];
    }
};

struct FakeRegistry : TRegistryReader {
    bool present = true;
    String value;
    mutable String askedKey;
    // Answers only a read of the unnamed value under the classes root, and only while present is
    // true; askedKey is mutable because ReadString is const.
    bool ReadString(TRegistryRoot root, const String& key, const String& name, String& out) const override
    {
        askedKey = key;
        if (!present || root != rrClassesRoot || !name.empty()) return false;
        out = value;
        return true;
    }
    // The other reads always report nothing.
    bool KeyExists(TRegistryRoot, const String&) const override { return false; }
    bool GetSubKeyNames(TRegistryRoot, const String&, std::vector<String>&) const override { return false; }
    bool GetValueNames(TRegistryRoot, const String&, std::vector<String>&) const override { return false; }
};

// Provides the fakes for one test; the platform's come back afterwards.
struct UtilsTest : ::testing::Test {
    FakeCursors cursors;
    FakeBoxes boxes;
    FakeShell shell;
    FakeRegistry registry;
    // Declared after the fakes, the TProvide members are destroyed first, so no service is left
    // pointing at a destroyed fake.
    TProvide<TCursorService> provideCursors{cursors};
    TProvide<TMessageBoxService> provideBoxes{boxes};
    TProvide<TShellService> provideShell{shell};
    TProvide<TRegistryReader> provideRegistry{registry};
    TLanguageId savedLanguage = 0;

    void SetUp() override
    {
        // English is set so that texts such as "Path not found: " below match.
        savedLanguage = Localization().Language();
        Localization().SetLanguage(LangEnglish);
    }
    void TearDown() override
    {
        while (BusyCount() > 0) EndBusy();
        Localization().SetLanguage(savedLanguage);
    }
};

// ---- Busy cursor ----

TEST_F(UtilsTest, NestedBusyShowsTheWaitCursorOnceAndRestoresAtTheOutermostEnd)
{
    BeginBusy();
    BeginBusy();
    // Only the first BeginBusy shows the wait cursor; the nested one only counts.
    EXPECT_EQ(cursors.shown, (std::vector<TCursor>{crHourGlass}));
    EndBusy();
    EXPECT_EQ(cursors.cursor, crHourGlass);
    EndBusy();
    // The outermost EndBusy puts back the cursor that was current at the first BeginBusy, here the
    // I-beam.
    EXPECT_EQ(cursors.cursor, crIBeam);
    EXPECT_EQ(BusyCount(), 0);
    // An unpaired EndBusy changes nothing.
    EndBusy();
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(cursors.shown.size(), 2u);
}

TEST_F(UtilsTest, SetCursorKeepingBusy)
{
    {
        // TBusyCursor begins a busy section when built and ends it at the close of the block.
        TBusyCursor busy;
        // While busy, the new cursor is kept as the one to restore instead of being shown.
        SetCursorKeepingBusy(crHandPoint);
        EXPECT_EQ(cursors.cursor, crHourGlass); // still waiting
    }
    EXPECT_EQ(cursors.cursor, crHandPoint); // restored to the new choice
    SetCursorKeepingBusy(crArrow);
    EXPECT_EQ(cursors.cursor, crArrow); // not busy: at once
}

// ---- Message box ----

TEST_F(UtilsTest, MessageBoxTextGetsAFullStopUnlessItEndsInOne)
{
    const struct {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"Saved", u"Saved."},
        {u"Done.", u"Done."},
        {u"Really?", u"Really?"},
        {u"Stop!", u"Stop!"},
        {u"Trailing space ", u"Trailing space "},
        {u"Line break\n", u"Line break\n"},
        {u"Quoted \"x\"", u"Quoted \"x\"."},
        {u"Übung", u"Übung."},
        // The sentence ends of Chinese, Japanese and Arabic get no "." after them.
        {u"是否保存对“a”的更改？", u"是否保存对“a”的更改？"},
        {u"インポートしてください。", u"インポートしてください。"},
        {u"太好了！", u"太好了！"},
        {u"هل تريد حفظ التغييرات؟", u"هل تريد حفظ التغييرات؟"},
        {u"找不到文件：a", u"找不到文件：a."},
        {u"", u""},
    };
    // A full stop is added after a letter or a closing quote mark, but not after ., ? or !, their
    // fullwidth and Arabic forms, a trailing space or line break, or to an empty text; the
    // fullwidth colon shows that other marks still get one.
    for (const auto& c : cases) {
        ShowMessageBox(c.text, u"Caption", mbIconInformation);
        EXPECT_EQ(boxes.text, String(c.shown)) << StringToUtf8(c.text);
    }
}

TEST_F(UtilsTest, MessageBoxCaptionAndTopmost)
{
    EXPECT_EQ(ShowMessageBox(u"Hello", u"Mine", mbYesNo), idYes);
    EXPECT_EQ(boxes.caption, u"Mine");
    EXPECT_EQ(boxes.flags, mbYesNo);

    // Without a caption the box uses the string for TitleStringId, or the application title when
    // that string is empty, and the flags default to mbIconInformation.
    ShowMessageBox(u"Hello");
    String title = LoadString(TitleStringId);
    EXPECT_EQ(boxes.caption, title.empty() ? String(u"AppTitle") : title);
    EXPECT_EQ(boxes.flags, mbIconInformation);

    boxes.topmost = true;
    ShowMessageBox(u"Hello", u"Mine", mbIconInformation);
    // When the active window is topmost, mbTopmost is added to the given flags.
    EXPECT_EQ(boxes.flags, mbIconInformation | mbTopmost);
}

// ---- Shell ----

TEST_F(UtilsTest, ShellOpenSuccessRunsBusy)
{
    // A result of 42 counts as success.
    shell.results = {42};
    EXPECT_TRUE(ShellOpen(u"C:\\doc.txt", u"-x", u"edit", true, swShowMaximized));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].verb, u"edit");
    EXPECT_EQ(shell.calls[0].file, u"C:\\doc.txt");
    EXPECT_EQ(shell.calls[0].params, u"-x");
    EXPECT_EQ(shell.calls[0].show, swShowMaximized);
    // The shell runs inside a busy section, and the count is back to zero once ShellOpen returns.
    EXPECT_EQ(shell.calls[0].busy, 1);
    EXPECT_EQ(BusyCount(), 0);
}

TEST_F(UtilsTest, ShellOpenWithoutAssociationOffersTheProgramChoice)
{
    // Results 31 and 27 both lead to a second call that offers the program choice through rundll32
    // with the file appended; the second result, 33, counts as success, so ShellOpen returns true.
    for (intptr_t missing : {31, 27}) {
        shell.calls.clear();
        shell.results = {missing, 33};
        EXPECT_TRUE(ShellOpen(u"C:\\a b.xyz", u"", u"", true, swShowNormal));
        ASSERT_EQ(shell.calls.size(), 2u);
        EXPECT_EQ(shell.calls[1].file, u"rundll32.exe");
        // The file name goes with its space and without quotes.
        EXPECT_EQ(shell.calls[1].params, u"shell32,OpenAs_RunDLL C:\\a b.xyz");
    }
    shell.calls.clear();
    shell.results = {31, 33};
    ShellOpen(u"f.xyz", u"p q", u"open", true, swHide);
    // The parameters follow the file after one space, and the verb and show mode of the first call
    // are kept.
    EXPECT_EQ(shell.calls[1].params, u"shell32,OpenAs_RunDLL f.xyz p q");
    EXPECT_EQ(shell.calls[1].verb, u"open");
    EXPECT_EQ(shell.calls[1].show, swHide);
}

TEST_F(UtilsTest, ShellOpenErrors)
{
    const struct {
        intptr_t value;
        const char16_t* file;
        const char16_t* message;
    } cases[] = {
        {3, u"C:\\x\\f.txt", u"Path not found: C:\\x\\f.txt"},
        {2, u"C:\\missing\\", u"Path not found: C:\\missing\\"},
        {5, u"C:\\locked/", u"Path not found: C:\\locked/"},
        {2, u"C:\\f.txt", u"File not found: C:\\f.txt"},
        {5, u"C:\\f.txt", u"File not found: C:\\f.txt"},
        {8, u"C:\\f.txt", u"ShellExecute error (8) to launch \"C:\\f.txt\""},
        {0, u"x", u"ShellExecute error (0) to launch \"x\""},
    };
    // Results 2 and 5 give "Path not found" when the name ends in a path delimiter and "File not
    // found" otherwise, 3 always gives "Path not found", and any other result gives the generic
    // text with the number and the quoted file.
    for (const auto& c : cases) {
        shell.results = {c.value};
        try {
            ShellOpen(c.file, u"", u"", true, swShowNormal);
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), String(c.message));
        }
        // With the fourth argument false the same failure returns false instead of throwing.
        EXPECT_FALSE(ShellOpen(c.file, u"", u"", false, swShowNormal));
    }
    // The busy section is ended even when the error is thrown.
    EXPECT_EQ(BusyCount(), 0);
}

TEST_F(UtilsTest, DefaultBrowserFromTheRegistry)
{
    const struct {
        const char16_t* value;
        const char16_t* browser;
    } cases[] = {
        {u"\"C:\\Program Files\\Web\\web.exe\" -osint -url \"%1\"", u"C:\\Program Files\\Web\\web.exe"},
        {u"C:\\web.exe %1", u"C:\\web.exe %1"},
        {u"\"C:\\unclosed.exe", u"C:\\unclosed.exe"},
        {u"\"", u"\""},
        {u"", u""},
    };
    // A command starting with a quote gives the text inside the first pair of quotes, or
    // everything after it when unclosed; an unquoted command comes back whole, arguments included,
    // and a lone quote comes back as it is.
    for (const auto& c : cases) {
        registry.value = c.value;
        EXPECT_EQ(GetDefaultBrowser(), String(c.browser));
    }
    EXPECT_EQ(registry.askedKey, u"http\\shell\\open\\command");
    registry.present = false;
    // Without the registry value the result is empty.
    EXPECT_EQ(GetDefaultBrowser(), u"");
}

TEST_F(UtilsTest, OpenInBrowserPassesTheAddressAsOneArgument)
{
    shell.results = {42};
    registry.present = false;
    // Without a browser OpenInBrowser returns false and never calls the shell.
    EXPECT_FALSE(OpenInBrowser(u"https://example.com/", swShowNormal));
    EXPECT_TRUE(shell.calls.empty());

    registry.present = true;
    registry.value = u"\"C:\\web.exe\" -- \"%1\"";
    // The address goes as one quoted parameter with its double quotes turned into %22 and its
    // space kept; the registry's own arguments, "--" and "%1", are not used, and the verb is
    // empty.
    EXPECT_TRUE(OpenInBrowser(u"https://example.com/a b?q=\"x\"", swShowMaximized));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].file, u"C:\\web.exe");
    EXPECT_EQ(shell.calls[0].params, u"\"https://example.com/a b?q=%22x%22\"");
    EXPECT_EQ(shell.calls[0].verb, u"");
    EXPECT_EQ(shell.calls[0].show, swShowMaximized);

    // Something that a browser would take for an option is not passed on.
    shell.calls.clear();
    // An address starting with "-" and an empty address are both refused before the shell is
    // called.
    EXPECT_FALSE(OpenInBrowser(u"--disable-security", swShowNormal));
    EXPECT_FALSE(OpenInBrowser(u"", swShowNormal));
    EXPECT_TRUE(shell.calls.empty());

    // Failures of the shell come back as false.
    shell.results = {2};
    // A failing result comes back as false, not as an exception.
    EXPECT_FALSE(OpenInBrowser(u"https://example.com/", swShowNormal));
}

// ---- File names ----

TEST_F(UtilsTest, ExtensionAndBaseName)
{
    const struct {
        const char16_t* name;
        const char16_t* ext;
        const char16_t* base;
    } cases[] = {
        {u"C:\\docs\\Report.tpt", u"tpt", u"Report"},
        {u"C:\\docs\\archive.tar.gz", u"gz", u"archive.tar"},
        {u"/home/u/notes", u"", u"notes"},
        {u"C:\\a.dir\\file", u"", u"file"},
        {u"name.", u"", u"name"},
        {u"C:file.txt", u"txt", u"file"},
        {u"folder/", u"", u""},
        {u"", u"", u""},
    };
    // The extension is what follows the last dot of the last name part; \, / and a drive colon all
    // end the folder part, so a dot in a folder name is ignored and a name ending in a delimiter
    // has neither extension nor base.
    for (const auto& c : cases) {
        EXPECT_EQ(GetExtension(c.name), String(c.ext)) << StringToUtf8(c.name);
        EXPECT_EQ(GetBaseName(c.name), String(c.base)) << StringToUtf8(c.name);
    }
}

TEST_F(UtilsTest, FormatFileNumber)
{
    // One integer through a printf-style %d with width and zero padding, %% giving a single %; a
    // pattern it cannot use, as with %s and a lone % at the end, comes back unchanged.
    EXPECT_EQ(FormatFileNumber(u"Rplc%d", 12), u"Rplc12");
    EXPECT_EQ(FormatFileNumber(u"File%03d", 7), u"File007");
    EXPECT_EQ(FormatFileNumber(u"F%3d", 7), u"F  7");
    EXPECT_EQ(FormatFileNumber(u"100%% %d", 1), u"100% 1");
    EXPECT_EQ(FormatFileNumber(u"odd%s%", 1), u"odd%s%");
}

TEST_F(UtilsTest, IncludeTrailingPathDelimiter)
{
    EXPECT_EQ(IncludeTrailingPathDelimiter(u""), u"");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"a/"), u"a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"a\\"), u"a\\");
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"a"), String(u"a") + PathDelimiter());
}

// ---- Unique files ----

using quillora::testing::ReadBytes;
using quillora::testing::TempFolder;
using quillora::testing::WriteBytes;

TEST_F(UtilsTest, CreateUniqueFileTakesTheFirstFreeName)
{
    TempFolder dir;
    // Rplc1 is taken by a file and Rplc2 by a folder, so numbering from 1 settles on 3.
    WriteBytes(dir.File(u"Rplc1.tmp"), "taken");
    fs::create_directory(dir.File(u"Rplc2.tmp")); // a folder also takes the name
    String name;
    auto file = CreateUniqueFile(u"Rplc%d", u"tmp", name, dir.Name());
    ASSERT_TRUE(file);
    // The folder was given without a trailing delimiter and is joined with one.
    EXPECT_EQ(name, IncludeTrailingPathDelimiter(dir.Name()) + u"Rplc3.tmp");
    EXPECT_EQ(file->FileName(), name);
    file->Write("abc", 3);
    TMemoryStream more(std::vector<uint8_t>{'d', 'e'});
    file->Write(more);
    file->Close();
    // After Close the file holds both writes in order, the raw bytes and then the stream's.
    EXPECT_EQ(ReadBytes(dir.File(u"Rplc3.tmp")), "abcde");
    EXPECT_EQ(ReadBytes(dir.File(u"Rplc1.tmp")), "taken");

    // Without an extension there is no "."; the next free number follows.
    auto second = CreateUniqueFile(u"Rplc%d", u"", name, IncludeTrailingPathDelimiter(dir.Name()));
    ASSERT_TRUE(second);
    EXPECT_EQ(GetBaseName(name), u"Rplc1");
    EXPECT_EQ(GetExtension(name), u"");
}

TEST_F(UtilsTest, CreateUniqueFileFailures)
{
    TempFolder dir;
    String name = u"unchanged";
    // A pattern without a number has one name only; when it is taken, nothing is created.
    WriteBytes(dir.File(u"Fixed.tmp"), "x");
    EXPECT_THROW(CreateUniqueFile(u"Fixed", u"tmp", name, dir.Name()), Exception);
    // A folder that does not exist.
    String missing = dir.Name() + PathDelimiter() + u"missing";
    try {
        CreateUniqueFile(u"File%d", u"tmp", name, missing);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The missing folder is reported with the same "Path not found: " text as ShellOpen.
        EXPECT_EQ(e.Message().rfind(u"Path not found: ", 0), 0u) << e.what();
    }
    // On both failures the name passed in keeps its old value.
    EXPECT_EQ(name, u"unchanged");
}

TEST_F(UtilsTest, CreateUniqueFileDefaultsToTheTemporaryFolder)
{
    String name;
    auto file = CreateUniqueFile(u"QuilloraUtilsTest%d", u"tmp", name);
    ASSERT_TRUE(file);
    // Without a folder argument the file goes into GetTempFolder.
    EXPECT_EQ(name.rfind(GetTempFolder(), 0), 0u);
    // Closing the stream first lets the file be removed; the error code keeps a failed removal
    // from throwing.
    file.reset();
    std::error_code ec;
    fs::remove(fs::path(name), ec);
}

// ---- Compression ----

TMemoryStream Bytes(const std::string& s) { return TMemoryStream(std::vector<uint8_t>(s.begin(), s.end())); }

TEST_F(UtilsTest, CompressionRoundTrip)
{
    std::string text;
    // 20000 lines built from only 97 different numbers, so the text compresses to under a quarter
    // of its size.
    for (int i = 0; i < 20000; ++i) text += "snippet " + std::to_string(i % 97) + "\n";
    TMemoryStream source = Bytes(text), packed, unpacked;
    source.SetPosition(source.Size()); // the whole stream is compressed, wherever its position
    CompressStream(source, packed);
    // Both outputs are left at position 0, ready to be read.
    EXPECT_EQ(packed.Position(), 0u);
    ASSERT_GE(packed.Size(), 2u);
    EXPECT_EQ(packed.Data()[0], 0x78); // zlib format, default level
    EXPECT_EQ(packed.Data()[1], 0x9C);
    EXPECT_LT(packed.Size(), text.size() / 4);
    DecompressStream(packed, unpacked);
    EXPECT_EQ(unpacked.Position(), 0u);
    EXPECT_EQ(std::string(unpacked.Bytes().begin(), unpacked.Bytes().end()), text);
}

TEST_F(UtilsTest, CompressionOfNothingAndOfDamagedData)
{
    // dest holds "keep" at position 2: compressing or decompressing an empty source changes
    // neither its size nor its position.
    TMemoryStream empty, dest = Bytes("keep");
    dest.SetPosition(2);
    CompressStream(empty, dest);
    DecompressStream(empty, dest);
    EXPECT_EQ(dest.Size(), 4u);
    EXPECT_EQ(dest.Position(), 2u);

    TMemoryStream packed;
    CompressStream(Bytes("some text that is long enough to matter, some text"), packed);
    // Dropping the last six bytes leaves a stream that ends early.
    TMemoryStream truncated(std::vector<uint8_t>(packed.Bytes().begin(), packed.Bytes().end() - 6));
    TMemoryStream garbage = Bytes("this is not zlib data");
    for (TMemoryStream* bad : {&truncated, &garbage}) {
        TMemoryStream out = Bytes("keep");
        EXPECT_THROW(DecompressStream(*bad, out), Exception);
        // When decompressing throws, the destination still holds its earlier bytes.
        EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), "keep");
    }
}

// Packed bytes give back exactly what they were given: repetitive text (packed), bytes
// that do not pack (kept as they are), nothing; and tell equal bytes from others.
TEST_F(UtilsTest, PackedBytesGiveBackWhatTheyWereGiven)
{
    std::string repetitive;
    for (int i = 0; i < 20000; ++i) repetitive += "<Chars Value=\"snippet " + std::to_string(i) + "\"/>\r\n";
    std::string noise(5000, '\0');
    uint32_t seed = 12345;
    // A linear congruential sequence with a fixed seed: the same bytes on every run and hard to
    // compress, so they are held as they are.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 23);
    for (const std::string& bytes : {repetitive, noise, std::string("x"), std::string()}) {
        TPackedBytes packed;
        packed.Pack(bytes);
        // Size is the length given, and HeldSize, what is stored, is never more than it.
        EXPECT_EQ(packed.Size(), bytes.size());
        EXPECT_LE(packed.HeldSize(), bytes.size());
        EXPECT_EQ(packed.Bytes(), bytes);
        EXPECT_TRUE(packed.Equals(bytes));
        EXPECT_EQ(packed.Empty(), bytes.empty());
        if (!bytes.empty()) {
            std::string other = bytes;
            other.back() = static_cast<char>(other.back() ^ 1);
            EXPECT_FALSE(packed.Equals(other));
            // A last byte with one bit flipped and a string one byte shorter both differ, so
            // Equals checks length and content.
            EXPECT_FALSE(packed.Equals(bytes.substr(1)));
        }
    }
    TPackedBytes packed;
    packed.Pack(repetitive);
    EXPECT_LT(packed.HeldSize(), repetitive.size() / 4);
    packed.Assign("as they are");
    EXPECT_EQ(packed.Bytes(), "as they are");
    // Assign stores the bytes unpacked, so HeldSize equals their 11 bytes.
    EXPECT_EQ(packed.HeldSize(), 11u);
    packed.Clear();
    EXPECT_TRUE(packed.Empty());
    EXPECT_EQ(packed.Bytes(), "");
}

// ---- Geometry ----

TEST_F(UtilsTest, RectsIntersect)
{
    const TRect a = Rect(10, 10, 20, 20);
    const struct {
        TRect b;
        bool meets;
    } cases[] = {
        {Rect(15, 15, 25, 25), true},
        {Rect(0, 0, 100, 100), true},
        {Rect(20, 10, 30, 20), false}, // starts at a's right edge
        {Rect(10, 20, 20, 30), false}, // starts at a's bottom edge
        {Rect(0, 10, 9, 20), false},   // ends left of a
        {Rect(0, 0, 20, 9), false},    // ends above a
        {Rect(0, 10, 10, 20), true},   // ends on a's left edge: counted as meeting
        {Rect(10, 0, 20, 10), true},   // ends on a's top edge
    };
    // From the rows, b meets a when b.Left < a.Right and b.Right >= a.Left, and the same for top
    // and bottom: Rect(20, 10, 30, 20) misses because 20 < 20 fails, while Rect(0, 10, 10, 20)
    // meets because 10 >= 10 holds.
    for (const auto& c : cases)
        EXPECT_EQ(RectsIntersect(a, c.b), c.meets) << c.b.Left << "," << c.b.Top << "," << c.b.Right << "," << c.b.Bottom;
}

} // namespace
