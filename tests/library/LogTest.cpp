// The log: each message of the document becomes one line, led by a sign for its kind,
// with its link parts turned into links; the settings filter the kinds; clearing the
// messages empties the text; a link click reaches the handlers and turns the run maroon;
// the document's list stays apart from the root's own check messages.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "elements/Filer.h"
#include "elements/Scheme.h"
#include "elements/ValueChecks.h"
#include "foundation/Knot.h"
#include "foundation/Service.h"
#include "foundation/SettingsPlatform.h"
#include "elements/SchemeImages.h"
#include "support/ElementFakes.h"
#include "library/Log.h"
#include "library/LogSettings.h"
#include "text/Paragraph.h"
#include "text/Portion.h"
#include "text/RichTextAttributes.h"
#include "text/SchemeTextor.h"

using namespace quillora;

namespace {

// The fixture gives each test its own read-only scheme whose root is a log root. That root reads
// the fixture's settings and counts its change notifications in `changes`.
struct LogTest : ::testing::Test {
    std::unique_ptr<TScheme> scheme;
    TLogSettings settings;
    int changes = 0;

    void SetUp() override
    {
        RegisterLogClasses();
        scheme = std::make_unique<TScheme>(&TLogRoot::Class());
        // The scheme is read-only, yet every test below still expects messages to appear in its
        // text.
        scheme->SetReadOnly(true);
        // The root reads the kind filters from this object, so a test can switch a kind off
        // through `settings` and see messages of that kind refused.
        Root().SetSettings(&settings);
        // Each added message counts once here, and the clear test expects one count for a whole
        // clear.
        Root().OnChange = [this] { ++changes; };
    }

    // The cast holds because the scheme was built from TLogRoot's class in SetUp.
    TLogRoot& Root() { return *static_cast<TLogRoot*>(scheme->Root()); }
    // This is the document's list, which the root writes out as text. It is a separate object from
    // Root().Messages(), which the root fills by checking itself.
    TElementMessages& Messages() { return Root().DocumentMessages(); }

    // The text as "<kind>" for a sign, "{link:text}" for a link run and the plain text
    // otherwise; paragraphs joined by " | ".
    String Describe()
    {
        String out;
        // The separator goes before every paragraph but the first, so a log with one message shows
        // no " | ".
        for (TParagraph* p = Root().Text().FirstParagraph(); p; p = p->Next()) {
            if (p != Root().Text().FirstParagraph()) out += u" | ";
            for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next()) {
                // Element portions are the signs. Any other embedded element shows as "<?>", so an
                // unexpected one still breaks the comparison.
                if (portion->IsElement()) {
                    auto* sign = dynamic_cast<TElement_Sign*>(static_cast<TElementPortion*>(portion)->Element());
                    out += sign ? u"<" + IntToString(sign->Kind()) + u">" : String(u"<?>");
                    continue;
                }
                // The string is sized to the portion's length first, because GetText writes into
                // the buffer it is given.
                String text(static_cast<size_t>(portion->Length()), u'\0');
                portion->GetText(0, portion->Length(), text.data());
                auto* attributes = dynamic_cast<TRichTextAttributes*>(portion->GetAttributes());
                // A link shows its target and its visible text. For example, an element link to id
                // 12 that reads "set" becomes "{E12:set}".
                if (attributes && attributes->IsLink()) out += u"{" + attributes->Hyperlink() + u":" + text + u"}";
                else out += text;
            }
        }
        return out;
    }

    // Returns the first text run that carries link attributes, stepping over the sign elements. It
    // returns null when the log holds no link.
    TPortion* FirstLink()
    {
        for (TParagraph* p = Root().Text().FirstParagraph(); p; p = p->Next())
            for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next()) {
                auto* attributes = dynamic_cast<TRichTextAttributes*>(portion->GetAttributes());
                if (!portion->IsElement() && attributes && attributes->IsLink()) return portion;
            }
        return nullptr;
    }
};

// Builds a message straight from ready parts, without the bracket parsing of AddMessage. It
// returns what Add returns, which is null when the settings refuse the kind.
TElementMessage* AddParts(TElementMessages& list, uint8_t kind, std::vector<TElementMessagePart> parts)
{
    auto message = std::make_unique<TElementMessage>(kind);
    message->Parts = std::move(parts);
    return list.Add(std::move(message));
}

TEST_F(LogTest, EachMessageIsOneLineWithItsSignAndLinks)
{
    struct Case {
        uint8_t Kind;
        std::vector<TElementMessagePart> Parts;
        const char16_t* Line;
    };
    // Each part is a kind, a visible text and a target. The target gets a letter before it: E for
    // elements, F for files, S for settings. So "a file" at C:\x.txt becomes "{FC:\x.txt:a file}".
    // Information gets no sign, while the unknown kind 7 still gets one.
    const std::vector<Case> cases = {
        {mkValueRequired, {{mpText, u"The value must be ", {}}, {mpElements, u"set", u"12"}}, u"<4> The value must be {E12:set}"},
        {mkInformation, {{mpText, u"Saved", {}}}, u"Saved"},
        {mkHint, {{mpFileName, u"a file", u"C:\\x.txt"}, {mpText, u" was read", {}}}, u"<1> {FC:\\x.txt:a file} was read"},
        {mkError, {{mpSettings, u"Log", u"Sheet\\Log"}}, u"<3> {SSheet\\Log:Log}"},
        {7, {{mpText, u"odd", {}}}, u"<7> odd"},
    };
    String expected;
    for (const Case& c : cases) {
        ASSERT_NE(AddParts(Messages(), c.Kind, c.Parts), nullptr);
        if (!expected.empty()) expected += u" | ";
        expected += c.Line;
    }
    // The first line starts without a break; each further message starts a paragraph.
    EXPECT_EQ(Describe(), expected);
    // Five messages give five notifications, so adding a message notifies exactly once.
    EXPECT_EQ(changes, static_cast<int>(cases.size()));
    // Kind 7 still has a sign element, but it has no picture index. Kind 6 draws nothing in the
    // sign drawing test below.
    EXPECT_EQ(LogSignImage(7), -1);
    EXPECT_EQ(LogSignImage(mkInvalidValue), 1);
    EXPECT_EQ(LogSignImage(mkError), 2);
}

TEST_F(LogTest, TheSettingsRefuseInformationHintsAndWarningsButNeverFaults)
{
    struct Case {
        TBooleanProperty& Setting;
        uint8_t Kind;
    };
    // Each of the three settings filters exactly one kind.
    const std::vector<Case> cases = {{settings.WriteInformation(), mkInformation},
                                     {settings.WriteHints(), mkHint},
                                     {settings.WriteWarnings(), mkWarning}};
    for (const Case& c : cases) {
        c.Setting.SetValue(false);
        // With its setting off, the message is refused outright: the result is null and nothing is
        // stored or written.
        EXPECT_EQ(Messages().AddPlainMessage(c.Kind, u"dropped"), nullptr) << int(c.Kind);
        c.Setting.SetValue(true);
        EXPECT_NE(Messages().AddPlainMessage(c.Kind, u"kept"), nullptr) << int(c.Kind);
    }
    settings.WriteWarnings().SetValue(false);
    // These kinds are accepted even while warnings are switched off.
    for (uint8_t kind : {mkError, mkValueRequired, mkInvalidValue})
        EXPECT_NE(Messages().AddPlainMessage(kind, u"fault"), nullptr) << int(kind);
    // Three kept plus three faults make six. The three refused messages are neither counted nor
    // written into the text.
    EXPECT_EQ(Messages().Count(), 6);
    EXPECT_EQ(Describe().find(u"dropped"), String::npos);
}

TEST_F(LogTest, ClearingTheMessagesEmptiesTheTextAndABatchStartsAfresh)
{
    // A bracketed part becomes a link to the given target. Later in this file, "[Unsupported]
    // element" with "9" shows as "{E9:Unsupported} element".
    Messages().AddMessage(mkInvalidValue, u"[Text] is not allowed", u"5");
    Messages().AddPlainMessage(mkWarning, u"Node \"x\" was not read");
    // The count is reset so only the clear's own notifications are counted.
    changes = 0;
    Messages().Clear();
    EXPECT_TRUE(Root().Text().IsEmpty());
    // Clearing removes the sign elements as well as the text.
    EXPECT_EQ(Root().FirstChild(), nullptr);
    // A clear notifies once, not once per removed message.
    EXPECT_EQ(changes, 1);
    // A new message after the clear is the first line again.
    Messages().BeginBatch();
    Messages().AddPlainMessage(mkWarning, u"again");
    Messages().EndBatch();
    EXPECT_EQ(Describe(), u"<2> again");
}

TEST_F(LogTest, TheDocumentListIsNotTheRootsOwnCheckList)
{
    Messages().AddMessage(mkInvalidValue, u"[Unsupported] element", u"9");
    // The root's own check clears and frees its own list only.
    Root().Recheck();
    Root().FreeMessages();
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Describe(), u"<5> {E9:Unsupported} element");
    EXPECT_NE(&Messages(), Root().Messages());
}

TEST_F(LogTest, AnElementLinkReachesTheHandlerAndTurnsMaroonOnce)
{
    // "12,40" gives one link whose click reports both ids.
    Messages().AddMessage(mkValueRequired, u"The value must be [set]", u"12,40");
    std::vector<std::vector<int32_t>> shown;
    Root().OnShowElements = [&](const std::vector<int32_t>& ids) { shown.push_back(ids); };
    // The second click calls the handler again. Recolouring the link leaves its target and its
    // text as they were, so Describe still matches afterwards.
    Root().LinkClicked(FirstLink());
    Root().LinkClicked(FirstLink());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::vector<int32_t>{12, 40}));
    auto* attributes = dynamic_cast<TRichTextAttributes*>(FirstLink()->GetAttributes());
    EXPECT_EQ(attributes->Color(), LogVisitedLinkColor);
    EXPECT_EQ(Describe(), u"<4> The value must be {E12,40:set}");
}

TEST_F(LogTest, AHandlerThatClearsTheLogLeavesNothingToRecolour)
{
    Messages().AddMessage(mkValueRequired, u"The value must be [set]", u"12");
    int shown = 0;
    Root().OnShowElements = [&](const std::vector<int32_t>&) {
        ++shown;
        // The handler empties the log from inside LinkClicked, which removes the very run that was
        // clicked. LinkClicked must therefore cope with that run being gone when the handler
        // returns.
        Messages().Clear();
    };
    Root().LinkClicked(FirstLink());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Root().Text().IsEmpty());
}

TEST_F(LogTest, FileLinksOpenTheFileAndBadElementListsDoNothing)
{
    // "1 ,2" holds a space, which ParseElementIds refuses (as with "7, 8" below). So the click
    // reaches no handler.
    Messages().AddMessage(mkWarning, u"[Read error] in the element", u"1 ,2");
    AddParts(Messages(), mkWarning, {{mpFileName, u"file", u"C:\\a b.txt"}});
    int shown = 0;
    String opened;
    Root().OnShowElements = [&](const std::vector<int32_t>&) { ++shown; };
    Root().OnOpenFile = [&](const String& name) { opened = name; };
    Root().LinkClicked(FirstLink());
    EXPECT_EQ(shown, 0);
    // The file message is the second paragraph. Its link is the last run because the file part is
    // the only part after the sign.
    TParagraph* second = Root().Text().FirstParagraph()->Next();
    TPortion* fileLink = second->LastPortion();
    Root().LinkClicked(fileLink);
    // The handler gets the bare path, spaces included, without the link's letter.
    EXPECT_EQ(opened, u"C:\\a b.txt");
}

TEST_F(LogTest, ParagraphLinksShowTheirParagraphs)
{
    AddParts(Messages(), mkWarning, {{mpText, u"Changed twice: ", {}}, {mpParagraphs, u"both kept", u"3-4"}});
    std::vector<std::pair<int, int>> shown;
    Root().OnShowParagraphs = [&](int first, int last) { shown.push_back({first, last}); };
    Root().LinkClicked(FirstLink());
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>> {{3, 4}}));

    // A range is two non-negative decimals joined by a hyphen, with no spaces and the first not
    // above the last. "0-0" passes, while "1-99999999999" fails because it overflows.
    const std::pair<const char16_t*, bool> ranges[] = {
        {u"0-0", true}, {u"3-12", true}, {u"4-3", false}, {u"-3", false}, {u"3-", false},
        {u"3", false},  {u"a-b", false}, {u"3 -4", false}, {u"1-99999999999", false},
    };
    for (auto [text, ok] : ranges) {
        int first = -1, last = -1;
        // The size is streamed rather than the text, because String holds UTF-16.
        EXPECT_EQ(ParseParagraphRange(text, first, last), ok) << String(text).size();
    }
}

TEST(LogIds, ElementListsParseStrictly)
{
    struct Case {
        const char16_t* Text;
        bool Ok;
        std::vector<int32_t> Ids;
    };
    // Ids are decimals separated by bare commas. An empty text, a trailing comma, a space or an
    // overflowing number is refused.
    const std::vector<Case> cases = {
        {u"7", true, {7}},        {u"7,8,9", true, {7, 8, 9}}, {u"", false, {}},
        {u"7,", false, {}},       {u"7, 8", false, {}},         {u"x", false, {}},
        {u"99999999999", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> ids;
        EXPECT_EQ(ParseElementIds(c.Text, ids), c.Ok) << String(c.Text).size();
        // A failed parse leaves no partial ids behind: "7," must not leave 7 in the list.
        EXPECT_EQ(ids, c.Ids);
    }
}

TEST_F(LogTest, SignsSaveTheirKindAndStayOutOfCopiedText)
{
    Messages().AddPlainMessage(mkError, u"broken");
    TKnot knot;
    // Saving the root writes each sign as a "Sign" knot with its kind stored as the integer
    // "Kind".
    scheme->SaveToKnot(scheme->Root(), smDocument, &knot, 0);
    TKnot* sign = knot.FindKnot(u"Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->ReadInteger(u"Kind", 0), mkError);
    auto* element = dynamic_cast<TElement_Sign*>(Root().FirstChild());
    ASSERT_NE(element, nullptr);
    // voNotCopiedWithText keeps the sign out of text copied from the log.
    EXPECT_TRUE(element->HasVisualOption(voNotCopiedWithText));
    EXPECT_EQ(element->Width(), TElement_Sign::Size);
}

TEST_F(LogTest, SignsDrawTheirPictureFromTheLogImagesAndTextsTakeTheMessageFont)
{
    // Three 9 x 9 pictures: hint, warning, error.
    ASSERT_EQ(LogImages().Count(), 3);
    // The signs are exactly one picture cell wide, as the width check in the previous test also
    // shows.
    EXPECT_EQ(LogImages().CellSize(), TElement_Sign::Size);
    struct Case {
        int Kind;
        bool Drawn;
    };
    // Information and kind 6 draw nothing, and each of the other five kinds draws one bitmap.
    // There are only three pictures, so some kinds share one: for example, LogSignImage gives 1
    // for invalid values and 2 for errors.
    for (const Case& c : {Case{mkInformation, false}, Case{mkHint, true}, Case{mkWarning, true},
                          Case{mkError, true}, Case{mkValueRequired, true}, Case{mkInvalidValue, true},
                          Case{6, false}}) {
        TScheme* none = nullptr;
        // Made without a scheme, so the unique_ptr is what frees it.
        std::unique_ptr<TElement_Sign> sign(TElement::NewElement<TElement_Sign>(none));
        sign->SetKind(c.Kind);
        quillora::testing::TRecordingCanvas canvas;
        sign->Paint(canvas, 0);
        EXPECT_EQ(canvas.Calls, c.Drawn ? std::vector<std::string>{"Bitmap 0,0 0x0"} : std::vector<std::string>{})
            << c.Kind;
    }

    // The log's default attributes follow the platform's message font, and they are the very
    // object LogTextAttributes returns.
    const TFontData font = Service<TSettingsPlatform>().MessageFont();
    auto* attributes = dynamic_cast<TRichTextAttributes*>(Root().GetDefaultTextAttributes());
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes, LogTextAttributes());
    EXPECT_EQ(attributes->FontName(), font.Name);
    EXPECT_EQ(attributes->Size(), font.Size);
    Messages().AddPlainMessage(mkError, u"broken");
    // The message text is the last run of its paragraph, after the sign.
    TPortion* text = Root().Text().FirstParagraph()->LastPortion();
    ASSERT_NE(text, nullptr);
    auto* written = dynamic_cast<TRichTextAttributes*>(text->GetAttributes());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->FontName(), font.Name);
}

} // namespace
