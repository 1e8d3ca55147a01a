// Find over a document with collapsed logic frames, on the editor's own sheet: only the
// frame that holds the match is opened, and a search that passes frames leaves them and
// the undo history as they were.
#include <gtest/gtest.h>

#include <memory>

#include "editor/Sheet.h"
#include "elements/FindReplace.h"
#include "foundation/Files.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/UndoRedo.h"
#include "foundation/Utils.h"
#include "library/CommonElements.h"
#include "render/Canvas.h"
#include "render/FontFixed.h"
#include "render/SheetSettingsTheme.h"
#include "shell/Document.h"
#include "shell/Modules.h"
#include "shell/Settings.h"
#include "support/FakeViewHost.h"
#include "support/TempFolder.h"
#include "text/TextorInteractive.h"

namespace quillora {
namespace {

// Records the text of each message box instead of showing it, so a test can count the boxes that a
// search raised.
struct TSilentBoxes : TMessageBoxService {
    std::vector<String> Texts;
    // Ignores the caption and the flags and always answers OK, so any question is taken as
    // confirmed.
    int Show(const String& text, const String&, unsigned) override
    {
        Texts.push_back(text);
        return idOk;
    }
    bool ActiveWindowIsTopmost() const override { return false; }
    String ApplicationTitle() const override { return u"Quillora"; }
};

// Loads a data file whose comment holds two collapsed logic frames onto a sheet with a fake host,
// with the caret at the start of the root. Only the second frame's content holds "needle", and the
// first frame's caption, the first frame's content and the second frame's caption do not.
class FindInFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language is saved so that TearDown can restore it for later tests.
        saved_ = Localization().Language();
        Localization().SetLanguage(LangEnglish);
        InitializeModules();
        const String file = folder.File(u"frames.tpt");
        // Expanded="0" makes both frames start collapsed; the file goes to a temporary folder that
        // the fixture owns.
        WriteWholeFile(file, "\xEF\xBB\xBF<Quillora FormatVersion=\"1.2\"><Chars Value=\"start\"/><Comment>"
                             "<LogicFrame Expanded=\"0\"><Caption><Chars Value=\"first\"/></Caption>"
                             "<Content><Chars Value=\"nothing here\"/></Content></LogicFrame>"
                             "<LogicFrame Expanded=\"0\"><Caption><Chars Value=\"second\"/></Caption>"
                             "<Content><Chars Value=\"the needle\"/></Content></LogicFrame>"
                             "</Comment><Br/><Chars Value=\"end\"/></Quillora>");
        document->LoadDataFile(file);
        sheet.SetHost(&host);
        // The host is set before the document, and the focus and selection are set after it, so
        // that a search starts at the beginning of the root's text.
        sheet.SetDocument(document->QuilloraRoot());
        sheet.SetActive(true);
        sheet.SetFocused(document->QuilloraRoot());
        document->QuilloraRoot()->SetSelection({0, 0, 0, 0});
        // The frames are direct visual children of the comment, which is the root's first visual
        // element; the plain text around it is not visual.
        auto* comment = dynamic_cast<TElement_Comment*>(document->QuilloraRoot()->FirstVisual());
        ASSERT_NE(comment, nullptr);
        for (TVisualElement* e = comment->FirstVisual(); e; e = e->NextVisual())
            if (auto* frame = dynamic_cast<TElement_LogicFrame*>(e)) frames.push_back(frame);
        ASSERT_EQ(frames.size(), 2u);
        // Limits the search to the snippets' root.
        data.SearchRoot = document->QuilloraRoot();
    }
    void TearDown() override
    {
        sheet.SetDocument(nullptr);
        Localization().SetLanguage(saved_);
    }
    // The state of each frame, in document order.
    std::vector<bool> Expanded()
    {
        std::vector<bool> expanded;
        for (TElement_LogicFrame* frame : frames) expanded.push_back(frame->IsExpanded());
        return expanded;
    }
    // Counts the undo steps by undoing all of them and then redoing all of them, so the history
    // and the document end as they were. The count covers every step in the history, so a test
    // compares it with a count taken before the search.
    int Steps()
    {
        int steps = 0;
        TUndoRedo* undo = document->UndoRedo();
        while (undo->CanUndo()) {
            undo->Undo();
            ++steps;
        }
        while (undo->CanRedo()) undo->Redo();
        return steps;
    }

    // The fixture's members are built in this order and destroyed in reverse. Each TProvide comes
    // after the object it provides and before anything that uses it, and the document is built
    // before the sheet that shows it.
    testing::TempFolder folder;
    TSilentBoxes boxes;
    TProvide<TMessageBoxService> provideBoxes {boxes};
    TFixedFontManager fonts;
    TProvide<TDeviceContextManager> provideFonts {fonts};
    TSettings settings {Service<TSettingsPlatform>()};
    TSheetSettingsTheme look {settings.Sheet()};
    std::unique_ptr<TQuilloraDocument> document = TTrayAppDocument::New<TQuilloraDocument>();
    testing::TFakeViewHost host;
    TSheet sheet {&settings.Sheet(), std::make_unique<TCustomSheetCanvas>(look)};
    std::vector<TElement_LogicFrame*> frames;
    TFindData data;

private:
    TLanguageId saved_ = 0;
};

// Starts with both frames closed.
TEST_F(FindInFramesTest, OnlyTheFrameThatHoldsTheMatchOpens)
{
    ASSERT_EQ(Expanded(), (std::vector<bool> {false, false}));
    // Taken before the search, because opening the frame adds a step.
    const int before = Steps();
    data.Text = u"needle";
    EXPECT_TRUE(SheetFindNext(sheet, data, true).Found);
    // Only the second frame opens, and the focus and the selection move into its content.
    EXPECT_EQ(Expanded(), (std::vector<bool> {false, true}));
    EXPECT_EQ(sheet.GetFocused(), frames[1]->GetContent());
    EXPECT_TRUE(frames[1]->GetContent()->IsVisible());
    EXPECT_EQ(dynamic_cast<TTextorElement*>(sheet.GetFocused())->Interactive()->GetSelectedText(), u"needle");
    EXPECT_TRUE(sheet.AutoShowFocused);
    // The opening is one step; undone, the frame is closed again.
    EXPECT_EQ(Steps(), before + 1);
}

// A search for a missing text raises one box and changes neither the frames nor the history.
TEST_F(FindInFramesTest, ASearchThatFindsNothingLeavesTheFramesAndTheHistoryAlone)
{
    const int before = Steps();
    data.Text = u"missing";
    EXPECT_FALSE(SheetFindNext(sheet, data, true).Found);
    EXPECT_EQ(Expanded(), (std::vector<bool> {false, false}));
    EXPECT_EQ(Steps(), before);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    // The focus is where the search ended, in view.
    ASSERT_NE(sheet.GetFocused(), nullptr);
    EXPECT_TRUE(sheet.GetFocused()->IsVisible());
    // A match with case: "Needle" is not "needle".
    data.Text = u"Needle";
    data.MatchCase = true;
    sheet.SetFocused(document->QuilloraRoot());
    EXPECT_FALSE(SheetFindNext(sheet, data, true).Found);
    EXPECT_EQ(Expanded(), (std::vector<bool> {false, false}));
}

} // namespace
} // namespace quillora
