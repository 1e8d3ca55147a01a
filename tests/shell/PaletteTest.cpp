// The palette over the document's root text: the key elements' buttons with their keys,
// the Ctrl accelerators (a prefix shared by several keys waits), inserting key and date
// elements as one undo step each without ever sharing an identifier, and the states.
// Comments, logic frames, signs and images: which focused element offers which, each
// inserted as one undo step, saved and loaded back; a picture pasted into a comment; the
// settings group followed at once; hints in the host's hint window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "editor/PaletteForm.h"
#include "editor/PalettePictures.h"
#include "editor/Sheet.h"
#include "elements/Filer.h"
#include "elements/Scheme.h"
#include "elements/SchemeImages.h"
#include "foundation/Exceptions.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/UndoRedo.h"
#include "library/DateTimeMaskElement.h"
#include "shell/Document.h"
#include "shell/Modules.h"
#include "support/ElementFakes.h"
#include "support/FakeViewHost.h"
#include "text/Paragraph.h"
#include "text/Portion.h"
#include "typing/MacroElements.h"
#include "editor/SheetFormSettings.h"
#include "foundation/Service.h"
#include "images/Frame.h"
#include "images/PlatformDecoder.h"
#include "library/CommonElements.h"
#include "library/DataElement.h"
#include "library/Titled.h"
#include "support/TempFolder.h"
#include "support/FakeMainFormHost.h"
#include "text/TextClipboard.h"
#include "shell/Settings.h"
#include "render/SheetSettings.h"
#include "render/Canvas.h"
#include "render/FontFixed.h"
#include "render/SheetSettingsTheme.h"
#include "render/ThemeResources.h"

namespace quillora {
namespace {

// Fixture for every palette test: each test gets a new document whose root text the sheet shows,
// active and focused, and a palette hosted by a fake view host and bound to that sheet. The
// palette's buttons therefore start as those the root text offers, and they change whenever a test
// moves the sheet's focus.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language is saved here and restored in TearDown, so later tests see whatever
        // language was set before this one.
        saved_ = Localization().Language();
        // English is forced because the tests look up buttons and panels by their English captions
        // and headings, such as "Comment" or "Insert".
        Localization().SetLanguage(LangEnglish);
        InitializeModules();
        // The sheet gets its document, becomes active and focuses the root before the palette is
        // attached, so the first button set the palette builds is the root text's.
        sheet.SetDocument(document->QuilloraRoot());
        sheet.SetActive(true);
        sheet.SetFocused(document->QuilloraRoot());
        palette.SetHost(&host);
        palette.SetSheet(&sheet);
        // The palette polls this callback to learn whether Ctrl is still down; tests clear
        // ctrlHeld to act out releasing the key.
        palette.CtrlHeld = [this] { return ctrlHeld; };
    }
    // Undoes SetUp in reverse order: the palette leaves the sheet before the sheet leaves the
    // document, and the language comes back last.
    void TearDown() override
    {
        palette.SetSheet(nullptr);
        sheet.SetDocument(nullptr);
        Localization().SetLanguage(saved_);
    }
    // The classes of the elements in the text, in order.
    std::vector<String> Elements() const
    {
        std::vector<String> names;
        for (TParagraph* p = document->Text().FirstParagraph(); p; p = p->Next())
            for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next())
                if (auto* e = dynamic_cast<TElementPortion*>(portion)) names.push_back(e->Element()->GetClass().GetTypeName());
        return names;
    }
    // The button whose item's caption is `caption`; -1 when the palette shows none.
    int ButtonOf(const char* caption) const
    {
        // The scan compares Tune.Caption, the item's own caption, and not the shown Text, so it
        // still finds buttons whose captions the layout or the settings have hidden; the first
        // match wins.
        for (size_t i = 0; i < palette.Buttons().size(); ++i)
            if (StringToUtf8(palette.Buttons()[i].Tune.Caption) == caption) return static_cast<int>(i);
        return -1;
    }
    // The document saved as a data file's text, without line breaks and indents.
    String DocumentText() const
    {
        TKnot knot;
        // The root is saved in document mode into a knot, and the knot is written out as the text
        // of a data file.
        document->Scheme()->SaveToKnot(document->QuilloraRoot(), smDocument, &knot, 0);
        String text = knot.SaveToText();
        // Dropping CR, LF and tab makes substring searches such as the Description markup
        // independent of how the writer breaks and indents lines.
        std::erase_if(text, [](Char c) { return c == u'\r' || c == u'\n' || c == u'\t'; });
        return text;
    }
    // Each key is sent only as a key-down with Ctrl in the shift state and no key-up; callers
    // first send the Ctrl key-down itself, which starts accelerator mode.
    void Type(std::initializer_list<TKeyCode> keys)
    {
        for (TKeyCode key : keys) {
            TKeyEvent down = TKeyEvent::Down(key, ssCtrl);
            palette.SheetKeyDown(down);
        }
    }

    // A new document for each test, so element identifiers and undo history never carry over from
    // one test to the next.
    std::unique_ptr<TQuilloraDocument> document = TTrayAppDocument::New<TQuilloraDocument>();
    // The sheet has no settings and draws on a recording canvas; that canvas is what measures text
    // at 13 pixels in the DPI test.
    TSheet sheet {nullptr, std::make_unique<testing::TRecordingCanvas>()};
    testing::TFakeViewHost host;
    TPaletteForm palette;
    // True by default, so a poll timer tick does not end accelerator mode before a test lets go of
    // Ctrl.
    bool ctrlHeld = true;

private:
    TLanguageId saved_ = 0;
};

TEST_F(PaletteTest, OnAMonitorAt150PercentButtonsAndPicturesAreHalfAgainAsLarge)
{
    // The sheet's canvas measures text at 13 pixels here: what grows is the palette's own
    // design (pictures, paddings, gaps), as the fonts do through the canvas.
    EXPECT_EQ(palette.SmallButtonHeight(), 20);
    // At 96 DPI the small button is 20 pixels high and the large one 60, the design sizes.
    EXPECT_EQ(palette.LargeButtonHeight(), 60);
    int heightChanges = 0;
    // Counts each height notification; a change of DPI should produce exactly one.
    palette.OnHeightChanged = [&] { ++heightChanges; };
    // The host reports the same DPI the palette is told about, so whatever the palette reads from
    // the host agrees with the DpiChanged argument.
    host.DpiValue = 144;
    palette.DpiChanged(144);
    EXPECT_EQ(palette.SmallButtonHeight(), 30);
    EXPECT_EQ(palette.LargeButtonHeight(), 90);
    // 90 is the scaled large button; the 13 is the text height measured by the canvas, which
    // DpiChanged leaves unchanged.
    EXPECT_EQ(palette.FormHeight(), 13 + 8 + 90 + 6);
    EXPECT_EQ(heightChanges, 1);
    ASSERT_FALSE(palette.Buttons().empty());
    // Every picture is drawn at its scaled size.
    struct TSizes : testing::TRecordingCanvas {
        std::vector<int> Widths;
        void DrawBitmap(int x, int y, const TBitmap32& bitmap) override { Widths.push_back(bitmap.Width()); }
    } canvas;
    palette.Paint(canvas);
    ASSERT_FALSE(canvas.Widths.empty());
    // 24 and 48 are the small and the 32-pixel large pictures at one and a half times their size;
    // any other width means a picture was not scaled.
    for (int width : canvas.Widths) EXPECT_TRUE(width == 24 || width == 48) << width;
    // A small button: the picture and its padding, then the caption; a large one at least
    // four fifths of its height wide.
    const auto small = std::find_if(palette.Buttons().begin(), palette.Buttons().end(),
                                    [](const TPaletteButton& b) { return !b.Large && !b.HasMenu() && !b.Text.empty(); });
    ASSERT_NE(small, palette.Buttons().end());
    EXPECT_EQ(small->Rect.Height(), 30);
    // The width is traced as padding 3, picture 24, padding 3, gap 6, then the caption's width as
    // the same canvas measures it.
    EXPECT_EQ(small->Rect.Width(), 3 + 24 + 3 + 6 + canvas.ElementTextWidth(small->Text));
    const TPaletteButton& large = palette.Buttons().front();
    ASSERT_TRUE(large.Large);
    EXPECT_EQ(large.Rect.Height(), 90);
    // 72 is four fifths of the 90-pixel height, the least width a large button may have.
    EXPECT_EQ(large.Rect.Width(), 72);

    // Back at 100 %: the design sizes again.
    palette.DpiChanged(96);
    EXPECT_EQ(palette.SmallButtonHeight(), 20);
    EXPECT_EQ(heightChanges, 2);
}

TEST_F(PaletteTest, RootTextOffersTheKeyElementsGroupedWithNumberedKeys)
{
    const auto& buttons = palette.Buttons();
    // The root text offers 16 buttons in 4 panels, with the keys 1 to 16 spread over them.
    ASSERT_EQ(buttons.size(), 16u);
    ASSERT_EQ(palette.Panels().size(), 4u);
    EXPECT_EQ(StringToUtf8(palette.Panels()[0].Heading), "Insert");
    EXPECT_EQ(StringToUtf8(palette.Panels()[1].Heading), "Control");
    EXPECT_EQ(StringToUtf8(palette.Panels()[2].Heading), "Editing");
    EXPECT_EQ(StringToUtf8(palette.Panels()[3].Heading), "Additional");
    struct Case {
        const char* key;
        const char* caption;
    } cases[] = {{"1", "Caret"}, {"2", "Home"}, {"10", "Enter"}, {"11", "Tab"}, {"15", "Date and Time"},
                 {"16", "Comment"}};
    for (const Case& c : cases) {
        const int index = palette.FindKey(Utf8ToString(c.key));
        ASSERT_GE(index, 0) << c.key;
        EXPECT_EQ(StringToUtf8(buttons[static_cast<size_t>(index)].Tune.Caption), c.caption);
        EXPECT_TRUE(buttons[static_cast<size_t>(index)].Enabled);
    }
    // The date button has a menu; its entries are the presets that the identifier test passes to
    // RunItem.
    EXPECT_TRUE(buttons[static_cast<size_t>(palette.FindKey(u"15"))].HasMenu());
    // The hint ends with the accelerator in parentheses, built from the button's key.
    EXPECT_NE(StringToUtf8(buttons[0].Hint).find("(Ctrl+1)"), std::string::npos);
    // Buttons of one panel stay inside it, and panels do not overlap.
    for (const TPaletteButton& b : buttons) {
        const TRect& panel = palette.Panels()[static_cast<size_t>(b.Panel)].Rect;
        EXPECT_TRUE(b.Rect.Left >= panel.Left && b.Rect.Right <= panel.Right);
    }
}

TEST_F(PaletteTest, CtrlOneWaitsWhileTenMatchesAndCtrlOneZeroInsertsEnter)
{
    TKeyEvent ctrl = TKeyEvent::Down(kcControl, ssCtrl);
    // Pressing Ctrl alone enters accelerator mode and starts the poll timer that watches for Ctrl
    // being released.
    palette.SheetKeyDown(ctrl);
    EXPECT_TRUE(palette.AcceleratorMode());
    EXPECT_TRUE(host.Timers.count(TPaletteForm::PollTimerId));
    // "1" matches Caret exactly but is also the start of "10" to "16", so nothing runs yet and the
    // prefix is kept.
    Type({kc0 + 1});
    EXPECT_EQ(StringToUtf8(palette.Prefix()), "1");
    EXPECT_TRUE(Elements().empty());
    // "10" now matches only Enter, so it runs at once, inserts a Return element and ends
    // accelerator mode without Ctrl being released.
    Type({kc0});
    EXPECT_FALSE(palette.AcceleratorMode());
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(StringToUtf8(Elements()[0]), "Return");
    // One undo step.
    document->UndoRedo()->Undo();
    EXPECT_TRUE(Elements().empty());
}

TEST_F(PaletteTest, ReleasingCtrlRunsTheButtonWhoseKeyIsThePrefix)
{
    TKeyEvent ctrl = TKeyEvent::Down(kcControl, ssCtrl);
    palette.SheetKeyDown(ctrl);
    Type({kc0 + 1});
    // With the prefix "1" still pending, the next poll tick sees Ctrl up and runs the button whose
    // key is exactly the prefix, Caret, rather than waiting for a longer key.
    ctrlHeld = false;
    palette.Timer(TPaletteForm::PollTimerId);
    EXPECT_FALSE(palette.AcceleratorMode());
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(StringToUtf8(Elements()[0]), "Caret");
}

TEST_F(PaletteTest, InsertedElementsNeverShareAnIdentifierAndTheDateTakesItsPreset)
{
    const int enter = palette.FindKey(u"10");
    const int date = palette.FindKey(u"15");
    // Two clicks on Enter insert two Return elements; they are separate elements and must get
    // separate identifiers.
    ASSERT_TRUE(palette.Click(enter));
    ASSERT_TRUE(palette.Click(enter));
    // RunItem runs the date button's item with the preset mask "dd.mm.yyyy", which the inserted
    // mask element must keep.
    ASSERT_TRUE(palette.RunItem(palette.Buttons()[static_cast<size_t>(date)].Tune.Item, false, u"dd.mm.yyyy"));
    // Undoing and redoing the last insertion puts the date element back, and the identifier checks
    // below must still hold after that round trip.
    document->UndoRedo()->Undo();
    document->UndoRedo()->Redo();
    std::set<int32_t> ids;
    std::set<TElement*> seen;
    int count = 0;
    TCustomDateTimeMaskElement* mask = nullptr;
    for (TParagraph* p = document->Text().FirstParagraph(); p; p = p->Next())
        for (TPortion* portion = p->FirstPortion(); portion; portion = portion->Next())
            if (auto* e = dynamic_cast<TElementPortion*>(portion)) {
                ++count;
                // Each set insert fails on a duplicate, so a repeated identifier or an element
                // that sits in two portions fails the test.
                EXPECT_TRUE(ids.insert(e->Element()->ID()).second);
                EXPECT_TRUE(seen.insert(e->Element()).second);
                EXPECT_EQ(e->Element()->Parent(), document->QuilloraRoot());
                // The scheme must map every identifier back to exactly the element that carries
                // it.
                EXPECT_EQ(document->Scheme()->FindElement(e->Element()->ID()), e->Element());
                if (auto* m = dynamic_cast<TCustomDateTimeMaskElement*>(e->Element())) mask = m;
            }
    // Three elements: the two Enters and the date.
    EXPECT_EQ(count, 3);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(StringToUtf8(mask->GetMask()), "dd.mm.yyyy");
}

TEST_F(PaletteTest, ReadOnlyDisablesTheInsertingButtons)
{
    // Both the scheme and the sheet are made read-only, and UpdateStates recomputes the buttons
    // before they are checked.
    document->Scheme()->SetReadOnly(true);
    sheet.SetReadOnly(true);
    palette.UpdateStates();
    for (const TPaletteButton& b : palette.Buttons()) EXPECT_FALSE(b.Enabled);
    // Click reports false for a disabled button and inserts nothing.
    EXPECT_FALSE(palette.Click(0));
    EXPECT_TRUE(Elements().empty());
}


// ---- comments, logic frames, signs and images ----

// Every element of the document once, with its identifier registered for it alone.
void ExpectEachElementOnceWithItsOwnIdentifier(TScheme& scheme)
{
    // Walks the whole element tree from the scheme's root depth first with an explicit stack; each
    // element must be reached only once, carry an identifier used by no other element, and be what
    // the scheme finds for that identifier.
    std::set<int32_t> ids;
    std::set<TElement*> seen;
    std::vector<TElement*> stack{scheme.Root()};
    while (!stack.empty()) {
        TElement* e = stack.back();
        stack.pop_back();
        EXPECT_TRUE(seen.insert(e).second) << "owned twice: " << e->ID();
        EXPECT_TRUE(ids.insert(e->ID()).second) << "identifier twice: " << e->ID();
        EXPECT_EQ(scheme.FindElement(e->ID()), e);
        for (TElement* c = e->FirstElement(); c; c = c->NextElement()) {
            // Each child must name as its parent the element it is listed under.
            EXPECT_EQ(c->Parent(), e);
            stack.push_back(c);
        }
    }
    // Equal counts also catch elements the scheme has registered that the walk from the root never
    // reaches.
    EXPECT_EQ(seen.size(), scheme.Elements().size());
}

TEST_F(PaletteTest, EachFocusedElementOffersTheKindsItTakes)
{
    // The text offers the comment, not what only goes into comments.
    for (const char* caption : {"Logic Frame", "Star", "Stop", "Image"}) EXPECT_LT(ButtonOf(caption), 0) << caption;
    ASSERT_TRUE(palette.Click(ButtonOf("Comment")));
    // The text was empty, so the comment just inserted is the root's first visual child.
    auto* comment = dynamic_cast<TElement_Comment*>(document->QuilloraRoot()->FirstVisual());
    ASSERT_NE(comment, nullptr);
    // Moving the focus into the comment rebuilds the buttons for what a comment takes.
    sheet.SetFocused(comment);
    // The comment offers frames, the six signs and images, under "Signs", "Insert" and
    // "Additional"; neither comments nor key elements.
    for (const char* caption : {"Logic Frame", "Star", "Information", "Question", "Important", "Ready", "Stop", "Image"})
        EXPECT_GE(ButtonOf(caption), 0) << caption;
    for (const char* caption : {"Comment", "Enter", "Caret"}) EXPECT_LT(ButtonOf(caption), 0) << caption;
    const TPaletteButton& star = palette.Buttons()[static_cast<size_t>(ButtonOf("Star"))];
    EXPECT_TRUE(star.Text.empty()); // signs show their image alone
    // The star's small picture is taken from the common small-image strip at index 2.
    EXPECT_EQ(star.Tune.SmallImage, SchemeSmallImages().StripImage(CommonSmallImagesResourceName, 2));
    EXPECT_NE(StringToUtf8(star.Hint).find("Multipurpose sign."), std::string::npos);
    EXPECT_EQ(StringToUtf8(palette.Panels()[static_cast<size_t>(star.Panel)].Heading), "Signs");
    const TPaletteButton& frame = palette.Buttons()[static_cast<size_t>(ButtonOf("Logic Frame"))];
    EXPECT_EQ(StringToUtf8(frame.Key), "L");
    // The frame's key is a letter, and its hint carries "Ctrl+L" built from that key.
    EXPECT_NE(StringToUtf8(frame.Hint).find("Logic Frame (Ctrl+L)"), std::string::npos);
    const TPaletteButton& image = palette.Buttons()[static_cast<size_t>(ButtonOf("Image"))];
    EXPECT_TRUE(image.Large);
    // The image button is large, with its picture taken from the data large-image strip.
    EXPECT_EQ(image.Tune.LargeImage, SchemeLargeImages().StripImage(DataLargeImagesResourceName, 7));
    // Signs stand first (order 1500), frames and comments come last (100).
    EXPECT_LT(star.Panel, frame.Panel);
}

TEST_F(PaletteTest, KindsInsertedFromThePaletteAreOneStepEachAndComeBackFromTheFile)
{
    ASSERT_TRUE(palette.Click(ButtonOf("Comment")));
    auto* comment = dynamic_cast<TElement_Comment*>(document->QuilloraRoot()->FirstVisual());
    ASSERT_NE(comment, nullptr);
    sheet.SetFocused(comment);
    // Each click appends to the focused comment, so the children follow this order.
    const char* kinds[] = {"Star", "Information", "Question", "Important", "Ready", "Stop", "Image"};
    for (const char* caption : kinds) {
        const int index = ButtonOf(caption);
        ASSERT_GE(index, 0) << caption;
        ASSERT_TRUE(palette.Click(index)) << caption;
    }
    // Ctrl+L inserts the frame.
    TKeyEvent ctrl = TKeyEvent::Down(kcControl, ssCtrl);
    palette.SheetKeyDown(ctrl);
    // The single letter key is a complete accelerator, so the frame is inserted with Ctrl still
    // held.
    Type({static_cast<TKeyCode>('L')});
    int count = 0;
    for (TVisualElement* child = comment->FirstVisual(); child; child = child->NextVisual()) ++count;
    // Seven clicked kinds plus the frame make eight children, with the frame last because it was
    // inserted last.
    ASSERT_EQ(count, 8);
    EXPECT_NE(dynamic_cast<TElement_LogicFrame*>(comment->LastVisual()), nullptr);
    // One undo step each: undoing the frame and the image leaves the six signs.
    document->UndoRedo()->Undo();
    document->UndoRedo()->Undo();
    count = 0;
    for (TVisualElement* child = comment->FirstVisual(); child; child = child->NextVisual()) {
        ++count;
        EXPECT_NE(dynamic_cast<TCustomSignElement*>(child), nullptr);
    }
    EXPECT_EQ(count, 6);
    // Redoing both steps brings the image and the frame back, and the tree is then checked for
    // duplicates.
    document->UndoRedo()->Redo();
    document->UndoRedo()->Redo();
    ExpectEachElementOnceWithItsOwnIdentifier(*document->Scheme());

    testing::TempFolder folder;
    const String file = folder.File(u"kinds.tpt");
    // Saved to a temporary data file and loaded into a second document.
    document->SaveDataFile(file, {});
    auto reloaded = TTrayAppDocument::New<TQuilloraDocument>();
    reloaded->LoadDataFile(file);
    // Each message the loader reports is a test failure, so loading must go through without
    // warnings.
    for (const String& message : reloaded->LoadMessages()) ADD_FAILURE() << StringToUtf8(message);
    auto* loaded = dynamic_cast<TElement_Comment*>(reloaded->QuilloraRoot()->FirstVisual());
    ASSERT_NE(loaded, nullptr);
    std::vector<String> names;
    for (TVisualElement* child = loaded->FirstVisual(); child; child = child->NextVisual())
        names.push_back(child->GetClass().GetTypeName());
    // The loaded comment must hold the same kinds in the same order, the frame last.
    EXPECT_EQ(names, (std::vector<String>{u"Star", u"Information", u"Question", u"Important", u"Ready", u"Stop",
                                          u"Image", u"LogicFrame"}));
    ExpectEachElementOnceWithItsOwnIdentifier(*reloaded->Scheme());
    const String again = folder.File(u"again.tpt");
    reloaded->SaveDataFile(again, {});
    // Saving the loaded document again must give the same bytes, so nothing is lost or reordered
    // between saving and loading.
    EXPECT_EQ(testing::ReadBytes(again), testing::ReadBytes(file));
}

TEST_F(PaletteTest, ANewLogicFrameTakesTheCaretIntoItsContentAWhileAfterInsertion)
{
    // A sheet with "FocusNew" on, in place of the fixture's.
    TFixedFontManager fonts;
    // The fixed font manager is provided because the real sheet canvas used below needs fonts,
    // which the recording canvas did not.
    TProvide<TDeviceContextManager> provideFonts {fonts};
    TSettings settings {Service<TSettingsPlatform>()};
    // With FocusNew on, the sheet moves the focus into a newly inserted element.
    settings.Sheet().FocusNew().SetValue(true);
    TSheetSettingsTheme look {settings.Sheet()};
    // The fixture's sheet lets go of the document, so that only the sheet built here shows it.
    sheet.SetDocument(nullptr);
    testing::TFakeViewHost sheetHost;
    TSheet focusing {&settings.Sheet(), std::make_unique<TCustomSheetCanvas>(look)};
    focusing.SetHost(&sheetHost);
    focusing.SetDocument(document->QuilloraRoot());
    focusing.SetActive(true);
    focusing.SetFocused(document->QuilloraRoot());
    palette.SetSheet(&focusing);
    // Declared after the objects it refers to, so its destructor runs first and unhooks the
    // palette and the sheet before they are destroyed, even when an ASSERT returns from the test
    // early.
    struct Detach {
        TPaletteForm& palette;
        TSheet& sheet;
        ~Detach()
        {
            palette.SetSheet(nullptr);
            sheet.SetDocument(nullptr);
        }
    } detach {palette, focusing};

    ASSERT_TRUE(palette.Click(ButtonOf("Comment")));
    auto* comment = dynamic_cast<TElement_Comment*>(document->QuilloraRoot()->FirstVisual());
    ASSERT_NE(comment, nullptr);
    focusing.SetFocused(comment);
    ASSERT_TRUE(palette.Click(ButtonOf("Logic Frame")));
    auto* frame = dynamic_cast<TElement_LogicFrame*>(comment->LastVisual());
    ASSERT_NE(frame, nullptr);
    // The frame has the focus at once; its content gets it when the delay runs out.
    EXPECT_EQ(focusing.GetFocused(), frame);
    EXPECT_EQ(focusing.DelayedElement(), frame);
    EXPECT_TRUE(sheetHost.TimerRuns(TSheet::DelayTimerId));
    // Firing the delay timer by hand stops the timer and passes the focus on to the frame's
    // content.
    focusing.Timer(TSheet::DelayTimerId);
    EXPECT_FALSE(sheetHost.TimerRuns(TSheet::DelayTimerId));
    ASSERT_NE(frame->GetContent(), nullptr);
    EXPECT_EQ(focusing.GetFocused(), frame->GetContent());
    TKeyEvent a = TKeyEvent::Press(u'A');
    focusing.KeyPress(a);
    // The typed letter goes into the content, so the frame's caption stays empty.
    EXPECT_TRUE(frame->Caption()->GetText().empty());

    // A frame that lost the focus before the delay ran out leaves the focus alone.
    focusing.SetFocused(comment);
    ASSERT_TRUE(palette.Click(ButtonOf("Logic Frame")));
    // The new frame is read from the focus, which it has at once.
    auto* second = dynamic_cast<TElement_LogicFrame*>(focusing.GetFocused());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, frame);
    // The focus leaves the new frame before its delay runs out.
    focusing.SetFocused(comment);
    // The timer still fires, but the focus is not taken from the comment, because the waiting
    // frame no longer has it.
    focusing.Timer(TSheet::DelayTimerId);
    EXPECT_EQ(focusing.GetFocused(), comment);
}

TEST_F(PaletteTest, APicturePastedIntoACommentBecomesAnImageAsOneStep)
{
    // An empty text clipboard, so pasting cannot fall back to text.
    TMemoryTextClipboard text; // no text on the clipboard
    TProvide<TTextClipboard> provideText(text);
    TMemoryDataClipboard data;
    TProvide<TDataClipboard> provideData(data);
    ASSERT_TRUE(palette.Click(ButtonOf("Comment")));
    auto* comment = dynamic_cast<TElement_Comment*>(document->QuilloraRoot()->FirstVisual());
    ASSERT_NE(comment, nullptr);
    sheet.SetFocused(comment);
    // With neither text nor a bitmap on the clipboard, the comment has nothing to paste.
    EXPECT_FALSE(comment->CanPaste());
    EXPECT_FALSE(comment->Paste());
    // The text itself takes no pictures.
    data.HasBitmap = true;
    TFrame frame(3, 2);
    // A 3 by 2 picture filled with one colour, encoded as PNG into the fake data clipboard, with
    // its data type set to match.
    for (uint32_t& p : frame.Pixels()) p = 0xFF336699u;
    Service<TPlatformDecoder>().Encode(frame, pePng, data.Bitmap);
    data.BitmapDataType = dtPng;
    // The root text refuses the picture even though the comment takes it.
    EXPECT_FALSE(document->QuilloraRoot()->CanPaste());
    ASSERT_TRUE(comment->CanPaste());
    ASSERT_TRUE(comment->Paste());
    // Two pastes make two images, each one undo step.
    ASSERT_TRUE(comment->Paste());
    int images = 0;
    for (TVisualElement* child = comment->FirstVisual(); child; child = child->NextVisual())
        if (auto* image = dynamic_cast<TElement_Image*>(child)) {
            ++images;
            EXPECT_EQ(StringToUtf8(image->Type()), "png");
            // Each image keeps exactly the bytes on the clipboard, typed "png" from the
            // clipboard's data type.
            EXPECT_EQ(image->Data().Bytes(), data.Bitmap.Bytes());
            EXPECT_FALSE(image->InExternalEditing());
        }
    EXPECT_EQ(images, 2);
    ExpectEachElementOnceWithItsOwnIdentifier(*document->Scheme());
    // The first undo removes the second paste and leaves one image; the second undo leaves the
    // comment empty.
    document->UndoRedo()->Undo();
    EXPECT_NE(dynamic_cast<TElement_Image*>(comment->FirstVisual()), nullptr);
    EXPECT_EQ(comment->FirstVisual()->NextVisual(), nullptr);
    document->UndoRedo()->Undo();
    EXPECT_EQ(comment->FirstVisual(), nullptr);
    document->UndoRedo()->Redo();
    document->UndoRedo()->Redo();
    ExpectEachElementOnceWithItsOwnIdentifier(*document->Scheme());
}

// File dialogs that answer with a prepared name and record what they were asked.
class TFakeDataFileDialogs : public TDataFileDialogs {
public:
    // The bool argument is ignored. An empty Answer acts as a cancelled dialog and returns false
    // without touching fileName.
    bool Open(const std::vector<TFilter>& filters, bool, String& fileName) override
    {
        ++Opened;
        OpenFilters = filters;
        if (Answer.empty()) return false;
        fileName = Answer;
        return true;
    }
    // Records the default extension the caller asks for, so a test can check it; an empty Answer
    // cancels as in Open.
    bool Save(const std::vector<TFilter>&, const String& defaultExtension, String& fileName) override
    {
        ++Saved;
        SaveExtension = defaultExtension;
        if (Answer.empty()) return false;
        fileName = Answer;
        return true;
    }
    String Answer;
    int Opened = 0;
    int Saved = 0;
    std::vector<TFilter> OpenFilters;
    String SaveExtension;
};

// A comment with an empty image in it, the image focused.
TElement_Image* FocusedImage(TSheet& sheet, TPaletteForm& palette, TQuilloraDocument& document,
                             int (*buttonOf)(const TPaletteForm&, const char*))
{
    if (!palette.Click(buttonOf(palette, "Comment"))) return nullptr;
    auto* comment = dynamic_cast<TElement_Comment*>(document.QuilloraRoot()->FirstVisual());
    if (!comment) return nullptr;
    sheet.SetFocused(comment);
    if (!palette.Click(buttonOf(palette, "Image"))) return nullptr;
    auto* image = dynamic_cast<TElement_Image*>(comment->LastVisual());
    // The image is focused only when it was found, so the caller can test the returned pointer
    // alone.
    if (image) sheet.SetFocused(image);
    return image;
}

// The same lookup as the fixture's ButtonOf, in the form FocusedImage takes.
int ButtonIn(const TPaletteForm& palette, const char* caption)
{
    for (size_t i = 0; i < palette.Buttons().size(); ++i)
        if (StringToUtf8(palette.Buttons()[i].Tune.Caption) == caption) return static_cast<int>(i);
    return -1;
}

TEST_F(PaletteTest, DescriptionCommandFocusesTheDescriptionWithItsTextSelectedAndItIsSavedOnlyWhenFilled)
{
    ASSERT_TRUE(palette.Click(ButtonOf("Comment")));
    auto* comment = dynamic_cast<TElement_Comment*>(document->QuilloraRoot()->FirstVisual());
    ASSERT_NE(comment, nullptr);
    sheet.SetFocused(comment);
    ASSERT_TRUE(palette.Click(ButtonOf("Logic Frame")));
    auto* frame = dynamic_cast<TElement_LogicFrame*>(comment->LastVisual());
    ASSERT_NE(frame, nullptr);
    sheet.SetFocused(frame);
    // A new frame starts without a description.
    ASSERT_EQ(frame->Description(), nullptr);
    // Both commands of titled elements show their own 32-pixel pictures.
    const int collapsed = ButtonOf("Collapsed");
    const int described = ButtonOf("Description");
    ASSERT_GE(collapsed, 0);
    ASSERT_GE(described, 0);
    // The titled-element strip's picture at index 0 is the Collapsed button's, and the next one,
    // titled + 1, is the Description button's.
    const int titled = SchemeLargeImages().StripImage(TitledLargeImagesResourceName, 0);
    ASSERT_GT(titled, 0);
    const TPaletteButton& button = palette.Buttons()[static_cast<size_t>(described)];
    EXPECT_EQ(palette.Buttons()[static_cast<size_t>(collapsed)].Tune.LargeImage, titled);
    EXPECT_EQ(button.Tune.LargeImage, titled + 1);
    EXPECT_TRUE(button.Large);
    EXPECT_TRUE(button.Enabled);
    EXPECT_EQ(button.Tune.Key, u"M");
    EXPECT_EQ(StringToUtf8(palette.Panels()[static_cast<size_t>(button.Panel)].Heading), "Actions");
    // Saved so the test can show that making the description records no undo step.
    const bool couldUndo = document->UndoRedo()->CanUndo();

    // Ctrl+M makes a description beside the frame and gives it the focus; nothing is
    // recorded until something is typed.
    TKeyEvent ctrl = TKeyEvent::Down(kcControl, ssCtrl);
    palette.SheetKeyDown(ctrl);
    Type({static_cast<TKeyCode>('M')});
    TCustomCommentElement* description = frame->Description();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(sheet.GetFocused(), description);
    // The description is shown beside the frame, as a child of the sheet's root and not of the
    // frame.
    EXPECT_EQ(description->VisualParent(), sheet.GetRoot());
    EXPECT_TRUE(description->IsVisible());
    EXPECT_EQ(document->UndoRedo()->CanUndo(), couldUndo);
    // While the description is empty, the saved document contains no Description at all.
    EXPECT_EQ(DocumentText().find(u"Description"), String::npos);
    for (Char c : String(u"note")) {
        TKeyEvent press = TKeyEvent::Press(c);
        // Typed through the sheet, which now has the description focused.
        sheet.KeyPress(press);
    }
    EXPECT_EQ(description->GetText(), u"note");
    // Once filled, the description is saved inside the document as a Description holding the typed
    // characters.
    EXPECT_NE(DocumentText().find(u"<Description><Chars Value=\"note\"/></Description>"), String::npos);

    // Run again from the frame, the command selects the whole text of the description.
    sheet.SetFocused(frame);
    // Running the command again finds the existing description rather than making a second one.
    ASSERT_TRUE(palette.Click(ButtonOf("Description")));
    EXPECT_EQ(frame->Description(), description);
    EXPECT_EQ(sheet.GetFocused(), description);
    EXPECT_EQ(description->GetSelectionText(), u"0,0,0,4"); // all of "note"

    // The typing is undone as one step; the empty description is not saved, and it is
    // out of view once it loses the focus; redone, it shows again.
    document->UndoRedo()->Undo();
    EXPECT_EQ(description->GetText(), u"");
    EXPECT_EQ(DocumentText().find(u"Description"), String::npos);
    // Emptied but still focused, the description stays visible; moving the focus away hides it.
    EXPECT_TRUE(description->IsVisible());
    sheet.SetFocused(frame);
    EXPECT_FALSE(description->IsVisible());
    // Redoing brings the text back and shows the description again.
    document->UndoRedo()->Redo();
    EXPECT_EQ(description->GetText(), u"note");
    EXPECT_TRUE(description->IsVisible());
}

TEST_F(PaletteTest, AFocusedImageOffersItsCommandsWithStatesThatFollowIt)
{
    TElement_Image* image = FocusedImage(sheet, palette, *document, ButtonIn);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(sheet.GetFocused(), image);
    struct Case {
        const char* caption;
        const char* group;
        int image;
        bool enabled;
    } cases[] = {
        {"Edit", "Edit", 0, true},      {"Apply", "Edit", 1, false},      {"Cancel", "Edit", 2, false},
        {"PNG", "Format", 3, true},     {"JPEG", "Format", 3, true},      {"GIF", "Format", 3, true},
        {"BMP", "Format", 3, true},     {"ICO", "Format", 3, true},       {"CUR", "Format", 3, true},
        {"Load from File", "Actions", 4, true}, {"Save to File", "Actions", 5, false}, {"Disabled", "State", -1, true},
    };
    for (const Case& c : cases) {
        const int index = ButtonOf(c.caption);
        ASSERT_GE(index, 0) << c.caption;
        const TPaletteButton& b = palette.Buttons()[static_cast<size_t>(index)];
        EXPECT_EQ(StringToUtf8(palette.Panels()[static_cast<size_t>(b.Panel)].Heading), c.group) << c.caption;
        // Only buttons with a picture index are checked for being large, for their picture and for
        // a hint.
        if (c.image >= 0) {
            EXPECT_TRUE(b.Large) << c.caption;
            EXPECT_EQ(b.Tune.LargeImage, SchemeLargeImages().StripImage(DataLargeImagesResourceName, c.image)) << c.caption;
            EXPECT_FALSE(b.Hint.empty()) << c.caption;
        }
        EXPECT_EQ(b.Enabled, c.enabled) << c.caption;
        // No format is checked yet, since the image has no value.
        EXPECT_FALSE(b.Checked) << c.caption;
    }
    // The Edit button's menu: the programs, then "Open with...".
    const TPaletteButton& edit = palette.Buttons()[static_cast<size_t>(ButtonOf("Edit"))];
    ASSERT_TRUE(edit.HasMenu());
    // The Edit menu ends with "Open with...", after the programs.
    EXPECT_EQ(StringToUtf8(edit.Tune.Item->SubItems.back().Caption), "Open with...");
    // Edit group first (1500), Format last (100).
    EXPECT_LT(edit.Panel, palette.Buttons()[static_cast<size_t>(ButtonOf("PNG"))].Panel);

    // The focused image shows the thick focus rectangle around itself.
    EXPECT_EQ(sheet.FocusKind(), fkThickFocusRect);
    // The focus rectangle is the image's own local rectangle converted to sheet coordinates.
    EXPECT_EQ(sheet.FocusRect(), image->ToSheet(image->GetLocalRect()));

    // PNG: the format is set as one undo step; the PNG button is checked, Save enabled.
    ASSERT_TRUE(palette.Click(ButtonOf("PNG")));
    EXPECT_EQ(StringToUtf8(image->Type()), "png");
    EXPECT_TRUE(palette.Buttons()[static_cast<size_t>(ButtonOf("PNG"))].Checked);
    EXPECT_FALSE(palette.Buttons()[static_cast<size_t>(ButtonOf("ICO"))].Checked);
    EXPECT_TRUE(palette.Buttons()[static_cast<size_t>(ButtonOf("Save to File"))].Enabled);
    // ICO warns of the loss and converts; undo gives the PNG back, then the empty image.
    testing::FakeMessageBoxes boxes;
    TProvide<TMessageBoxService> provideBoxes(boxes);
    // A copy of the PNG bytes, to compare with after undoing the conversion.
    const std::vector<uint8_t> png(image->Data().Bytes());
    ASSERT_TRUE(palette.Click(ButtonOf("ICO")));
    EXPECT_EQ(StringToUtf8(image->Type()), "ico");
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(palette.Buttons()[static_cast<size_t>(ButtonOf("ICO"))].Checked);
    EXPECT_FALSE(palette.Buttons()[static_cast<size_t>(ButtonOf("PNG"))].Checked);
    // Undo goes ICO back to the same PNG bytes, then PNG back to no value; two redos return to
    // ICO.
    document->UndoRedo()->Undo();
    EXPECT_EQ(StringToUtf8(image->Type()), "png");
    EXPECT_EQ(image->Data().Bytes(), png);
    EXPECT_TRUE(palette.Buttons()[static_cast<size_t>(ButtonOf("PNG"))].Checked);
    document->UndoRedo()->Undo();
    EXPECT_FALSE(image->HasValue());
    document->UndoRedo()->Redo();
    document->UndoRedo()->Redo();
    EXPECT_EQ(StringToUtf8(image->Type()), "ico");

    // While the image is edited in another program only Apply, Cancel, Edit and Save are
    // enabled; a read-only sheet leaves Save alone.
    image->SetExternalEditingFileName(u"elsewhere.png");
    palette.UpdateStates();
    for (const char* caption : {"Apply", "Cancel", "Edit", "Save to File"})
        EXPECT_TRUE(palette.Buttons()[static_cast<size_t>(ButtonOf(caption))].Enabled) << caption;
    for (const char* caption : {"PNG", "ICO", "Load from File"})
        EXPECT_FALSE(palette.Buttons()[static_cast<size_t>(ButtonOf(caption))].Enabled) << caption;
    image->SetExternalEditingFileName({});
    // With editing ended and the sheet read-only, every button that would change the image is
    // disabled, while saving to a file stays possible.
    sheet.SetReadOnly(true);
    palette.UpdateStates();
    for (const char* caption : {"Edit", "PNG", "Load from File"})
        EXPECT_FALSE(palette.Buttons()[static_cast<size_t>(ButtonOf(caption))].Enabled) << caption;
    EXPECT_TRUE(palette.Buttons()[static_cast<size_t>(ButtonOf("Save to File"))].Enabled);
    sheet.SetReadOnly(false);
}

TEST_F(PaletteTest, TheJpegCommandMakesTypeJpeg)
{
    // A 1 by 1 probe finds out whether the platform encoder writes JPEG at all; if it throws, the
    // test is skipped.
    TFrame probe(1, 1);
    TMemoryStream encoded;
    try {
        Service<TPlatformDecoder>().Encode(probe, peJpeg, encoded);
    } catch (const Exception&) {
        GTEST_SKIP() << "the platform's encoder writes no JPEG here (it does under Wine)";
    }
    TElement_Image* image = FocusedImage(sheet, palette, *document, ButtonIn);
    ASSERT_NE(image, nullptr);
    // The format's first name, and the button checked for it.
    ASSERT_TRUE(palette.Click(ButtonOf("JPEG")));
    // The type is set to "jpeg", the format's first name.
    EXPECT_EQ(StringToUtf8(image->Type()), "jpeg");
    EXPECT_TRUE(palette.Buttons()[static_cast<size_t>(ButtonOf("JPEG"))].Checked);
}

TEST_F(PaletteTest, LoadAndSaveAnImageThroughTheFileDialogs)
{
    TFakeDataFileDialogs dialogs;
    TProvide<TDataFileDialogs> provideDialogs(dialogs);
    TElement_Image* image = FocusedImage(sheet, palette, *document, ButtonIn);
    ASSERT_NE(image, nullptr);
    testing::TempFolder folder;
    // A picture file written by the encoder, loaded as one undo step.
    TFrame frame(4, 3);
    // A 4 by 3 picture in one colour, encoded as PNG and written to a file whose extension is
    // upper case.
    for (uint32_t& p : frame.Pixels()) p = 0xFF204080u;
    TMemoryStream bytes;
    Service<TPlatformDecoder>().Encode(frame, pePng, bytes);
    const String source = folder.File(u"Picture.PNG");
    testing::WriteBytes(source, std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
    // A cancelled dialog changes nothing.
    ASSERT_TRUE(palette.Click(ButtonOf("Load from File")));
    EXPECT_EQ(dialogs.Opened, 1);
    EXPECT_FALSE(image->HasValue());
    dialogs.Answer = source;
    ASSERT_TRUE(palette.Click(ButtonOf("Load from File")));
    // Loading the upper-case .PNG file still gives the type "png" and exactly the file's bytes.
    EXPECT_EQ(StringToUtf8(image->Type()), "png");
    EXPECT_EQ(image->Data().Bytes(), bytes.Bytes());
    EXPECT_TRUE(palette.Buttons()[static_cast<size_t>(ButtonOf("PNG"))].Checked);
    // Saved where the dialog says, with the element's type as the default extension.
    const String target = folder.File(u"out.png");
    dialogs.Answer = target;
    ASSERT_TRUE(palette.Click(ButtonOf("Save to File")));
    // The element's type is offered as the default extension, and the file gets the image's bytes
    // unchanged.
    EXPECT_EQ(StringToUtf8(dialogs.SaveExtension), "png");
    EXPECT_EQ(testing::ReadBytes(target), std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
    // Loading was one step; saving none.
    document->UndoRedo()->Undo();
    EXPECT_FALSE(image->HasValue());
}

TEST_F(PaletteTest, FollowsItsSettingsAtOnce)
{
    TPaletteFormSettings settings;
    // Once the settings are attached, each change to them is applied at once with no call to the
    // palette.
    palette.SetSettings(&settings);
    int heightChanges = 0;
    palette.OnHeightChanged = [&] { ++heightChanges; };
    const int withHeadings = palette.FormHeight();
    ASSERT_FALSE(palette.Panels()[0].Heading.empty());
    // Hiding headings lowers the form and raises one height notification.
    settings.ShowHeaders().SetValue(false);
    EXPECT_EQ(heightChanges, 1);
    EXPECT_LT(palette.FormHeight(), withHeadings);
    for (const TPalettePanel& panel : palette.Panels()) EXPECT_TRUE(panel.Heading.empty());
    const TRect firstWithCaption = palette.Buttons()[0].Rect;
    // Hiding captions empties every button's text, and buttons can only get narrower.
    settings.ShowCaptions().SetValue(false);
    for (const TPaletteButton& b : palette.Buttons()) EXPECT_TRUE(b.Text.empty());
    EXPECT_LE(palette.Buttons()[0].Rect.Width(), firstWithCaption.Width());
    settings.ShowHints().SetValue(false);
    for (const TPaletteButton& b : palette.Buttons()) EXPECT_TRUE(b.Hint.empty());
    // Restoring headings gives back the first height; the notification count reaches only 2, so
    // hiding captions and hints raised none.
    settings.ShowHeaders().SetValue(true);
    EXPECT_EQ(palette.FormHeight(), withHeadings);
    EXPECT_EQ(heightChanges, 2);
    // After the settings are detached, later changes are no longer followed and raise no
    // notification.
    palette.SetSettings(nullptr);
    settings.ShowHeaders().SetValue(false); // no longer followed
    EXPECT_EQ(heightChanges, 2);
    palette.OnHeightChanged = nullptr;
}

TEST_F(PaletteTest, HintsShowInTheHostsHintWindowUnderTheButton)
{
    // A copy of the first button, kept for comparison with the host's hint.
    const TPaletteButton button = palette.Buttons()[0];
    const TPoint inside{button.Rect.Left + 2, button.Rect.Top + 2};
    palette.PointerMove(TPointerEvent{inside});
    EXPECT_EQ(palette.HintButton(), 0);
    EXPECT_EQ(host.Hint, button.Hint);
    // The hint is placed no higher than the button's bottom edge in screen coordinates, that is,
    // under the button.
    EXPECT_GE(host.HintPoint.Y, host.ClientToScreen({0, button.Rect.Bottom}).Y);
    // Moving within the same button leaves the shown hint as it is.
    palette.PointerMove(TPointerEvent{{inside.X + 1, inside.Y}}); // the same button: nothing new
    EXPECT_EQ(host.Hint, button.Hint);
    // Leaving the palette clears the host's hint, and no button is marked as hovered.
    palette.PointerLeave();
    EXPECT_TRUE(host.Hint.empty());
    EXPECT_EQ(palette.HintButton(), -1);
}

TEST_F(PaletteTest, DisabledAndCollapsedShowTheElementsStateAndASecondClickTogglesBack)
{
    ASSERT_TRUE(palette.Click(ButtonOf("Comment")));
    auto* comment = dynamic_cast<TElement_Comment*>(document->QuilloraRoot()->FirstVisual());
    ASSERT_NE(comment, nullptr);
    sheet.SetFocused(comment);
    // A button that cannot be found counts as unchecked.
    auto checked = [this](const char* caption) {
        const int index = ButtonOf(caption);
        return index >= 0 && palette.Buttons()[static_cast<size_t>(index)].Checked;
    };
    // On, off and on again: each click follows the state the element has now.
    for (const bool disabled : {true, false, true}) {
        ASSERT_TRUE(palette.Click(ButtonOf("Disabled")));
        EXPECT_EQ(comment->HasVisualState(vsDisabled), disabled);
        EXPECT_EQ(checked("Disabled"), disabled);
    }
    // The disabled state is saved as the attribute Disabled="1".
    EXPECT_NE(DocumentText().find(u"Disabled=\"1\""), String::npos);
    // An undo is reported like the click itself.
    document->UndoRedo()->Undo();
    EXPECT_FALSE(comment->HasVisualState(vsDisabled));
    EXPECT_FALSE(checked("Disabled"));

    ASSERT_TRUE(palette.Click(ButtonOf("Logic Frame")));
    auto* frame = dynamic_cast<TElement_LogicFrame*>(comment->LastVisual());
    ASSERT_NE(frame, nullptr);
    sheet.SetFocused(frame);
    // Collapsed flips IsExpanded, and its checked mark follows in the same way.
    for (const bool collapsed : {true, false, true}) {
        ASSERT_TRUE(palette.Click(ButtonOf("Collapsed")));
        EXPECT_EQ(frame->IsExpanded(), !collapsed);
        EXPECT_EQ(checked("Collapsed"), collapsed);
    }
    // The frame's own button toggles it: the palette follows too.
    frame->ExpandButton()->Execute();
    EXPECT_TRUE(frame->IsExpanded());
    EXPECT_FALSE(checked("Collapsed"));
}

TEST_F(PaletteTest, ANarrowPaletteLosesSlackThenSmallCaptionsThenLargeCaptionsThenArrowStrips)
{
    // A very wide palette gives the natural width, the right edge of the last panel.
    palette.Resized(100000, 0);
    const int natural = palette.Panels().back().Rect.Right;
    // Narrowing one pixel at a time: a pass takes its toll only when the one before did not
    // make the palette fit; every pass is needed on the way down.
    int trimmed = 0, smallCaptions = 0, largeCaptions = 0, folded = 0;
    // Narrows one pixel at a time until the first arrow fold appears; the counters add up over all
    // widths and only have to be non-zero at the end.
    for (int width = natural; width > 0 && folded == 0; --width) {
        palette.Resized(width, 0);
        bool allTrimmed = true, allSmallGone = true, allLargeGone = true;
        for (const TPalettePanel& panel : palette.Panels()) {
            allTrimmed &= panel.Trimmed;
            trimmed += panel.Trimmed ? 1 : 0;
        }
        for (const TPaletteButton& b : palette.Buttons()) {
            // A button counts as captioned only when its item has a caption and is not flagged to
            // show none.
            const bool captioned = !(b.Tune.Flags & pifNoCaption) && !b.Tune.Caption.empty();
            if (captioned && b.Text.empty()) ++(b.Large ? largeCaptions : smallCaptions);
            if (captioned && !b.Large) allSmallGone &= b.Text.empty();
            if (captioned && b.Large) allLargeGone &= b.Text.empty();
            if (b.ArrowFolded) ++folded;
        }
        bool anySmallGone = false, anyLargeGone = false, anyFolded = false;
        for (const TPaletteButton& b : palette.Buttons()) {
            anySmallGone |= !b.Large && b.Text.empty() && !(b.Tune.Flags & pifNoCaption);
            anyLargeGone |= b.Large && b.Text.empty() && !(b.Tune.Flags & pifNoCaption);
            anyFolded |= b.ArrowFolded;
        }
        // The passes come in order: small captions go only after every panel is trimmed, large
        // ones only after every small caption, and arrow folds only after every caption.
        if (anySmallGone) EXPECT_TRUE(allTrimmed) << width;
        if (anyLargeGone) EXPECT_TRUE(allTrimmed && allSmallGone) << width;
        if (anyFolded) EXPECT_TRUE(allSmallGone && allLargeGone) << width;
        // At every width the palette fits within it.
        EXPECT_LE(palette.Panels().back().Rect.Right, width) << width;
        // What a panel loses moves the later panels left: none overlaps, no button leaves its panel.
        for (size_t p = 1; p < palette.Panels().size(); ++p)
            EXPECT_EQ(palette.Panels()[p].Rect.Left, palette.Panels()[p - 1].Rect.Right) << width;
        for (const TPaletteButton& b : palette.Buttons())
            EXPECT_LE(b.Rect.Right, palette.Panels()[static_cast<size_t>(b.Panel)].Rect.Right) << width;
    }
    EXPECT_GT(trimmed, 0);
    EXPECT_GT(smallCaptions, 0);
    EXPECT_GT(largeCaptions, 0);
    ASSERT_GT(folded, 0);
    // A folded button still opens its menu, from its corner.
    for (const TPaletteButton& b : palette.Buttons())
        if (b.ArrowFolded) EXPECT_TRUE(b.Rect.Contains({b.ArrowRect.Left, b.ArrowRect.Top}));
    // Wide enough again, everything comes back.
    palette.Resized(natural, 0);
    for (const TPaletteButton& b : palette.Buttons()) {
        EXPECT_FALSE(b.ArrowFolded);
        if (!(b.Tune.Flags & pifNoCaption)) EXPECT_EQ(b.Text, b.Tune.Caption);
    }
}

TEST_F(PaletteTest, TheFourPicturesAreDrawnAsNinePartsWithTheirBorders)
{
    const TPalettePictures& pictures = PalettePictures();
    // Each of the four picture kinds has loaded.
    for (int kind = 0; kind < ppCount; ++kind)
        ASSERT_NE(pictures.Get(static_cast<TPalettePictureKind>(kind)), nullptr) << kind;
    palette.Resized(2000, 0);
    // The pointer over the first button, the Comment's button pressed.
    const TPaletteButton first = palette.Buttons()[0];
    // The pointer rests over the first button, so it is drawn hot.
    palette.PointerMove(TPointerEvent{{first.Rect.Left + 1, first.Rect.Top + 1}});
    ASSERT_TRUE(palette.Click(ButtonOf("Comment")));
    auto* comment = dynamic_cast<TElement_Comment*>(document->QuilloraRoot()->FirstVisual());
    sheet.SetFocused(comment);
    // The Disabled click leaves its button checked, which gets its own nine-part drawing.
    ASSERT_TRUE(palette.Click(ButtonOf("Disabled")));
    testing::TRecordingCanvas canvas;
    palette.Paint(canvas);
    auto count = [&](const std::string& prefix) {
        // Counts the canvas's recorded calls that start with the given text; rfind at position 0
        // tests for a prefix.
        return std::count_if(canvas.Calls.begin(), canvas.Calls.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    };
    // One nine-part drawing spans the full 2000-pixel width, one is drawn for each panel, and one
    // for the checked Disabled button.
    EXPECT_EQ(count("NinePart 0,0,0,1 0,0 2000x"), 1);
    EXPECT_EQ(count("NinePart 0,0,3,0"), static_cast<long>(palette.Panels().size()));
    EXPECT_EQ(count("NinePart 3,4,3,4"), 1); // the checked Disabled button
}

// Resources of which only the first picture can be read.
class TFirstPictureOnly : public TResourceModule {
public:
    bool FindRawData(StringView name, std::string_view& data) const override
    {
        // For the group picture's resource this gives bytes that cannot be read as a picture;
        // every other name goes to the program module.
        if (name == TPalettePictures::ResourceName(ppGroup)) {
            data = "not a picture";
            return true;
        }
        return ProgramModule().FindRawData(name, data);
    }
};

TEST(PalettePicturesTest, APictureThatCannotBeReadLeavesOutTheFollowingOnes)
{
    // Built from resources where the background reads but the group picture does not.
    const TPalettePictures pictures{TFirstPictureOnly()};
    EXPECT_NE(pictures.Get(ppBackground), nullptr);
    // Once the group picture fails, the hot and pressed button pictures are left out as well,
    // though their own resources could be read.
    EXPECT_EQ(pictures.Get(ppGroup), nullptr);
    EXPECT_EQ(pictures.Get(ppButtonHot), nullptr);
    EXPECT_EQ(pictures.Get(ppButtonPressed), nullptr);
}

} // namespace
} // namespace quillora
