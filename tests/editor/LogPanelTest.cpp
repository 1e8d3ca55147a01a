// The log panel of the edit form: shown exactly while the document has messages, its
// glyph following the worst message, its height within the splitter's limits and kept in
// the session; a click on a log link focuses the element in the document's sheet, and a
// link whose element is gone says so instead of touching it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/EditForm.h"
#include "editor/LogPanel.h"
#include "editor/Sheet.h"
#include "elements/Scheme.h"
#include "foundation/Knot.h"
#include "foundation/Service.h"
#include "foundation/UndoRedo.h"
#include "library/Log.h"
#include "support/ElementFakes.h"
#include "support/FakeFindDialogs.h"
#include "support/FakeMainFormHost.h"
#include "support/TestElements.h"
#include "text/Paragraph.h"
#include "text/Portion.h"
#include "text/RichTextAttributes.h"
#include "text/SchemeTextor.h"

using namespace quillora;
using namespace quillora::testing;

namespace {

// Each case fills a fresh panel. An empty list hides it; information alone shows it with glyph 0.
// Hints give 1, value-required or invalid-value messages give 2 (also next to a warning), and any
// error gives 3.
TEST(LogPanel, TheGlyphFollowsTheWorstMessage)
{
    struct Case {
        std::vector<uint8_t> Kinds;
        bool Shown;
        int Glyph;
    };
    const std::vector<Case> cases = {
        {{}, false, 0},
        {{mkInformation}, true, 0},
        {{mkHint, mkHint}, true, 1},
        {{mkHint, mkError}, true, 3},
        {{mkHint, mkValueRequired}, true, 2},
        {{mkInvalidValue, mkWarning}, true, 2},
    };
    for (const Case& c : cases) {
        TElementMessages messages;
        for (uint8_t kind : c.Kinds) messages.AddPlainMessage(kind, u"m");
        TLogPanel panel;
        const int change = panel.Update(&messages);
        // The number of kinds streamed after the check tells which case failed.
        EXPECT_EQ(panel.Shown(), c.Shown) << c.Kinds.size();
        EXPECT_EQ(panel.Severity(), c.Glyph) << c.Kinds.size();
        // On a fresh panel the lpcShown bit is set exactly when the first update shows it.
        EXPECT_EQ((change & TLogPanel::lpcShown) != 0, c.Shown);
    }
    TLogPanel panel;
    TElementMessages messages;
    messages.AddPlainMessage(mkHint, u"h");
    panel.Update(&messages);
    messages.AddPlainMessage(mkError, u"e");
    // Adding an error to a shown hint changes only the severity, so no shown bit is set.
    EXPECT_EQ(panel.Update(&messages), TLogPanel::lpcSeverity);
    messages.Clear();
    EXPECT_EQ(panel.Update(&messages), TLogPanel::lpcShown);
    // Once the messages are empty there is nothing left to clear.
    EXPECT_FALSE(panel.CanClear());
    // Without a document there is nothing to show.
    messages.AddPlainMessage(mkHint, u"h");
    panel.Update(&messages);
    // A null message list hides the panel even though the list just passed had a hint.
    panel.Update(nullptr);
    EXPECT_FALSE(panel.Shown());
}

TEST(LogPanel, TheLayoutPutsTheButtonAcrossTheSplitter)
{
    TLogPanel panel;
    // While the panel is hidden, the document takes the whole area and the splitter is empty.
    EXPECT_EQ(panel.Layout(400, 300).Document, Rect(0, 0, 400, 300));
    EXPECT_TRUE(panel.Layout(400, 300).Splitter.IsEmpty());
    TElementMessages messages;
    messages.AddPlainMessage(mkError, u"e");
    panel.Update(&messages);
    const TLogPanelLayout layout = panel.Layout(400, 300);
    // The default log height of 130 is put at the bottom: 300 - 130 = 170. The 8-pixel splitter
    // sits above it, at 162 to 170.
    EXPECT_EQ(layout.Log, Rect(0, 170, 400, 300));
    EXPECT_EQ(layout.Splitter, Rect(0, 162, 400, 170));
    EXPECT_EQ(layout.Document, Rect(0, 0, 400, 162));
    // The 58 x 18 button is centred on the splitter: x = (400 - 58) / 2 = 171, and y = 166 - 9 =
    // 157 to 175.
    EXPECT_EQ(layout.Button, Rect(171, 157, 229, 175));
    EXPECT_EQ(layout.Glyph, (TPoint {22, 2}));
}

TEST(LogPanel, AtTheMonitorsScaleTheHeightStaysIn96DpiUnits)
{
    TLogPanel panel;
    panel.SetScale(TDpiScale(144));
    TElementMessages messages;
    messages.AddPlainMessage(mkError, u"e");
    panel.Update(&messages);
    // 130 high, an 8-pixel splitter and a 58 x 18 button, all at 150 %.
    const TLogPanelLayout layout = panel.Layout(600, 450);
    // At 1.5 times scale: log 130 * 1.5 = 195, so its top is 450 - 195 = 255; splitter 8 * 1.5 =
    // 12.
    EXPECT_EQ(layout.Log, Rect(0, 255, 600, 450));
    EXPECT_EQ(layout.Splitter, Rect(0, 243, 600, 255));
    // Button 87 x 27: x = (600 - 87) / 2 rounds down to 256. The splitter's centre is 249, so y =
    // 249 - 13.5 rounds to 236.
    EXPECT_EQ(layout.Button, Rect(256, 236, 343, 263));
    EXPECT_EQ(layout.Glyph, (TPoint {33, 3}));
    // A drag in pixels sets the height in 96-dpi units, which the session keeps.
    EXPECT_TRUE(panel.SplitterMoved(150, 450));
    EXPECT_EQ(panel.Height(), 192);
    EXPECT_EQ(panel.Layout(600, 450).Log.Height(), 288);
    TKnot written;
    panel.SaveSession(written);
    EXPECT_EQ(written.GetKnot(u"Log")->ReadInteger(u"Height", 0), 192);
    // A stored height more than half of the window (in pixels at 150 %) is not taken.
    TKnot stored;
    stored.GetKnot(u"Log")->WriteInteger(u"Height", 250);
    // 250 units are 375 pixels, more than half of 600, so the stored value is refused and 192
    // stays.
    panel.LoadSession(stored, 600);
    EXPECT_EQ(panel.Height(), 192);
    // Half of 750 is 375, so 250 units fit exactly and are taken.
    panel.LoadSession(stored, 750);
    EXPECT_EQ(panel.Height(), 250);
}

// HeightForSplitterTop works in unscaled units: height = form height - top - splitter height,
// clamped so the log keeps MinHeight and the document keeps 30.
TEST(LogPanel, TheSplitterKeepsBothPanesWithinTheirLimits)
{
    struct Case {
        int SplitterTop, FormHeight, Height;
    };
    const std::vector<Case> cases = {
        {162, 300, 130}, // where it is
        {100, 300, 192}, // up
        {290, 300, TLogPanel::MinHeight},                 // the log keeps its least height
        {0, 300, 300 - TLogPanel::SplitterHeight - 30},   // the document keeps its least height
        {-50, 40, TLogPanel::MinHeight},                  // a form too small for both: the log wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(TLogPanel::HeightForSplitterTop(c.SplitterTop, c.FormHeight), c.Height) << c.SplitterTop;
    TLogPanel panel;
    // Moving to 162 reproduces the default 130, so nothing changes and the call returns false.
    EXPECT_FALSE(panel.SplitterMoved(162, 300));
    EXPECT_TRUE(panel.SplitterMoved(100, 300));
    EXPECT_EQ(panel.Height(), 192);
}

TEST(LogPanel, TheSessionHeightIsTakenOnlyWithinItsRange)
{
    struct Case {
        int Stored, ParentHeight, Height;
    };
    const std::vector<Case> cases = {
        {200, 600, 200}, {5, 600, 130}, {301, 600, 130}, {300, 600, 300}, {10, 600, 10}, {900, 0, 900},
    };
    for (const Case& c : cases) {
        TKnot stored;
        stored.GetKnot(u"Log")->WriteInteger(u"Height", c.Stored);
        TLogPanel panel;
        panel.LoadSession(stored, c.ParentHeight);
        TKnot written;
        panel.SaveSession(written);
        EXPECT_EQ(written.GetKnot(u"Log")->ReadInteger(u"Height", 0), c.Height) << c.Stored;
    }
}

// The document scheme writes its messages into the log root's DocumentMessages, so each message
// added through Messages() appears as text in the read-only log. The two stars are link targets.
struct LogLinkTest : ::testing::Test {
    TUndoRedo undo;
    FakeMessageBoxes boxes;
    TProvide<TMessageBoxService> provideBoxes {boxes};
    std::unique_ptr<TScheme> scheme;
    std::unique_ptr<TScheme> logScheme;
    TSheet sheet {nullptr, std::make_unique<TRecordingCanvas>()};
    TSheet logSheet {nullptr, std::make_unique<TRecordingCanvas>()};
    FakeFindDialogs dialogs;
    TEditForm form {dialogs};
    std::vector<TElement_Star*> stars;
    int panelChanges = 0;
    int focusDocument = 0;

    void SetUp() override
    {
        RegisterLogClasses();
        scheme = std::make_unique<TScheme>(&TTestRoot::Class(), u"Quillora");
        scheme->SetUndoRedo(&undo);
        logScheme = std::make_unique<TScheme>(&TLogRoot::Class());
        logScheme->SetReadOnly(true);
        scheme->SetSchemeMessages(&LogRoot().DocumentMessages());
        auto* root = static_cast<TVisualElement*>(scheme->Root());
        for (int i = 0; i < 2; ++i) stars.push_back(TVisualElement::NewVisualPart<TElement_Star>(root, nullptr, root));
        sheet.SetDocument(root);
        logSheet.SetDocument(&LogRoot());
        form.SetDocument(scheme.get(), &sheet);
        form.SetLog(logScheme.get(), &logSheet);
        form.OnLogPanelChanged = [this] { ++panelChanges; };
        form.OnFocusDocument = [this] { ++focusDocument; };
    }
    // Everything is unhooked before destruction: the form first, then the sheets. The document
    // scheme drops its pointer into the log root's messages before either scheme is freed.
    void TearDown() override
    {
        form.SetLog(nullptr, nullptr);
        form.SetDocument(nullptr, nullptr);
        sheet.SetDocument(nullptr);
        logSheet.SetDocument(nullptr);
        scheme->SetSchemeMessages(nullptr);
        scheme.reset();
        logScheme.reset();
    }
    TLogRoot& LogRoot() { return *static_cast<TLogRoot*>(logScheme->Root()); }
    TElementMessages& Messages() { return scheme->SchemeMessages(); }
    // Clicks the first text portion that carries link attributes, and fails the test if the log
    // has none.
    void ClickFirstLink()
    {
        for (TParagraph* p = LogRoot().Text().FirstParagraph(); p; p = p->Next())
            for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next()) {
                auto* attributes = dynamic_cast<TRichTextAttributes*>(portion->GetAttributes());
                if (!portion->IsElement() && attributes && attributes->IsLink()) {
                    LogRoot().LinkClicked(portion);
                    return;
                }
            }
        FAIL() << "no link";
    }
};

TEST_F(LogLinkTest, TheFirstMessageShowsThePanelAndClearingHidesIt)
{
    EXPECT_FALSE(form.LogPanel().Shown());
    EXPECT_FALSE(form.Action(efcToolsClearLog).Enabled);
    // The third argument is the identifier of the second star, which the link tests later resolve.
    Messages().AddMessage(mkValueRequired, u"The value must be [set]", IntToString(stars[1]->ID()));
    EXPECT_TRUE(form.LogPanel().Shown());
    EXPECT_EQ(form.LogPanel().Severity(), 2);
    // One message raises exactly one panel-change notification.
    EXPECT_EQ(panelChanges, 1);
    // Ctrl+F5 clears the log, which hides the panel.
    TKeyEvent key = TKeyEvent::Down(kcF5, ssCtrl);
    // Ctrl+F5 clears the log text, hides the panel and disables the clear action again.
    form.ShortCut(key);
    EXPECT_TRUE(key.Consumed());
    EXPECT_FALSE(form.LogPanel().Shown());
    EXPECT_TRUE(LogRoot().Text().IsEmpty());
    EXPECT_EQ(panelChanges, 2);
    EXPECT_FALSE(form.Action(efcToolsClearLog).Enabled);
    // Without a document the log is not shown, whatever it holds.
    Messages().AddPlainMessage(mkWarning, u"again");
    EXPECT_TRUE(form.LogPanel().Shown());
    // Removing the document hides the panel although the log still holds a warning.
    form.SetDocument(nullptr, nullptr);
    EXPECT_FALSE(form.LogPanel().Shown());
}

TEST_F(LogLinkTest, AClickOnALinkFocusesTheElementInTheDocument)
{
    Messages().AddMessage(mkValueRequired, u"The value must be [set]", IntToString(stars[1]->ID()));
    ClickFirstLink();
    // The click focuses the star, selects only it and asks the form once to focus the document,
    // with no message box.
    EXPECT_EQ(sheet.GetFocused(), stars[1]);
    ASSERT_EQ(sheet.Selection().size(), 1u);
    EXPECT_EQ(sheet.Selection()[0], stars[1]);
    EXPECT_EQ(focusDocument, 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LogLinkTest, ALinkToARemovedElementNeitherCrashesNorFocusesIt)
{
    Messages().AddMessage(mkValueRequired, u"The value must be [set]", IntToString(stars[1]->ID()));
    const int32_t id = stars[1]->ID();
    delete stars[1];
    // stars[1] is the last entry, so pop_back removes the deleted pointer.
    stars.pop_back();
    ClickFirstLink();
    EXPECT_EQ(sheet.GetFocused(), nullptr);
    EXPECT_TRUE(sheet.Selection().empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The box names the identifier that could not be resolved.
    EXPECT_EQ(boxes.boxes[0].Text, u"Element with identifier " + IntToString(id) + u" not found.");
    // Identifier 0 names no element.
    boxes.boxes.clear();
    Messages().Clear();
    // Identifier 0 matches no element and also leads to a box.
    Messages().AddMessage(mkError, u"[x]", u"0");
    ClickFirstLink();
    EXPECT_EQ(sheet.GetFocused(), nullptr);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

} // namespace

namespace {

TEST_F(LogLinkTest, TheCaretFollowsNewMessagesOnlyFromTheEnd)
{
    Messages().AddPlainMessage(mkWarning, u"first");
    Messages().AddPlainMessage(mkWarning, u"second");
    logSheet.SetFocused(&LogRoot());
    ASSERT_NE(LogRoot().Interactive(), nullptr);
    // In the middle: the caret stays.
    ASSERT_TRUE(LogRoot().SetSelection({0, 3, 0, 3}));
    Messages().AddPlainMessage(mkWarning, u"third");
    EXPECT_EQ(LogRoot().GetSelectionText(), u"0,3,0,3");
    // At the end: the caret follows to the new end.
    ASSERT_TRUE(LogRoot().SetSelection({2, 7, 2, 7}));
    Messages().AddPlainMessage(mkWarning, u"fourth");
    EXPECT_EQ(LogRoot().GetSelectionText(), u"3,8,3,8");
    // Unfocused before teardown detaches the log sheet.
    logSheet.SetFocused(nullptr);
}

} // namespace
