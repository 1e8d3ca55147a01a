// The application-information document, the web pages and the update check, against a
// web service whose downloads the test finishes, and recording boxes, shell and registry.

#include <gtest/gtest.h>

#include "foundation/ErrorHandler.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/StringIds.h"
#include "foundation/Utils.h"
#include "shell/MainMenus.h"
#include "shell/WebSupport.h"

namespace quillora {
namespace {

// Tests the web support layer. The application-information XML is parsed and queried for language
// mappings, version lists and page addresses, and TWebSupport runs update checks and page openings
// as asynchronous downloads. The fixture registers recording fakes for the web, message box,
// shell, registry, cursor and error services through TProvide. Each test starts a request and then
// completes it by hand with Answer or Finish, which call the oldest pending callback. Results are
// read back from the recorded boxes, opened commands, cursor and shown errors. FakeWeb queues each
// download's callback together with its size limit and reports a fixed product name and version.
struct FakeWeb : TWebService {
    String url = u"http://127.0.0.1/appinfo.xml";
    String name = u"Quillora Pro", version = u"0.1.0";
    bool hasVersionInfo = true;
    std::vector<std::function<void(TDownloadResult)>> pending;
    std::vector<size_t> limits;
    String AppInfoUrl() const override { return url; }
    bool ProductInfo(String& n, String& v) const override
    {
        n = name;
        v = version;
        // When hasVersionInfo is false, checks and page openings are refused before any download
        // starts, as the end of the missing-information test shows.
        return hasVersionInfo;
    }
    void Download(const String& u, size_t maxSize, std::function<void(TDownloadResult)> done) override
    {
        // Every request must go to the address the service advertises.
        EXPECT_EQ(u, url);
        // The size limit is kept so that a test can check that the download was capped.
        limits.push_back(maxSize);
        pending.push_back(std::move(done));
    }
    // Finishes the oldest download with `document`.
    void Answer(const std::string& document)
    {
        TDownloadResult result;
        result.Ok = true;
        result.Data = document;
        Finish(std::move(result));
    }
    void Finish(TDownloadResult result)
    {
        // Finishing with nothing pending fails the test. ASSERT in a void function returns at
        // once, so no callback is called.
        ASSERT_FALSE(pending.empty());
        // Callbacks run oldest first. The entry is removed before the call, so a callback that
        // starts another download finds the queue already updated.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(result));
    }
};

struct Boxes : TMessageBoxService {
    struct Box {
        String text;
        unsigned flags;
    };
    std::vector<Box> boxes;
    // Every box returns this value, which lets a test choose OK or Cancel for the download offer.
    int answer = idOk;
    int Show(const String& text, const String&, unsigned flags) override
    {
        boxes.push_back({text, flags});
        return answer;
    }
    bool ActiveWindowIsTopmost() const override { return false; }
    String ApplicationTitle() const override { return u"Quillora"; }
};

struct Shell : TShellService {
    std::vector<String> opened;
    intptr_t Execute(const String&, const String& file, const String& params, int) override
    {
        // The program and its parameters are recorded joined by a space; the verb and the show
        // mode are ignored.
        opened.push_back(file + u" " + params);
        return 42;
    }
};

struct Registry : TRegistryReader {
    bool ReadString(TRegistryRoot, const String&, const String&, String& value) const override
    {
        // Every registry read yields the same browser command with a %1 slot. The opened commands
        // show the address quoted after that program.
        value = u"\"C:\\web.exe\" \"%1\"";
        return true;
    }
    bool KeyExists(TRegistryRoot, const String&) const override { return false; }
    bool GetSubKeyNames(TRegistryRoot, const String&, std::vector<String>&) const override { return false; }
    bool GetValueNames(TRegistryRoot, const String&, std::vector<String>&) const override { return false; }
};

struct Cursors : TCursorService {
    // The cursor starts at crDefault, so the tests can see the busy cursor being set and then
    // restored.
    TCursor cursor = crDefault;
    TCursor ScreenCursor() const override { return cursor; }
    void SetScreenCursor(TCursor c) override { cursor = c; }
};

struct Errors : TErrorHandler {
    std::vector<String> shown;
    void ShowError(const String& message) override { shown.push_back(message); }
};

// In this sample the DEU language is mapped twice to show which pair wins, and a second product
// element must be ignored. The product lists a beta build but not 0.1.0 on its own, and two of its
// page addresses are not plain web addresses, for the refusal tests.
const std::string Document = R"doc(<?xml version="1.0" encoding="UTF-8"?>
<AppInfo>
  <AppLangToWebLang DefaultWebLang="en">
    <Pair AppLang="DEU" WebLang="de"/>
    <Pair AppLang="FRA" WebLang="fr"/>
    <Pair AppLang="DEU" WebLang="xx"/>
  </AppLangToWebLang>
  <Applications>
    <Other ActualVersions="0.1.0"/>
    <QuilloraPro ActualVersions="0.2.0,0.1.0 beta , 0.0.9" DownloadPage="https://example.com/%lang%/get?l=%lang%"
      OnlineHelpPage="https://example.com/%lang%/help" HomePage="javascript:alert(1)"
      ForumPage="https://example.com/forum &quot;--x" CommunityPage="https://example.com/contact"/>
  </Applications>
  <Resources ThemesPage="http://example.com/themes/%lang%"/>
</AppInfo>
)doc";

std::string WithVersions(const std::string& versions)
{
    // A minimal document with the given version list and a plain download page.
    return "<AppInfo><Applications><QuilloraPro ActualVersions=\"" + versions +
           "\" DownloadPage=\"https://example.com/dl\"/></Applications></AppInfo>";
}

class WebSupportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLanguage_ = Localization().Language();
        Localization().SetLanguage(LangEnglish);
    }
    void TearDown() override { Localization().SetLanguage(savedLanguage_); }

    // Members are built in declaration order and destroyed in reverse. The fakes therefore exist
    // before TProvide registers them, and support is destroyed before the registrations end.
    FakeWeb web;
    Boxes boxes;
    Shell shell;
    Registry registry;
    Cursors cursors;
    Errors errors;
    TProvide<TWebService> provideWeb{web};
    TProvide<TMessageBoxService> provideBoxes{boxes};
    TProvide<TShellService> provideShell{shell};
    TProvide<TRegistryReader> provideRegistry{registry};
    TProvide<TCursorService> provideCursors{cursors};
    TProvide<TErrorHandler> provideErrors{errors};
    TWebSupport support;

private:
    TLanguageId savedLanguage_ = 0;
};

TEST_F(WebSupportTest, DocumentLanguagesAndAddresses)
{
    TKnot tree;
    // Extra leading bytes in front of the XML must not stop parsing.
    ParseAppInfo("\xEF\xBB\xBF" + Document, tree);
    EXPECT_EQ(MapWebLanguage(tree, u"DEU"), u"de"); // the first pair wins
    EXPECT_EQ(MapWebLanguage(tree, u"FRA"), u"fr");
    // A code that differs only in case gets the default web language, not the mapped one.
    EXPECT_EQ(MapWebLanguage(tree, u"deu"), u"en"); // exact codes only
    EXPECT_EQ(MapWebLanguage(tree, u"RUS"), u"en");
    TKnot empty;
    ParseAppInfo("<AppInfo/>", empty);
    // Without a mapping element there is no default either, so the result is empty.
    EXPECT_EQ(MapWebLanguage(empty, u"DEU"), u"");

    // Every lowercase %lang% is replaced. Other casings and an unclosed token stay as written.
    EXPECT_EQ(ExpandPageAddress(u"https://x/%lang%/a?l=%lang%", u"de"), u"https://x/de/a?l=de");
    EXPECT_EQ(ExpandPageAddress(u"https://x/%LANG%/%lang", u"de"), u"https://x/%LANG%/%lang");
    // All spaces are removed, which yields the element name used under Applications.
    EXPECT_EQ(ProductKey(u" Quillora  Pro "), u"QuilloraPro");
}

TEST_F(WebSupportTest, VersionListIsSplitAtCommasOnly)
{
    // Entries are trimmed and empty ones are dropped, but spaces inside an entry are kept.
    std::vector<String> versions = SplitVersions(u" 0.2.0,0.1.0 beta , ,0.0.9-RC ,");
    EXPECT_EQ(versions, (std::vector<String> {u"0.2.0", u"0.1.0 beta", u"0.0.9-RC"}));
    // Membership compares whole entries and ignores case, so a prefix such as 0.2 does not match.
    EXPECT_TRUE(IsListedVersion(versions, u"0.1.0 BETA"));
    EXPECT_TRUE(IsListedVersion(versions, u"0.0.9-rc"));
    EXPECT_FALSE(IsListedVersion(versions, u"0.1.0"));
    EXPECT_FALSE(IsListedVersion(versions, u"0.2"));
    EXPECT_TRUE(SplitVersions(u" , ").empty());
}

TEST_F(WebSupportTest, OnlyPlainWebAddressesAreOpened)
{
    const struct {
        const char16_t* address;
        bool web;
    } cases[] = {
        {u"https://example.com/", true},
        {u"HTTP://example.com:8080/a?b=c#d", true},
        {u"http://user@example.com", true},
        {u"https://", false},
        {u"https:///path", false},
        {u"http://:80/", false},
        {u"file:///C:/Windows/system32/calc.exe", false},
        {u"javascript:alert(1)", false},
        {u"C:\\Windows\\notepad.exe", false},
        {u"--new-window https://x", false},
        {u"https://example.com/a b", false},
        {u"https://example.com/\"--x", false},
        {u"https://example.com/'x", false},
        {u"https://example.com/\tx", false},
        {u"https://example.com/\r\nx", false},
        {u"https://example.com/\u00A0x", false},
        {u"https://example.com/\u202Ex", false},
        {u"https://example.com/<x>", false},
        {u"", false},
    };
    // Only http and https, in any case, with a non-empty host are accepted. Whitespace, quotes,
    // angle brackets, control or direction characters and no-break spaces anywhere reject the
    // address, as do other schemes, bare paths and leading options.
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << StringToUtf8(c.address);

    // A refused address throws before the shell is called.
    EXPECT_THROW(OpenWebAddress(u"file:///C:/x.exe"), Exception);
    EXPECT_TRUE(shell.opened.empty());
    OpenWebAddress(u"https://example.com/x");
    // The address is passed in quotes after the program read from the registry.
    EXPECT_EQ(shell.opened, (std::vector<String> {u"C:\\web.exe \"https://example.com/x\""}));
}

TEST_F(WebSupportTest, OversizedDocumentIsRefused)
{
    TKnot tree;
    std::string big = WithVersions("0.1.0");
    // The text is padded with spaces to one byte over the limit, and then one byte is removed so
    // it sits exactly at the limit. The trailing spaces keep the XML readable.
    big.append(MaxAppInfoSize + 1 - big.size(), ' ');
    EXPECT_THROW(ParseAppInfo(big, tree), Exception);
    big.pop_back();
    ParseAppInfo(big, tree); // exactly the limit is read
    EXPECT_NE(tree.FindKnot(u"Applications"), nullptr);

    ASSERT_TRUE(support.CheckForUpdates(u"ENU"));
    // The download itself is requested with the same limit.
    EXPECT_EQ(web.limits, std::vector<size_t> {MaxAppInfoSize});
    TDownloadResult tooLarge;
    tooLarge.TooLarge = true;
    // A download stopped for size shows an error and no message box.
    web.Finish(std::move(tooLarge));
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0], FormatString(sidAppInfoTooLarge, {u"1048576"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WebSupportTest, LatestVersionIsReportedAfterTheDownloadAndOneCheckRunsAtATime)
{
    ASSERT_TRUE(support.CheckForUpdates(u"ENU"));
    // The download runs; the program goes on with the busy cursor.
    EXPECT_TRUE(support.Busy());
    EXPECT_EQ(cursors.cursor, crHourGlass);
    EXPECT_TRUE(boxes.boxes.empty());
    // While a request is pending, both a second check and a page request are refused, and no
    // further download starts.
    EXPECT_FALSE(support.CheckForUpdates(u"ENU"));
    EXPECT_FALSE(support.OpenProductPage(u"HomePage", u"ENU"));
    EXPECT_EQ(web.pending.size(), 1u);

    // The running version 0.1.0 is listed, so the answer is the latest-version message even though
    // 0.2.0 is listed too.
    web.Answer(WithVersions("0.2.0, 0.1.0 ,0.0.1"));
    EXPECT_FALSE(support.Busy());
    EXPECT_EQ(cursors.cursor, crDefault);
    // Finishing the download ends the busy state and puts the cursor back.
    EXPECT_EQ(BusyCount(), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadString(sidLatestVersion) + u".");
    EXPECT_EQ(boxes.boxes[0].flags, mbOk | mbIconInformation);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(WebSupportTest, NewerVersionOffersTheDownloadPage)
{
    // Neither older nor newer listed versions count: only membership.
    for (int answer : {idCancel, idOk}) {
        boxes.boxes.clear();
        boxes.answer = answer;
        // DEU maps to de, which fills both %lang% slots of the download page.
        ASSERT_TRUE(support.CheckForUpdates(u"DEU"));
        web.Answer(Document);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        // The current 0.1.0 is not one of the trimmed entries, so the message lists them joined by
        // a comma and a space.
        EXPECT_EQ(boxes.boxes[0].text, FormatString(sidNewerVersion, {u"0.2.0, 0.1.0 beta, 0.0.9", u"0.1.0"}) + u".");
        EXPECT_EQ(boxes.boxes[0].flags, mbOkCancel | mbIconInformation);
    }
    // Only the OK round opened the page; the Cancel round opened nothing.
    EXPECT_EQ(shell.opened, (std::vector<String> {u"C:\\web.exe \"https://example.com/de/get?l=de\""}));
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(WebSupportTest, MissingInformationAndFailedDownloadsAreErrors)
{
    const String unreadable = FormatString(sidUpdateAnswerBad, {u"XML"});
    const struct {
        std::string document;
        const char* what;
        String error;
    } cases[] = {
        {WithVersions(" , "), "no versions", LoadString(sidAppInfoNotFound)},
        {"<AppInfo><Applications><Quillora ActualVersions=\"0.1.0\"/></Applications></AppInfo>", "no such product",
         LoadString(sidAppInfoNotFound)},
        // What is no document at all (an error page, half an answer) tells nothing.
        {"not a document at all", "garbage", unreadable},
        {"", "empty", unreadable},
        {"<AppInfo><Applications><Quillora ActualVersions=\"9.9.9\"", "cut off", unreadable},
    };
    // Each case is a fresh check. A document with no versions or without the product gives
    // not-found, and anything unparseable is reported as a bad XML answer.
    for (const auto& c : cases) {
        errors.shown.clear();
        ASSERT_TRUE(support.CheckForUpdates(u"ENU"));
        web.Answer(c.document);
        EXPECT_EQ(errors.shown, std::vector<String> {c.error}) << c.what;
    }

    // An answer that is not a success is not read, whatever it holds.
    errors.shown.clear();
    ASSERT_TRUE(support.CheckForUpdates(u"ENU"));
    TDownloadResult notFound;
    // The result carries only the status code, and the error message names it.
    notFound.HttpStatus = 404;
    web.Finish(std::move(notFound));
    EXPECT_EQ(errors.shown, std::vector<String> {FormatString(sidUpdateAnswerBad, {u"HTTP 404"})});
    EXPECT_TRUE(boxes.boxes.empty());

    errors.shown.clear();
    ASSERT_TRUE(support.OpenProductPage(u"OnlineHelpPage", u"ENU"));
    TDownloadResult failed;
    failed.Error = u"Can't open URL: http://127.0.0.1/appinfo.xml\r\nThe connection was refused";
    // A transport error is shown exactly as the service reported it.
    web.Finish(std::move(failed));
    EXPECT_EQ(errors.shown, std::vector<String> {u"Can't open URL: http://127.0.0.1/appinfo.xml\r\nThe connection was refused"});
    // The busy count drops back to zero after a failure too.
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_TRUE(shell.opened.empty());

    // Without version information nothing is asked at all.
    web.hasVersionInfo = false;
    EXPECT_FALSE(support.CheckForUpdates(u"ENU"));
    EXPECT_FALSE(support.OpenProductPage(u"HomePage", u"ENU"));
    EXPECT_TRUE(web.pending.empty());
}

TEST_F(WebSupportTest, PagesOpenOnlyWhenTheirAddressIsAWebAddress)
{
    const struct {
        const char16_t* key;
        bool resource;
        const char16_t* opened; // null: refused with the address in the message
    } cases[] = {
        {u"OnlineHelpPage", false, u"C:\\web.exe \"https://example.com/fr/help\""},
        {u"CommunityPage", false, u"C:\\web.exe \"https://example.com/contact\""},
        {u"ThemesPage", true, u"C:\\web.exe \"http://example.com/themes/fr\""},
        {u"HomePage", false, nullptr},
        {u"ForumPage", false, nullptr},
    };
    for (const auto& c : cases) {
        shell.opened.clear();
        errors.shown.clear();
        // FRA maps to fr. Resource pages are read from the Resources element, product pages from
        // the product element.
        ASSERT_TRUE(c.resource ? support.OpenResourcePage(c.key, u"FRA") : support.OpenProductPage(c.key, u"FRA"));
        web.Answer(Document);
        if (c.opened) {
            EXPECT_EQ(shell.opened, std::vector<String> {c.opened}) << StringToUtf8(c.key);
            EXPECT_TRUE(errors.shown.empty());
        } else {
            EXPECT_TRUE(shell.opened.empty()) << StringToUtf8(c.key);
            ASSERT_EQ(errors.shown.size(), 1u);
            // Only the start of the message is compared: it must begin with the bad-address text
            // formatted with an empty address.
            EXPECT_EQ(errors.shown[0].rfind(FormatString(sidAppInfoBadAddress, {u""}), 0), 0u);
        }
    }
    // A key the document does not have.
    errors.shown.clear();
    ASSERT_TRUE(support.OpenResourcePage(u"IconsPage", u"FRA"));
    web.Answer(Document);
    // A key missing from the document is reported as not found.
    EXPECT_EQ(errors.shown, std::vector<String> {LoadString(sidAppInfoNotFound)});
}

TEST_F(WebSupportTest, AnswerAfterTheRequesterWentIsDropped)
{
    {
        TWebSupport gone;
        ASSERT_TRUE(gone.CheckForUpdates(u"ENU"));
        // The request holds the busy count for as long as its object lives.
        EXPECT_EQ(BusyCount(), 1);
    }
    // Destroying the requester ends the busy state, and the late answer then shows nothing.
    EXPECT_EQ(BusyCount(), 0);
    web.Answer(WithVersions("0.1.0"));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(WebSupportTest, HelpMenuAndAboutTexts)
{
    TMenuItem help = BuildHelpMenu();
    EXPECT_EQ(help.Caption, LoadString(sidHelpMenu));
    std::vector<int> commands;
    for (const TMenuItem& item : help.Items) commands.push_back(item.Command);
    // The entries with command 0 sit between the groups of commands.
    EXPECT_EQ(commands, (std::vector<int> {mcHelpOnlineHelp, 0, mcHelpCheckUpdates, mcHelpProgramPage, mcHelpForum,
                                           mcHelpSendMessage, 0, mcHelpAbout}));
    EXPECT_EQ(help.Items[0].ShortCut, u"F1");

    TAboutText about = AboutText(u"0.1.0");
    EXPECT_EQ(about.Caption, FormatString(sidAboutCaption, {u"Quillora"}));
    // The title line joins the application name and the version passed in.
    EXPECT_EQ(about.TitleLine, u"Quillora 0.1.0");
    EXPECT_NE(AboutNotice().find(u"Loomwise"), String::npos);
}

} // namespace
} // namespace quillora
