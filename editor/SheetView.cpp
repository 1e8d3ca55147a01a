/*
 * Connects a sheet, and its scheme's undo engine, to a scrolling viewport and the window that
 * hosts it. SetSheet and AttachViewport register the notification handlers and push the host, view
 * size, range, scroll position and caret through SyncViewport. From then on, SheetNotify turns the
 * sheet's notifications into repaints, scrolling, cursor and caret updates, and into opening,
 * updating and closing the drop-down list's window. The viewport's input reaches the sheet after
 * the view's own handlers, the open list and the shortcuts have had their turn. Commands get their
 * state from Action, run through Execute and appear as menu items. A closed list's control and
 * window wait in retired_ until the next key down, pointer down, file drop or destruction.
 */
#include "editor/SheetView.h"

#include <algorithm>

#include "editor/SheetFormSettings.h"
#include "elements/EditCommands.h"
#include "elements/Scheme.h"
#include "elements/VisualElement.h"
#include "foundation/Localization.h"
#include "foundation/ShortCut.h"
#include "foundation/StringIds.h"
#include "foundation/UndoRedo.h"
#include "foundation/Utils.h"
#include "render/Bitmap32.h"
#include "render/Color32.h"
#include "render/SheetSettings.h"
#include "text/TextElement.h"

namespace quillora {

namespace {

// Maps the six clipboard and selection commands to the element edit command. For any other command
// it returns false and leaves `edit` unset, so callers read `edit` only after a true result.
bool EditCommandOf(int command, TEditCommand& edit)
{
    switch (command) {
    case scmCut: edit = ecCut; return true;
    case scmCopy: edit = ecCopy; return true;
    case scmCopyText: edit = ecCopyText; return true;
    case scmPaste: edit = ecPaste; return true;
    case scmDelete: edit = ecDelete; return true;
    case scmSelectAll: edit = ecSelectAll; return true;
    default: return false;
    }
}

} // namespace

// Detach removes both handlers and retires an open list, but only when there is a sheet.
// DropDownClosed also covers a list still held without one. Clearing retired_ then frees every
// list window.
TSheetView::~TSheetView()
{
    Detach();
    DropDownClosed();
    retired_.clear();
}

// Detach has to run while the old pointers are still set, so the handlers come off the sheet and
// undo engine they were added to. Otherwise the old sheet would go on calling this view.
void TSheetView::SetSheet(TScheme* scheme, TSheet* sheet)
{
    Detach();
    scheme_ = scheme;
    sheet_ = sheet;
    Attach();
}

void TSheetView::Detach()
{
    if (sheet_) {
        sheet_->RemoveNotifyEvent(BindNotify<&TSheetView::SheetNotify>(this));
        sheet_->CloseDropDown(false);
        DropDownClosed();
        sheet_->SetActive(false);
        // The host is cleared only while it is still this view's. A host set by someone else is
        // left alone.
        if (sheet_->Host() == host_) sheet_->SetHost(nullptr);
    }
    // This handler is removed apart from the sheet's, because Attach adds it even when there is no
    // sheet.
    if (scheme_ && scheme_->UndoRedo()) scheme_->UndoRedo()->RemoveNotifyEvent(BindNotify<&TSheetView::UndoNotify>(this));
    sheet_ = nullptr;
    scheme_ = nullptr;
}

void TSheetView::Attach()
{
    if (scheme_ && scheme_->UndoRedo()) scheme_->UndoRedo()->AddNotifyEvent(BindNotify<&TSheetView::UndoNotify>(this));
    if (!sheet_) {
        // With no sheet, the whole range is repainted, so Paint fills it with the window colour.
        if (viewport_) viewport_->InvalidateRangeRect(nullptr);
        return;
    }
    sheet_->AddNotifyEvent(BindNotify<&TSheetView::SheetNotify>(this));
    SyncViewport();
    if (OnActionsChanged) OnActionsChanged();
}

// The sheet and the viewport agree: the sheet's host, view size and scroll position, the
// viewport's range, caret and picture.
void TSheetView::SyncViewport()
{
    if (!sheet_ || !viewport_) return;
    sheet_->SetHost(host_);
    const TPoint client = viewport_->ClientSize();
    // A client size of zero in either direction is not passed on, and the sheet keeps its previous
    // view size. Resized applies the same rule.
    if (client.X > 0 && client.Y > 0) sheet_->SetViewSize(client);
    viewport_->SetRange(sheet_->GetWidth(), sheet_->GetHeight());
    viewport_->SetPosition(sheet_->ScrollPos());
    // This only turns activity on. Turning it off is left to Detach and FocusChanged.
    if (host_ && host_->HasFocus()) sheet_->SetActive(true);
    UpdateCaretRect();
    viewport_->InvalidateRangeRect(nullptr);
}

void TSheetView::AttachViewport(TScrollingViewport* viewport, TViewHost* host)
{
    // The sheet lets go of the old host only if it is still attached to it. SyncViewport then
    // gives the sheet the new host.
    if (sheet_ && sheet_->Host() == host_) sheet_->SetHost(nullptr);
    viewport_ = viewport;
    host_ = host;
    if (host_) host_->AcceptFiles(true);
    SyncViewport();
}

// ---- sheet notifications ----

void TSheetView::SheetNotify(TItfObject*, int notify, intptr_t param1, intptr_t)
{
    if (!sheet_) return;
    switch (notify) {
    case shnSizeChanged:
        if (viewport_) {
            // Negative sheet sizes are clamped to 0 before they become the viewport's range.
            viewport_->SetRange(std::max(sheet_->GetWidth(), 0), std::max(sheet_->GetHeight(), 0));
            viewport_->InvalidateRangeRect(nullptr);
        }
        break;
    case shnRepaint:
        if (viewport_) viewport_->InvalidateRangeRect(reinterpret_cast<const TRect*>(param1));
        break;
    case shnFocusChanged:
    case shnFocusedUpdated:
        if (viewport_) {
            // A text that takes tab characters gets Tab from the dialog.
            auto* text = dynamic_cast<TTextorElement*>(sheet_->GetFocused());
            // Tab reaches the view only when the focused element is a text whose options include
            // toTabs.
            viewport_->SetWantsTab(text && (text->TextOptions() & toTabs) != 0);
        }
        if (OnActionsChanged) OnActionsChanged();
        break;
    case shnReadOnlyChanged:
        if (OnActionsChanged) OnActionsChanged();
        break;
    case shnCursorChanged:
        if (host_) host_->SetCursor(sheet_->Cursor());
        break;
    case shnCaretChanged:
        UpdateCaretRect();
        break;
    case shnPaintCaret:
    case shnPaintCaretNow:
        // Nothing is painted when the sheet has no focus mark. Otherwise only the focus rectangle
        // is invalidated, and UpdateNow paints it at once instead of waiting for the next paint
        // message.
        if (viewport_ && sheet_->FocusKind() != fkNone) {
            const TRect caret = sheet_->FocusRect();
            viewport_->InvalidateRangeRect(&caret);
            if (host_) host_->UpdateNow();
        }
        break;
    case shnShowFocused:
        // A param1 of 1 asks for the margin around the focus.
        ShowFocusedNow(param1 == 1);
        break;
    case shnDropDownOpened:
        DropDownOpened();
        break;
    case shnDropDownChanged:
        DropDownChanged();
        break;
    case shnDropDownClosed:
        DropDownClosed();
        break;
    case shnScrollPosChanged:
        // When Scrolled is passing the viewport's own position to the sheet, the sheet's echo is
        // ignored, so the position is not set back into the viewport it came from.
        if (!insideScroll_ && viewport_) viewport_->SetPosition(sheet_->ScrollPos());
        break;
    default:
        break;
    }
}

void TSheetView::UndoNotify(TItfObject*, int, intptr_t, intptr_t)
{
    if (OnActionsChanged) OnActionsChanged();
}

void TSheetView::UpdateCaretRect()
{
    if (!viewport_ || !sheet_) return;
    // The viewport gets a caret rectangle only for a caret-style focus. Any other focus kind gets
    // an empty rectangle.
    viewport_->SetCaretRect(sheet_->FocusKind() == fkCaret ? sheet_->FocusRect() : TRect {});
}

void TSheetView::ShowFocusedNow(bool margin)
{
    TVisualElement* focused = sheet_ ? sheet_->GetFocused() : nullptr;
    if (!focused) return;
    // When there is no focus mark, the whole element's rectangle is used instead, converted from
    // its local coordinates into sheet coordinates.
    const TRect rect = sheet_->FocusKind() != fkNone ? sheet_->FocusRect() : focused->ToSheet(focused->GetLocalRect());
    ScrollIntoView(rect, margin);
}

void TSheetView::ScrollIntoView(const TRect& r, bool margin)
{
    if (!viewport_) return;
    // The margin is horizontal only and is scaled to the host's DPI. Without a host it stays at
    // ShowMargin.
    const int m = margin ? (host_ ? TDpiScale(host_->Dpi()).Scale(ShowMargin) : ShowMargin) : 0;
    const TPoint client = viewport_->ClientSize();
    const int w = client.X, h = client.Y;
    TPoint p = viewport_->Position();
    // The right edge is tested first and the left edge second, so the left edge wins for a
    // rectangle wider than the view. For example, with Left 500, Right 1000, width 400 and no
    // margin, X first becomes 600 and then 500.
    if (p.X + w < r.Right + m) p.X = r.Right + m - w;
    if (r.Left - m < p.X) p.X = r.Left - m;
    // With a view height of 300 and a rectangle from 100 to 1000, approaching from Y 0 gives
    // bottom = min(400, 1000) = 400, so Y becomes 100 and the top shows. Approaching from Y 2000
    // gives top = max(100, 700) = 700, so Y becomes 700 and the bottom shows.
    const int bottom = std::min(r.Top + h, r.Bottom);
    if (p.Y + h < bottom) p.Y = bottom - h;
    const int top = std::max(r.Top, r.Bottom - h);
    if (top < p.Y) p.Y = top;
    viewport_->SetPosition(p);
}

// ---- showing elements ----

int TSheetView::ShowElements(const std::vector<int32_t>& ids)
{
    if (!sheet_ || !scheme_) return 0;
    auto cannotShow = [](int32_t id) {
        ShowMessageBox(FormatText(u"Element with identifier %1 is found, but it cannot be displayed", {IntToString(id)}));
    };
    sheet_->ClearSelection();
    // AutoShowFocused is switched off while the elements are focused, so only the explicit
    // ScrollIntoView (without a margin) moves the view. It is restored before returning.
    const bool autoShow = sheet_->AutoShowFocused;
    sheet_->AutoShowFocused = false;
    TVisualElement* first = nullptr;
    int found = 0;
    for (int32_t id : ids) {
        // Identifier 0 is never looked up, so it is reported as not found.
        TElement* element = id ? scheme_->FindElement(id) : nullptr;
        auto* visual = dynamic_cast<TVisualElement*>(element);
        // Only an element that stands in this sheet can be shown here.
        if (visual && visual->Sheet() != sheet_) visual = nullptr;
        if (!element) {
            ShowMessageBox(FormatText(u"Element with identifier %1 not found", {IntToString(id)}));
        } else if (!visual) {
            cannotShow(id);
        } else {
            // A repeated identifier is selected again and counted again.
            ++found;
            sheet_->SetSelected(visual, true);
            if (!first) first = visual;
        }
    }
    // Only the first element found gets the focus. If it is hidden, it stays selected but
    // unfocused, and the "cannot be displayed" message is shown.
    if (first) {
        if (first->IsVisible()) {
            sheet_->SetFocused(first);
            ScrollIntoView(first->ToSheet(first->GetLocalRect()), false);
        } else {
            cannotShow(first->ID());
        }
    }
    sheet_->AutoShowFocused = autoShow;
    return found;
}

// ---- hints ----

String TSheetView::HintAt(TPoint point)
{
    if (!sheet_ || sheet_->GetCapture()) return {};
    if (formSettings_ && !formSettings_->ShowHints().Value()) return {};
    // While a list is open, the element counts as none. A hint showing for an element is then
    // hidden by UpdateHint.
    TVisualElement* element = sheet_->DropDownList() ? nullptr : sheet_->ElementAtPoint(point, true);
    // An unchanged element yields an empty text. UpdateHint tells this apart from a real change by
    // comparing hintElement_ before and after the call.
    if (element == hintElement_) return {};
    hintElement_ = element;
    String text;
    if (element) element->GetHint(text);
    return text;
}

void TSheetView::UpdateHint(TPoint point)
{
    const void* before = hintElement_;
    const String text = HintAt(point);
    if (hintElement_ == before || !host_) return; // the same element: its hint stays
    host_->HideHint();
    if (text.empty()) return;
    // The point is in range coordinates. It is mapped through the viewport when there is one, and
    // otherwise taken as host client coordinates.
    const TPoint screen = viewport_ ? viewport_->RangeToScreen(point) : host_->ClientToScreen(point);
    host_->ShowHint(text, screen, 0); // as wide as a third of the screen at most
}

void TSheetView::HideHint()
{
    hintElement_ = nullptr;
    if (host_) host_->HideHint();
}

// ---- the drop-down list's window ----

TRect TSheetView::PlaceDropDown() const
{
    // This requires an open list, dropDown_ and popup_. Its callers check all three first. Each
    // corner of the element's rectangle is mapped to the screen separately.
    const TRect element = sheet_->DropDownList()->ElementRect;
    const TPoint topLeft = viewport_ ? viewport_->RangeToScreen(element.TopLeft()) : element.TopLeft();
    const TPoint bottomRight = viewport_ ? viewport_->RangeToScreen(element.BottomRight()) : element.BottomRight();
    return dropDown_->Place(Rect(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y), popup_->Desktop(),
                            popup_->FrameSize(), popup_->ScrollBarWidth());
}

void TSheetView::DropDownOpened()
{
    // (No freeing here: a list may open from the selection of the one closing in its
    // window's own handler.)
    DropDownClosed();
    if (!sheet_ || !sheet_->DropDownList()) return;
    dropDown_ = std::make_unique<TDropDownControl>(*sheet_);
    // Without a PopupFactory, the control still exists and takes the keys and the wheel, but no
    // window shows it.
    if (PopupFactory) popup_ = PopupFactory(*dropDown_);
    if (popup_) popup_->ShowAt(PlaceDropDown());
    UpdateItemHint();
}

void TSheetView::DropDownChanged()
{
    if (!dropDown_ || !sheet_ || !sheet_->DropDownList()) return;
    dropDown_->Populate();
    if (!popup_) return;
    // The window is placed from its current screen rectangle and the newly computed place, and
    // then its rows are drawn again.
    popup_->ShowAt(TDropDownControl::Grow(popup_->ScreenRect(), PlaceDropDown()));
    popup_->Refresh();
    UpdateItemHint();
}

void TSheetView::UpdateItemHint()
{
    if (!dropDown_ || !popup_) return;
    TPoint at;
    // Half the frame size is passed, since FrameSize counts both sides together. SelectedHint
    // fills `at` with the hint's screen position.
    const String hint = dropDown_->SelectedHint(popup_->ScreenRect(), popup_->FrameSize() / 2, at);
    popup_->ShowItemHint(hint, at);
}

// The list closed, perhaps inside its window's own handling of a click: the window is
// hidden now and freed only later (FreeRetired).
void TSheetView::DropDownClosed()
{
    if (!dropDown_ && !popup_) return;
    if (popup_) popup_->Hide();
    // Moving the pointers leaves dropDown_ and popup_ null. KeyDown and Wheel then stop routing to
    // the list, and a second call returns at once.
    retired_.push_back({std::move(dropDown_), std::move(popup_)});
}

// Callers invoke this only at the start of new input (key down, pointer down, file drop), when the
// input that closed a list has returned.
void TSheetView::FreeRetired() { retired_.clear(); }

// ---- actions ----

TSheetActionState TSheetView::Action(int command) const
{
    TSheetActionState state;
    // With no sheet, every command is disabled and unchecked. Unknown commands also stay disabled.
    if (!sheet_) return state;
    TUndoRedo* undo = scheme_ ? scheme_->UndoRedo() : nullptr;
    TVisualElement* focused = sheet_->GetFocused();
    TEditCommand edit;
    switch (command) {
    case scmUndo:
        // Read-only: nothing that would change the document.
        state.Enabled = undo && undo->CanUndo() && !sheet_->GetReadOnly();
        break;
    case scmRedo:
        state.Enabled = undo && undo->CanRedo() && !sheet_->GetReadOnly();
        break;
    case scmReadOnly:
        state.Enabled = true;
        state.Checked = sheet_->GetReadOnly();
        break;
    case scmNonPrintingCharacters:
        state.Enabled = sheet_->Settings() != nullptr;
        state.Checked = sheet_->Settings() && sheet_->Settings()->NonPrintingCharacters().Value();
        break;
    default:
        if (EditCommandOf(command, edit)) state.Enabled = focused && IsEditCommandEnabled(*focused, edit);
        break;
    }
    return state;
}

bool TSheetView::Execute(int command)
{
    // Because Action checked the undo engine, the settings and the focused element, the
    // dereferences below run only on non-null objects.
    if (!Action(command).Enabled) return false;
    TEditCommand edit;
    switch (command) {
    case scmUndo:
    case scmRedo: {
        TUndoRedo* undo = scheme_->UndoRedo();
        // The undo or redo step runs inside one BeginUpdate and EndUpdate bracket. If it throws,
        // EndUpdate is still called before the exception passes on.
        sheet_->BeginUpdate();
        try {
            if (command == scmUndo) undo->Undo();
            else undo->Redo();
        } catch (...) {
            sheet_->EndUpdate();
            throw;
        }
        sheet_->EndUpdate();
        break;
    }
    case scmReadOnly:
        sheet_->SetReadOnly(!sheet_->GetReadOnly());
        break;
    case scmNonPrintingCharacters: {
        TBooleanProperty& key = sheet_->Settings()->NonPrintingCharacters();
        key.SetValue(!key.Value());
        break;
    }
    default:
        if (!EditCommandOf(command, edit)) return false;
        ExecuteEditCommand(*sheet_->GetFocused(), edit);
        break;
    }
    // Listeners hear about every command that ran, since enabled states may now differ.
    if (OnActionsChanged) OnActionsChanged();
    return true;
}

String TSheetView::Caption(int command)
{
    switch (command) {
    case scmUndo: return LoadString(sidUndo);
    case scmRedo: return LoadString(sidRedo);
    case scmCut: return LoadString(sidCut);
    case scmCopy: return LoadString(sidCopy);
    case scmCopyText: return LoadString(sidCopyText);
    case scmPaste: return LoadString(sidPaste);
    case scmDelete: return LoadString(sidDelete);
    case scmSelectAll: return LoadString(sidSelectAll);
    case scmNonPrintingCharacters: return LoadString(sidNonPrintingCharacters);
    // scmReadOnly has no caption of its own, so it returns empty here.
    default: return {};
    }
}

TMenuItem TSheetView::MenuItem(int command, bool plainCaption) const
{
    String shortCut;
    switch (command) {
    case scmUndo: shortCut = HotKeyToShortCut(ModControl, kcZ); break;
    case scmRedo: shortCut = HotKeyToShortCut(ModControl, kcY); break;
    case scmCut: shortCut = HotKeyToShortCut(ModControl, kcX); break;
    case scmCopy: shortCut = HotKeyToShortCut(ModControl, kcC); break;
    case scmCopyText: shortCut = HotKeyToShortCut(ModShift | ModControl, kcC); break;
    case scmPaste: shortCut = HotKeyToShortCut(ModControl, kcV); break;
    case scmDelete: shortCut = HotKeyToShortCut(0, kcDelete); break;
    case scmSelectAll: shortCut = HotKeyToShortCut(ModControl, kcA); break;
    default: break;
    }
    String caption = Caption(command);
    TUndoRedo* undo = scheme_ ? scheme_->UndoRedo() : nullptr;
    if (!plainCaption && undo && (command == scmUndo || command == scmRedo)) {
        const TOperation* next = command == scmUndo ? undo->NextUndo() : undo->NextRedo();
        String name = next ? next->GetCaption() : String();
        // The name is shown as it stands: an ampersand in it is no mnemonic.
        for (size_t i = name.find(u'&'); i != String::npos; i = name.find(u'&', i + 2)) name.insert(i, 1, u'&');
        // An unnamed operation keeps the plain caption. A named one gives, for example, "Undo:
        // Typing".
        if (!name.empty()) caption = FormatText(u"%1: %2", {caption, name});
    }
    TMenuItem item = TMenuItem::Item(command, std::move(caption), std::move(shortCut));
    const TSheetActionState state = Action(command);
    item.Enabled = state.Enabled;
    item.Checked = state.Checked;
    return item;
}

TMenu TSheetView::ContextMenuItems() const
{
    // Undo is listed with its plain caption. Its state is still computed from the undo engine.
    return {MenuItem(scmUndo, true), TMenuItem::Separator(), MenuItem(scmCut),       MenuItem(scmCopy),
            MenuItem(scmPaste),  MenuItem(scmDelete),    TMenuItem::Separator(), MenuItem(scmSelectAll)};
}

void TSheetView::Refresh()
{
    if (!sheet_) return;
    // Relayout and invalidation sit in one update bracket, so the sheet can repaint once at
    // EndUpdate.
    sheet_->BeginUpdate();
    sheet_->GetRoot()->UpdateLayout(false, true, true, true);
    sheet_->Invalidate(nullptr);
    sheet_->EndUpdate();
}

bool TSheetView::RunShortcut(const TKeyEvent& event)
{
    const bool shift = event.Modifiers(ssShift);
    const bool ctrl = event.Modifiers(ssCtrl);
    // Modifiers is tested with each combination separately, so Ctrl+C and Ctrl+Shift+C reach
    // different commands.
    const bool ctrlShift = event.Modifiers(ssCtrl | ssShift);
    int command = 0;
    switch (event.Key) {
    case kcInsert:
        // These are the Insert forms: Shift+Insert pastes, Ctrl+Insert copies and Shift+Delete
        // cuts.
        if (shift) command = scmPaste;
        else if (ctrl) command = scmCopy;
        break;
    case kcDelete:
        if (shift) command = scmCut;
        else if (!event.HasShift()) command = scmDelete;
        break;
    case kcC: if (ctrl) command = scmCopy; else if (ctrlShift) command = scmCopyText; break;
    case kcA: if (ctrl) command = scmSelectAll; break;
    case kcV: if (ctrl) command = scmPaste; break;
    case kcX: if (ctrl) command = scmCut; break;
    case kcY: if (ctrl) command = scmRedo; break;
    case kcZ: if (ctrl) command = scmUndo; else if (ctrlShift) command = scmRedo; break;
    default: break;
    }
    // A disabled command is not executed, and the key is then left unconsumed.
    return command != 0 && Execute(command);
}

// ---- input ----

void TSheetView::Paint(TPaintTarget& target, const TRect& rect)
{
    if (sheet_) {
        sheet_->Paint(&target, rect, 0);
        return;
    }
    // No document: the viewport's own colour.
    if (rect.IsEmpty()) return;
    TBitmap32 fill(rect.Width(), rect.Height());
    // No sheet: the dirty rectangle is filled with the system window colour through a temporary
    // bitmap.
    fill.Clear(ColorToColor32(clWindow));
    target.Present(fill, rect.TopLeft());
}

void TSheetView::Scrolled(TPoint position)
{
    if (!sheet_) return;
    insideScroll_ = true;
    sheet_->SetScrollPos(position);
    insideScroll_ = false;
}

void TSheetView::KeyDown(TKeyEvent& event)
{
    // The previous input has finished by now, so retired list windows are no longer inside a
    // handler.
    FreeRetired();
    if (OnSheetKeyDown) OnSheetKeyDown(event);
    if (event.Consumed() || !sheet_) return;
    // Only navigation keys with no modifiers go to an open list. The list takes them and the sheet
    // never sees them.
    if (dropDown_ && event.Modifiers(0) &&
        (event.Key == kcPrior || event.Key == kcNext || event.Key == kcEnd || event.Key == kcHome ||
         event.Key == kcUp || event.Key == kcDown)) {
        dropDown_->KeyDown(event.Key);
        if (popup_) popup_->Refresh();
        event.Consume();
        return;
    }
    sheet_->KeyDown(event);
    if (event.Consumed()) return;
    if (RunShortcut(event)) event.Consume();
}

void TSheetView::KeyPress(TKeyEvent& event)
{
    if (!sheet_) return;
    // Unlike KeyDown, the sheet goes first here and the handler runs only for keys it left
    // unconsumed. KeyUp does the same.
    sheet_->KeyPress(event);
    if (!event.Consumed() && OnSheetKeyPress) OnSheetKeyPress(event);
}

void TSheetView::KeyUp(TKeyEvent& event)
{
    if (!sheet_) return;
    sheet_->KeyUp(event);
    if (!event.Consumed() && OnSheetKeyUp) OnSheetKeyUp(event);
}

void TSheetView::PointerDown(const TPointerEvent& event)
{
    FreeRetired();
    // Pressing hides any element hint, and the next move shows one again.
    HideHint();
    if (sheet_) sheet_->MouseDown(event);
}

bool TSheetView::Wheel(const TPointerEvent& event)
{
    // Returning false leaves the wheel to the viewport when no list is open.
    if (!dropDown_) return false;
    // The list scrolls under a pointer that stays where it is.
    dropDown_->Wheel(event.WheelDelta / TPointerEvent::WheelNotch, {-1, -1});
    if (popup_) popup_->Refresh();
    return true;
}

void TSheetView::PointerMove(const TPointerEvent& event)
{
    if (sheet_) sheet_->MouseMove(event);
    UpdateHint(event.Point);
}

void TSheetView::PointerUp(const TPointerEvent& event)
{
    if (sheet_) sheet_->MouseUp(event);
}

void TSheetView::PointerLeave()
{
    HideHint();
    if (sheet_) sheet_->MouseLeave();
}

bool TSheetView::ContextMenu(TPoint screenPoint, bool)
{
    if (!sheet_ || !host_) return false;
    if (TVisualElement* focused = sheet_->GetFocused())
        if (focused->ContextPopup(*host_, screenPoint)) return true;
    const int command = host_->ShowPopupMenu(ContextMenuItems(), screenPoint);
    // A chosen command goes through Execute and so is checked again. The return is true whenever
    // there is a sheet and a host, even if the menu was dismissed.
    if (command != 0) Execute(command);
    return true;
}

void TSheetView::Timer(int id)
{
    if (sheet_) sheet_->Timer(id);
}

void TSheetView::FocusChanged(bool focused)
{
    if (!sheet_) return;
    // Losing the focus closes any open list before the sheet becomes inactive.
    if (!focused) sheet_->CloseDropDown(false);
    sheet_->SetActive(focused);
}

void TSheetView::Resized(int width, int height)
{
    if (sheet_ && width > 0 && height > 0) sheet_->SetViewSize({width, height});
}

void TSheetView::CancelMode()
{
    if (sheet_) sheet_->CancelMode();
}

bool TSheetView::DropFiles(const std::vector<String>& fileNames, TPoint point)
{
    // Like a pointer press, a drop frees retired list windows and hides the hint before the sheet
    // handles it.
    FreeRetired();
    HideHint();
    return sheet_ && sheet_->DropFiles(fileNames, point);
}

} // namespace quillora
