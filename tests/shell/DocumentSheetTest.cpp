// The document on a sheet with the built-in theme: the root's text keeps the sheet's
// padding, the text elements' size options, a press on a logic frame's border, and where
// elements that stand alone go when they are inserted.
#include <gtest/gtest.h>

#include <memory>

#include "editor/Sheet.h"
#include "elements/Filer.h"
#include "elements/Palette.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "library/CommonElements.h"
#include "render/Canvas.h"
#include "render/FontFixed.h"
#include "render/SheetSettingsTheme.h"
#include "shell/Document.h"
#include "shell/Modules.h"
#include "shell/Settings.h"
#include "support/FakeViewHost.h"
#include "text/Paragraph.h"
#include "text/Portion.h"
#include "text/TextorInteractive.h"

namespace quillora {
namespace {

class DocumentSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitializeModules();
        sheet.SetHost(&host);
        sheet.SetViewSize({800, 600});
        sheet.SetDocument(document->QuilloraRoot());
        sheet.SetActive(true);
    }
    void TearDown() override { sheet.SetDocument(nullptr); }

    TQuilloraRoot& Root() { return *document->QuilloraRoot(); }
    void Load(const String& text)
    {
        TKnot knot;
        knot.LoadFromText(text);
        ASSERT_FALSE(knot.Corrupt());
        document->Scheme()->LoadFromKnot(&Root(), smDocument, &knot);
    }
    // The content of `text` as element names and "|" for paragraph ends.
    static std::string Content(TTextorElement& text)
    {
        std::string out;
        for (TParagraph* p = text.Text().FirstParagraph(); p; p = p->Next()) {
            if (p != text.Text().FirstParagraph()) out += "|";
            for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next())
                if (auto* e = dynamic_cast<TElementPortion*>(portion)) out += StringToUtf8(e->Element()->GetTypeName());
                else out += "t";
        }
        return out;
    }
    TElement_Comment& FirstComment() { return *dynamic_cast<TElement_Comment*>(Root().FirstVisual()); }

    TFixedFontManager fonts;
    TProvide<TDeviceContextManager> provideFonts {fonts};
    TSettings settings {Service<TSettingsPlatform>()};
    TSheetSettingsTheme look {settings.Sheet()};
    std::unique_ptr<TQuilloraDocument> document = TTrayAppDocument::New<TQuilloraDocument>();
    testing::TFakeViewHost host;
    TSheet sheet {&settings.Sheet(), std::make_unique<TCustomSheetCanvas>(look)};
};

TEST_F(DocumentSheetTest, TheSnippetsKeepTheSheetsPaddingFromTheWindowsEdges)
{
    Load(u"<Quillora><Chars Value=\"first\"/></Quillora>");
    const TRect padding = sheet.GetCanvas()->GetThemePadding(steSheet);
    ASSERT_FALSE(padding == TRect{}); // the built-in theme's "Sheet" has one
    sheet.SetFocused(&Root());
    Root().SetSelection({0, 0, 0, 0});
    bool visible = false;
    TRect caret;
    Root().GetCaret(visible, caret);
    EXPECT_EQ(caret.Left, padding.Left);
    EXPECT_EQ(caret.Top, padding.Top);
}

TEST_F(DocumentSheetTest, TextOptionsForThePaddingTheFrameAndTheLineHeight)
{
    Load(u"<Quillora><Comment><Chars Value=\"note\"/></Comment></Quillora>");
    TElement_Comment& comment = FirstComment();
    TRect plain;
    comment.GetPadding(plain);
    // The extra left padding, 42 pixels scaled by the font size.
    comment.SetOptions(comment.Options() | teoExtraLeftPadding);
    TRect padded;
    comment.GetPadding(padded);
    EXPECT_EQ(padded.Left, plain.Left + 42);
    settings.Sheet().FontSize().SetValue(1); // "Large"
    comment.GetPadding(padded);
    TRect largePlain;
    comment.SetOptions(comment.Options() & ~teoExtraLeftPadding);
    comment.GetPadding(largePlain);
    EXPECT_EQ(padded.Left, largePlain.Left + 42 * 140 / 100);
    settings.Sheet().FontSize().SetValue(0);

    // The smallest width of a framed text is the line height of its font, 10 without a frame.
    auto minWidth = [](TTextorElement& text) {
        int minW = 0, maxW = 0, minH = 0;
        text.GetSizeLimits(minW, maxW, minH);
        return minW;
    };
    const int code = sheet.GetCanvas()->GetCodeLineHeight();
    ASSERT_NE(code, 10);
    EXPECT_EQ(minWidth(comment), code);
    comment.SetOptions(comment.Options() | teoFixedFont);
    EXPECT_EQ(minWidth(comment), sheet.GetCanvas()->GetFixedLineHeight());
    Load(u"<Quillora><Comment><LogicFrame/></Comment></Quillora>");
    auto* frame = dynamic_cast<TElement_LogicFrame*>(FirstComment().FirstVisual());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(minWidth(*frame->Caption()), 10); // the caption has no frame of its own
}

TEST_F(DocumentSheetTest, APressOnALogicFramesBorderPutsTheCaretInItsContent)
{
    Load(u"<Quillora><Comment><LogicFrame><Caption><Chars Value=\"Group\"/></Caption>"
         u"<Content><Chars Value=\"first line\"/><Br/><Chars Value=\"last\"/></Content></LogicFrame></Comment>"
         u"</Quillora>");
    auto* frame = dynamic_cast<TElement_LogicFrame*>(FirstComment().FirstVisual());
    ASSERT_NE(frame, nullptr);
    TTextorElement* content = frame->Content();
    // The frame's bottom border, below the content's last row, right of its start.
    const TPoint border = frame->ToSheet(TPoint{content->Left() + 2, frame->Height() - 2});
    ASSERT_EQ(sheet.ElementAtPoint(border, false), frame);
    TPointerEvent press;
    press.Point = border;
    press.Button = pbLeft;
    press.ClickCount = 1;
    sheet.MouseDown(press);
    sheet.MouseUp(press);
    ASSERT_EQ(sheet.GetFocused(), content);
    ASSERT_NE(content->Interactive(), nullptr);
    // Nearest the point: the last row, at its start.
    EXPECT_EQ(content->Text().PositionToLocation(content->Interactive()->Caret()), (TTextorLocation{1, 0}));
    EXPECT_EQ(sheet.FocusKind(), fkCaret);
}

TEST_F(DocumentSheetTest, AnElementThatStandsAloneGoesOnALineOfItsOwn)
{
    TPaletteItemList items;
    GetElementClassPaletteItems(TElement_LogicFrame::Class(), items);
    ASSERT_EQ(items.size(), 1u);
    TPaletteItem* frameItem = items[0];
    struct Case {
        const char16_t* Comment; // the comment's content
        TTextorLocationRange Place;
        const char* Expected;
    } cases[] = {
        // In the middle of a line: a break before and after, the caret right after it.
        {u"<Chars Value=\"ab\"/>", {0, 1, 0, 1}, "t|LogicFrame|t"},
        // At a paragraph's start and end: no break.
        {u"", {0, 0, 0, 0}, "LogicFrame"},
        // Right after a frame: below it, with no empty line between.
        {u"<LogicFrame/>", {0, 1, 0, 1}, "LogicFrame|LogicFrame"},
        // After a frame that does not start its line: below it.
        {u"<Chars Value=\"x\"/><LogicFrame/>", {0, 2, 0, 2}, "tLogicFrame|LogicFrame"},
    };
    for (const Case& c : cases) {
        Load(String(u"<Quillora><Comment>") + c.Comment + u"</Comment></Quillora>");
        TElement_Comment& comment = FirstComment();
        sheet.SetFocused(&comment);
        ASSERT_TRUE(comment.SetSelection(c.Place));
        comment.InsertFromPalette(TElement_LogicFrame::Class(), frameItem);
        EXPECT_EQ(Content(comment), c.Expected) << StringToUtf8(c.Comment);
    }

    // Pasted or dropped into the middle of a line, a frame goes below what is before it.
    Load(u"<Quillora><Comment><Chars Value=\"ab\"/></Comment></Quillora>");
    TElement_Comment& comment = FirstComment();
    sheet.SetFocused(&comment);
    ASSERT_TRUE(comment.SetSelection({0, 1, 0, 1}));
    comment.InsertElements({TElement::NewElement<TElement_LogicFrame>(document->Scheme())});
    EXPECT_EQ(Content(comment), "t|LogicFramet");
}

} // namespace
} // namespace quillora
