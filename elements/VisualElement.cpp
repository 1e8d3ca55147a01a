/*
 * Implements the base visual element: a node of a doubly linked visual tree whose subtree shares
 * one sheet, with bounds relative to its visual parent. It provides painting, hit testing, focus
 * search, mouse input and palette defaults. Disabled, in-selection and visible are cached bits
 * computed from the element and its parent; a change is pushed down to the children, so readers
 * never walk ancestors. Auto-hide ties visibility to values and focus inside. A messages sign,
 * kept in a process-wide table keyed by element, marks a visible value element that has errors and
 * is placed in the coordinates of the sheet's root.
 */
#include "elements/VisualElement.h"

#include "elements/FindReplace.h"

#include <climits>
#include <mutex>
#include <unordered_map>

#include "elements/CustomSheet.h"
#include "elements/Messages.h"
#include "elements/Filer.h"
#include "elements/MessagesSign.h"
#include "elements/Operations.h"
#include "elements/Scheme.h"
#include "elements/Unaccepted.h"
#include "foundation/Knot.h"

namespace quillora {

namespace {

// A null scheme counts as not read-only.
bool SchemeIsReadOnly(const TScheme* scheme) { return scheme && scheme->ReadOnly(); }

} // namespace

// ---- life ----

TVisualElement::TVisualElement() = default;

TVisualElement::~TVisualElement()
{
    BeginDestroy();
    if (visualParent_) {
        TVisualElement* parent = visualParent_;
        parent->RemoveVisualChild(this);
        visualParent_ = nullptr;
    }
    // Children are unlinked, not deleted: each is left with no parent and no sheet, and each
    // removal advances firstVisual_ until the loop ends.
    while (TVisualElement* child = firstVisual_) {
        RemoveVisualChild(child);
        child->visualParent_ = nullptr;
    }
    // Leaving the sheet tells it, through ElementRemoved, that this element is gone.
    if (sheet_) SetSheet(nullptr);
    FreeMessagesSign();
}

void TVisualElement::Create()
{
    TElement::Create();
    // Starts as visible, so UpdateVisible below calls VisibleChanged only when the computed value
    // is hidden.
    visualState_ = vsVisible;
    descent_ = 3;
    UpdateDisabled();
    UpdateInSelection();
    UpdateVisible();
}

// ---- queries ----

bool TVisualElement::IsFocused() const { return sheet_ && sheet_->GetFocused() == this; }
bool TVisualElement::IsPressed() const { return sheet_ && sheet_->GetCapture() == this; }
bool TVisualElement::IsHovered() const { return sheet_ && sheet_->GetHover() == this; }

bool TVisualElement::IsReadOnly() const
{
    // Read-only when the element's own option, its sheet or its scheme says so.
    return HasVisualOption(voReadOnly) || (sheet_ && sheet_->GetReadOnly()) || SchemeIsReadOnly(Scheme());
}

bool TVisualElement::IsVisualAncestorOf(const TVisualElement* element) const
{
    // Starts at the parent, so an element is not its own ancestor; a null argument gives false.
    for (const TVisualElement* e = element ? element->visualParent_ : nullptr; e; e = e->visualParent_)
        if (e == this) return true;
    return false;
}

bool TVisualElement::IsFocusAncestorOf(const TVisualElement* element) const
{
    // Focus parents end below the sheet's root, so the root is never a focus ancestor.
    for (TVisualElement* e = element ? const_cast<TVisualElement*>(element)->GetFocusParent() : nullptr; e;
         e = e->GetFocusParent())
        if (e == this) return true;
    return false;
}

// ---- coordinates ----

TPoint TVisualElement::ToParent(TPoint point) const { return {point.X + left_, point.Y + top_}; }
TPoint TVisualElement::FromParent(TPoint point) const { return {point.X - left_, point.Y - top_}; }

TPoint TVisualElement::ToSheet(TPoint point) const
{
    // Adds every offset up to and including the top element: a child at (5,5) inside a parent at
    // (10,20) maps (1,1) to (16,26).
    for (const TVisualElement* e = this; e; e = e->visualParent_) point = e->ToParent(point);
    return point;
}

TPoint TVisualElement::FromSheet(TPoint point) const
{
    for (const TVisualElement* e = this; e; e = e->visualParent_) point = e->FromParent(point);
    return point;
}

TRect TVisualElement::ToParent(const TRect& rect) const
{
    TRect r = rect;
    r.Offset(left_, top_);
    return r;
}

TRect TVisualElement::ToSheet(const TRect& rect) const
{
    // Shifts the rectangle by where this element's origin lies on the sheet.
    TPoint p = ToSheet(TPoint{0, 0});
    TRect r = rect;
    r.Offset(p.X, p.Y);
    return r;
}

TRect TVisualElement::GetBoundsRect() const { return Bounds(left_, top_, width_, height_); }
TRect TVisualElement::GetLocalRect() const { return Bounds(0, 0, width_, height_); }

// ---- visual tree ----

void TVisualElement::SetVisualParent(TVisualElement* newParent, TVisualElement* before)
{
    // With the same parent only the sibling position can change; when `before` is already the next
    // sibling nothing happens.
    if (newParent == visualParent_) {
        if (!newParent || before == nextVisual_) return;
        newParent->MoveVisualChild(this, before);
        Invalidate();
        return;
    }
    if (TVisualElement* oldParent = visualParent_) {
        // Taken before unlinking, so the old parent can repaint the area the element leaves.
        const TRect oldArea = GetBoundsRect();
        oldParent->RemoveVisualChild(this);
        visualParent_ = nullptr;
        oldParent->InvalidateRect(oldArea);
    }
    visualParent_ = newParent;
    // Auto-hide membership follows the new parent and is computed before insertion.
    RecomputeInAutoHide();
    if (newParent) {
        newParent->InsertVisualChild(this, before);
        Invalidate();
    }
    // Refreshes the cached disabled, in-selection and visible bits against the new parent.
    VisualParentChanged();
}

void TVisualElement::InsertVisualChild(TVisualElement* child, TVisualElement* before)
{
    // A `before` that is not this element's child is ignored, and the child goes to the end.
    if (before && before->visualParent_ != this) before = nullptr;
    child->nextVisual_ = before;
    child->prevVisual_ = before ? before->prevVisual_ : lastVisual_;
    if (child->prevVisual_) child->prevVisual_->nextVisual_ = child;
    else firstVisual_ = child;
    if (before) before->prevVisual_ = child;
    else lastVisual_ = child;
    // The child's subtree takes this element's sheet, which runs its layout when that sheet is not
    // null.
    child->SetSheet(sheet_);
}

void TVisualElement::RemoveVisualChild(TVisualElement* child)
{
    if (child->prevVisual_) child->prevVisual_->nextVisual_ = child->nextVisual_;
    else firstVisual_ = child->nextVisual_;
    if (child->nextVisual_) child->nextVisual_->prevVisual_ = child->prevVisual_;
    else lastVisual_ = child->prevVisual_;
    child->prevVisual_ = child->nextVisual_ = nullptr;
    child->SetSheet(nullptr);
    // Removing a selected child changes the multi-selection, so the selection is reported.
    if (HasVisualOption(voMultiSelect) && child->HasVisualState(vsSelected)) ReportSelection();
}

void TVisualElement::MoveVisualChild(TVisualElement* child, TVisualElement* before)
{
    // Moving before itself or before its current next sibling changes nothing.
    if (child == before || child->nextVisual_ == before) return;
    // Unlink without touching the sheet, then link again.
    if (child->prevVisual_) child->prevVisual_->nextVisual_ = child->nextVisual_;
    else firstVisual_ = child->nextVisual_;
    if (child->nextVisual_) child->nextVisual_->prevVisual_ = child->prevVisual_;
    else lastVisual_ = child->prevVisual_;
    // As in InsertVisualChild, a foreign `before` means the end. No SetSheet is needed, because
    // the sheet stays the same.
    if (before && before->visualParent_ != this) before = nullptr;
    child->nextVisual_ = before;
    child->prevVisual_ = before ? before->prevVisual_ : lastVisual_;
    if (child->prevVisual_) child->prevVisual_->nextVisual_ = child;
    else firstVisual_ = child;
    if (before) before->prevVisual_ = child;
    else lastVisual_ = child;
}

void TVisualElement::SetSheetOfSubtree(TCustomSheet* sheet)
{
    // Sets only the field, with no detach or layout; SetSheet wraps it with those.
    sheet_ = sheet;
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) c->SetSheetOfSubtree(sheet);
}

void TVisualElement::SetSheet(TCustomSheet* sheet)
{
    if (sheet == sheet_) return;
    // Runs while sheet_ still names the old sheet, so that sheet hears of every element in the
    // subtree.
    DetachingFromSheet();
    SetSheetOfSubtree(sheet);
    // During destruction the sheet is switched but no layout runs.
    if (HasState(esDestroying)) return;
    const bool attached = sheet != nullptr;
    if (sheet) {
        // The first argument is true in both branches, so every child is laid out, hidden or not;
        // attaching also passes style and size changes inside one sheet update.
        TSheetUpdate update(sheet);
        UpdateLayout(true, attached, attached, attached);
    } else {
        UpdateLayout(true, false, false, false);
    }
}

void TVisualElement::DetachingFromSheet()
{
    FreeMessagesSign();
    if (sheet_) sheet_->ElementRemoved(this);
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) c->DetachingFromSheet();
}

void TVisualElement::VisualParentChanged()
{
    UpdateDisabled();
    UpdateInSelection();
    UpdateVisible();
}

// ---- geometry ----

bool TVisualElement::SetBounds(int left, int top, int width, int height, int descent)
{
    // Invalidates the old area first, so even an unchanged call repaints the element once.
    Invalidate();
    if (left == left_ && top == top_ && width == width_ && height == height_ && descent == descent_) return false;
    const TRect oldRect = GetBoundsRect();
    const int oldDescent = descent_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    descent_ = descent;
    Invalidate();
    // Only a move, not a resize, calls PositionChanged, which places the messages signs and the
    // caret again.
    if (left != oldRect.Left || top != oldRect.Top) PositionChanged();
    if (visualParent_) visualParent_->ChildBoundsChanged(this, oldRect, oldDescent);
    // A change of the root element's size is passed on to the sheet.
    if (sheet_ && sheet_->GetRoot() == this) sheet_->SizeChanged();
    BoundsChanged(oldRect, oldDescent);
    return true;
}

void TVisualElement::Invalidate() { InvalidateRect(GetLocalRect()); }

void TVisualElement::InvalidateRect(const TRect& rect)
{
    if (HasState(esDestroying) || !sheet_ || !IsVisible()) return;
    // During a sheet update the request goes to the sheet with no rectangle instead of being
    // clipped.
    if (sheet_->IsUpdating()) {
        sheet_->Invalidate(nullptr);
        return;
    }
    TRect limit;
    GetInvalidateRect(limit);
    // Clips to the area GetInvalidateRect allows, by default the local rectangle.
    TRect r{std::max(rect.Left, limit.Left), std::max(rect.Top, limit.Top), std::min(rect.Right, limit.Right),
            std::min(rect.Bottom, limit.Bottom)};
    if (r.IsEmpty()) return;
    // The rectangle climbs in parent coordinates and is clipped at each level; the top element
    // adds its own offset and hands it to the sheet.
    if (visualParent_) visualParent_->InvalidateRect(ToParent(r));
    else {
        r = ToParent(r);
        sheet_->Invalidate(&r);
    }
}

void TVisualElement::GetInvalidateRect(TRect& rect) { rect = GetLocalRect(); }

void TVisualElement::PositionChanged()
{
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) c->PositionChanged();
    PlaceMessagesSign();
    if (IsFocused()) sheet_->UpdateCaret();
}

void TVisualElement::GetAvailableSize(TVisualElement* child, int& width, int& height)
{
    // The sheet's root gets the sheet's available size; an element with neither a parent nor the
    // root role gets INT_MAX.
    if (visualParent_) visualParent_->GetAvailableSize(this, width, height);
    else if (sheet_ && sheet_->GetRoot() == this) sheet_->GetAvailableSize(width, height);
    else width = height = INT_MAX;
}

void TVisualElement::GetMargins(TRect& rect)
{
    TSheetCanvas* canvas = sheet_ ? sheet_->GetCanvas() : nullptr;
    // Without a sheet or a canvas the margins are empty.
    rect = canvas ? canvas->GetThemeMargins(steField) : TRect{};
}

void TVisualElement::GetMouseTransparent(TRect& rect) { rect = {}; }
void TVisualElement::GetPadding(TRect& rect) { rect = {}; }

// ---- drawing ----

void TVisualElement::PaintAll(TSheetCanvas& canvas, int paintFlags)
{
    TMovedOrigin origin(canvas, left_, top_);
    Paint(canvas, paintFlags);
    PaintChildren(canvas, paintFlags);
    // Only the topmost disabled element paints the overlay, since the overlay of a disabled parent
    // already covers its children.
    if (IsEffectivelyDisabled() && !(visualParent_ && visualParent_->IsEffectivelyDisabled()))
        PaintDisabled(canvas);
    if (HasVisualState(vsExternalEditing)) PaintExternalEditing(canvas);
    if (HasState(esMarked) && !(paintFlags & pfNoMark)) PaintMark(canvas);
}

void TVisualElement::PaintChildren(TSheetCanvas& canvas, int paintFlags)
{
    // Skips hidden children and those outside the visible canvas area; painting runs first to
    // last, so later siblings land on top.
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_)
        if (c->IsVisible() && canvas.RectVisible(c->GetBoundsRect())) PaintChild(canvas, paintFlags, c);
}

void TVisualElement::PaintChild(TSheetCanvas& canvas, int paintFlags, TVisualElement* child)
{
    child->PaintAll(canvas, paintFlags);
}

void TVisualElement::Paint(TSheetCanvas& canvas, int paintFlags) {}
void TVisualElement::PaintDisabled(TSheetCanvas& canvas) { canvas.FillDisabled(GetLocalRect()); }
void TVisualElement::PaintExternalEditing(TSheetCanvas& canvas)
{
    canvas.DrawThemeFrame(steExternalEditingMode, GetLocalRect());
}
void TVisualElement::PaintMark(TSheetCanvas& canvas) { canvas.DrawThemeFrame(steMark, GetLocalRect()); }
void TVisualElement::PaintOverlay(TSheetCanvas& canvas) {}

// ---- hit testing ----

TVisualElement* TVisualElement::HitTest(TPoint point, int hitFlags)
{
    // In-selection and passive elements, and their subtrees, are skipped unless the flags admit
    // them.
    if (HasVisualState(vsInSelection) && !(hitFlags & hfInSelection)) return nullptr;
    if (HasVisualOption(voPassive) && !(hitFlags & hfPassive)) return nullptr;
    if (!ContainsPoint(point)) return nullptr;
    if (hitFlags & hfChildren) {
        // Children may return themselves; without hfDescendants they search no deeper, so
        // hfChildren alone reaches only direct children.
        int childFlags = hitFlags | hfSelf;
        if (!(hitFlags & hfDescendants)) childFlags &= ~hfChildren;
        // Searched last to first, the reverse of painting, so the topmost child wins.
        for (TVisualElement* c = lastVisual_; c; c = c->prevVisual_)
            if (c->IsVisible())
                if (TVisualElement* hit = c->HitTest(c->FromParent(point), childFlags)) return hit;
    }
    return (hitFlags & hfSelf) ? this : nullptr;
}

bool TVisualElement::ContainsPoint(TPoint point)
{
    TRect bands;
    GetMouseTransparent(bands);
    // The transparent bands shrink the hit area on each side: bands of 2 on a 20-wide element
    // accept x from 2 to 17.
    return point.X >= bands.Left && point.Y >= bands.Top && point.X < width_ - bands.Right &&
           point.Y < height_ - bands.Bottom;
}

// ---- cached states ----

void TVisualElement::SetVisualStateBit(TVisualState bit, bool value)
{
    if (value) visualState_ = static_cast<TVisualState>(visualState_ | bit);
    else visualState_ = static_cast<TVisualState>(visualState_ & ~bit);
}

void TVisualElement::UpdateCachedState(TVisualState bit, bool (TVisualElement::*compute)(), void (TVisualElement::*changed)())
{
    // Cached states stay as they are during destruction.
    if (HasState(esDestroying)) return;
    const bool value = (this->*compute)();
    // Only a real change sets the bit and runs the callback, which passes it to the children.
    if (value == HasVisualState(bit)) return;
    SetVisualStateBit(bit, value);
    (this->*changed)();
}

void TVisualElement::UpdateDisabled()
{
    UpdateCachedState(vsEffectivelyDisabled, &TVisualElement::ComputeDisabled, &TVisualElement::EffectivelyDisabledChanged);
}

void TVisualElement::UpdateInSelection()
{
    UpdateCachedState(vsInSelection, &TVisualElement::ComputeInSelection, &TVisualElement::InSelectionChanged);
}

void TVisualElement::UpdateVisible()
{
    UpdateCachedState(vsVisible, &TVisualElement::ComputeVisible, &TVisualElement::VisibleChanged);
}

bool TVisualElement::ComputeDisabled()
{
    return HasVisualState(vsDisabled) || (visualParent_ && visualParent_->IsEffectivelyDisabled());
}

bool TVisualElement::ComputeInSelection()
{
    return HasVisualState(vsSelected) || (visualParent_ && visualParent_->HasVisualState(vsInSelection));
}

bool TVisualElement::HasShownValueOrFocusInside()
{
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) {
        // Searches the whole subtree depth-first for a child that shows a value or holds focus.
        if ((c->HasFlag(efValue) && c->HasState(esHasValue)) || c->IsFocused()) return true;
        if (c->HasShownValueOrFocusInside()) return true;
    }
    return false;
}

bool TVisualElement::ComputeVisible()
{
    // A hidden parent, or one that hides this child, hides it whatever auto-hide says.
    if (visualParent_ && !(visualParent_->IsVisible() && visualParent_->IsChildVisible(this))) return false;
    if (!HasVisualOption(voAutoHide)) return true;
    // An auto-hide element stays visible while it is kept visible, or while it or something inside
    // it shows a value or holds focus.
    return HasVisualState(vsKeepVisible) || (HasFlag(efValue) && HasState(esHasValue)) || IsFocused() ||
           HasShownValueOrFocusInside();
}

bool TVisualElement::IsChildVisible(TVisualElement* child) { return true; }

void TVisualElement::EffectivelyDisabledChanged()
{
    if (visualParent_) visualParent_->ChildDisabledChanged(this);
    PropagateDisabled();
    // IsCheckable depends on this state, so a value element is checked again.
    if (HasFlag(efValue)) Recheck();
    Invalidate();
}

void TVisualElement::InSelectionChanged() { PropagateSelection(); }

void TVisualElement::VisibleChanged()
{
    if (visualParent_) visualParent_->ChildVisibleChanged(this);
    PropagateVisible();
    UpdateMessagesSign();
    // A hidden element gives up hover and focus, and closes a drop-down that it or one of its
    // descendants owns.
    if (!IsVisible() && sheet_) {
        if (IsHovered()) sheet_->SetHover(nullptr);
        if (IsFocused()) sheet_->SetFocused(nullptr);
        if (TVisualElement* owner = sheet_->GetDropDownOwner())
            if (owner == this || IsVisualAncestorOf(owner)) sheet_->CloseDropDown(false);
    }
}

void TVisualElement::PropagateDisabled()
{
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) c->UpdateDisabled();
}

void TVisualElement::PropagateSelection()
{
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) c->UpdateInSelection();
}

void TVisualElement::PropagateVisible()
{
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) c->UpdateVisible();
}

// ---- auto-hide ----

void TVisualElement::RecomputeInAutoHide()
{
    // The bit is set when the parent has voAutoHide or is itself in auto-hide, so it runs down
    // whole nested subtrees.
    const bool value =
        visualParent_ && (visualParent_->HasVisualOption(voAutoHide) || visualParent_->HasVisualState(vsInAutoHide));
    // Stops when nothing changed; otherwise the children are recomputed too.
    if (value == HasVisualState(vsInAutoHide)) return;
    SetVisualStateBit(vsInAutoHide, value);
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) c->RecomputeInAutoHide();
}

static TVisualElement* NextAutoHideAncestor(TVisualElement* e)
{
    for (TVisualElement* p = e->VisualParent(); p; p = p->VisualParent())
        if (p->HasVisualOption(voAutoHide)) return p;
    return nullptr;
}

void TVisualElement::UpdateAutoHide(bool keep, bool recompute, bool release)
{
    TVisualElement* e = this;
    // An element without the option starts at its nearest auto-hide ancestor, and only if it lies
    // inside one.
    if (!HasVisualOption(voAutoHide)) {
        if (!HasVisualState(vsInAutoHide)) return;
        e = NextAutoHideAncestor(this);
    }
    // Applies keep, recompute and release in that order to each auto-hide ancestor in turn, so
    // visibility can be recomputed while the element is held visible and then let go.
    while (e) {
        if (keep) e->SetVisualStateBit(vsKeepVisible, true);
        if (recompute) e->UpdateVisible();
        if (release) e->SetVisualStateBit(vsKeepVisible, false);
        // Stops at an auto-hide element that is not inside another one.
        if (!e->HasVisualState(vsInAutoHide)) break;
        e = NextAutoHideAncestor(e);
    }
}

// ---- state setters ----

void TVisualElement::SetDisabled(bool value)
{
    if (value == HasVisualState(vsDisabled)) return;
    SetVisualStateBit(vsDisabled, value);
    DisabledChanged();
    // Both reports reach the sheet only when this element, or its multi-select parent, has focus.
    ReportFocusedState();
    // The Disabled item shows the state checked.
    ReportFocusedValue();
}

void TVisualElement::DisabledChanged() { UpdateDisabled(); }

void TVisualElement::SetDisabledUndoable(bool value) { PerformDisableOperation(*this, value); }

void TVisualElement::SetSelected(bool value)
{
    if (value == HasVisualState(vsSelected)) return;
    SetVisualStateBit(vsSelected, value);
    SelectedChanged();
    // The parent reports the change, or only flags it during a batch.
    if (visualParent_) visualParent_->ChildSelectionChanged(this);
}

void TVisualElement::SelectedChanged() { UpdateInSelection(); }

void TVisualElement::SetExternalEditing(bool value)
{
    if (value == HasVisualState(vsExternalEditing)) return;
    SetVisualStateBit(vsExternalEditing, value);
    ExternalEditingChanged();
    Invalidate();
}

void TVisualElement::SetMarked(bool value)
{
    if (value == HasState(esMarked)) return;
    if (value) IncludeState(esMarked);
    else ExcludeState(esMarked);
    Invalidate();
    if (sheet_) sheet_->MarkChanged(this);
}

void TVisualElement::SetWantsActivation(bool value) { SetVisualStateBit(vsWantsActivation, value); }

void TVisualElement::SetVisualOptions(TVisualOptions options)
{
    if (options == visualOptions_) return;
    const bool wasReadOnly = IsReadOnly();
    const TVisualOptions old = visualOptions_;
    visualOptions_ = options;
    // Switching voAutoHide changes the children's auto-hide membership and this element's own
    // visibility.
    if ((old ^ options) & voAutoHide) {
        for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_) c->RecomputeInAutoHide();
        UpdateVisible();
    }
    // voReadOnly can change the result; only a real change is reported.
    if (wasReadOnly != IsReadOnly()) ReportFocusedState();
}

void TVisualElement::SetPressed(bool value)
{
    // Pressing is the sheet's mouse capture, so nothing happens without a sheet.
    if (!sheet_ || value == IsPressed()) return;
    sheet_->SetCapture(value ? this : nullptr);
}

void TVisualElement::Focus()
{
    if (!IsFocused()) SetFocus(false, true, std::nullopt, nullptr, String());
}

void TVisualElement::SetFocus(bool horizontal, bool forward, std::optional<TPoint> point, TVisualElement* from,
                              const String& focusData)
{
    // The base ignores direction, point, origin and focus data, and just focuses this element on
    // its sheet.
    if (sheet_) sheet_->SetFocused(this);
}

void TVisualElement::BeginSelectionBatch() { SetVisualStateBit(vsSelectionBatch, true); }

void TVisualElement::EndSelectionBatch()
{
    SetVisualStateBit(vsSelectionBatch, false);
    // A change that came during the batch is reported once, with no particular child.
    if (HasVisualState(vsSelectionChangePending)) {
        SetVisualStateBit(vsSelectionChangePending, false);
        ChildSelectionChanged(nullptr);
    }
}

void TVisualElement::ChildSelectionChanged(TVisualElement* child)
{
    if (HasVisualState(vsSelectionBatch)) SetVisualStateBit(vsSelectionChangePending, true);
    else if (HasVisualOption(voMultiSelect)) ReportSelection();
}

// ---- reports ----

void TVisualElement::ReportFocusedState()
{
    if (!sheet_) return;
    TVisualElement* e = this;
    // A selected child of a multi-select element reports through its parent, since the parent is
    // the one that can hold focus.
    if (HasVisualState(vsSelected) && visualParent_ && visualParent_->HasVisualOption(voMultiSelect)) e = visualParent_;
    if (e->IsFocused()) sheet_->ReportFocusedState();
}

void TVisualElement::ReportFocusedValue()
{
    if (!sheet_) return;
    TVisualElement* e = this;
    if (HasVisualState(vsSelected) && visualParent_ && visualParent_->HasVisualOption(voMultiSelect)) e = visualParent_;
    if (e->IsFocused()) sheet_->ReportFocusedValue();
}

void TVisualElement::ReportSelection()
{
    // IsFocused is false without a sheet, so sheet_ is set here.
    if (IsFocused()) sheet_->ReportSelection();
}

void TVisualElement::ReportFocusedContent()
{
    if (IsFocused()) sheet_->ReportFocusedContent();
}

// ---- element overrides ----

intptr_t TVisualElement::Notification(int notify, intptr_t param1, intptr_t param2)
{
    // The visual parent gets the first chance, then the logical parent, then the element itself;
    // the first one that handles it ends the chain. The parameters go to VisualChildNotification
    // in its declared order, param2 before param1.
    if (visualParent_ && visualParent_->VisualChildNotification(this, notify, param2, param1)) return 1;
    if (OfferToParent(notify, param1, param2)) return 1;
    return ReactToNotification(notify, param1, param2) ? 1 : 0;
}

bool TVisualElement::IsCheckable() { return !IsEffectivelyDisabled(); }

void TVisualElement::GetChildKnotName(TElement* child, TSchemeFiler* filer, String& name)
{
    // The sign is saved under a fixed knot name.
    if (child && child == MessagesSign()) {
        name = u"MessagesSign";
        return;
    }
    TElement::GetChildKnotName(child, filer, name);
}

void TVisualElement::HasValueChanged()
{
    TElement::HasValueChanged();
    UpdateMessagesSign();
    // A value set or cleared can show or hide auto-hide ancestors, so they recompute.
    UpdateAutoHide(false, true, false);
}

void TVisualElement::ErrorStateChanged() { UpdateMessagesSign(); }

void TVisualElement::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    TElement::LoadFromKnot(filer, knot);
    LoadVisualElementItems(*this, *filer, *knot);
}

void TVisualElement::SaveToKnot(TSchemeFiler* filer, TKnot* knot)
{
    TElement::SaveToKnot(filer, knot);
    SaveVisualElementItems(*this, *filer, *knot);
}

// ---- messages sign ----

namespace {
// Signs live outside the elements in a map guarded by a mutex.
struct TMessagesSigns {
    std::mutex Lock;
    std::unordered_map<const TVisualElement*, TMessagesSignElement*> Signs;
};

TMessagesSigns& MessagesSigns()
{
    // Never freed, so the table outlives every element destroyed at process end.
    static TMessagesSigns* signs = new TMessagesSigns; // elements may go until the very end
    return *signs;
}
} // namespace

TMessagesSignElement* TVisualElement::FindMessagesSign() const
{
    TMessagesSigns& table = MessagesSigns();
    std::lock_guard<std::mutex> lock(table.Lock);
    auto it = table.Signs.find(this);
    return it == table.Signs.end() ? nullptr : it->second;
}

void TVisualElement::SetMessagesSign(TMessagesSignElement* sign)
{
    // The vsHasMessagesSign bit lets a clear with nothing to remove skip the lock.
    if (!sign && !HasVisualState(vsHasMessagesSign)) return;
    TMessagesSigns& table = MessagesSigns();
    {
        std::lock_guard<std::mutex> lock(table.Lock);
        if (sign) table.Signs[this] = sign;
        else table.Signs.erase(this);
    }
    SetVisualStateBit(vsHasMessagesSign, sign != nullptr);
}

void TVisualElement::FreeMessagesSign()
{
    TMessagesSignElement* sign = MessagesSign();
    if (!sign) return;
    // The entry goes before the delete, so no lookup can return the freed sign.
    SetMessagesSign(nullptr);
    delete sign;
}

void TVisualElement::UpdateMessagesSign()
{
    // A sign is kept only for a visible value element with errors that is on a sheet and not being
    // destroyed; otherwise any sign is freed.
    const bool needed = !HasState(esDestroying) && HasFlag(efValue) && sheet_ && IsVisible() && !HasNoErrors();
    if (!needed) {
        FreeMessagesSign();
        return;
    }
    // An existing sign is redrawn; otherwise a new one is created under the sheet's root for this
    // element.
    if (TMessagesSignElement* sign = MessagesSign()) sign->Invalidate();
    else {
        TVisualElement* root = sheet_->GetRoot();
        if (!root) return;
        SetMessagesSign(TMessagesSignElement::CreateFor(*root, *this));
    }
    PlaceMessagesSign();
}

void TVisualElement::PlaceMessagesSign()
{
    TVisualElement* sign = sheet_ ? MessagesSign() : nullptr;
    if (!sign) return;
    TVisualElement* root = sheet_->GetRoot();
    const int h = sign->Height();
    // Half a sign's height plus one pixel above the element's top-left corner: h = 12 gives y =
    // -7.
    TPoint p{0, -h / 2 - 1};
    // Adds the offsets of every element below the root, giving the root's coordinates.
    for (const TVisualElement* e = this; e && e != root; e = e->visualParent_) p = e->ToParent(p);
    const int highest = -h / 4;
    // Never higher than a quarter of its height above the root's top: with h = 12, a y of -20
    // becomes -3.
    if (p.Y < highest) p.Y = highest;
    sign->SetBounds(p.X, p.Y, sign->Width(), h, sign->Descent());
}

// ---- layout ----

void TVisualElement::UpdateLayout(bool attached, bool styleChanged, bool widthChanged, bool heightChanged)
{
    for (TVisualElement* c = firstVisual_; c; c = c->nextVisual_)
        if (attached || styleChanged || c->IsVisible()) c->UpdateLayout(attached, styleChanged, widthChanged, heightChanged);
    // Attaching or a style change validates a value element when Messages() returns one.
    if ((attached || styleChanged) && HasFlag(efValue) && Messages()) Validate();
    UpdateMessagesSign();
}

// ---- palette ----

bool TVisualElement::ExecutePaletteItem(TVisualElement* target, TPaletteItem* item, bool checked)
{
    // The disable item changes vsDisabled through the undoable setter only when the wanted state
    // differs, and counts as handled either way.
    if (item && item == GetDisablePaletteItem() && HasVisualOption(voCanDisable)) {
        if (checked != HasVisualState(vsDisabled)) SetDisabledUndoable(checked);
        return true;
    }
    return false;
}

void TVisualElement::GetPaletteItems(TPaletteItemList& list)
{
    // The disable item comes first, then the items of each accepted element class.
    if (HasVisualOption(voCanDisable))
        if (TPaletteItem* disable = GetDisablePaletteItem()) list.push_back(disable);
    TElementClassList classes;
    GetAcceptedClassesFiltered(classes);
    for (const TElementClass* c : classes) GetElementClassPaletteItems(*c, list);
}

void TVisualElement::GetPaletteItemState(TPaletteItem* item, TPaletteItemState& state)
{
    // Fills only the disable item's Checked field; the other fields stay as given.
    if (item && item == GetDisablePaletteItem()) state.Checked = HasVisualState(vsDisabled);
}

bool TVisualElement::ExecutePaletteSubItem(TVisualElement* target, TPaletteItem* item, const String& value)
{
    return false;
}

void TVisualElement::AdjustCommonPaletteItems(TPaletteItemList& list) {}

// ---- keyboard navigation ----

TVisualElement* TVisualElement::GetNextVisualChild(TVisualElement* previous, bool forward)
{
    if (previous) return forward ? previous->nextVisual_ : previous->prevVisual_;
    return forward ? firstVisual_ : lastVisual_;
}

TVisualElement* TVisualElement::GetFocusParent()
{
    // Focus search never climbs to the sheet's root: a child of the root has no focus parent.
    if (visualParent_ && sheet_ && sheet_->GetRoot() == visualParent_) return nullptr;
    return visualParent_;
}

bool TVisualElement::FindFocusable(bool horizontal, bool forward, bool onlyVisible, bool skipDisabled,
                                   TVisualElement*& result)
{
    // A matching focusable element wins over its children; otherwise the children are searched
    // depth-first in the given direction.
    if (HasVisualOption(voFocusable) && (!onlyVisible || IsVisible()) && (!skipDisabled || !IsEffectivelyDisabled())) {
        result = this;
        return true;
    }
    for (TVisualElement* c = GetNextVisualChild(nullptr, forward); c; c = GetNextVisualChild(c, forward))
        if (c->FindFocusable(horizontal, forward, onlyVisible, skipDisabled, result)) return true;
    result = nullptr;
    return false;
}

TVisualElement* TVisualElement::FindNextFocusable(bool horizontal, bool forward, bool onlyVisible, bool skipDisabled,
                                                  TVisualElement*& from)
{
    TVisualElement* result = nullptr;
    TVisualElement* current = this;
    // Climbs the focus parents. A focusable parent is the answer; otherwise the siblings after
    // `current` in the given direction are searched, and the climb ends at the top.
    while (!result) {
        TVisualElement* parent = current->GetFocusParent();
        if (!parent) break;
        if (parent->HasVisualOption(voFocusable)) {
            result = parent;
            break;
        }
        for (TVisualElement* c = parent->GetNextVisualChild(current, forward); c && !result;
             c = parent->GetNextVisualChild(c, forward))
            if (!c->FindFocusable(horizontal, forward, onlyVisible, skipDisabled, result)) result = nullptr;
        current = parent;
    }
    if (result) {
        from = nullptr;
        // `from` becomes this element, or its ancestor, that sits directly under the result; it is
        // null when the result is not a focus ancestor.
        for (TVisualElement* e = this; e; e = e->GetFocusParent())
            if (e->GetFocusParent() == result) {
                from = e;
                break;
            }
    }
    return result;
}

void TVisualElement::FocusFirst()
{
    TVisualElement* first = nullptr;
    if (!FindFocusable(false, true, true, false, first)) return;
    // A descendant found here searches again from itself, finds itself and takes focus.
    if (first == this) Focus();
    else first->FocusFirst();
}

void TVisualElement::MakeVisible()
{
    // Showing hidden ancestors is undone as one step.
    TUndoGroup group(Scheme());
    for (TVisualElement* e = this; e;) {
        TVisualElement* parent = e->GetFocusParent();
        // Each hidden element on the focus path is shown by its parent, going upward from this
        // element.
        if (parent && !e->IsVisible()) parent->ShowChild(e);
        e = parent;
    }
}

void TVisualElement::FindNextDefault(bool forward, TVisualElement* searchRoot, bool visibleOnly, bool enabledOnly,
                                     TVisualElement*& next, TVisualElement*& from)
{
    next = FindNextFocusable(true, forward, visibleOnly, enabledOnly, from);
    // A result outside the search root, neither the root itself nor under it by focus parents, is
    // dropped.
    if (next && searchRoot && next != searchRoot && !searchRoot->IsFocusAncestorOf(next)) next = nullptr;
}

bool TVisualElement::FindNext(TFindMode mode, TFindData* findData, bool forward, TVisualElement*& next,
                              TVisualElement*& from)
{
    // No match in this element: the search goes on at the next focusable element inside
    // the request's scope.
    if (findData) FindNextDefault(forward, findData->SearchRoot, findData->VisibleOnly, findData->EnabledOnly, next, from);
    else FindNextDefault(forward, nullptr, false, false, next, from);
    return false;
}

// ---- mouse ----

void TVisualElement::MouseDown(const TPointerEvent& event)
{
    // A left double click only calls DblClick and does not press.
    if (event.IsLeft() && event.ClickCount == 2) {
        DblClick();
        return;
    }
    if (event.IsLeft() && HasVisualOption(voPressable)) {
        // A pressable element takes focus if it can, then captures the mouse; Click follows on
        // release.
        if (HasVisualOption(voFocusable) && !IsFocused()) Focus();
        SetPressed(true);
        return;
    }
    // Unhandled presses go to the visual parent, with the point in the parent's coordinates.
    if (visualParent_) visualParent_->MouseDown(event.At(ToParent(event.Point)));
}

void TVisualElement::MouseUp(const TPointerEvent& event)
{
    if (!event.IsLeft() || !IsPressed()) return;
    SetPressed(false);
    // A click counts only when the button is released inside the hit area.
    if (ContainsPoint(event.Point)) Click();
}

void TVisualElement::MouseMove(const TPointerEvent& event) {}
void TVisualElement::MouseEnter() {}
void TVisualElement::MouseLeave() {}
void TVisualElement::Click() {}
void TVisualElement::DblClick() {}
void TVisualElement::CancelPress() {}
TCursor TVisualElement::GetCursor(TPoint point) { return crDefault; }
bool TVisualElement::ContextPopup(TViewHost& host, TPoint screenPoint) { return false; }

// ---- keyboard ----

void TVisualElement::KeyDown(TKeyEvent& event) {}
void TVisualElement::KeyPress(TKeyEvent& event) {}
void TVisualElement::KeyUp(TKeyEvent& event) {}

// ---- edit commands ----

bool TVisualElement::CanDelete() { return false; }
bool TVisualElement::CanCopyText() { return false; }
bool TVisualElement::CanCopy() { return false; }
// Allowed only on editable elements that are not read-only, while the base Paste returns false.
bool TVisualElement::CanPaste() { return HasVisualOption(voEditable) && !IsReadOnly(); }
void TVisualElement::Delete() {}
void TVisualElement::CopyText() {}
void TVisualElement::Copy() {}
bool TVisualElement::Paste() { return false; }
void TVisualElement::SelectAll() {}

// ---- remaining defaults ----

void TVisualElement::BoundsChanged(const TRect& oldRect, int oldDescent) {}
void TVisualElement::PressedChanged() {}
void TVisualElement::ChildBoundsChanged(TVisualElement* child, const TRect& oldRect, int oldDescent) {}
void TVisualElement::ChildDisabledChanged(TVisualElement* child) {}
void TVisualElement::ChildVisibleChanged(TVisualElement* child) {}
void TVisualElement::ExternalEditingChanged() {}
// A focus change can show or hide auto-hide ancestors.
void TVisualElement::FocusChanged() { UpdateAutoHide(false, true, false); }
void TVisualElement::FocusChanging()
{
    // Only elements that asked for activation hear of it.
    if (HasVisualState(vsWantsActivation)) ActivationChanged();
}
void TVisualElement::GetCaret(bool& visible, TRect& rect)
{
    visible = false;
    rect = {};
}
bool TVisualElement::HasThickFocusRect() { return false; }
bool TVisualElement::HasSelection() { return false; }
void TVisualElement::ShowChild(TVisualElement* child) {}
bool TVisualElement::ShouldSaveChild(TSchemeFiler* filer, TElement* child) { return ElementShouldSaveChild(*filer, *child); }
void TVisualElement::ActivationChanged() {}
bool TVisualElement::VisualChildNotification(TVisualElement* child, int notify, intptr_t param2, intptr_t param1)
{
    return false;
}
void TVisualElement::Reserved101() {}
void TVisualElement::Reserved102() {}
void TVisualElement::Reserved103() {}
void TVisualElement::Reserved104(intptr_t param) {}
bool TVisualElement::DropFiles(const std::vector<String>& fileNames) { return false; }

void TVisualElement::GetHint(String& text)
{
    // A part asks its logical parent for the hint.
    if (HasFlag(efPart))
        if (TElement* parent = ParentElement()) parent->GetChildHint(this, text);
}

// The knot's name serves as the class name; without a knot the name is empty.
void TVisualElement::GetKnotClassName(TSchemeFiler* filer, TKnot* knot, String& name) { name = knot ? knot->Name() : String(); }
void TVisualElement::GetFocusData(String& text) { text.clear(); }

void TVisualElement::ChildEventOut(intptr_t a, intptr_t b)
{
    // Only parts pass events on to their logical parent.
    if (HasFlag(efPart))
        if (TElement* parent = ParentElement()) parent->ChildEvent(this, a, b);
}

// The placeholder does not depend on the registry: an unknown element is kept (and saved
// back) even when nothing registered the placeholder class.
const TElementClass* TVisualElement::GetUnacceptedClass(TSchemeFiler* filer) { return &TElement_Unaccepted::Class(); }

} // namespace quillora
