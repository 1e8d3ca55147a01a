// The text element's editing layer: its creation with the focus, the routing of keys and
// the mouse to it, the caret, the cursor and what its notifications do.
#include "elements/CustomSheet.h"
#include "render/Canvas.h"
#include "render/SheetSettingsTheme.h"
#include "text/TextElement.h"
#include "text/TextorInteractive.h"

namespace quillora {

// Returns null when the element is on no sheet or the sheet's canvas is not a TCustomSheetCanvas;
// otherwise it points into that canvas's settings.
TSheetSettings* TTextorElement::SheetSettings() const
{
    TCustomSheet* sheet = Sheet();
    auto* canvas = sheet ? dynamic_cast<TCustomSheetCanvas*>(sheet->GetCanvas()) : nullptr;
    return canvas ? &canvas->Settings().Settings() : nullptr;
}

void TTextorElement::CreateInteractive()
{
    // Calling it again while a layer exists changes nothing.
    if (interactive_) return;
    auto layer = std::make_unique<TSchemeTextorInteractive>(Text());
    // Read-only is checked at every edit, so the element can become read-only without the layer
    // being rebuilt.
    layer->CanEditCallback = [this]() { return !IsReadOnly(); };
    // The page height is the sheet's available height; it is 0 when that height is 0, negative, or
    // at least UnboundedViewSize.
    layer->PageHeightCallback = [this] {
        int width = 0, height = 0;
        if (Sheet()) Sheet()->GetAvailableSize(width, height);
        // A sheet without a window has no pages.
        return height > 0 && height < UnboundedViewSize ? height : 0;
    };
    // Moves the focus into an embedded element. !atEnd is passed as the direction to both the
    // search and SetFocus, and the result is false when the element holds no focusable target.
    layer->EnterElementCallback = [this](TVisualElement* element, bool atEnd) {
        TVisualElement* target = nullptr;
        if (!element->FindFocusable(true, !atEnd, true, true, target) || !target) return false;
        target->SetFocus(true, !atEnd, std::nullopt, nullptr, String());
        return true;
    };
    // interactive_ is set only once the layer is set up.
    InitInteractive(*layer);
    interactive_ = std::move(layer);
    // The layer starts where the element's selection is (at the text start when that
    // place no longer exists).
    if (!SetSelection(selection_, caretAtStart_)) SetSelection({});
    // The handler is bound after the selection is restored, so placing the initial selection sends
    // nothing to InteractiveNotify and reports no selection change.
    interactive_->AddNotifyEvent(BindNotify<&TTextorElement::InteractiveNotify>(this));
    Invalidate();
}

void TTextorElement::DropInteractive()
{
    if (!interactive_) return;
    interactive_->RemoveNotifyEvent(BindNotify<&TTextorElement::InteractiveNotify>(this));
    interactive_.reset();
    // There is no repaint while the element is off a sheet or being destroyed.
    if (Sheet() && !HasState(esDestroying)) Invalidate();
}

void TTextorElement::InteractiveNotify(TItfObject* sender, int notify, intptr_t param1, intptr_t param2)
{
    if (!interactive_) return;
    switch (notify) {
    case tinCaret:
    case tinSelection: {
        bool atStart = false;
        const TTextorLocationRange old = selection_;
        // selection_ and caretAtStart_ mirror the layer, so a later CreateInteractive can put the
        // selection back after DropInteractive.
        selection_ = interactive_->GetSelectionLocations(atStart);
        caretAtStart_ = atStart;
        // Without a sheet the selection is stored, but nothing is drawn or reported.
        if (!Sheet()) break;
        if (notify == tinCaret) {
            Sheet()->UpdateCaret();
            // A nonzero param1 asks for the focused element to be scrolled into view, except while
            // the element's tesApplyingSelection state is set.
            if (param1 && !(textState_ & tesApplyingSelection)) Sheet()->ShowFocused();
        } else {
            Invalidate();
            // Only a real change is reported, judged against the selection held before this
            // notification.
            if (!(textState_ & tesApplyingSelection) && !(old == selection_)) ReportSelection();
        }
        break;
    }
    case tinLink: {
        // For a link, param1 carries a pointer to the clicked position; a position without a
        // portion opens nothing.
        const auto* pos = reinterpret_cast<const TTextorPosition*>(param1);
        if (pos && pos->Portion) LinkClicked(pos->Portion);
        break;
    }
    case tinReplaceSelection:
        ReplaceSelection(reinterpret_cast<const String*>(param1), false);
        // Closes the drop-down once its choice has replaced the selection, but only when this
        // element owns the drop-down.
        if (Sheet() && Sheet()->GetDropDownOwner() == this) Sheet()->CloseDropDown(false);
        break;
    case tinDropSelection:
        if (const auto* drop = reinterpret_cast<const TTextorDrop*>(param1)) DropSelection(drop->At, drop->Copy);
        break;
    default:
        break;
    }
}

bool TTextorElement::GetCaretRect(TRect& rect)
{
    // Returns false without a layer or while the text has no valid rows, because the caret needs
    // geometry.
    if (!interactive_ || !Text().IsLaidOut()) return false;
    rect = interactive_->CaretRect();
    TRect padding;
    GetPadding(padding);
    // The layer reports the caret in the text's frame; the padding moves it into the element's
    // frame, the reverse of TextPoint.
    rect.Offset(padding.Left, padding.Top);
    return true;
}

void TTextorElement::GetCaret(bool& visible, TRect& rect)
{
    visible = IsFocused() && GetCaretRect(rect);
    if (!visible) rect = TRect{};
}

TPoint TTextorElement::TextPoint(TPoint point)
{
    TRect padding;
    GetPadding(padding);
    // For example, a padding of left 4 and top 2 turns the element point (10, 10) into the text
    // point (6, 8).
    return TPoint{point.X - padding.Left, point.Y - padding.Top};
}

TCursor TTextorElement::GetCursor(TPoint point)
{
    // The layer's cursor wins; otherwise the beam is chosen by drop-down, line breaks, content
    // mode, and text or tab options.
    if (interactive_) return TextorCursor(interactive_->CursorKind());
    if (HasDropDown()) return TextorCursor(tckFieldDropDownBeam);
    if (!(textOptions_ & toLineBreaks)) return TextorCursor(IsContentMode() ? tckFieldElementsBeam : tckFieldBeam);
    return TextorCursor((textOptions_ & (toTextMask | toTabs)) ? tckContainerTextBeam : tckContainerBeam);
}

void TTextorElement::KeyDown(TKeyEvent& event)
{
    // An open drop-down gets keys first, and the layer sees only what the drop-down left.
    if (HasDropDown()) {
        TCustomDropDownElement::KeyDown(event);
        if (event.Consumed()) return;
    }
    if (interactive_) interactive_->KeyDown(event);
    // The base class handles a key only when the layer did not consume it and there is no
    // drop-down.
    if (!event.Consumed() && !HasDropDown()) TVisualElement::KeyDown(event);
}

void TTextorElement::KeyPress(TKeyEvent& event)
{
    // In a text without line breaks, Enter with a pending commit commits instead of reaching the
    // layer.
    if (event.Ch == u'\r' && !(textOptions_ & toLineBreaks) && commitPending_) {
        CommitChange();
        event.Consume();
        return;
    }
    // Without text options, the layer receives only Enter and Tab; every key it leaves goes on to
    // the drop-down base.
    if (interactive_ && ((textOptions_ & toTextMask) || event.Ch == u'\r' || event.Ch == u'\t'))
        interactive_->KeyPress(event);
    if (!event.Consumed()) TCustomDropDownElement::KeyPress(event);
}

void TTextorElement::KeyUp(TKeyEvent& event)
{
    if (interactive_) interactive_->KeyUp(event);
}

void TTextorElement::MouseDown(const TPointerEvent& event)
{
    if (!event.IsLeft()) {
        // The right button focuses too, so that the context menu acts here.
        if (event.Button == pbRight && HasVisualOption(voFocusable) && !IsFocused()) Focus();
        // Other buttons still reach the layer, with false for the left flag, and then the base
        // class.
        if (interactive_) interactive_->MouseDown(TextPoint(event.Point), false, event.Shift, event.ClickCount);
        TCustomDropDownElement::MouseDown(event);
        return;
    }
    // A pressable element takes the focus and shows itself pressed before the layer handles the
    // click.
    if (HasVisualOption(voPressable)) {
        if (HasVisualOption(voFocusable) && !IsFocused()) Focus();
        SetPressed(true);
    }
    // The click count lets the layer tell double clicks apart; without a layer, a second click
    // calls DblClick.
    if (interactive_) interactive_->MouseDown(TextPoint(event.Point), true, event.Shift, event.ClickCount);
    else if (event.ClickCount == 2) DblClick();
}

void TTextorElement::MouseMove(const TPointerEvent& event)
{
    if (interactive_) interactive_->MouseMove(TextPoint(event.Point), event.Shift);
}

void TTextorElement::MouseUp(const TPointerEvent& event)
{
    if (interactive_) interactive_->MouseUp(TextPoint(event.Point), event.IsLeft(), event.Shift);
    TCustomDropDownElement::MouseUp(event);
}

void TTextorElement::CancelPress()
{
    if (interactive_) interactive_->CancelPress();
    TCustomDropDownElement::CancelPress();
}

void TTextorElement::PaintChildren(TSheetCanvas& canvas, int paintFlags)
{
    // Embedded elements are drawn with their rows; other children as usual. A child
    // embedded since the list was taken is drawn with its row only.
    if (!freeChildrenValid_) {
        // The list holds only children without a portion and is rebuilt whenever
        // freeChildrenValid_ is cleared.
        freeChildren_.clear();
        for (TVisualElement* child = FirstVisual(); child; child = child->NextVisual())
            if (!child->Portion()) freeChildren_.push_back(child);
        freeChildrenValid_ = true;
    }
    for (TVisualElement* child : freeChildren_)
        if (!child->Portion() && child->IsVisible() && canvas.RectVisible(child->GetBoundsRect()))
            PaintChild(canvas, paintFlags, child);
}

} // namespace quillora
