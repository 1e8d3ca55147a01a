/*
 * Tests the text model through the TTestTextor test double: inserting text, tabs and elements,
 * splitting and deleting paragraphs, applying attributes, mapping locations to positions, stepping
 * by character and word, batching updates and layout, and measuring portions. The fixture
 * registers one bold and one italic attributes object and adds a reference to each, so the
 * refcount checks start from 1: a count of 1 means only the fixture still holds it. Append and At
 * are the usual entry points: one inserts at the text end and returns the inserted range, the
 * other turns a paragraph/character location into a position. Structure is compared with Dump
 * strings, where " | " separates paragraphs, "+" separates portions, tabN is a portion of N tabs
 * and E is an element.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "elements/VisualElement.h"
#include "support/TextFakes.h"
#include "text/RichTextAttributes.h"
#include "text/Textor.h"
#include "text/TextorRow.h"

namespace quillora {
namespace {

using testing::Dump;
using testing::TCountingFontManager;
using testing::TTestTextor;

// An embedded element that reports its destruction.
class TElement_Probe : public TVisualElement {
public:
    QUILLORA_ELEMENT_CLASS(TElement_Probe, TVisualElement)
    bool* Destroyed = nullptr;
    // The flag lets a test see that deleting a range, or the text itself, destroyed an element it
    // no longer holds.
    ~TElement_Probe() override
    {
        if (Destroyed) *Destroyed = true;
    }
};

// Returns the registered attributes object for the style with one extra reference, which the
// caller must Release. The link fields are set only for a non-empty link, so the default call asks
// for a plain style.
TRichTextAttributes* HeldAttributes(TFontStyles style, const String& link = String())
{
    TRichTextAttributes scratch;
    scratch.SetStyle(style);
    if (!link.empty()) {
        scratch.SetIsLink(true);
        scratch.SetHyperlink(link);
    }
    // scratch serves only as the template. Portions point at the registered object, and the typing
    // tests compare attributes by pointer, so merging depends on getting this object.
    TRichTextAttributes* result = TRichTextAttributes::GetRegistered(scratch);
    // This reference belongs to the fixture. After it, RefCount() is 1, and each portion or
    // paragraph that takes the object adds one more.
    result->AddRef();
    return result;
}

class TextorTest : public ::testing::Test {
protected:
    // Drops the references taken by HeldAttributes. Texts in the tests are locals of the test
    // body, so they have already released their own references by the time this runs.
    ~TextorTest() override
    {
        bold_->Release();
        italic_->Release();
    }

    // Inserts at the end of the text.
    TTextorRange Append(TTextor& text, StringView chars, TTextAttributes* attributes = nullptr)
    {
        TTextorRange range;
        // range receives the inserted span. The tests compare its ends with GetStart/GetEnd or
        // read it back with GetRangeText.
        text.InsertText(text.GetEnd(), chars, attributes, range);
        return range;
    }

    // The probe is created without a parent. Once it is inserted, the text's element portion owns
    // it, so a test that inserts it must not delete it.
    TElement_Probe* NewProbe(bool* destroyed = nullptr)
    {
        auto* e = TElement::NewElement<TElement_Probe>(nullptr);
        e->Destroyed = destroyed;
        return e;
    }

    // Uses EXPECT_TRUE, not ASSERT_TRUE, because the helper returns a value. On an invalid
    // location the test records a failure and goes on with a default position.
    TTextorPosition At(TTextor& text, int paragraph, int index)
    {
        TTextorPosition pos;
        EXPECT_TRUE(text.LocationToPosition({paragraph, index}, pos));
        return pos;
    }

    // A counting font manager stands in for real fonts, and provideFonts_ hands it to TProvide for
    // the fixture's lifetime. The measuring expectations below (width 6, tab step 48) come from
    // this fake.
    TCountingFontManager fonts_;
    TProvide<TDeviceContextManager> provideFonts_{fonts_};
    // Members initialize in declaration order, so both attribute objects exist before any test
    // body runs. The destructor releases both without a null check.
    TRichTextAttributes* bold_ = HeldAttributes(fsBold);
    TRichTextAttributes* italic_ = HeldAttributes(fsItalic);
};

// A fresh text is one empty paragraph with no portions: start and end coincide, and building it
// writes nothing to the Log.
TEST_F(TextorTest, ANewTextHasOneEmptyParagraph)
{
    TTestTextor text;
    ASSERT_NE(text.FirstParagraph(), nullptr);
    EXPECT_EQ(text.FirstParagraph(), text.LastParagraph());
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetText(), u"");
    EXPECT_EQ(text.GetStart(), text.GetEnd());
    EXPECT_EQ(text.GetFirstPortion(), nullptr);
    EXPECT_TRUE(text.Log.empty());
}

// Each "\r\n" or "\n\r" pair counts as one break, but a repeated "\r\r" or "\n\n" counts as two,
// and a lone "\r" counts as one. Consecutive tabs collect into one tab portion that counts them. A
// break followed by a tab starts the next paragraph with its own tab portion.
TEST_F(TextorTest, LineBreaksInInsertedTextMakeParagraphs)
{
    struct Case {
        const char16_t* Input;
        const char* Structure;
    };
    const Case cases[] = {
        {u"a\r\nb", "\"a\" | \"b\""},
        {u"a\n\rb", "\"a\" | \"b\""},
        {u"a\r\rb", "\"a\" |  | \"b\""},
        {u"a\n\nb", "\"a\" |  | \"b\""},
        {u"a\rb", "\"a\" | \"b\""},
        {u"\r\n", " | "},
        {u"a\r\n\r\nb\r", "\"a\" |  | \"b\" | "},
        {u"x\ty", "\"x\"+tab1+\"y\""},
        {u"\t\tx\r\n\ty", "tab2+\"x\" | tab1+\"y\""},
        {u"\t\r\nx", "tab1 | \"x\""},
        // Other control characters are text.
        {u"ab\x01" u"cd\x0B\ty\x0C", "\"ab\x01" "cd\x0B\"+tab1+\"y\x0C\""},
    };
    // A fresh text is used for each case, so the returned range must run from the text's start to
    // its end.
    for (const Case& c : cases) {
        TTestTextor text;
        const TTextorRange range = Append(text, c.Input);
        EXPECT_EQ(Dump(text), c.Structure) << StringToUtf8(c.Input);
        EXPECT_EQ(range.StartPos, text.GetStart()) << StringToUtf8(c.Input);
        EXPECT_EQ(range.EndPos, text.GetEnd()) << StringToUtf8(c.Input);
    }
}

TEST_F(TextorTest, WithoutThePoliciesBreaksAndTabsStayCharacters)
{
    // The two constructor flags turn line breaks and tabs into structure. With both off, "\r\n"
    // and "\t" stay ordinary characters in one portion. With breaks only, "\n" splits the
    // paragraph and "\t" stays text.
    TTestTextor text(false, false);
    Append(text, u"a\r\n\tb");
    EXPECT_EQ(Dump(text), "\"a\r\n\tb\"");
    TTestTextor breaksOnly(true, false);
    Append(breaksOnly, u"a\tb\nc");
    EXPECT_EQ(Dump(breaksOnly), "\"a\tb\" | \"c\"");
}

TEST_F(TextorTest, TypingMergesOnlyIntoTheVeryAttributesObject)
{
    // Merging compares attributes objects by identity. Typing with null attributes extends the
    // portion before the insertion point, and typing with bold_ extends only a portion that holds
    // bold_ itself.
    TTestTextor text;
    Append(text, u"x\ty");
    TTextorRange range;
    // A second tab right after the first: the tab portion grows.
    text.InsertText(At(text, 0, 2), u"\t", nullptr, range);
    EXPECT_EQ(Dump(text), "\"x\"+tab2+\"y\"");
    // A character at the end with the same (no) attributes extends the last portion.
    Append(text, u"z");
    EXPECT_EQ(Dump(text), "\"x\"+tab2+\"yz\"");
    // Different attributes make a portion of their own.
    Append(text, u"B", bold_);
    EXPECT_EQ(Dump(text), "\"x\"+tab2+\"yz\"+\"B\"");
    Append(text, u"C", bold_);
    EXPECT_EQ(Dump(text), "\"x\"+tab2+\"yz\"+\"BC\"");
    EXPECT_EQ(text.GetText(), u"x\t\tyzBC");
    EXPECT_EQ(text.FirstParagraph()->LastPortion()->Attributes(), bold_);
    // Two bold insertions made one portion, so the count is 2: the fixture's reference plus the
    // single portion's.
    EXPECT_EQ(bold_->RefCount(), 2);
}

TEST_F(TextorTest, InsertingAtAPortionStartExtendsTheMatchingPredecessor)
{
    // An insertion at offset 0 of a portion looks at the portion before. When that one has the
    // same attributes, it grows, and no new portion is made.
    TTestTextor text;
    Append(text, u"ab", bold_);
    Append(text, u"cd");
    TTextorPosition atC = At(text, 0, 2);
    ASSERT_EQ(atC.Offset, 0);
    TPortion* first = text.FirstParagraph()->FirstPortion();
    TTextorRange range;
    text.InsertText(atC, u"XY", bold_, range);
    EXPECT_EQ(Dump(text), "\"abXY\"+\"cd\"");
    // The returned range starts at the old end of "ab" (offset 2 in the first portion). It ends at
    // atC, which still points at "cd" with offset 0 because that portion was not touched.
    EXPECT_EQ(range.StartPos, (TTextorPosition{text.FirstParagraph(), first, 2}));
    EXPECT_EQ(range.EndPos, atC);
    EXPECT_EQ(text.GetRangeText(range), u"XY");

    // Into the middle of a portion with other attributes: split around a new portion.
    text.InsertText(At(text, 0, 1), u"i", italic_, range);
    EXPECT_EQ(Dump(text), "\"a\"+\"i\"+\"bXY\"+\"cd\"");
    EXPECT_EQ(text.GetRangeText(range), u"i");
    EXPECT_EQ(text.PositionToLocation(range.EndPos), (TTextorLocation{0, 2}));
}

TEST_F(TextorTest, DeletingAcrossParagraphsJoinsHeadAndTail)
{
    // Deleting from inside the first paragraph to inside the last one keeps the head "o" and joins
    // the tail "ree" onto it. The whole middle paragraph goes, along with its element.
    TTestTextor text;
    Append(text, u"one\r\ntwo");
    bool destroyed = false;
    TTextorRange range;
    text.InsertElement(text.GetEnd(), NewProbe(&destroyed), nullptr, range);
    Append(text, u"\r\nthree", bold_);
    ASSERT_EQ(Dump(text), "\"one\" | \"two\"+E | \"three\"");
    const TParagraph* first = text.FirstParagraph();

    TTextorPosition pos;
    // The result position lands at the start of the surviving tail portion, not at the end of the
    // head. That is why pos.Portion is the bold last portion while the location is (0,1).
    text.DeleteRange({At(text, 0, 1), At(text, 2, 2)}, pos);
    EXPECT_EQ(Dump(text), "\"o\"+\"ree\"");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(text.FirstParagraph(), first);
    EXPECT_EQ(text.LastParagraph(), first);
    EXPECT_EQ(text.PositionToLocation(pos), (TTextorLocation{0, 1}));
    EXPECT_EQ(pos.Portion, first->LastPortion());
    EXPECT_EQ(first->LastPortion()->Attributes(), bold_);
}

TEST_F(TextorTest, DeletingWholeParagraphEndsAndPortions)
{
    // Each case starts from "ab" | "cd" | "" | "ef". A deleted paragraph end joins the next
    // paragraph's portions onto this one without merging them: (0,2)-(1,0) gives "ab"+"cd" even
    // though neither has attributes. Deleting everything leaves one empty paragraph.
    struct Case {
        int FromParagraph, FromChar, ToParagraph, ToChar;
        const char* Structure;
        TTextorLocation Result;
    };
    // "ab" | "cd" | "" | "ef"
    const Case cases[] = {
        {0, 2, 1, 0, "\"ab\"+\"cd\" |  | \"ef\"", {0, 2}},
        {0, 0, 0, 2, " | \"cd\" |  | \"ef\"", {0, 0}},
        {0, 1, 0, 2, "\"a\" | \"cd\" |  | \"ef\"", {0, 1}},
        {1, 2, 3, 0, "\"ab\" | \"cd\"+\"ef\"", {1, 2}},
        {1, 2, 2, 0, "\"ab\" | \"cd\" | \"ef\"", {1, 2}},
        {0, 0, 3, 2, "", {0, 0}},
        {0, 1, 3, 1, "\"a\"+\"f\"", {0, 1}},
        {2, 0, 3, 0, "\"ab\" | \"cd\" | \"ef\"", {2, 0}},
    };
    for (const Case& c : cases) {
        TTestTextor text;
        Append(text, u"ab\r\ncd\r\n\r\nef");
        TTextorPosition pos;
        text.DeleteRange({At(text, c.FromParagraph, c.FromChar), At(text, c.ToParagraph, c.ToChar)}, pos);
        EXPECT_EQ(Dump(text), c.Structure) << c.FromParagraph << "," << c.FromChar;
        EXPECT_EQ(text.PositionToLocation(pos), c.Result) << c.FromParagraph << "," << c.FromChar;
        // Each result position must already be in normalized form, so callers can compare it
        // directly with other positions.
        EXPECT_EQ(pos, TTextor::Normalize(pos));
    }
}

TEST_F(TextorTest, DeletingTheLastCharacterFreesThePortionButKeepsTheParagraph)
{
    // Removing the only character of the bold portion frees that portion, and its reference goes
    // with it: back to the fixture's 1. Deleting everything afterwards keeps the one paragraph,
    // now empty, and returns the text start.
    TTestTextor text;
    Append(text, u"a");
    Append(text, u"b", bold_);
    TTextorPosition pos;
    text.DeleteRange({At(text, 0, 1), At(text, 0, 2)}, pos);
    EXPECT_EQ(Dump(text), "\"a\"");
    EXPECT_EQ(pos, text.GetEnd());
    EXPECT_EQ(bold_->RefCount(), 1);
    text.DeleteRange(text.GetWholeRange(), pos);
    EXPECT_EQ(text.FirstParagraph(), text.LastParagraph());
    EXPECT_TRUE(text.FirstParagraph()->IsEmpty());
    EXPECT_EQ(pos, text.GetStart());
}

TEST_F(TextorTest, PlainTextOfRanges)
{
    // GetText writes "\r\n" between paragraphs and "\t" for each tab. Elements add no characters,
    // so a range that covers only an element, such as (0,1)-(0,2) here, reads as empty.
    TTestTextor text;
    Append(text, u"a");
    Append(text, u"b", bold_);
    Append(text, u"\r\n");
    EXPECT_EQ(text.GetText(), u"ab\r\n");

    TTestTextor withElement;
    Append(withElement, u"x\ty");
    TTextorRange range;
    withElement.InsertElement(At(withElement, 0, 1), NewProbe(), nullptr, range);
    Append(withElement, u"\r\nz");
    EXPECT_EQ(withElement.GetText(), u"x\ty\r\nz");
    EXPECT_EQ(withElement.GetRangeText(withElement.FirstParagraph()->GetRange()), u"x\ty");
    // This range starts at the tab just after the element and ends at the start of paragraph 1. It
    // therefore includes paragraph 0's break and reads "\ty\r\n".
    EXPECT_EQ(withElement.GetRangeText({At(withElement, 0, 2), At(withElement, 1, 0)}), u"\ty\r\n");
    EXPECT_EQ(withElement.GetRangeText({At(withElement, 0, 1), At(withElement, 0, 2)}), u"");

    TTestTextor single(false, false);
    Append(single, u"only");
    EXPECT_EQ(single.GetText(), u"only");
}

TEST_F(TextorTest, PartsOfARangeAndTheLastParagraphEnd)
{
    TTestTextor text;
    Append(text, u"ab\r\ncd");
    // ForEachPart passes a null portion for a paragraph end. includeLastEnd decides whether the
    // end of the range's final paragraph is visited too. A partial portion arrives with its offset
    // and count, as in "(1,1)".
    auto parts = [&](const TTextorRange& r, bool includeLastEnd) {
        std::string out;
        text.ForEachPart(r, includeLastEnd, [&](TParagraph* p, TPortion* portion, int offset, int count) {
            out += portion ? "(" + std::to_string(offset) + "," + std::to_string(count) + ")" : "(end)";
            return true;
        });
        return out;
    };
    EXPECT_EQ(parts(text.GetWholeRange(), false), "(0,2)(end)(0,2)");
    EXPECT_EQ(parts(text.GetWholeRange(), true), "(0,2)(end)(0,2)(end)");
    // An empty range visits nothing, even with includeLastEnd set.
    EXPECT_EQ(parts({At(text, 0, 1), At(text, 0, 1)}, true), "");
    EXPECT_EQ(parts({At(text, 0, 2), At(text, 1, 0)}, false), "(end)");
    EXPECT_EQ(parts({At(text, 0, 1), At(text, 1, 1)}, false), "(1,1)(end)(0,1)");
    int calls = 0;
    // Returning false from the callback stops the walk after the first part, and ForEachPart then
    // returns false.
    EXPECT_FALSE(text.ForEachPart(text.GetWholeRange(), true, [&](TParagraph*, TPortion*, int, int) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
}

TEST_F(TextorTest, SplittingAParagraphPassesTheRightAttributes)
{
    // Splitting in the middle gives the new second paragraph the old paragraph's text attributes
    // (italic), not the attributes passed in. Splitting at the text end uses the passed bold_ for
    // the new empty paragraph.
    TTestTextor text;
    Append(text, u"abcd");
    text.FirstParagraph()->SetTextAttributes(italic_);
    TParagraph* old = text.FirstParagraph();

    TTextorRange range;
    text.SplitParagraph(At(text, 0, 2), bold_, range);
    EXPECT_EQ(Dump(text), "\"ab\" | \"cd\"");
    EXPECT_EQ(text.LastParagraph()->TextAttributes(), italic_);
    // The returned range covers only the new break: from the old paragraph's end to the new
    // paragraph's start.
    EXPECT_EQ(range.StartPos, old->GetEnd());
    EXPECT_EQ(range.EndPos, text.LastParagraph()->GetStart());

    text.SplitParagraph(text.GetEnd(), bold_, range);
    EXPECT_EQ(Dump(text), "\"ab\" | \"cd\" | ");
    EXPECT_EQ(text.LastParagraph()->TextAttributes(), bold_);
    EXPECT_EQ(range.EndPos, text.GetEnd());

    // After a split at the very start, the paragraph that holds "ab" is at index 1 and still
    // carries italic.
    text.SplitParagraph(text.GetStart(), bold_, range);
    EXPECT_EQ(Dump(text), " | \"ab\" | \"cd\" | ");
    EXPECT_EQ(text.ParagraphAt(1)->TextAttributes(), italic_);
}

TEST_F(TextorTest, ApplyingAttributesSplitsPortionsAndKeepsTheRangeOnItsCharacters)
{
    // ApplyAttributes splits portions at both range ends. The result range starts at offset 0 of
    // the new portion and ends at the start of the following one, which keeps its own (null)
    // attributes.
    TTestTextor text;
    Append(text, u"abcdef\r\nghij");
    TTextorRange result;
    text.ApplyAttributes({At(text, 0, 2), At(text, 0, 4)}, false, bold_, result);
    EXPECT_EQ(Dump(text), "\"ab\"+\"cd\"+\"ef\" | \"ghij\"");
    EXPECT_EQ(text.GetRangeText(result), u"cd");
    EXPECT_EQ(result.StartPos.Portion->Attributes(), bold_);
    EXPECT_EQ(result.StartPos.Offset, 0);
    EXPECT_EQ(result.EndPos.Portion->Attributes(), nullptr);

    // This range contains paragraph 0's end, so paragraph 0's text attributes become italic. The
    // last paragraph's end lies outside the range and stays null. Untouched parts, such as the
    // bold "c", keep their attributes.
    text.ApplyAttributes({At(text, 0, 3), At(text, 1, 1)}, false, italic_, result);
    EXPECT_EQ(Dump(text), "\"ab\"+\"c\"+\"d\"+\"ef\" | \"g\"+\"hij\"");
    EXPECT_EQ(text.GetRangeText(result), u"def\r\ng");
    EXPECT_EQ(text.FirstParagraph()->TextAttributes(), italic_); // its end lies in the range
    EXPECT_EQ(text.LastParagraph()->TextAttributes(), nullptr);
    EXPECT_EQ(text.FirstParagraph()->FirstPortion()->Next()->Attributes(), bold_);

    // The whole text with its last end: every portion and both paragraph ends; no merging.
    text.ApplyAttributes(text.GetWholeRange(), true, bold_, result);
    EXPECT_EQ(Dump(text), "\"ab\"+\"c\"+\"d\"+\"ef\" | \"g\"+\"hij\"");
    EXPECT_EQ(text.LastParagraph()->TextAttributes(), bold_);
    for (TParagraph* p = text.FirstParagraph(); p; p = p->Next())
        for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next())
            EXPECT_EQ(portion->Attributes(), bold_);
    EXPECT_EQ(result, text.GetWholeRange());
}

TEST_F(TextorTest, NestedUpdatesRelayoutOnceThenSignalOnce)
{
    // Updates nest by count. Only the outermost EndUpdate relays out and signals, once each. Until
    // then the Log stays empty and ChangePending reports the unsent change.
    TTestTextor text;
    text.BeginUpdate();
    Append(text, u"a");
    text.BeginUpdate();
    Append(text, u"b");
    text.BeginUpdate();
    Append(text, u"c");
    text.EndUpdate();
    text.EndUpdate();
    EXPECT_TRUE(text.Log.empty());
    EXPECT_TRUE(text.ChangePending());
    text.EndUpdate();
    EXPECT_EQ(text.Log, (std::vector<std::string>{"Relayout content", "Changed"}));
    EXPECT_EQ(text.UpdateCount(), 0);
    EXPECT_EQ(text.LayoutLockCount(), 0);
    EXPECT_TRUE(text.FirstParagraph()->LayoutValid());

    // A single edit is an update of its own.
    text.Log.clear();
    // Without an open update, each edit wraps itself in one, so it produces the same single
    // "Relayout content" and "Changed" pair.
    Append(text, u"d\r\ne");
    EXPECT_EQ(text.Log, (std::vector<std::string>{"Relayout content", "Changed"}));

    // Only paragraphs whose layout is invalid are laid out again.
    text.LaidOut = 0;
    Append(text, u"f");
    EXPECT_EQ(text.LaidOut, 1);
    text.InvalidateLayout();
    EXPECT_EQ(text.LaidOut, 3);
    EXPECT_EQ(text.InvalidParagraphCount(), 0);
    // While the layout is locked, invalid paragraphs pile up. There are 2 after InvalidateLayout
    // and 3 once "\r\ng" adds one. Deleting from (1,0) to the end leaves "abcd" | "", so 2 remain
    // invalid until UnlockLayout lays them out.
    text.LockLayout();
    text.InvalidateLayout();
    Append(text, u"\r\ng");
    EXPECT_EQ(text.InvalidParagraphCount(), 3);
    TTextorPosition pos;
    text.DeleteRange({At(text, 1, 0), text.GetEnd()}, pos);
    EXPECT_EQ(text.InvalidParagraphCount(), 2);
    text.UnlockLayout();
    EXPECT_EQ(text.InvalidParagraphCount(), 0);
    EXPECT_EQ(text.ParagraphCount(), 2);
    EXPECT_EQ(text.LastParagraph()->GetIndex(), 1);

    // Unbalanced ends do not drive the counters below zero.
    text.EndUpdate();
    text.UnlockLayout();
    EXPECT_EQ(text.UpdateCount(), 0);
    EXPECT_EQ(text.LayoutLockCount(), 0);
}

TEST_F(TextorTest, ALockedTextLaysOutWhenUnlocked)
{
    // The third constructor flag starts the text with its layout locked. The edit then signals
    // "Changed" without laying anything out, and the first UnlockLayout lays out both paragraphs
    // and logs "Relayout".
    TTestTextor text(true, true, true);
    Append(text, u"a\r\nb");
    EXPECT_EQ(text.Log, (std::vector<std::string>{"Changed"}));
    EXPECT_EQ(text.LaidOut, 0);
    text.UnlockLayout();
    EXPECT_EQ(text.Log, (std::vector<std::string>{"Changed", "Relayout"}));
    EXPECT_EQ(text.LaidOut, 2);
}

TEST_F(TextorTest, ALongTextToLayOutIsCountedRightThroughEditsAndLaidOutInOrder)
{
    // Thousands of paragraphs to lay out, most of the text: the text no longer lists them
    // one by one, and the count, the relayout and edits meanwhile must come out the same.
    TTestTextor text(true, true, true);
    String lines;
    for (int i = 0; i < 3000; ++i) lines += u"line\r\n";
    Append(text, lines);
    EXPECT_EQ(text.InvalidParagraphCount(), 3001);
    TTextorPosition pos;
    text.DeleteRange({At(text, 10, 0), At(text, 20, 0)}, pos);
    EXPECT_EQ(text.InvalidParagraphCount(), 2991);
    text.UnlockLayout();
    EXPECT_EQ(text.LaidOut, 2991);
    EXPECT_EQ(text.InvalidParagraphCount(), 0);
    EXPECT_TRUE(text.IsLaidOut());
    // Starting from -1 lets the first paragraph's top of 0 pass. After that, every paragraph must
    // start at or below the bottom of the one before it, which shows the layout ran in text order.
    int below = -1;
    for (const TParagraph* p = text.FirstParagraph(); p; p = p->Next()) {
        ASSERT_TRUE(p->IsValid());
        EXPECT_GE(p->FirstRow()->Top(), below);
        below = p->LastRow()->Bottom;
    }

    // Then a few changed paragraphs are listed again, and only they are laid out.
    text.LaidOut = 0;
    // After a full layout, two edits under a new lock make only their two paragraphs invalid, and
    // unlocking lays out exactly those two.
    text.LockLayout();
    TTextorRange range;
    text.InsertText(At(text, 5, 0), u"x", nullptr, range);
    text.InsertText(At(text, 2000, 2), u"y", nullptr, range);
    EXPECT_EQ(text.InvalidParagraphCount(), 2);
    text.UnlockLayout();
    EXPECT_EQ(text.LaidOut, 2);
    EXPECT_EQ(text.InvalidParagraphCount(), 0);
}

// A text whose layout edits its own paragraphs, as link detection does.
class TReentrantTextor : public TTestTextor {
public:
    // Before each paragraph is laid out, its first portion gets Attr, so the layout itself edits
    // the text. An empty paragraph has no portion to change.
    void LayoutParagraph(TParagraph& paragraph, int width) override
    {
        if (!paragraph.IsEmpty()) paragraph.FirstPortion()->SetAttributes(Attr);
        TTestTextor::LayoutParagraph(paragraph, width);
    }
    TTextAttributes* Attr = nullptr;
};

TEST_F(TextorTest, ChangesDuringALayoutAreNotSignalled)
{
    // The attribute change made during layout must add nothing to the Log beyond the edit's own
    // relayout and change pair. The layout flag must also be cleared afterwards.
    TReentrantTextor text;
    text.Attr = bold_;
    Append(text, u"a");
    EXPECT_EQ(text.Log, (std::vector<std::string>{"Relayout content", "Changed"}));
    EXPECT_EQ(text.FirstParagraph()->FirstPortion()->Attributes(), bold_);
    EXPECT_FALSE(text.InLayout());
}

TEST_F(TextorTest, LocationsAndPositions)
{
    TTestTextor text;
    Append(text, u"ab\tc");
    TTextorRange range;
    text.InsertElement(text.GetEnd(), NewProbe(), nullptr, range);
    Append(text, u"\r\n\r\nxyz");
    // "ab"+tab1+"c"+E | "" | "xyz"
    struct Case {
        int Paragraph, Char;
        bool Valid;
        int PortionIndex; // -1: the paragraph end
        int Offset;
    };
    // A tab and an element each count as one character, and a location at the paragraph end maps
    // to a null portion with offset 0. At a boundary between portions, a position points at the
    // following portion with offset 0: (0,2) is tab portion 1, not "ab" at offset 2. Locations
    // past the end or negative are rejected.
    const Case cases[] = {
        {0, 0, true, 0, 0}, {0, 1, true, 0, 1}, {0, 2, true, 1, 0}, {0, 3, true, 2, 0}, {0, 4, true, 3, 0},
        {0, 5, true, -1, 0}, {0, 6, false, 0, 0}, {1, 0, true, -1, 0}, {1, 1, false, 0, 0}, {2, 3, true, -1, 0},
        {3, 0, false, 0, 0}, {-1, 0, false, 0, 0}, {0, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        TTextorPosition pos;
        const bool valid = text.LocationToPosition({c.Paragraph, c.Char}, pos);
        EXPECT_EQ(valid, c.Valid) << c.Paragraph << "," << c.Char;
        if (!valid) continue;
        EXPECT_EQ(pos.Paragraph, text.ParagraphAt(c.Paragraph));
        TPortion* expected = c.PortionIndex < 0 ? nullptr : pos.Paragraph->FirstPortion();
        for (int i = 0; i < c.PortionIndex; ++i) expected = expected->Next();
        EXPECT_EQ(pos.Portion, expected) << c.Paragraph << "," << c.Char;
        EXPECT_EQ(pos.Offset, c.Offset) << c.Paragraph << "," << c.Char;
        EXPECT_EQ(text.PositionToLocation(pos), (TTextorLocation{c.Paragraph, c.Char}));
    }
    TTextorRange r;
    // The range text skips the element but includes the tab, both paragraph breaks and "xy". A
    // location past a paragraph's end, such as (2,9), makes the whole conversion fail.
    EXPECT_TRUE(text.LocationsToRange({0, 1, 2, 2}, r));
    EXPECT_EQ(text.RangeToLocations(r), (TTextorLocationRange{0, 1, 2, 2}));
    EXPECT_EQ(text.GetRangeText(r), u"b\tc\r\n\r\nxy");
    EXPECT_FALSE(text.LocationsToRange({0, 1, 2, 9}, r));
}

TEST_F(TextorTest, ParagraphIndexesFollowParagraphsAddedAndRemovedAnywhere)
{
    // Paragraphs split and joined here and there, more often than the index keeps shifts
    // for; after each change a few paragraphs (and every tenth time all of them) are asked
    // for their index, which must be their place in the list.
    TTestTextor text;
    // The LCG keeps the sequence of splits and joins the same on every run. Each value is the high
    // bits of the seed, reduced modulo the requested range.
    for (int i = 0; i < 40; ++i) Append(text, u"p\r\n");
    uint32_t seed = 7;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
    };
    for (int step = 0; step < 200; ++step) {
        const int count = text.ParagraphCount();
        const int at = next(count);
        TTextorRange range;
        TTextorPosition pos;
        // Two steps out of three split at a paragraph start. Every third step, given at least
        // three paragraphs, deletes from one paragraph start to one of the next three starts. When
        // at is the last paragraph, last equals at, the range is empty and nothing is removed.
        if (step % 3 != 2 || count < 3) {
            text.SplitParagraph(text.ParagraphAt(at)->GetStart(), nullptr, range);
        } else {
            const int last = std::min(count - 1, at + 1 + next(3));
            text.DeleteRange({text.ParagraphAt(at)->GetStart(), text.ParagraphAt(last)->GetStart()}, pos);
        }
        // Ask a few paragraphs first (out of order), then all of them.
        for (int k = 0; k < 3; ++k) {
            TParagraph* p = text.ParagraphAt(next(text.ParagraphCount()));
            int walked = 0;
            // The expected index is found by walking the list from the first paragraph,
            // independently of whatever index bookkeeping the text keeps.
            for (TParagraph* q = text.FirstParagraph(); q != p; q = q->Next()) ++walked;
            ASSERT_EQ(p->GetIndex(), walked) << "step " << step;
        }
        if (step % 10 != 9) continue;
        int index = 0;
        for (TParagraph* p = text.FirstParagraph(); p; p = p->Next(), ++index) {
            ASSERT_EQ(p->GetIndex(), index) << "step " << step;
            ASSERT_EQ(text.ParagraphAt(index), p) << "step " << step;
        }
        ASSERT_EQ(text.ParagraphCount(), index);
    }
}

TEST_F(TextorTest, OrderAndSteppingOfPositions)
{
    TTestTextor text;
    Append(text, u"ab");
    Append(text, u"c", bold_);
    Append(text, u"\r\n\r\nd");
    const TTextorPosition a = At(text, 0, 0), b = At(text, 0, 1), c = At(text, 0, 2), end0 = At(text, 0, 3);
    const TTextorPosition empty = At(text, 1, 0), d = At(text, 2, 0), end = text.GetEnd();
    // The positions are listed in text order. This includes the end of paragraph 0 and the empty
    // paragraph, so both IsBefore and single-character stepping have to cross paragraph ends.
    const std::vector<TTextorPosition> order = {a, b, c, end0, empty, d, end};
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = 0; j < order.size(); ++j)
            EXPECT_EQ(TTextor::IsBefore(order[i], order[j]), i < j) << i << " " << j;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_EQ(text.NextPosition(order[i]), order[i + 1]) << i;
        EXPECT_EQ(text.PrevPosition(order[i + 1]), order[i]) << i;
    }
    // Stepping clamps at both ends of the text: past the end stays at the end, and before the
    // start stays at the start.
    EXPECT_EQ(text.NextPosition(end), end);
    EXPECT_EQ(text.PrevPosition(a), a);
    // InRange is half-open: the start position counts as inside, while the end position and
    // anything before the start do not.
    EXPECT_TRUE(TTextor::InRange(b, {b, d}));
    EXPECT_FALSE(TTextor::InRange(d, {b, d}));
    EXPECT_FALSE(TTextor::InRange(a, {b, d}));

    TTextorPosition other;
    int code = 0;
    // CharAt reads the character after the position and returns the position after it. At a
    // paragraph end it fails. CharBefore fails at the text start and at any paragraph start,
    // because it does not look back into the previous paragraph.
    EXPECT_TRUE(TTextor::CharAt(b, other, code));
    EXPECT_EQ(code, 'b');
    EXPECT_EQ(other, c);
    EXPECT_FALSE(TTextor::CharAt(end0, other, code));
    EXPECT_TRUE(TTextor::CharBefore(end0, other, code));
    EXPECT_EQ(code, 'c');
    EXPECT_EQ(other, c);
    EXPECT_FALSE(TTextor::CharBefore(a, other, code));
    EXPECT_FALSE(TTextor::CharBefore(d, other, code)); // not across paragraphs

    // Boundary steps stay inside the paragraph unless the flag allows crossing. With the flag set
    // they move over the paragraph end, but they still fail at the end of the text.
    EXPECT_TRUE(TTextor::NextBoundary(b, false, other));
    EXPECT_EQ(other, c);
    EXPECT_FALSE(TTextor::NextBoundary(end0, false, other));
    EXPECT_TRUE(TTextor::NextBoundary(end0, true, other));
    EXPECT_EQ(other, empty);
    EXPECT_FALSE(TTextor::NextBoundary(end, true, other));
    EXPECT_TRUE(TTextor::PrevBoundary(end0, false, other));
    EXPECT_EQ(other, c);
    EXPECT_FALSE(TTextor::PrevBoundary(empty, false, other));
    EXPECT_TRUE(TTextor::PrevBoundary(empty, true, other));
    EXPECT_EQ(other, end0);
    // Offset 2 in "ab" sits at that portion's end, so normalizing moves it to offset 0 of the bold
    // "c" portion, the same position as c.
    EXPECT_EQ(TTextor::Normalize({a.Paragraph, a.Portion, 2}), c);
}

TEST_F(TextorTest, WordSteps)
{
    TTestTextor text;
    Append(text, u"foo bar_1, \u00e9t\u00e9  x");
    TTextorRange range;
    text.InsertElement(text.GetEnd(), NewProbe(), nullptr, range);
    Append(text, u"y");
    // foo·bar_1,·été··x E y
    // 0123456789...
    const int ends[][2] = {
        {0, 4},   // "foo " -> start of bar_1
        {4, 9},   // "bar_1" stops before the comma
        {9, 11},  // ", " -> été
        {11, 16}, // "été  "
        {16, 17}, // "x" stops before the element
        {17, 18}, // the element alone
        {18, 19}, // "y"
        {19, 19}, // the paragraph end stays
    };
    // NextWord moves past the word and any blanks after it, but stops before punctuation. The
    // comma and its blank form a step of their own, and the element and the paragraph end each
    // stop a step.
    for (const auto& e : ends)
        EXPECT_EQ(text.PositionToLocation(text.NextWord(At(text, 0, e[0]))).CharIndex, e[1]) << e[0];
    // A word start stays where it is: the caller steps back first to leave it.
    const int starts[][2] = {
        {19, 18}, // from the end of the last paragraph: back over "y"
        {18, 18}, {17, 17}, {16, 16},
        {15, 11}, // from the blank after "été": back over "été  "
        {10, 9},  // from the blank after ",": back over ", "
        {8, 4},   // from "1": back over "bar_1"
        {3, 0},   // back over "foo "
        {0, 0},
    };
    for (const auto& s : starts)
        EXPECT_EQ(text.PositionToLocation(text.PrevWord(At(text, 0, s[0]))).CharIndex, s[1]) << s[0];
}

TEST_F(TextorTest, WordContinuationAndLineBreakRules)
{
    // A plain TTextor is enough here because these character rules need no fake logging or
    // counting.
    TTextor text;
    struct Case {
        int Prev, Next;
        bool Continues;
    };
    // Letters continue into letters, blanks and the listed non-ASCII characters, and a blank
    // continues into a blank. A blank does not continue into a letter, and a letter does not
    // continue into punctuation. 0x3000 behaves like a blank: a letter continues into it, but it
    // does not continue into a letter. Elements and tabs never continue a word.
    const Case cases[] = {
        {'a', 'b', true},        {'a', ' ', true},     {' ', ' ', true},     {' ', 'a', false},
        {'a', ',', false},       {',', ';', true},     {',', 'a', false},    {'_', '9', true},
        {'a', 0x3000, true},     {0x3000, 'a', false}, {'a', 0x4E2D, true},  {'a', 0x00A0, true},
        {ElementCharCode, 'a', false}, {'a', ElementCharCode, false}, {'\t', 'a', false}, {'a', 0x0663, true},
    };
    for (const Case& c : cases) EXPECT_EQ(text.IsWordContinuation(c.Prev, c.Next), c.Continues) << c.Prev << " " << c.Next;
    // A break is allowed after a blank or tab, or before an element. It is not allowed before a
    // blank or right after "-".
    EXPECT_TRUE(text.CanBreakBetween(' ', 'a'));
    EXPECT_TRUE(text.CanBreakBetween('\t', 'a'));
    EXPECT_TRUE(text.CanBreakBetween('a', ElementCharCode));
    EXPECT_FALSE(text.CanBreakBetween('a', ' '));
    EXPECT_FALSE(text.CanBreakBetween('-', 'a'));
}

TEST_F(TextorTest, RunRangesStopAtElements)
{
    TTestTextor text;
    Append(text, u"ab");
    TTextorRange range;
    text.InsertElement(text.GetEnd(), NewProbe(), nullptr, range);
    Append(text, u"cd\r\nef");
    text.InsertElement(text.GetEnd(), NewProbe(), nullptr, range);
    // "ab"+E+"cd" | "ef"+E
    auto runText = [&](const TTextorPosition& pos, bool forward, bool cross) {
        TTextorRange run;
        text.GetRunRange(pos, forward, cross, run);
        return StringToUtf8(text.GetRangeText(run)) + "@" + std::to_string(text.PositionToLocation(run.StartPos).CharIndex);
    };
    // Going forward, a run starts at the position itself. From an element's position it starts
    // just after the element, at 3, and without crossing it ends at the paragraph end.
    EXPECT_EQ(runText(At(text, 0, 0), true, true), "ab@0");
    EXPECT_EQ(runText(At(text, 0, 1), true, true), "b@1");
    EXPECT_EQ(runText(At(text, 0, 2), true, true), "cd\r\nef@3");
    EXPECT_EQ(runText(At(text, 0, 2), true, false), "cd@3");
    // (1,2) is the trailing element, and nothing follows it, so the run is empty and starts at 3.
    EXPECT_EQ(runText(At(text, 1, 2), true, true), "@3");
    // Going backward, the run ends at the position. With crossing it reaches back to just after
    // the element in paragraph 0; without crossing it stops at the paragraph start.
    EXPECT_EQ(runText(At(text, 1, 1), false, true), "cd\r\ne@3");
    EXPECT_EQ(runText(At(text, 1, 1), false, false), "e@0");
    // Right after an element the run ends before it.
    EXPECT_EQ(runText(text.GetEnd(), false, true), "cd\r\nef@3");
    EXPECT_EQ(runText(At(text, 0, 3), false, true), "ab@0");
}

TEST_F(TextorTest, TypingAttributesComeFromTheCharacterBefore)
{
    // Typing attributes come from the character before the position, so the boundary (0,2) gives
    // bold_ from "b". At a paragraph's first character they come from the character after it, and
    // in an empty paragraph from the paragraph's text attributes.
    TTestTextor text;
    Append(text, u"ab", bold_);
    Append(text, u"cd", italic_);
    Append(text, u"\r\n");
    text.LastParagraph()->SetTextAttributes(bold_);
    EXPECT_EQ(text.GetAttributesAt(At(text, 0, 1)), bold_);
    EXPECT_EQ(text.GetAttributesAt(At(text, 0, 2)), bold_);
    EXPECT_EQ(text.GetAttributesAt(At(text, 0, 3)), italic_);
    EXPECT_EQ(text.GetAttributesAt(At(text, 0, 4)), italic_);
    EXPECT_EQ(text.GetAttributesAt(At(text, 0, 0)), bold_);
    EXPECT_EQ(text.GetAttributesAt(At(text, 1, 0)), bold_);
    text.LastParagraph()->SetTextAttributes(nullptr);
    EXPECT_EQ(text.GetAttributesAt(At(text, 1, 0)), nullptr);
}

TEST_F(TextorTest, EffectiveAttributesFallBackToTheTextsDefaults)
{
    // A portion with no attributes of its own falls back to the text's Defaults, not to its
    // paragraph's text attributes. The paragraph's own getters still report what was set on it.
    TTestTextor text;
    Append(text, u"a");
    TPortion* portion = text.FirstParagraph()->FirstPortion();
    EXPECT_EQ(portion->GetAttributes(), nullptr);
    text.Defaults = italic_;
    EXPECT_EQ(portion->GetAttributes(), italic_);
    text.FirstParagraph()->SetTextAttributes(bold_);
    EXPECT_EQ(portion->GetAttributes(), italic_); // not the paragraph's
    EXPECT_EQ(text.FirstParagraph()->GetTextAttributes(), bold_);
    EXPECT_EQ(text.FirstParagraph()->GetParagraphAttributes(), nullptr);
}

TEST_F(TextorTest, ClearKeepsTheFirstParagraphAndItsAttributes)
{
    // Clear keeps the first paragraph object and its text attributes but frees every portion. The
    // three bold portions therefore drop their references, leaving only the fixture's.
    TTestTextor text;
    Append(text, u"a\r\nb\r\nc", bold_);
    text.FirstParagraph()->SetTextAttributes(italic_);
    TParagraph* first = text.FirstParagraph();
    text.Log.clear();
    text.Clear();
    EXPECT_EQ(text.FirstParagraph(), first);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(first->TextAttributes(), italic_);
    EXPECT_EQ(bold_->RefCount(), 1); // only the fixture holds it now
}

TEST_F(TextorTest, SetTextReplacesEverythingWithPlainRuns)
{
    // SetText replaces everything with portions that have no attributes and splits by the current
    // policies. It logs one "Relayout content" and "Changed" pair, and it frees the old bold
    // portion.
    TTestTextor text;
    Append(text, u"old", bold_);
    text.Log.clear();
    text.SetText(u"new\r\n\ttext");
    EXPECT_EQ(Dump(text), "\"new\" | tab1+\"text\"");
    EXPECT_EQ(text.GetText(), u"new\r\n\ttext");
    EXPECT_EQ(text.Log, (std::vector<std::string>{"Relayout content", "Changed"}));
    EXPECT_EQ(bold_->RefCount(), 1);
}

TEST_F(TextorTest, ReparseFollowsTheCurrentPolicy)
{
    // Reparse re-splits existing text with the current policy flags. Turning both on breaks
    // paragraphs and collects tabs, and the element survives in place. The bold run "d\ne" comes
    // back as a last paragraph whose first portion has no attributes.
    TTestTextor text(false, false);
    Append(text, u"a\r\nb\tc");
    TTextorRange range;
    text.InsertElement(text.GetEnd(), NewProbe(), nullptr, range);
    Append(text, u"d\ne", bold_);
    ASSERT_EQ(Dump(text), "\"a\r\nb\tc\"+E+\"d\ne\"");
    text.LineBreaks = true;
    text.Tabs = true;
    text.Log.clear();
    text.Reparse();
    EXPECT_EQ(Dump(text), "\"a\" | \"b\"+tab1+\"c\"+E+\"d\" | \"e\"");
    EXPECT_EQ(text.Log, (std::vector<std::string>{"Relayout content", "Changed"}));
    EXPECT_EQ(text.LastParagraph()->FirstPortion()->Attributes(), nullptr);

    // Turning the flags off again joins the paragraphs back into text. The break between "d" and
    // "e" is written as "\r\n", not the "\n" that was first inserted.
    text.LineBreaks = false;
    text.Tabs = false;
    text.Reparse();
    EXPECT_EQ(Dump(text), "\"a\r\nb\tc\"+E+\"d\r\ne\"");
}

TEST_F(TextorTest, ElementPortionsOwnTheirElements)
{
    // owner stands in for a parent element. The probe is parented to it so the test can check that
    // destroying the probe through the text also removes it from owner's children.
    std::unique_ptr<TVisualElement> owner(TElement::NewElement<TVisualElement>(nullptr));
    TTestTextor text;
    bool destroyed = false;
    TElement_Probe* probe = NewProbe(&destroyed);
    probe->SetParent(owner.get());
    TTextorRange range;
    text.InsertElement(text.GetEnd(), probe, bold_, range);
    // Inserting gives the element a back-pointer to its portion. The element adds no characters to
    // the text, but it occupies one location, so the range ends at (0,1).
    ASSERT_NE(probe->Portion(), nullptr);
    EXPECT_EQ(probe->Portion(), text.FirstParagraph()->FirstPortion());
    EXPECT_EQ(text.GetRangeText(range), u"");
    EXPECT_EQ(text.PositionToLocation(range.EndPos), (TTextorLocation{0, 1}));

    // A second element never merges into the first.
    text.InsertElement(text.GetEnd(), NewProbe(), bold_, range);
    EXPECT_EQ(Dump(text), "E+E");
    // A null element inserts nothing, so the structure stays "E+E".
    text.InsertElement(text.GetEnd(), nullptr, bold_, range);
    EXPECT_EQ(Dump(text), "E+E");

    // The owner can take an element away without freeing it.
    auto* second = static_cast<TElementPortion*>(text.FirstParagraph()->LastPortion());
    TVisualElement* kept = second->Element();
    // ReleaseElement detaches the element from its portion and clears its back-pointer. After that
    // the portion and the element are deleted separately.
    second->ReleaseElement();
    EXPECT_EQ(kept->Portion(), nullptr);
    delete second;
    delete kept;

    TTextorPosition pos;
    // Deleting the whole text frees the remaining probe, which sets the flag and empties owner's
    // child list.
    text.DeleteRange(text.GetWholeRange(), pos);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(owner->HasChildren());
}

TEST_F(TextorTest, MeasuringPortions)
{
    TTestTextor text;
    text.Defaults = italic_; // 8 points: average width 6, tab step 48
    text.Margins = Rect(2, 1, 3, 4);
    Append(text, u"aB\t\t");
    auto* element = NewProbe();
    element->SetBounds(0, 0, 20, 30, 5);
    TTextorRange range;
    text.InsertElement(text.GetEnd(), element, nullptr, range);
    TPortion* chars = text.FirstParagraph()->FirstPortion();
    TPortion* tabs = chars->Next();
    TPortion* embedded = tabs->Next();

    int x = 0;
    // "a" measures 6 and "B" 9 with this fake font. MeasureWidth returns the width and advances x
    // by it, so x ends at 15.
    EXPECT_EQ(chars->MeasureWidth(x, 0, 2), 6 + 9);
    EXPECT_EQ(x, 15);
    x = 47; // one pixel before a stop: the first tab is 1 pixel wide
    // Tab stops fall on multiples of 48 from the row start. From x = 47 the first tab reaches 48
    // (1 pixel) and the second a full step to 96.
    EXPECT_EQ(tabs->MeasureWidth(x, 0, 2), 1 + 48);
    EXPECT_EQ(x, 96);
    x = 48;
    EXPECT_EQ(tabs->MeasureWidth(x, 0, 1), 48);
    // A count of 0 measures nothing and returns 0.
    EXPECT_EQ(tabs->MeasureWidth(x, 0, 0), 0);
    x = 0;
    // An element's width includes the text margins: left 2 + element 20 + right 3 = 25.
    EXPECT_EQ(embedded->MeasureWidth(x, 0, 1), 2 + 20 + 3);

    int ascent = 0, descent = 0;
    chars->GetHeights(ascent, descent);
    EXPECT_EQ(ascent, 9);
    EXPECT_EQ(descent, 2);
    embedded->GetHeights(ascent, descent);
    // The element's ascent is its height minus its descent plus the top margin (30 - 5 + 1 = 26).
    // Its descent adds the bottom margin (5 + 4 = 9).
    EXPECT_EQ(ascent, 30 - 5 + 1);
    EXPECT_EQ(descent, 5 + 4);

    // The layout placed the element on its row; moving the portion moves it from there.
    TRect placed = element->GetBoundsRect();
    // MoveBy shifts the element's bounds by the same offset, so the expected rect is the placed
    // one offset by (3,7).
    embedded->MoveBy(3, 7);
    placed.Offset(3, 7);
    EXPECT_EQ(element->GetBoundsRect(), placed);

    // Without any attributes nothing has a size, and tabs cannot divide by a zero step.
    text.Defaults = nullptr;
    // With no attributes, tabs and characters measure 0 and x stays at 5. The tab step is zero
    // here, and the tab measurement must handle it without dividing by zero.
    x = 5;
    EXPECT_EQ(tabs->MeasureWidth(x, 0, 2), 0);
    EXPECT_EQ(chars->MeasureWidth(x, 0, 2), 0);
    EXPECT_EQ(x, 5);
}

} // namespace
} // namespace quillora
