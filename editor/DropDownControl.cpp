/*
 * Flattens the sheet's drop-down list into rows_, the items a reader can see (children of expanded
 * groups included), and keeps topRow_, the first row shown, for scrolling. Keys, pointer and wheel
 * events become row numbers that change the list's selection, and rows are painted one at a time.
 * rows_ holds the list's own item pointers and every method indexes it, so Populate must run again
 * whenever items or expansion change. topRow_ stays between 0 and the row count minus PageRows().
 */
#include "editor/DropDownControl.h"

#include <algorithm>

#include "editor/Sheet.h"
#include "elements/SchemeImages.h"
#include "foundation/Colors.h"
#include "render/Canvas.h"
#include "render/SheetCanvas.h"

namespace quillora {

TDropDownControl::TDropDownControl(TSheet& sheet) : sheet_(sheet) { Populate(); }

TDropDownList* TDropDownControl::List() const { return sheet_.DropDownList(); }

// Walks depth first: it descends into an expanded group that has children, otherwise moves to the
// next sibling, climbing parents until one has a sibling. Reaching the list's root item ends the
// walk.
void TDropDownControl::Populate()
{
    rows_.clear();
    TDropDownList* list = List();
    if (!list) return;
    TDropDownItem* item = list->FirstItem();
    while (item) {
        rows_.push_back(item);
        if (item->Expanded() && item->FirstItem()) {
            item = item->FirstItem();
            continue;
        }
        while (item && !item->NextItem()) {
            item = item->ParentItem();
            if (item == &list->RootItem()) item = nullptr;
        }
        if (item) item = item->NextItem();
    }
    // Keeps the last page full: with 30 rows and a page of 10, topRow_ is at most 20.
    topRow_ = std::clamp(topRow_, 0, std::max(0, static_cast<int>(rows_.size()) - PageRows()));
    const int selected = SelectedRow();
    if (selected >= 0) ScrollToRow(selected);
}

// Linear search; -1 when there is no list or selection, or when the selection is not among the
// rows, for instance inside a collapsed group.
int TDropDownControl::SelectedRow() const
{
    TDropDownList* list = List();
    if (!list || !list->Selected()) return -1;
    const auto it = std::find(rows_.begin(), rows_.end(), list->Selected());
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

int TDropDownControl::ItemHeight() const
{
    TDropDownList* list = List();
    return list && list->ItemHeight > 0 ? list->ItemHeight : 12;
}

// At least one row, so an empty list still has a height.
int TDropDownControl::VisibleRows() const
{
    return std::clamp(static_cast<int>(rows_.size()), 1, MaxRows);
}

void TDropDownControl::SetPageRows(int rows)
{
    // Zero or a negative number means no limit beyond VisibleRows().
    pageRows_ = std::max(0, rows);
    topRow_ = std::clamp(topRow_, 0, std::max(0, static_cast<int>(rows_.size()) - PageRows()));
    if (const int selected = SelectedRow(); selected >= 0) ScrollToRow(selected);
}

// With pageRows_ 8 and 5 rows, the page is 5.
int TDropDownControl::PageRows() const
{
    return pageRows_ > 0 ? std::min(pageRows_, VisibleRows()) : VisibleRows();
}

// Max is the last row's index and Page the page size, so Pos can reach Max - Page + 1, the same
// limit as topRow_.
TScrollRange TDropDownControl::ScrollRange() const
{
    TScrollRange range;
    range.Max = std::max(0, static_cast<int>(rows_.size()) - 1);
    range.Page = PageRows();
    range.Pos = topRow_;
    return range;
}

// Returns true only when topRow_ moved; unknown codes change nothing. With 25 rows and a page of
// 10, scPageDown from 10 gives 20, clamped to 15.
bool TDropDownControl::Scroll(TScrollCode code, int position)
{
    const int page = PageRows();
    const int maxTop = std::max(0, static_cast<int>(rows_.size()) - page);
    int top = topRow_;
    switch (code) {
    case scLineUp: --top; break;
    case scLineDown: ++top; break;
    case scPageUp: top -= page; break;
    case scPageDown: top += page; break;
    case scTrack:
    case scPosition: top = position; break;
    case scTop: top = 0; break;
    case scBottom: top = maxTop; break;
    default: return false;
    }
    top = std::clamp(top, 0, maxTop);
    if (top == topRow_) return false;
    topRow_ = top;
    return true;
}

// Empty unless the selected row is on the page and has a hint. The point is the window's right
// edge, level with the row's top: border + (row - topRow_) * ItemHeight() - 2.
String TDropDownControl::SelectedHint(const TRect& windowScreen, int border, TPoint& screenPoint) const
{
    const int row = SelectedRow();
    if (row < topRow_ || row >= topRow_ + PageRows()) return {};
    const String& hint = rows_[static_cast<size_t>(row)]->Hint;
    if (hint.empty()) return {};
    screenPoint = {windowScreen.Right, windowScreen.Top + border + (row - topRow_) * ItemHeight() - 2};
    return hint;
}

// Opens below the element unless there is more room above, then drops rows until the list fits,
// keeping at least one. With rows 16 high, a frame of 4 and 100 pixels of room, 10 rows become 6
// (6 * 16 + 4 = 100). Width is capped at three quarters of the desktop and the list is moved left
// to stay on it.
TRect TDropDownControl::Place(const TRect& element, const TRect& desktop, int frame, int scrollBarWidth) const
{
    TDropDownList* list = List();
    const int listWidth = list && list->Width > 0 ? list->Width : 32;
    const int width = std::min(listWidth + scrollBarWidth + 2, desktop.Width() * 3 / 4);
    const int h = ItemHeight();
    int rows = VisibleRows();
    const int below = desktop.Bottom - element.Bottom;
    const int above = element.Top - desktop.Top;
    const bool up = below < above;
    const int room = up ? above : below;
    while (rows > 1 && rows * h + frame > room) --rows;
    const int height = rows * h + frame;
    int left = element.Left;
    if (left + width > desktop.Right) left = std::max(desktop.Left, desktop.Right - width);
    const int top = up ? element.Top - height : element.Bottom;
    return Bounds(left, top, width, height);
}

// Keeps the smaller left and top and the larger width and height; an empty old rectangle gives the
// new one.
TRect TDropDownControl::Grow(const TRect& old, const TRect& now)
{
    if (old.IsEmpty()) return now;
    const int left = std::min(old.Left, now.Left);
    const int top = std::min(old.Top, now.Top);
    return Bounds(left, top, std::max(old.Width(), now.Width()), std::max(old.Height(), now.Height()));
}

// Scrolls as little as needed: a row above the page becomes the top row, a row below it the bottom
// row.
void TDropDownControl::ScrollToRow(int row)
{
    const int visible = PageRows();
    if (row < topRow_) topRow_ = row;
    else if (row >= topRow_ + visible) topRow_ = row - visible + 1;
}

void TDropDownControl::SelectRow(int row)
{
    TDropDownList* list = List();
    if (!list || rows_.empty()) return;
    // Clamping keeps kcDown on the last row and kcUp on the first where they are.
    row = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
    ScrollToRow(row);
    list->SetSelected(rows_[row]);
}

// With nothing selected, kcDown gives row 0 as well, since selected is -1. Page keys move page - 1
// rows, so one row stays in view.
bool TDropDownControl::KeyDown(TKeyCode key)
{
    const int selected = SelectedRow();
    const int page = PageRows();
    const int last = static_cast<int>(rows_.size()) - 1;
    switch (key) {
    case kcUp: SelectRow(selected < 0 ? 0 : selected - 1); return true;
    case kcDown: SelectRow(selected + 1); return true;
    case kcPrior: SelectRow(selected < 0 ? 0 : selected - page + 1); return true;
    case kcNext: SelectRow(selected < 0 ? 0 : selected + page - 1); return true;
    case kcHome: SelectRow(0); return true;
    case kcEnd: SelectRow(last); return true;
    default: return false;
    }
}

// -1 for negative coordinates and for points below the last row.
int TDropDownControl::RowAt(TPoint point) const
{
    if (point.Y < 0 || point.X < 0) return -1;
    const int row = topRow_ + point.Y / ItemHeight();
    return row < static_cast<int>(rows_.size()) ? row : -1;
}

// The first move only records the point, so a pointer already resting where the list opens selects
// nothing; a repeated point is ignored.
void TDropDownControl::PointerMove(TPoint point)
{
    if (point == lastMove_) return;
    const bool first = !moved_;
    moved_ = true;
    lastMove_ = point;
    if (first) return;
    const int row = RowAt(point);
    if (row >= 0) SelectRow(row);
}

void TDropDownControl::Wheel(int delta, TPoint point)
{
    const int maxTop = std::max(0, static_cast<int>(rows_.size()) - PageRows());
    // Three rows per unit of delta, clamped like Scroll.
    topRow_ = std::clamp(topRow_ - delta * 3, 0, maxTop);
    const int row = RowAt(point);
    if (row >= 0) SelectRow(row);
}

void TDropDownControl::PointerDown(TPoint point)
{
    const int row = RowAt(point);
    if (row >= 0) SelectRow(row);
}

// Releasing on a group's glyph cell (left of its indent plus one cell) toggles the group and
// rebuilds the rows instead of closing. Otherwise the list closes when nothing is selected or the
// selection is selectable.
void TDropDownControl::PointerUp(TPoint point, bool inside)
{
    TDropDownList* list = List();
    if (!list) return;
    const int row = RowAt(point);
    if (inside && row >= 0) {
        TDropDownItem* item = rows_[row];
        const int cell = Scaled(GroupCell);
        const int indent = (TDropDownList::Depth(item) - 1) * cell;
        if (item->FirstItem() && point.X < indent + cell) {
            item->SetExpanded(!item->Expanded());
            Populate();
            return;
        }
    }
    TDropDownItem* selected = list->Selected();
    if (!selected || selected->Selectable) sheet_.CloseDropDown(inside);
}

int TDropDownControl::Scaled(int value) const
{
    const TSheetCanvas* canvas = sheet_.GetCanvas();
    return canvas ? canvas->Scale().Scale(value) : value;
}

// A group's glyph cell is highlighted whenever it is selected, the rest of a row only when it is
// selected and selectable. Disabled items are grey.
void TDropDownControl::PaintRow(TSheetCanvas& canvas, int row, const TRect& rect) const
{
    TDropDownList* list = List();
    if (!list || row < 0 || row >= static_cast<int>(rows_.size())) return;
    const TDropDownItem& item = *rows_[row];
    const bool selected = list->Selected() == &item;
    const bool marked = selected && item.Selectable;
    const TDpiScale scale = canvas.Scale();
    const int groupCell = scale.Scale(GroupCell);
    const int indent = (TDropDownList::Depth(&item) - 1) * groupCell;
    int x = rect.Left + indent;
    if (item.FirstItem()) {
        const TRect cell = Rect(rect.Left, rect.Top, x + groupCell, rect.Bottom);
        canvas.DrawRect(cell, clNone, selected ? clHighlight : clWindow);
        canvas.DrawRect(Rect(cell.Right, rect.Top, rect.Right, rect.Bottom), clNone, marked ? clHighlight : clWindow);
        const TSheetThemeElement glyph = item.Expanded() ? steExpanded : steCollapsed;
        const TPoint size = canvas.GetThemeImageSize(glyph);
        canvas.DrawThemeImage(glyph, {x + (groupCell - size.X) / 2, rect.Top + (rect.Height() - size.Y) / 2});
        x += groupCell;
    } else {
        canvas.DrawRect(rect, clNone, marked ? clHighlight : clWindow);
    }
    if (item.ImageIndex >= 0) {
        const int image = canvas.ImageSize(stiChar);
        const int y = rect.Top + (rect.Height() - image) / 2;
        if (item.Enabled) {
            canvas.DrawCharImage(x, y, item.ImageIndex);
        } else if (const TBitmap32* greyed = GreyedImages(SchemeCharImages()).GetImage(item.ImageIndex, image)) {
            canvas.DrawBitmap(x, y, *greyed);
        }
        x += image + scale.Scale(6);
    }
    TColor color = marked ? clHighlightText : clWindowText;
    if (!item.Enabled) color = RGBColor(128, 128, 128);
    auto* bitmapCanvas = dynamic_cast<TCustomSheetCanvas*>(&canvas);
    // Text needs the theme font of a TCustomSheetCanvas; on other canvases the row gets its
    // background, glyph and image only.
    if (!bitmapCanvas) return;
    const TFont& font = bitmapCanvas->ThemeFont(stfValue);
    const int y = rect.Top + (rect.Height() - font.Height()) / 2;
    const String& text = item.ShownText();
    canvas.DrawFontText(font, x, y, color, text.data(), static_cast<int>(text.size()));
    // The shortcut is right-aligned 8 scaled pixels from the row's edge, in grey unless the row is
    // marked or disabled.
    if (!item.ShortCutText.empty()) {
        const int width = font.TextWidth(item.ShortCutText.data(), static_cast<int>(item.ShortCutText.size()));
        TColor shortCutColor = color;
        if (!marked && item.Enabled) shortCutColor = clGrayText;
        canvas.DrawFontText(font, rect.Right - scale.Scale(8) - width, y, shortCutColor, item.ShortCutText.data(),
                            static_cast<int>(item.ShortCutText.size()));
    }
}

} // namespace quillora
