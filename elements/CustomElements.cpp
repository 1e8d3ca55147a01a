/*
 * Provides the default behaviour of three base element kinds. A button element runs Execute on
 * Return, Space or a click. A drop-down element builds a TDropDownList, lets a subclass fill it
 * and pick the selected item, measures the list on the sheet's canvas, and hands it to the sheet;
 * the user's choice goes back through ApplyDropDownItem. A small image element keeps its size at
 * its design size, scaled by the sheet canvas when the element is attached or the style changes,
 * and paints one small image.
 */
#include "elements/CustomElements.h"

#include <memory>

#include "elements/CustomSheet.h"
#include "elements/DropDownList.h"
#include "elements/EditCommands.h"
#include "elements/SchemeImages.h"
#include "foundation/Service.h"

namespace quillora {

// ---- button ----

void TCustomButtonElement::Create()
{
    TVisualElement::Create();
    SetVisualOptions(VisualOptions() | voPressable);
}

// Does nothing here; subclasses supply the action.
void TCustomButtonElement::Execute() {}

void TCustomButtonElement::KeyDown(TKeyEvent& event)
{
    if (event.Key == kcReturn || event.Key == kcSpace) {
        // The key is consumed before Execute runs, so the base class never sees it.
        event.Consume();
        Execute();
        return;
    }
    TVisualElement::KeyDown(event);
}

void TCustomButtonElement::KeyPress(TKeyEvent& event)
{
    // The characters of the keys that KeyDown acted on.
    if (event.Ch == u'\r' || event.Ch == u' ') {
        event.Consume();
        return;
    }
    TVisualElement::KeyPress(event);
}

void TCustomButtonElement::Click() { Execute(); }

// ---- drop-down ----

bool TCustomDropDownElement::HasDropDown() { return HasVisualOption(voHasDropDown); }

// By default the list stays empty and nothing is selected, so SetSelected falls back to the first
// item.
TDropDownItem* TCustomDropDownElement::FillDropDown(TDropDownItem& rootItem) { return nullptr; }

bool TCustomDropDownElement::ApplyDropDownItem(TDropDownItem* item) { return false; }

void TCustomDropDownElement::OpenDropDown()
{
    TCustomSheet* sheet = Sheet();
    if (!sheet) return;
    auto list = std::make_unique<TDropDownList>(sheet, this);
    TDropDownList* raw = list.get();
    // The lambda holds a raw pointer to the list, which stays valid only as long as the sheet
    // keeps the list.
    list->OnSelect = [this, raw](TVisualElement*) { DropDownSelected(*raw); };
    TDropDownItem* selected = FillDropDown(list->RootItem());
    list->SetSelected(selected ? selected : list->FirstItem());
    list->ElementRect = ToSheet(GetLocalRect());
    // The sizes are measured only when the sheet has a canvas.
    if (TSheetCanvas* canvas = sheet->GetCanvas()) {
        list->ComputeItemHeight(*canvas);
        list->ComputeWidth(*canvas);
    }
    // The sheet takes over the list from here.
    sheet->OpenDropDown(list.release());
}

void TCustomDropDownElement::DropDownSelected(TDropDownList& list)
{
    // A selection that the subclass rejects gives a beep; no selection gives nothing.
    if (list.Selected() && !ApplyDropDownItem(list.Selected())) Service<TBeeper>().Beep();
}

void TCustomDropDownElement::DelayedFocusAction(bool dropDownOnFocusNew)
{
    // The list opens on focus only when the caller asks for it, the element is still focused, the
    // element does not forbid auto-opening, and it has a drop-down.
    if (IsFocused() && dropDownOnFocusNew && !HasVisualOption(voNoAutoDropDown) && HasDropDown()) OpenDropDown();
}

void TCustomDropDownElement::KeyDown(TKeyEvent& event)
{
    // Ctrl+Return is left to the base class; a plain Return is consumed even without a drop-down.
    if (event.Key == kcReturn && !event.HasCtrl()) {
        event.Consume();
        if (HasDropDown()) OpenDropDown();
        return;
    }
    TVisualElement::KeyDown(event);
}

void TCustomDropDownElement::KeyPress(TKeyEvent& event)
{
    // The Return character is consumed only when the element has a drop-down.
    if (event.Ch == u'\r' && HasDropDown()) {
        event.Consume();
        return;
    }
    TVisualElement::KeyPress(event);
}

void TCustomDropDownElement::DblClick()
{
    if (HasDropDown()) OpenDropDown();
}

// ---- small image ----

void TCustomSmallImageElement::Create()
{
    TVisualElement::Create();
    SetVisualOptions(VisualOptions() | voCanDisable);
    const TPoint size = DesignSize();
    // The element starts at its unscaled design size; UpdateLayout scales it once it is attached.
    SetBounds(Left(), Top(), size.X, size.Y);
}

void TCustomSmallImageElement::UpdateLayout(bool attached, bool styleChanged, bool widthChanged, bool heightChanged)
{
    TVisualElement::UpdateLayout(attached, styleChanged, widthChanged, heightChanged);
    // The size is recomputed only on attach or a style change, never for width or height changes
    // alone.
    if (!attached && !styleChanged) return;
    const TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    const TPoint size = canvas ? canvas->Scale().Scale(DesignSize()) : DesignSize();
    // SetBounds is called only when the size differs, to avoid relayout for nothing.
    if (size.X != Width() || size.Y != Height()) SetBounds(Left(), Top(), size.X, size.Y);
}

int TCustomSmallImageElement::GetImageIndex() { return 0; }

void TCustomSmallImageElement::Paint(TSheetCanvas& canvas, int paintFlags)
{
    // Always drawn at the element's origin, with whatever index GetImageIndex gives (0 by
    // default).
    canvas.DrawSmallImage(0, 0, GetImageIndex());
}

TCursor TCustomSmallImageElement::GetCursor(TPoint point)
{
    // The parent decides the cursor, with the point moved into its coordinates; without a parent
    // the cursor is the default.
    if (TVisualElement* parent = VisualParent()) return parent->GetCursor(ToParent(point));
    return crDefault;
}

} // namespace quillora
