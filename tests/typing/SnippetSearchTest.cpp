// Finding snippets by any word or anywhere, with case and accents ignored; the list's
// order in those modes; and the layout of a list row.

#include <gtest/gtest.h>

#include "foundation/TextCompare.h"
#include "library/CommonElements.h"
#include "support/TextFakes.h"
#include "text/Paragraph.h"
#include "text/Textor.h"
#include "typing/DropDownModel.h"
#include "typing/MacroElements.h"
#include "typing/SnippetRow.h"

namespace quillora {
namespace {

// A text that keeps tabs and breaks paragraphs, as the document's root does.
class TSnippets : public testing::TPlainTextor {
public:
    TSnippets& Text(StringView text)
    {
        TTextorRange range;
        InsertText(GetEnd(), text, nullptr, range);
        return *this;
    }
    template <class T>
    TSnippets& Element()
    {
        TTextorRange range;
        InsertElement(GetEnd(), TElement::NewElement<T>(nullptr), nullptr, range);
        return *this;
    }
    TSnippets& Comment(StringView text)
    {
        TTextorRange range;
        auto* comment = TElement::NewElement<TElement_Comment>(nullptr);
        comment->SetTextIfChanged(text);
        InsertElement(GetEnd(), comment, nullptr, range);
        return *this;
    }
};

TEST(FindIgnoringCaseAndAccents, CaseAndAccentsDoNotCount)
{
    struct TCase {
        StringView Text, What;
        size_t From;
        bool OnlyAtFrom;
        bool Found;
        TTextSpan Span;
    } cases[] = {
        {u"Café", u"cafe", 0, false, true, {0, 4}},
        {u"CAFÉ crème", u"CREME", 0, false, true, {5, 5}},
        {u"naïve", u"NAIVE", 0, true, true, {0, 5}},
        {u"best regards", u"reg", 0, true, false, {}},          // not at the start
        {u"best regards", u"reg", 5, true, true, {5, 3}},
        {u"best regards", u"", 0, false, false, {}},
        {u"abc", u"abcd", 0, false, false, {}},
#ifndef _WIN32
        // The portable stand-in: a decomposed accent goes with its letter, and a letter
        // folds to one letter (the locale of Windows may also take "ß" for "ss").
        {u"Cafe\u0301 noir", u"café", 0, false, true, {0, 5}},
        {u"Straße", u"STRASSE", 0, false, false, {}},
#endif
    };
    for (const TCase& c : cases) {
        TTextSpan span;
        EXPECT_EQ(FindIgnoringCaseAndAccents(c.Text, c.What, c.From, c.OnlyAtFrom, span), c.Found)
            << StringToUtf8(c.Text) << " / " << StringToUtf8(c.What);
        if (c.Found) EXPECT_EQ(span, c.Span) << StringToUtf8(c.Text);
    }
}

std::vector<String> Captions(const TDropDownModel& model)
{
    std::vector<String> captions;
    for (int i = 0; i < model.Count(); ++i) captions.push_back(String(model.Item(i).Caption));
    return captions;
}

std::vector<String> Filtered(TDropDownModel& model, StringView filter)
{
    while (model.HandleChar(8)) {
    }
    for (Char c : filter) model.HandleChar(c);
    return Captions(model);
}

class FilterModesTest : public ::testing::Test {
protected:
    TSnippets text;
    void SetUp() override
    {
        text.Text(u"Best regards, Jane\r\n");
        text.Text(u"Invoice attached\r\n");
        text.Text(u"Regards to all\r\n");
        text.Text(u"Kind words").Comment(u"sig invoice").Text(u"\r\n");
        text.Text(u"Café au lait\r\n");
        text.Text(u"Hello").Element<TElement_Return>().Text(u"World");
    }
};

TEST_F(FilterModesTest, WordsFindTheBeginningsOfAnyWordsInAnyOrder)
{
    TDropDownModel model;
    model.Open(text, TFilterMode::Words);
    struct TCase {
        StringView Filter;
        std::vector<String> Listed;
    } cases[] = {
        // Captions that begin with the whole filter first, then the others, each in
        // document order.
        {u"reg", {u"Regards to all", u"Best regards, Jane"}},
        {u"to reg", {u"Regards to all"}},
        {u"egards", {}},                                        // inside a word
        {u"inv", {u"Invoice attached", u"Kind words"}},          // a comment as keywords
        {u"sig", {u"Kind words"}},
        {u"CAFE", {u"Café au lait"}},
        {u"wor", {u"Kind words", u"HelloWorld"}},                // a word after a key element
        {u"  ", {u"Best regards, Jane", u"Invoice attached", u"Regards to all", u"Kind words", u"Café au lait",
                 u"HelloWorld"}},
    };
    for (const TCase& c : cases) EXPECT_EQ(Filtered(model, c.Filter), c.Listed) << StringToUtf8(c.Filter);
    // Backspace goes back to what the shorter filter found.
    Filtered(model, u"reg");
    model.HandleChar(u'x');
    EXPECT_TRUE(Captions(model).empty());
    model.HandleChar(8);
    EXPECT_EQ(Captions(model), (std::vector<String>{u"Regards to all", u"Best regards, Jane"}));
    EXPECT_EQ(model.Selection(), 0);
}

TEST_F(FilterModesTest, AnywhereFindsAnyPartButNeverAcrossAnElement)
{
    TDropDownModel model;
    model.Open(text, TFilterMode::Anywhere);
    EXPECT_EQ(Filtered(model, u"gards"), (std::vector<String>{u"Best regards, Jane", u"Regards to all"}));
    EXPECT_EQ(Filtered(model, u"ards, j"), (std::vector<String>{u"Best regards, Jane"}));
    EXPECT_EQ(Filtered(model, u"voice"), (std::vector<String>{u"Invoice attached", u"Kind words"}));
    EXPECT_EQ(Filtered(model, u"oworld"), std::vector<String>{});
    EXPECT_EQ(Filtered(model, u"é AU"), (std::vector<String>{u"Café au lait"}));
}

TEST_F(FilterModesTest, PrefixModeStaysAsItWas)
{
    TDropDownModel model;
    model.Open(text);
    EXPECT_EQ(Filtered(model, u"reg"), (std::vector<String>{u"Regards to all"}));
    EXPECT_EQ(Filtered(model, u"sig"), std::vector<String>{});
}

// Every unit 5 pixels wide, 7 in a comment.
class TFixedMeasure : public TRowTextMeasure {
public:
    int TextWidth(StringView text, TRowTextStyle style) override
    {
        const bool comment = style == TRowTextStyle::Comment || style == TRowTextStyle::CommentMatched;
        return static_cast<int>(text.size()) * (comment ? 7 : 5);
    }
};

TEST(SnippetRow, PiecesTakeTheirPlacesAndMatchesAreMarked)
{
    TSnippets text;
    text.Text(u"ab").Element<TElement_Caret>().Text(u"cd\tx").Element<TElement_Tab>().Comment(u"key cd");
    TFixedMeasure measure;
    TRowMetrics metrics;
    metrics.Height = 21;
    const TSnippetRow row = LayoutSnippetRow(*text.FirstParagraph(), TFilterMode::Words, u"c", metrics, measure);
    using S = TRowTextStyle;
    // 22: "ab" (10 + 1); the caret bar at 33 (2 + 2); "cd" split where "c" matched; the
    // tab run takes no room; "x"; the key picture (a pixel to the left, centred); the
    // comment 2 pixels on, its "cd" marked too.
    EXPECT_EQ(row.Texts, (std::vector<TRowText>{{22, 1, u"ab", S::Normal},
                                                {37, 1, u"c", S::Matched},
                                                {42, 1, u"d", S::Normal},
                                                {48, 1, u"x", S::Normal},
                                                {72, 1, u"key ", S::Comment},
                                                {100, 1, u"c", S::CommentMatched},
                                                {107, 1, u"d", S::Comment}}));
    ASSERT_EQ(row.CaretBars.size(), 1u);
    EXPECT_EQ(row.CaretBars[0], (TRect{33, 2, 35, 19}));
    ASSERT_EQ(row.Pictures.size(), 1u);
    EXPECT_EQ(row.Pictures[0].X, 53);
    EXPECT_EQ(row.Pictures[0].Y, 3);

    // Without a filter (and in the prefix mode) nothing is marked.
    const TSnippetRow plain = LayoutSnippetRow(*text.FirstParagraph(), TFilterMode::Prefix, u"c", metrics, measure);
    for (const TRowText& t : plain.Texts)
        EXPECT_TRUE(t.Style == S::Normal || t.Style == S::Comment) << StringToUtf8(t.Text);
}

} // namespace
} // namespace quillora
