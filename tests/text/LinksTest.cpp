// Opening a link of a text: only web and mail addresses are opened, web ones in the
// default browser; anything else is refused with a message, and a failure is told.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/Utils.h"
#include "foundation/UtilsServices.h"
#include "text/TextElement.h"

namespace quillora {
namespace {

// Records every message box text instead of showing it and answers each with idOk, so a test reads
// what the user would have been told from Texts.
struct TBoxes : TMessageBoxService {
    std::vector<String> Texts;
    int Show(const String& text, const String&, unsigned) override
    {
        Texts.push_back(text);
        return idOk;
    }
    bool ActiveWindowIsTopmost() const override { return false; }
    String ApplicationTitle() const override { return u"Quillora"; }
};

// Records the file and parameters of each Execute call in order and returns Result unchanged; the
// test treats the starting 42 as success and sets 2 for the refused case.
struct TShell : TShellService {
    std::vector<std::pair<String, String>> Calls; // file, parameters
    intptr_t Result = 42;
    intptr_t Execute(const String&, const String& file, const String& parameters, int) override
    {
        Calls.push_back({file, parameters});
        return Result;
    }
};

struct TBrowserRegistry : TRegistryReader {
    String Browser; // empty: none registered
    // Answers only the unnamed value of the http open-command key under the classes root; every
    // other read fails, and an empty Browser makes this one fail too, which the code under test
    // sees as no registered browser.
    bool ReadString(TRegistryRoot root, const String& key, const String& name, String& value) const override
    {
        if (Browser.empty() || root != rrClassesRoot || key != u"http\\shell\\open\\command" || !name.empty()) return false;
        value = Browser;
        return true;
    }
    bool KeyExists(TRegistryRoot, const String&) const override { return false; }
    bool GetSubKeyNames(TRegistryRoot, const String&, std::vector<String>&) const override { return false; }
    bool GetValueNames(TRegistryRoot, const String&, std::vector<String>&) const override { return false; }
};

class LinksTest : public ::testing::Test {
protected:
    TBoxes boxes;
    TShell shell;
    TBrowserRegistry registry;
    // Declared after the fakes they name, so the fakes are built before them and destroyed after
    // them.
    TProvide<TMessageBoxService> provideBoxes {boxes};
    TProvide<TShellService> provideShell {shell};
    TProvide<TRegistryReader> provideRegistry {registry};
    // Taken when the fixture is built, before SetUp switches to English for the message texts;
    // TearDown puts it back for the tests that follow.
    TLanguageId saved = Localization().Language();
    void SetUp() override { Localization().SetLanguage(LangEnglish); }
    void TearDown() override { Localization().SetLanguage(saved); }
};

TEST(LinkKinds, OnlyWebAndMailAddressesAreOpened)
{
    struct Case {
        const char16_t* Link;
        TLinkKind Kind;
    };
    const Case cases[] = {
        {u"http://example.org", lkWeb},
        {u"HTTPS://example.org/a?b=c", lkWeb},
        {u"mailto:someone@example.org", lkMail},
        {u"http://", lkRefused},          // no address
        {u"mailto:", lkRefused},
        {u"http:\\\\host\\share", lkRefused}, // a network path written as a link
        {u"file://C:/Windows/system32/calc.exe", lkRefused},
        {u"ftp://example.org/file", lkRefused},
        {u"url://something", lkRefused},
        {u"C:\\Windows\\notepad.exe", lkRefused},
        {u"javascript:alert(1)", lkRefused},
        {u"httpx://example.org", lkRefused},
        {u"", lkRefused},
    };
    // The link is streamed as UTF-8 so a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(LinkKind(c.Link), c.Kind) << StringToUtf8(c.Link);
}

TEST_F(LinksTest, WebLinksGoToTheBrowserMailLinksToTheShellOthersAreRefused)
{
    // The shell is expected to get the executable path without its quotes as the file, and only
    // the quoted link as the parameters; the space in the link stays inside the quotes.
    registry.Browser = u"\"C:\\Browser\\browser.exe\" -- \"%1\"";
    EXPECT_TRUE(OpenLink(u"https://example.org/a b"));
    ASSERT_EQ(shell.Calls.size(), 1u);
    EXPECT_EQ(shell.Calls[0].first, u"C:\\Browser\\browser.exe");
    EXPECT_EQ(shell.Calls[0].second, u"\"https://example.org/a b\"");
    // Without a browser the shell opens the address by its scheme.
    registry.Browser.clear();
    EXPECT_TRUE(OpenLink(u"http://example.org"));
    EXPECT_EQ(shell.Calls.back(), (std::pair<String, String> {u"http://example.org", u""}));
    EXPECT_TRUE(OpenLink(u"mailto:a@example.org"));
    EXPECT_EQ(shell.Calls.back(), (std::pair<String, String> {u"mailto:a@example.org", u""}));
    EXPECT_TRUE(boxes.Texts.empty());

    // Kept so the refused link can be shown to have started nothing.
    const size_t calls = shell.Calls.size();
    EXPECT_FALSE(OpenLink(u"file://C:/Windows/system32/calc.exe"));
    EXPECT_EQ(shell.Calls.size(), calls); // nothing started
    ASSERT_EQ(boxes.Texts.size(), 1u);
    // Only a part of the message is matched, the link in quotes followed by the refusal.
    EXPECT_NE(boxes.Texts[0].find(u"\"file://C:/Windows/system32/calc.exe\" was not opened"), String::npos);

    shell.Result = 2; // the shell cannot open it
    EXPECT_FALSE(OpenLink(u"mailto:a@example.org"));
    ASSERT_EQ(boxes.Texts.size(), 2u);
    EXPECT_EQ(boxes.Texts[1], u"The link \"mailto:a@example.org\" could not be opened.");
}

} // namespace
} // namespace quillora
