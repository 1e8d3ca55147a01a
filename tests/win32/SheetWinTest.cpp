// A sheet of test elements in the range box's real window (under Wine): keys, the wheel
// and the scroll bar arrive as real messages, the view scrolls and repaints through the
// canvas, and the window's system caret follows the focused element's caret.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/Sheet.h"
#include "editor/SheetView.h"
#include "editor/win32/DropDownWindow.h"
#include "elements/CustomElements.h"
#include "elements/DropDownList.h"
#include "elements/PanelElement.h"
#include "foundation/Service.h"
#include "foundation/win32/WinInclude.h"
#include "foundation/win32/Window.h"
#include "render/Canvas.h"
#include "render/SheetSettings.h"
#include "render/SheetSettingsTheme.h"
#include "shell/Settings.h"
#include "widgets/win32/RangeBoxWindow.h"
#include "win32/TestWindows.h"

namespace quillora::sheetwintest {

// A focusable line with a caret near its start.
class TElement_WinLine : public TVisualElement {
public:
    QUILLORA_ELEMENT_CLASS(TElement_WinLine, TVisualElement)
    void GetCaret(bool& visible, TRect& rect) override
    {
        visible = true;
        // The caret is always shown, 1 pixel wide at x 4 and from y 2 to 18 inside the line, so
        // the caret test expects x 4 and y equal to the line's top plus 2.
        rect = Rect(4, 2, 5, 18);
    }
    void Paint(TSheetCanvas& canvas, int) override { canvas.DrawThemeFrame(steField, GetLocalRect()); }

protected:
    void Create() override
    {
        TVisualElement::Create();
        // Focusable so that plain arrow keys move the focus from line to line.
        SetVisualOptions(voFocusable | voPressable);
    }
};

// A drop-down element with a few choices that records the one applied.
class TElement_WinChoice : public TCustomDropDownElement {
public:
    QUILLORA_ELEMENT_CLASS(TElement_WinChoice, TCustomDropDownElement)
    std::vector<String> Applied;
    TDropDownItem* FillDropDown(TDropDownItem& root) override
    {
        for (const char16_t* name : {u"alpha", u"beta", u"gamma"}) root.AddItem(name);
        // The first of the three items is what the function returns from filling the list.
        return root.FirstItem();
    }
    bool ApplyDropDownItem(TDropDownItem* item) override
    {
        // Each applied item's shown text is recorded, and returning true reports the apply as
        // done.
        Applied.push_back(item->ShownText());
        return true;
    }

protected:
    void Create() override
    {
        TCustomDropDownElement::Create();
        // The drop-down option is added to the options the base class already set, without
        // replacing them.
        SetVisualOptions(VisualOptions() | voFocusable | voPressable | voHasDropDown);
    }
};

// A longer list whose third item has a hint.
class TElement_WinLongChoice : public TElement_WinChoice {
public:
    QUILLORA_ELEMENT_CLASS(TElement_WinLongChoice, TElement_WinChoice)
    TDropDownItem* FillDropDown(TDropDownItem& root) override
    {
        // Forty items, "item 0" to "item 39", give the list bar its range of 0 to 39.
        for (int i = 0; i < 40; ++i) root.AddItem(u"item " + AsciiToString(std::to_string(i)));
        // Only the third item, "item 2", gets a hint, so two Down keys from the first row select
        // it and a third key leaves it.
        root.FirstItem()->NextItem()->NextItem()->Hint = u"the third item";
        return root.FirstItem();
    }
};

class TWinLineRoot : public TPanelElement {
public:
    QUILLORA_ELEMENT_CLASS(TWinLineRoot, TPanelElement)
};

namespace {

using quillora::test::PumpUntil;

// A sheet view that counts its paints.
class TCountingView : public TSheetView {
public:
    int Paints = 0;
    void Paint(TPaintTarget& target, const TRect& rect) override
    {
        // Tests set Paints to zero before an action and then check that the action painted at
        // least once.
        ++Paints;
        TSheetView::Paint(target, rect);
    }
};

class TFrame : public TWindow {
public:
    bool Create()
    {
        TWindowParams params;
        params.Style = WS_POPUP | WS_VISIBLE;
        params.X = 50;
        params.Y = 50;
        params.Width = 420;
        params.Height = 320;
        // A visible 420 x 320 popup at 50,50 that holds the 400 x 300 range box window.
        return CreateHandle({L"QuilloraSheetTestFrame"}, params);
    }
};

void HoldKeys(std::initializer_list<int> keys)
{
    BYTE state[256] {};
    // The high bit marks a key as down in the keyboard state; an empty list clears every key, and
    // since messages are sent on this thread, the handlers see the held Ctrl.
    for (int key : keys) state[key] = 0x80;
    SetKeyboardState(state);
}

struct SheetWinTest : ::testing::Test {
    TSettings settings {Service<TSettingsPlatform>()};
    TSheetSettingsTheme look {settings.Sheet()};
    // The sheet uses the settings and the theme, so these members must stay declared before it.
    TSheet sheet {&settings.Sheet(), std::make_unique<TCustomSheetCanvas>(look)};
    TWinLineRoot* document = TElement::NewElement<TWinLineRoot>(nullptr);
    std::vector<TElement_WinLine*> lines;
    TFrame frame;
    TRangeBoxWindow box;
    TCountingView view;
    HWND hwnd = nullptr;

    void SetUp() override
    {
        if (!quillora::test::HaveDisplay()) GTEST_SKIP() << "needs a display (run by the display tests)";
        // Clears any key a previous test left held.
        HoldKeys({});
        for (int i = 0; i < 200; ++i) {
            auto* line = TElement::NewElement<TElement_WinLine>(nullptr);
            line->SetParent(document);
            // 200 lines of 20 pixels stacked from y 0 make a range of 200 × 20 = 4000 pixels.
            line->SetBounds(0, i * 20, 300, 20);
            lines.push_back(line);
        }
        sheet.SetDocument(document);
        ASSERT_TRUE(frame.Create());
        ASSERT_TRUE(box.Create(frame.Handle(), Rect(0, 0, 400, 300)));
        hwnd = box.Handle();
        TRangeBox& model = box.Box();
        model.SetScrollBars(rsbBoth);
        model.SetClipping(rbcTopLeft);
        // The arrow option makes the window claim arrow keys, and the Ctrl option turns
        // Ctrl+arrows into vertical scrolling instead of focus moves.
        model.SetOptions(rboWantArrows | rboCtrlKeysMoveVert | rboNotBuffered | rboDisableNoScrollVert);
        view.SetSheet(nullptr, &sheet);
        // Drop-down lists open as windows owned by the frame and drawn with the sheet's canvas.
        view.PopupFactory = TDropDownWindow::Factory(static_cast<TCustomSheetCanvas*>(sheet.GetCanvas()), frame.Handle());
        model.SetContent(&view);
        // Handles the messages that creation queued before any test runs.
        PumpUntil(nullptr, 50);
    }
    void TearDown() override
    {
        HoldKeys({});
        // When SetUp skipped before the box was created, only the document is freed.
        if (!box.Handle()) {
            sheet.SetDocument(nullptr);
            delete document;
            return;
        }
        // The content and the sheet are detached from the view before the windows are destroyed,
        // and the document is freed last.
        box.Box().SetContent(nullptr);
        view.SetSheet(nullptr, nullptr);
        box.DestroyHandle();
        frame.DestroyHandle();
        sheet.SetDocument(nullptr);
        delete document;
    }
    int ClientHeight() const
    {
        RECT r;
        GetClientRect(hwnd, &r);
        return r.bottom - r.top;
    }
    int BarPos() const
    {
        SCROLLINFO info {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_POS;
        // The position is read from the window's own bar so it can be compared with the model's.
        GetScrollInfo(hwnd, SB_VERT, &info);
        return info.nPos;
    }
};

} // namespace

TEST_F(SheetWinTest, ScrollBarMessagesScrollTheSheetAndTheBarFollows)
{
    TRangeBox& model = box.Box();
    // 200 lines × 20 pixels each.
    EXPECT_EQ(model.RangeHeight(), 4000);
    const int page = ClientHeight();
    ASSERT_GT(page, 0);
    SendMessageW(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    // A page down moves by the full client height, and the model, the sheet and the bar agree.
    EXPECT_EQ(model.Position().Y, page);
    EXPECT_EQ(sheet.ScrollPos().Y, page);
    EXPECT_EQ(BarPos(), page);
    SendMessageW(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
    // A line step is 10 pixels.
    EXPECT_EQ(model.Position().Y, page + 10);
    // The bottom is the last valid position, exactly.
    SendMessageW(hwnd, WM_VSCROLL, SB_BOTTOM, 0);
    // The lowest position is the range less one page, e.g. 4000 − 300 = 3700 for a 300-pixel
    // client.
    EXPECT_EQ(model.Position().Y, 4000 - page);
    EXPECT_EQ(BarPos(), 4000 - page);
    SendMessageW(hwnd, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(model.Position().Y, 0);

    // What scrolled in is painted through the sheet.
    view.Paints = 0;
    SendMessageW(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    // Forces the pending paint now instead of waiting for the queue.
    UpdateWindow(hwnd);
    EXPECT_GE(view.Paints, 1);
}

TEST_F(SheetWinTest, TheWheelAndCtrlArrowsScrollWhilePlainArrowsMoveTheFocus)
{
    TRangeBox& model = box.Box();
    RECT r;
    GetWindowRect(hwnd, &r);
    // The wheel message carries screen coordinates, hence a point taken from the window's screen
    // rectangle.
    const LPARAM at = MAKELPARAM(r.left + 20, r.top + 20);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), at);
    // One notch down scrolls 26 pixels, and one notch up returns to 0.
    EXPECT_EQ(model.Position().Y, 26);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at);
    EXPECT_EQ(model.Position().Y, 0);

    lines[0]->Focus();
    HoldKeys({VK_CONTROL});
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    HoldKeys({});
    // With Ctrl held, Down scrolls 12 pixels instead of moving the focus.
    EXPECT_EQ(model.Position().Y, 12);
    EXPECT_EQ(sheet.GetFocused(), lines[0]); // the element never saw Ctrl+Down

    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    // Without Ctrl, Down moves the focus to the next line.
    EXPECT_EQ(sheet.GetFocused(), lines[1]);
    EXPECT_EQ(SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

TEST_F(SheetWinTest, TheSystemCaretFollowsTheFocusedElementsCaret)
{
    SetFocus(hwnd);
    PumpUntil(nullptr, 50);
    if (GetFocus() != hwnd) GTEST_SKIP() << "the window cannot take the focus here";
    lines[30]->Focus();
    // The scroll into view comes with the sheet's timer.
    ASSERT_TRUE(PumpUntil([&] { return box.Box().Position().Y > 0; }, 3000));
    // The caret's client y is the line's top plus the caret's 2, less the scroll; at scroll 320
    // that is 600 + 2 − 320 = 282.
    const int y = 30 * 20 + 2 - box.Box().Position().Y;
    POINT caret {};
    ASSERT_TRUE(GetCaretPos(&caret));
    EXPECT_EQ(caret.x, 4);
    EXPECT_EQ(caret.y, y);

    SendMessageW(hwnd, WM_VSCROLL, SB_LINEUP, 0);
    ASSERT_TRUE(GetCaretPos(&caret));
    // A line up scrolls back 10 pixels, so the caret moves 10 pixels down with the content.
    EXPECT_EQ(caret.y, y + 10);
}

} // namespace quillora::sheetwintest

namespace quillora::sheetwintest {

TEST_F(SheetWinTest, AnItemClickedInTheListWindowIsAppliedAndTheWindowGoesAfterwards)
{
    auto* choice = TElement::NewElement<TElement_WinChoice>(nullptr);
    choice->SetParent(document);
    choice->SetBounds(20, 30, 80, 20);
    choice->Focus();
    choice->OpenDropDown();
    // The list was created through the view's PopupFactory as a TDropDownWindow.
    auto* popup = dynamic_cast<TDropDownWindow*>(view.DropDownPopup());
    ASSERT_TRUE(popup);
    HWND list = popup->Handle();
    ASSERT_TRUE(IsWindow(list));
    EXPECT_TRUE(IsWindowVisible(list));
    UpdateWindow(list);

    // Real messages: a move (the first one is ignored), a move to "beta", the click.
    const int row = view.DropDownControl()->ItemHeight();
    // The middle of the second row, whose item is "beta".
    const LPARAM onBeta = MAKELPARAM(10, row + row / 2);
    SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, 2));
    SendMessageW(list, WM_MOUSEMOVE, 0, onBeta);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, onBeta);
    SendMessageW(list, WM_LBUTTONUP, 0, onBeta);
    EXPECT_EQ(choice->Applied, std::vector<String> {u"beta"});
    // Applying closes the sheet's drop-down.
    EXPECT_FALSE(sheet.DropDownList());
    // Hidden at once, freed with the form's next input.
    EXPECT_TRUE(IsWindow(list));
    EXPECT_FALSE(IsWindowVisible(list));
    // Any key sent to the form serves as the next input, and after it the hidden list window is
    // gone.
    SendMessageW(hwnd, WM_KEYDOWN, VK_F3, 0);
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(SheetWinTest, TheListWindowScrollsWithItsBarAndShowsTheSelectedItemsHintBesideIt)
{
    auto* choice = TElement::NewElement<TElement_WinLongChoice>(nullptr);
    choice->SetParent(document);
    choice->SetBounds(20, 30, 80, 20);
    choice->Focus();
    choice->OpenDropDown();
    auto* popup = dynamic_cast<TDropDownWindow*>(view.DropDownPopup());
    ASSERT_TRUE(popup);
    HWND list = popup->Handle();
    TDropDownControl& control = *view.DropDownControl();
    SCROLLINFO info {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
    // Forty items give a range of 0 to 39, and the page is the number of rows the control shows.
    EXPECT_EQ(info.nMax, 39);
    EXPECT_EQ(static_cast<int>(info.nPage), control.PageRows());
    // The bar's page down moves the rows, and the bar follows.
    SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    // A bar page down moves the top row by one full page.
    EXPECT_EQ(control.TopRow(), control.PageRows());
    info.fMask = SIF_POS;
    GetScrollInfo(list, SB_VERT, &info);
    EXPECT_EQ(info.nPos, control.TopRow());

    // Down twice (the form's keys go to the list): "item 2" and its hint beside the list.
    EXPECT_EQ(popup->ItemHint(), nullptr);
    // With the list open, keys sent to the form go to the list: two Downs select row 2.
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(control.SelectedRow(), 2);
    TPaletteHintWindow* hint = popup->ItemHint();
    ASSERT_NE(hint, nullptr);
    RECT listRect {}, hintRect {};
    GetWindowRect(list, &listRect);
    GetWindowRect(hint->Handle(), &hintRect);
    // The hint window sits against the list's right edge.
    EXPECT_EQ(hintRect.left, listRect.right);
    wchar_t title[64] {};
    GetWindowTextW(hint->Handle(), title, 64);
    EXPECT_STREQ(title, L"the third item");
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    // Row 3 has no hint, so the hint window is removed.
    EXPECT_EQ(popup->ItemHint(), nullptr);
    // Closes the list before TearDown detaches the view and destroys the windows.
    sheet.CloseDropDown(false);
}

} // namespace quillora::sheetwintest
