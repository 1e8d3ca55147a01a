/*
 * Builds and lays out a drop-down list as a tree of TDropDownItem nodes under a root item that the
 * list holds. AddItem creates items, SetExpanded keeps at most one branch open per level, and
 * SetSelected opens the path to the selected item. ComputeWidth remembers the canvas it measured
 * with, so later expansions can measure again. Each change ends in Changed, which reaches
 * OnChanged only while the list is shown, no update is open and a handler is set.
 */
#include "elements/DropDownList.h"

#include <algorithm>

#include "render/SheetCanvas.h"

namespace quillora {

TDropDownItem* TDropDownItem::AddItem(const String& name)
{
    // The new item belongs to the same list as this item.
    auto* item = new TDropDownItem(list_);
    item->Name = name;
    item->SetParent(this);
    return item;
}

void TDropDownItem::SetExpanded(bool value)
{
    if (expanded_ == value) return;
    expanded_ = value;
    // Expanding an item collapses its siblings. Their fields are set directly, so they do not
    // measure again or report Changed themselves.
    if (value && Parent())
        for (TNode* sibling = Parent()->FirstChild(); sibling; sibling = sibling->NextSibling())
            if (sibling != this) static_cast<TDropDownItem*>(sibling)->expanded_ = false;
    if (list_) {
        list_->ComputeWidthAgain();
        list_->Changed();
    }
}

TDropDownList::TDropDownList(TCustomSheet* sheet, TVisualElement* owner) : sheet_(sheet), owner_(owner), root_(this) {}

void TDropDownList::SetSelected(TDropDownItem* item)
{
    if (item == selected_) return;
    selected_ = item;
    BeginUpdate();
    if (item)
        for (TDropDownItem* p = item->ParentItem(); p && p != &root_; p = p->ParentItem()) p->SetExpanded(true);
    EndUpdate();
    Changed();
}

int TDropDownList::Depth(const TDropDownItem* item)
{
    int depth = 0;
    // The root has no parent, so it has depth 0 and its own items have depth 1.
    for (const TNode* n = item; n && n->Parent(); n = n->Parent()) ++depth;
    return depth;
}

void TDropDownList::ComputeItemHeight(TSheetCanvas& canvas)
{
    const TDpiScale scale = canvas.Scale();
    ItemHeight = std::max(scale.Scale(12), canvas.GetCodeLineHeight() + scale.Scale(6));
}

int TDropDownList::ItemWidth(TSheetCanvas& canvas, const TDropDownItem& item) const
{
    const TDpiScale scale = canvas.Scale();
    // Indent before scaling: 38 at depth 1 plus 24 for each deeper level, for example 62 at depth
    // 2. The shown text and the shortcut text are measured together.
    int width = scale.Scale((Depth(&item) - 1) * 24 + 38) + canvas.CodeTextWidth(item.ShownText() + item.ShortCutText);
    if (!item.ShortCutText.empty()) width += scale.Scale(6);
    if (item.ImageIndex >= 0) width += canvas.ImageSize(stiChar) + scale.Scale(6);
    return width;
}

void TDropDownList::ComputeWidth(TSheetCanvas& canvas)
{
    canvas_ = &canvas;
    int width = 0;
    // Depth first through the expanded items.
    const TDropDownItem* item = root_.FirstItem();
    while (item) {
        width = std::max(width, ItemWidth(canvas, *item));
        if (item->Expanded() && item->FirstItem()) {
            item = item->FirstItem();
            continue;
        }
        // With no next sibling, the walk climbs to the nearest ancestor that has one. Reaching the
        // root ends the walk.
        while (item && !item->NextItem()) {
            item = item->ParentItem();
            if (item == &root_) item = nullptr;
        }
        if (item) item = item->NextItem();
    }
    Width = width;
}

void TDropDownList::ComputeWidthAgain()
{
    // Does nothing until ComputeWidth has run once.
    if (canvas_) ComputeWidth(*canvas_);
}

void TDropDownList::EndUpdate()
{
    if (updateCount_ > 0) --updateCount_;
}

void TDropDownList::Changed()
{
    if (Shown && updateCount_ == 0 && OnChanged) OnChanged();
}

} // namespace quillora
