/*
 * Works out which palette items apply to a visual element and runs an item on one or several
 * elements. When a multi-select element has two or more selected visual children,
 * GetApplicablePaletteItems offers only the items that every selected child has, counting each
 * child's own items and those its logical parent adds. It lets the element adjust that set and
 * sets applyToSelection; otherwise it offers the element's own items. ExecutePaletteItemOnList
 * runs an item on each element whose state reports it enabled, and each run holds a sheet update
 * when the element has a sheet.
 */
#include "elements/PaletteRules.h"

#include <algorithm>

#include "elements/CustomSheet.h"
#include "elements/VisualElement.h"

namespace quillora {

// Walks the visual children in sibling order, so the result keeps that order; it is empty when no
// child is selected.
std::vector<TVisualElement*> SelectedVisualChildren(const TVisualElement& element)
{
    std::vector<TVisualElement*> selected;
    for (TVisualElement* c = element.FirstVisual(); c; c = c->NextVisual())
        if (c->HasVisualState(vsSelected)) selected.push_back(c);
    return selected;
}

namespace {

// A child's own items and those its logical parent adds for it.
TPaletteItemList ItemsOfChild(TVisualElement& child)
{
    TPaletteItemList items;
    child.GetPaletteItems(items);
    if (TElement* parent = child.ParentElement()) parent->GetChildPaletteItems(&child, items);
    return items;
}

bool Contains(const TPaletteItemList& list, TPaletteItem* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

void GetApplicablePaletteItems(TVisualElement& element, TPaletteItemList& list, bool& applyToSelection,
                               const TSingleElementItemTest& singleOnly)
{
    // Cleared first, so the early return below reports the single-element case.
    applyToSelection = false;
    const std::vector<TVisualElement*> selected =
        element.HasVisualOption(voMultiSelect) ? SelectedVisualChildren(element) : std::vector<TVisualElement*>{};
    // With zero or one selected child, or without voMultiSelect, the element answers for itself:
    // one selected child still yields the parent's items, not the child's.
    if (selected.size() < 2) {
        element.GetPaletteItems(list);
        return;
    }
    applyToSelection = true;
    TPaletteItemList common;
    // The first child's items seed the intersection, without duplicates and without items the
    // singleOnly test claims; an empty test keeps all of them.
    for (TPaletteItem* item : ItemsOfChild(*selected.front()))
        if (!Contains(common, item) && !(singleOnly && singleOnly(item))) common.push_back(item);
    // Each further child removes the items it lacks, and the loop stops as soon as nothing is left
    // in common.
    for (size_t i = 1; i < selected.size() && !common.empty(); ++i) {
        const TPaletteItemList items = ItemsOfChild(*selected[i]);
        common.erase(std::remove_if(common.begin(), common.end(),
                                    [&items](TPaletteItem* item) { return !Contains(items, item); }),
                     common.end());
    }
    element.AdjustCommonPaletteItems(common);
    // Appended rather than assigned, so items already in `list` stay in front.
    list.insert(list.end(), common.begin(), common.end());
}

bool ExecutePaletteItemOn(TVisualElement& element, TPaletteItem* item, bool checked)
{
    TCustomSheet* sheet = element.Sheet();
    if (!sheet) return element.ExecutePaletteItem(&element, item, checked);
    TSheetUpdate update(sheet);
    return element.ExecutePaletteItem(&element, item, checked);
}

int ExecutePaletteItemOnList(const std::vector<TVisualElement*>& elements, TPaletteItem* item, bool checked)
{
    int handled = 0;
    for (TVisualElement* element : elements) {
        if (!element) continue;
        TPaletteItemState state;
        element->GetPaletteItemState(item, state);
        // Counts only elements whose state reports Enabled and whose ExecutePaletteItem returned
        // true; null entries are skipped.
        if (state.Enabled && ExecutePaletteItemOn(*element, item, checked)) ++handled;
    }
    return handled;
}

} // namespace quillora
