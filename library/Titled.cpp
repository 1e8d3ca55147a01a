/*
 * Lays out and paints the title rows of titled elements and manages the comments, buttons and
 * content parts that go with them. A TTitleWriter collects items (text, child elements,
 * containers, captions, spaces, images, rules) grouped into lines and measures them against a
 * canvas. It then turns the lines into sizes with collapsing margins, and either moves the element
 * items into place (Layout) or paints the items that are not elements (Draw). TCustomTitledElement
 * rebuilds a writer through BuildTitle on every layout and every paint, records which children the
 * title holds, and sizes itself to the result. TCustomDescribedElement keeps a lazily made
 * description beside the element on the sheet root. TTitledElement adds an expand button, an
 * explicit size and a Collapsed palette command, and TTitledElementWithContent adds a content
 * container that the button controls.
 */
#include "library/Titled.h"

#include <algorithm>
#include <climits>

#include "elements/ClassesGroups.h"
#include "elements/CustomSheet.h"
#include "elements/Filer.h"
#include "elements/Palette.h"
#include "elements/SchemeImages.h"
#include "foundation/Knot.h"
#include "foundation/Service.h"
#include "library/DataElementUtils.h"
#include "foundation/Localization.h"
#include "render/SheetCanvas.h"
#include "text/RichTextAttributes.h"
#include "text/ThemeTextAttributes.h"

namespace quillora {

// Merges two touching margins so that they overlap. Two non-negative values give the larger one (3
// and 5 give 5). If either is negative they are added and the sum is floored at zero (5 and -2
// give 3; -4 and 1 give 0).
int Collapse(int a, int b)
{
    if (a >= 0 && b >= 0) return std::max(a, b);
    return std::max(0, a + b);
}

// ---- TTitleWriter ----

TTitleItem& TTitleWriter::Add(TTitleItemType type)
{
    // Capacity grows ten items at a time. The returned reference points into items_, so callers
    // use it before the next Add.
    if (items_.size() == items_.capacity()) items_.reserve(items_.size() + 10);
    items_.emplace_back();
    items_.back().Type = type;
    return items_.back();
}

void TTitleWriter::AddText(const String& text) { Add(tiText).Text = text; }

void TTitleWriter::AddElement(TVisualElement* element)
{
    TTitleItem& item = Add(tiElement);
    item.Element = element;
    // Elements are centred on the line unless the caller changes Align afterwards.
    item.Align = taCentre;
}

void TTitleWriter::AddContainer(TVisualElement* container)
{
    TTitleItem& item = Add(tiContainer);
    item.Element = container;
    // A container always ends its line, so any item added after it starts a new line.
    item.LineEnd = true;
}

void TTitleWriter::AddCaption(TVisualElement* element, TTitleAlign align)
{
    TTitleItem& item = Add(tiCaption);
    item.Element = element;
    item.Align = align;
}

void TTitleWriter::AddSpace(int width) { Add(tiSpace).Value = width; }

void TTitleWriter::AddImage(int size, int index)
{
    // The image list is chosen by size: 12 or less uses the char list, 13 to 16 the small list,
    // anything larger the large list. The image index is kept in Value.
    const TTitleItemType type = size <= 12 ? tiImage12 : size <= 16 ? tiImage16 : tiImage32;
    Add(type).Value = index;
}

void TTitleWriter::AddRule() { Add(tiRule); }

void TTitleWriter::EndLine()
{
    // Does nothing on an empty writer. Otherwise it marks the last item, so the next one starts a
    // new line; calling it twice in a row has the same effect as once.
    if (!items_.empty()) items_.back().LineEnd = true;
}

bool TTitleWriter::HoldsElement(const TVisualElement* element) const
{
    // Only the three element-bearing kinds count. LayoutTitle uses this to decide which of its
    // children show.
    for (const TTitleItem& item : items_)
        if (item.Element == element &&
            (item.Type == tiElement || item.Type == tiContainer || item.Type == tiCaption))
            return true;
    return false;
}

namespace {

// The drawn size of an image item: its list's size at the canvas's scale.
int ImageListSize(const TSheetCanvas& canvas, TTitleItemType type)
{
    switch (type) {
    case tiImage12: return canvas.ImageSize(stiChar);
    case tiImage16: return canvas.ImageSize(stiSmall);
    default: return canvas.ImageSize(stiLarge);
    }
}

// Baseline measured from the top: height minus descent, never negative (height 20 and descent 4
// give 16).
int ElementBaseline(const TVisualElement& element) { return std::max(0, element.Height() - element.Descent()); }

} // namespace

// Measures only items whose Width is still 0, so sizes found earlier are kept. An item that
// measures to zero width (empty text, a rule) is measured again on every call. Items whose element
// is null keep zero sizes.
void TTitleWriter::Measure(TSheetCanvas& canvas, bool drawing)
{
    for (TTitleItem& item : items_) {
        if (item.Width != 0) continue;
        TVisualElement* element = item.Element;
        switch (item.Type) {
        case tiText:
            item.Width = canvas.ElementTextWidth(item.Text);
            item.Height = canvas.GetElementLineHeight();
            // Text gets 3-unit side margins at the canvas scale; its height is one element line.
            item.Margins = canvas.Scale().Scale(TRect{3, 0, 3, 0});
            break;
        case tiElement:
            if (!element) break;
            item.Width = element->Width();
            // An element is never lower than one text line, even if its own height is smaller.
            item.Height = std::max(canvas.GetElementLineHeight(), element->Height());
            element->GetMargins(item.Margins);
            break;
        case tiContainer:
            if (!element) break;
            // A container's natural size is used only while laying out. While drawing, its current
            // bounds are used instead, which include any extra height that Layout gave it.
            if (auto* container = dynamic_cast<ITitleContainer*>(element); container && !drawing) {
                container->GetNaturalSize(item.Width, item.Height, item.Baseline);
            } else {
                item.Width = element->Width();
                item.Height = element->Height();
                item.Baseline = ElementBaseline(*element);
            }
            element->GetMargins(item.Margins);
            break;
        case tiCaption:
            if (!element) break;
            item.Width = element->Width();
            item.Height = element->Height();
            item.Baseline = ElementBaseline(*element);
            element->GetMargins(item.Margins);
            break;
        case tiSpace:
            item.Width = canvas.Scale().Scale(item.Value);
            item.Height = 0;
            item.Margins = {};
            break;
        case tiImage12:
        case tiImage16:
        case tiImage32: {
            const int size = ImageListSize(canvas, item.Type);
            item.Width = size;
            item.Height = size;
            item.Margins = {};
            break;
        }
        case tiRule:
            // A rule keeps width 0. Draw stretches it to the element's right padding instead.
            item.Height = canvas.GetThemeImageHeight(steLine);
            item.Margins = canvas.GetThemeMargins(steLine);
            break;
        }
    }
}

// A negative margin stands for an overlap. It counts as its absolute value when margins collapse,
// but the item's size shrinks by it. Example: width 40 with Left -3 gives a left margin of 3 and
// an effective width of 37. The baseline defaults to the full height when Baseline is 0, and moves
// up with negative top or bottom margins.
void TTitleWriter::EffectiveMetrics(const TTitleItem& item, TRect& margins, int& width, int& height, int& baseline)
{
    const TRect& raw = item.Margins;
    margins = TRect{std::abs(raw.Left), std::abs(raw.Top), std::abs(raw.Right), std::abs(raw.Bottom)};
    width = item.Width;
    height = item.Height;
    if (raw.Left < 0) width += raw.Left;
    if (raw.Right < 0) width += raw.Right;
    if (raw.Top < 0) height += raw.Top;
    if (raw.Bottom < 0) height += raw.Bottom;
    baseline = item.Baseline != 0 ? item.Baseline : item.Height;
    if (raw.Top < 0) baseline += raw.Top;
    if (raw.Bottom < 0) baseline += raw.Bottom;
}

// A line runs from `first` to the next item marked LineEnd, or to the last item. The line's height
// and baseline are the largest among its items.
TTitleLine TTitleWriter::LineMetrics(int first) const
{
    TTitleLine line;
    line.First = first;
    int last = first;
    while (last < Count() - 1 && !items_[static_cast<size_t>(last)].LineEnd) ++last;
    line.Last = last;
    TRect m;
    int w = 0, h = 0, b = 0;
    for (int i = first; i <= last; ++i) {
        EffectiveMetrics(items_[static_cast<size_t>(i)], m, w, h, b);
        line.Height = std::max(line.Height, h);
        line.Baseline = std::max(line.Baseline, b);
    }
    for (int i = first; i <= last; ++i) {
        const TTitleItem& item = items_[static_cast<size_t>(i)];
        EffectiveMetrics(item, m, w, h, b);
        int y = 0;
        // Only items shorter than the line baseline are offset. Example: baseline 20 and text
        // height 14 give d = 6 and y = 4; text sits one unit below the middle. Elements and
        // captions are offset by Align: taTop gives 0, taCentre gives d/2, anything else the line
        // height minus the item's height. Containers stay at the top.
        if (h < line.Baseline) {
            const int d = line.Baseline - h;
            switch (item.Type) {
            case tiText: y = d / 2 + 1; break;
            case tiElement:
            case tiCaption:
                y = item.Align == taTop ? 0 : item.Align == taCentre ? d / 2 : line.Height - h;
                break;
            case tiContainer: y = 0; break;
            default: y = d / 2; break;
            }
        }
        line.Offsets.push_back(y);
        // TopMargin is how far an item's margin reaches above the line, and BottomMargin how far
        // it reaches below the line's height. Layout and Draw collapse these values with the
        // neighbouring line.
        line.TopMargin = std::max(line.TopMargin, m.Top - y);
        line.BottomMargin = std::max(line.BottomMargin, y + h + m.Bottom - line.Height);
    }
    return line;
}

// Walks the lines top to bottom and returns the total size including padding. With `position`
// false it only measures. With `position` true it also moves the element items and stretches
// containers to `availableWidth`. The container equal to `content` gets `extra` height, which
// pushes later lines down. LayoutTitle calls it first unpositioned to learn the size, then
// positioned with that size.
TPoint TTitleWriter::Layout(const TRect& padding, bool position, int availableWidth, int extra, TVisualElement* content)
{
    int totalW = 0, totalH = 0;
    int prevBottom = padding.Top;
    for (int first = 0; first < Count();) {
        const TTitleLine line = LineMetrics(first);
        // The previous line's bottom margin (or the top padding, for the first line) collapses
        // with this line's top margin.
        totalH += Collapse(prevBottom, line.TopMargin);
        int x = 0;
        int prevRight = padding.Left;
        for (int i = line.First; i <= line.Last; ++i) {
            TTitleItem& item = items_[static_cast<size_t>(i)];
            TRect m;
            int w = 0, h = 0, b = 0;
            EffectiveMetrics(item, m, w, h, b);
            // Within a line, the right margin of the previous item (or the left padding, for the
            // first item) collapses with this item's left margin.
            x += Collapse(prevRight, m.Left);
            if (position && item.Element &&
                (item.Type == tiElement || item.Type == tiCaption || item.Type == tiContainer)) {
                // A negative margin moves the element back over its neighbour, because x and
                // totalH were advanced only by the reduced size.
                const int ex = x + (item.Margins.Left < 0 ? item.Margins.Left : 0);
                int ey = totalH + (item.Margins.Top < 0 ? item.Margins.Top : 0);
                TVisualElement* element = item.Element;
                if (item.Type == tiContainer) {
                    // The container's right edge is the available width less its collapsed right
                    // margin and padding. Example: available 200, margin 4 and padding 6 give a
                    // right edge of 194.
                    const int right = availableWidth - Collapse(item.Margins.Right, padding.Right);
                    int height = item.Height;
                    if (element == content) {
                        height += extra;
                        totalH += extra;
                    }
                    const int baseline = item.Baseline != 0 ? item.Baseline : height;
                    // The descent passed on is the height below the baseline; with a zero stored
                    // baseline it is 0.
                    element->SetBounds(ex, ey, std::max(0, right - ex), height, std::max(0, height - baseline));
                } else {
                    // Other elements align against the line baseline rather than the line height;
                    // taTop leaves them at the top of the line.
                    if (item.Align == taCentre) ey += std::max(0, (line.Baseline - h) / 2);
                    else if (item.Align == taBottom) ey += std::max(0, line.Baseline - h);
                    element->SetBounds(ex, ey, element->Width(), element->Height());
                }
            }
            prevRight = m.Right;
            x += w;
        }
        // The line's width closes with its last right margin collapsed into the right padding. The
        // widest line sets the total width.
        x += Collapse(prevRight, padding.Right);
        totalW = std::max(totalW, x);
        totalH += line.Height;
        prevBottom = line.BottomMargin;
        first = line.Last + 1;
    }
    totalH += Collapse(prevBottom, padding.Bottom);
    return {totalW, totalH};
}

// Walks the same lines as Layout but paints only text, images and rules; element items are
// children and are not painted here. It relies on Measure having run on the same items, otherwise
// every size is zero.
void TTitleWriter::Draw(TSheetCanvas& canvas, const TRect& padding, int elementWidth)
{
    int top = 0;
    int prevBottom = padding.Top;
    for (int first = 0; first < Count();) {
        const TTitleLine line = LineMetrics(first);
        top += Collapse(prevBottom, line.TopMargin);
        int x = 0;
        int prevRight = padding.Left;
        for (int i = line.First; i <= line.Last; ++i) {
            const TTitleItem& item = items_[static_cast<size_t>(i)];
            TRect m;
            int w = 0, h = 0, b = 0;
            EffectiveMetrics(item, m, w, h, b);
            x += Collapse(prevRight, m.Left);
            const int ix = x + (item.Margins.Left < 0 ? item.Margins.Left : 0);
            const int d = line.Baseline - h;
            const int imageY = top + d / 2;
            switch (item.Type) {
            // Text is centred against the baseline. When the text is taller than the baseline (d <
            // 0), d is added once more, so d = -4 draws it at top - 6.
            case tiText: canvas.DrawElementText(ix, top + d / 2 + std::min(0, d), item.Text); break;
            case tiImage12: canvas.DrawCharImage(ix, imageY, item.Value); break;
            case tiImage16: canvas.DrawSmallImage(ix, imageY, item.Value); break;
            case tiImage32: canvas.DrawLargeImage(ix, imageY, item.Value); break;
            case tiRule:
                // A rule runs from its x to the element's width less the right padding, at the
                // height the theme gives the line.
                canvas.DrawThemeFrame(steLine, TRect{ix, imageY, elementWidth - padding.Right, imageY + h});
                break;
            default: break;
            }
            prevRight = m.Right;
            x += w;
        }
        top += line.Height;
        prevBottom = line.BottomMargin;
        first = line.Last + 1;
    }
}

// ---- TCustomDescribedElement ----

TCustomCommentElement* TCustomDescribedElement::GetDescription()
{
    // The description is created on first request and placed at once, so this never returns null.
    if (!description_) {
        description_ = NewPart<TDescriptionElement>(this);
        PlaceDescription();
    }
    return description_;
}

bool TCustomDescribedElement::DescriptionAttached() const
{
    // Attached means the description's visual parent is the sheet's root, not this element.
    return description_ && Sheet() && description_->VisualParent() && description_->VisualParent() == Sheet()->GetRoot();
}

void TCustomDescribedElement::PlaceDescription()
{
    // Nothing is placed while either side is being destroyed.
    if (!description_ || HasState(esDestroying) || description_->HasState(esDestroying)) return;
    TCustomSheet* sheet = Sheet();
    TVisualElement* root = sheet ? sheet->GetRoot() : nullptr;
    // The description is shown on the root beside the element, so it is placed only while this
    // element lies under the root and is not the root itself.
    if (!root || root == this || !root->IsVisualAncestorOf(this)) return;
    // Reparents on the first placement, or after DetachingFromSheet took it off the root.
    if (description_->VisualParent() != root) description_->SetVisualParent(root, nullptr);
    description_->UpdateVisible();
    TRect margins;
    description_->GetMargins(margins);
    // The point just right of the element, moved by the description's margins, is converted to
    // root coordinates one ancestor at a time. Example: width 100 and left margin 8 give x 108
    // locally, plus each parent's offset.
    TPoint p{Width() + margins.Left, margins.Top};
    for (const TVisualElement* e = this; e && e != root; e = e->VisualParent()) p = e->ToParent(p);
    // The description is never placed above the top of the root.
    if (p.Y < 0) p.Y = 0;
    description_->SetBounds(p.X, p.Y, description_->Width(), description_->Height(), description_->Descent());
}

void TCustomDescribedElement::GetChildKnotName(TElement* child, TSchemeFiler* filer, String& name)
{
    if (child && child == description_) {
        name = u"Description";
        return;
    }
    TVisualElement::GetChildKnotName(child, filer, name);
}

void TCustomDescribedElement::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    // The description is created before the base load, so the stored "Description" knot finds the
    // part that GetChildKnotName names.
    if (knot->FindKnot(u"Description")) GetDescription();
    TVisualElement::LoadFromKnot(filer, knot);
}

void TCustomDescribedElement::ChildrenChanged()
{
    TVisualElement::ChildrenChanged();
    if (!description_) return;
    // If the description is no longer among the children, the pointer is dropped so that later
    // calls neither use nor recreate a stale one.
    for (TElement* e = FirstElement(); e; e = e->NextElement())
        if (e == description_) return;
    description_ = nullptr; // taken out or destroyed
}

void TCustomDescribedElement::BoundsChanged(const TRect& oldRect, int oldDescent)
{
    TVisualElement::BoundsChanged(oldRect, oldDescent);
    // A described element that moves or resizes takes its attached description along.
    if (DescriptionAttached()) PlaceDescription();
}

void TCustomDescribedElement::PositionChanged()
{
    TVisualElement::PositionChanged();
    if (DescriptionAttached()) PlaceDescription();
}

void TCustomDescribedElement::VisibleChanged()
{
    TVisualElement::VisibleChanged();
    // Visibility is rechecked because ComputeVisible hides the description whenever its owner is
    // hidden.
    if (description_) description_->UpdateVisible();
}

void TCustomDescribedElement::UpdateLayout(bool attached, bool styleChanged, bool widthChanged, bool heightChanged)
{
    TVisualElement::UpdateLayout(attached, styleChanged, widthChanged, heightChanged);
    // Linking the description lays it out; the root lays it out again with its other
    // children when the style changes.
    if (description_ && Sheet()) PlaceDescription();
}

void TCustomDescribedElement::DetachingFromSheet()
{
    TVisualElement::DetachingFromSheet();
    // The description is taken off the root when the element leaves the sheet; PlaceDescription
    // links it again later.
    if (description_ && description_->VisualParent() && !description_->HasState(esDestroying))
        description_->SetVisualParent(nullptr, nullptr);
}

// When attached, the description comes before all ordinary children going forward and after them
// going backward. Going backward from the description yields nothing.
TVisualElement* TCustomDescribedElement::GetNextVisualChild(TVisualElement* previous, bool forward)
{
    TVisualElement* description = DescriptionAttached() ? description_ : nullptr;
    if (!description) return TVisualElement::GetNextVisualChild(previous, forward);
    if (forward) {
        if (!previous) return description;
        if (previous == description) return TVisualElement::GetNextVisualChild(nullptr, true);
        return TVisualElement::GetNextVisualChild(previous, true);
    }
    if (previous == description) return nullptr;
    TVisualElement* next = TVisualElement::GetNextVisualChild(previous, false);
    return next ? next : description;
}

void TCustomDescribedElement::GetPaletteItems(TPaletteItemList& list)
{
    TVisualElement::GetPaletteItems(list);
    if (TPaletteItem* item = GetDescriptionPaletteItem()) list.push_back(item);
}

void TCustomDescribedElement::GetPaletteItemState(TPaletteItem* item, TPaletteItemState& state)
{
    if (item && item == GetDescriptionPaletteItem()) {
        // The Description command is always enabled and never shown checked.
        state.Enabled = true;
        state.Checked = false;
        return;
    }
    TVisualElement::GetPaletteItemState(item, state);
}

bool TCustomDescribedElement::ExecutePaletteItem(TVisualElement* target, TPaletteItem* item, bool checked)
{
    // Creates the description if needed, places it, focuses it and selects all its text. Returns
    // false when the element is off the sheet, when the description could not be attached, or when
    // it did not take the focus.
    if (item && item == GetDescriptionPaletteItem()) {
        if (!Sheet()) return false;
        TCustomCommentElement* description = GetDescription();
        PlaceDescription();
        if (!DescriptionAttached()) return false;
        description->SetFocus(false, true, std::nullopt, nullptr, {});
        if (!description->IsFocused()) return false;
        description->SelectAll();
        return true;
    }
    return TVisualElement::ExecutePaletteItem(target, item, checked);
}

// ---- TCustomTitledElement ----

TSheetCanvas* TCustomTitledElement::Canvas() const { return Sheet() ? Sheet()->GetCanvas() : nullptr; }

// The base title is empty; subclasses add the items.
void TCustomTitledElement::BuildTitle(TTitleWriter& writer) {}

TSheetThemeElement TCustomTitledElement::GetTitleFrame() { return steElement; }

void TCustomTitledElement::DrawFrame(TSheetCanvas& canvas, const TRect& rect)
{
    canvas.DrawThemeFrame(GetTitleFrame(), rect);
}

void TCustomTitledElement::GetMinSize(int& width, int& height)
{
    TSheetCanvas* canvas = Canvas();
    // The minimum size is the frame's theme zone, or zero while the element is off the sheet.
    width = canvas ? canvas->GetThemeZoneWidth(GetTitleFrame()) : 0;
    height = canvas ? canvas->GetThemeZoneHeight(GetTitleFrame()) : 0;
}

void TCustomTitledElement::GetPadding(TRect& rect)
{
    TSheetCanvas* canvas = Canvas();
    rect = canvas ? canvas->GetThemePadding(GetTitleFrame()) : TRect{};
}

void TCustomTitledElement::LayoutTitle()
{
    TCustomSheet* sheet = Sheet();
    // Skipped when the element is off the sheet, hidden or being destroyed. It is also skipped
    // while a layout is already running, which stops re-entry from ChildBoundsChanged and
    // TTitledTextContainer::UpdateSize.
    if (!sheet || !IsVisible() || insideLayout_ || HasState(esDestroying)) return;
    TSheetCanvas* canvas = sheet->GetCanvas();
    if (!canvas) return;
    sheet->BeginUpdate();
    insideLayout_ = true;
    try {
        TTitleWriter writer;
        BuildTitle(writer);
        titleChildren_.clear();
        // titleChildren_ is rebuilt before the children update their visibility, so IsChildVisible
        // already answers from the new title.
        titleKnown_ = true;
        for (TVisualElement* child = FirstVisual(); child; child = child->NextVisual())
            if (writer.HoldsElement(child)) titleChildren_.push_back(child->ID());
        for (TVisualElement* child = FirstVisual(); child; child = child->NextVisual()) child->UpdateVisible();
        writer.Measure(*canvas, false);
        TRect padding;
        GetPadding(padding);
        TPoint size = writer.Layout(padding, false, 0, 0, nullptr);
        int minW = 0, minH = 0;
        GetMinSize(minW, minH);
        // When the minimum height exceeds the natural height, the difference goes to the content
        // container. Example: natural 30 and minimum 50 give extra 20 and a height of 50.
        const int extra = size.Y < minH ? minH - size.Y : 0;
        size.X = std::max(size.X, minW);
        size.Y = std::max(size.Y, minH);
        writer.Layout(padding, true, size.X, extra, GetContent());
        int ascent = 0;
        // The descent comes from the code font's ascent and the first visible child only. Example:
        // height 40, ascent 12, bottom padding 4, child margin 2 and child baseline 16 give
        // max(16, 4 + 16) = 20, so the descent is 20.
        if (TRichTextAttributes* code = GetCodeAttributes(*canvas)) ascent = code->GetAscent();
        int baseline = ascent;
        for (TVisualElement* child = FirstVisual(); child; child = child->NextVisual()) {
            if (!child->IsVisible()) continue;
            TRect margins;
            child->GetMargins(margins);
            baseline = std::max(ascent + padding.Bottom,
                                Collapse(padding.Bottom, margins.Bottom) + ElementBaseline(*child));
            break;
        }
        SetBounds(Left(), Top(), size.X, size.Y, std::max(0, size.Y - baseline));
    } catch (...) {
        insideLayout_ = false;
        sheet->EndUpdate();
        throw;
    }
    insideLayout_ = false;
    sheet->EndUpdate();
}

void TCustomTitledElement::UpdateLayout(bool attached, bool styleChanged, bool widthChanged, bool heightChanged)
{
    TCustomDescribedElement::UpdateLayout(attached, styleChanged, widthChanged, heightChanged);
    LayoutTitle();
}

void TCustomTitledElement::Paint(TSheetCanvas& canvas, int paintFlags)
{
    // The title is rebuilt and measured with `drawing` true on every paint, so containers report
    // their laid-out size.
    DrawFrame(canvas, GetLocalRect());
    TTitleWriter writer;
    BuildTitle(writer);
    writer.Measure(canvas, true);
    TRect padding;
    GetPadding(padding);
    writer.Draw(canvas, padding, Width());
}

bool TCustomTitledElement::IsChildVisible(TVisualElement* child)
{
    // After the first layout, part children of this element show only if the title holds them.
    // Other children, and all children before the first layout, follow the base rule.
    if (titleKnown_ && child && child->HasFlag(efPart) && child->ParentElement() == this)
        return std::find(titleChildren_.begin(), titleChildren_.end(), child->ID()) != titleChildren_.end();
    return TCustomDescribedElement::IsChildVisible(child);
}

void TCustomTitledElement::GetAvailableSize(TVisualElement* child, int& width, int& height)
{
    // The base is asked about this element, not the child. Each side then loses the larger of the
    // padding and the child's margin. Example: width 200, paddings 6 and 6, margins 4 and 8 give
    // 200 - 14 = 186. INT_MAX stays unlimited.
    TCustomDescribedElement::GetAvailableSize(this, width, height);
    TRect padding, margins;
    GetPadding(padding);
    if (child) child->GetMargins(margins);
    const int w = std::max(padding.Left, margins.Left) + std::max(padding.Right, margins.Right);
    const int h = std::max(padding.Top, margins.Top) + std::max(padding.Bottom, margins.Bottom);
    if (width != INT_MAX) width = std::max(0, width - w);
    if (height != INT_MAX) height = std::max(0, height - h);
}

void TCustomTitledElement::ChildBoundsChanged(TVisualElement* child, const TRect& oldRect, int oldDescent)
{
    TCustomDescribedElement::ChildBoundsChanged(child, oldRect, oldDescent);
    if (insideLayout_ || !child) return;
    // Only children held by the title, and only changes of size or descent, cause a new layout.
    // Moves alone do not, and changes made by this element's own layout are ignored.
    if (std::find(titleChildren_.begin(), titleChildren_.end(), child->ID()) == titleChildren_.end()) return;
    if (child->Width() != oldRect.Width() || child->Height() != oldRect.Height() || child->Descent() != oldDescent)
        LayoutTitle();
}

void TCustomTitledElement::ChildEvent(TElement* child, intptr_t a, intptr_t b)
{
    // The first row of a text in the title changed height, or the text now takes its size
    // from the title: the title is laid out again.
    if ((a == TextElementFirstRowEvent || a == TextElementSizeOptionsEvent) && child &&
        child->ParentElement() == this) {
        LayoutTitle();
        return;
    }
    TCustomDescribedElement::ChildEvent(child, a, b);
}

// ---- TTitledElement ----

void TTitledElement::Create()
{
    TCustomTitledElement::Create();
    // Titled elements accept being disabled.
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() | voCanDisable));
}

TExpandButton* TTitledElement::CreateExpandButton(bool expanded)
{
    // The button is stored so that BuildTitle puts it first in the title.
    expandButton_ = TExpandButton::NewButton(this, this, expanded);
    return expandButton_;
}

// Without a button the element always counts as expanded.
bool TTitledElement::IsExpanded() { return !expandButton_ || expandButton_->Expanded(); }

void TTitledElement::SetExpanded(bool value)
{
    if (expandButton_ && expandButton_->Expanded() != value) expandButton_->SetExpanded(value);
}

// Negative sizes become zero. The layout is redone only when expanded, because GetMinSize ignores
// the explicit size while collapsed.
void TTitledElement::SetExplicitSize(int width, int height)
{
    explicitWidth_ = std::max(0, width);
    explicitHeight_ = std::max(0, height);
    if (IsExpanded()) LayoutTitle();
}

void TTitledElement::BuildTitle(TTitleWriter& writer)
{
    if (expandButton_) writer.AddElement(expandButton_);
}

TSheetThemeElement TTitledElement::GetTitleFrame()
{
    // If several kind flags are set, command wins over technical, and technical over expression.
    if (kind_ & tkCommand) return steElementCommand;
    if (kind_ & tkTechnical) return steElementTechnical;
    if (kind_ & tkExpression) return steElementExpression;
    return steElement;
}

void TTitledElement::GetMinSize(int& width, int& height)
{
    TCustomTitledElement::GetMinSize(width, height);
    if (!IsExpanded()) return;
    width = std::max(width, explicitWidth_);
    height = std::max(height, explicitHeight_);
}

bool TTitledElement::ChildNotification(TElement* child, int notify, intptr_t param2, intptr_t param1)
{
    if (notify == ebnExpandedChanged && child && child == expandButton_) {
        LayoutTitle();
        // The palette shows the Collapsed command's new state.
        ReportFocusedValue();
        return false;
    }
    return TCustomTitledElement::ChildNotification(child, notify, param2, param1);
}

void TTitledElement::GetChildKnotName(TElement* child, TSchemeFiler* filer, String& name)
{
    if (child && child == expandButton_) {
        name = u"Expanded";
        return;
    }
    TCustomTitledElement::GetChildKnotName(child, filer, name);
}

void TTitledElement::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    TCustomTitledElement::LoadFromKnot(filer, knot);
    if (HasVisualOption(voFreeSize) && !filer->HasOption(soNoPositions)) {
        // Stored sizes are read only for free-size elements, and only when the filer keeps
        // positions. A missing value keeps the current size, and negative values become zero.
        const int32_t w = std::max<int32_t>(0, knot->ReadInteger(u"Width", explicitWidth_));
        const int32_t h = std::max<int32_t>(0, knot->ReadInteger(u"Height", explicitHeight_));
        SetExplicitSize(w, h);
    }
}

void TTitledElement::SaveToKnot(TSchemeFiler* filer, TKnot* knot)
{
    TCustomTitledElement::SaveToKnot(filer, knot);
    if (HasVisualOption(voFreeSize) && !filer->HasOption(soNoPositions)) {
        // Zero sizes are left out of the knot.
        if (explicitWidth_ != 0) knot->WriteInteger(u"Width", explicitWidth_);
        if (explicitHeight_ != 0) knot->WriteInteger(u"Height", explicitHeight_);
    }
}

void TTitledElement::ShowChild(TVisualElement* child)
{
    // A child hidden behind a collapsed button is shown by expanding it (undoable).
    if (expandButton_ && !expandButton_->Expanded()) {
        // The button is expanded if it controls the child itself or the child's parent element.
        for (TElement* controlled : expandButton_->Controlled())
            if (controlled == child || (child && controlled == child->ParentElement())) {
                expandButton_->SetExpanded(true);
                break;
            }
    }
    TCustomTitledElement::ShowChild(child);
}

void TTitledElement::GetPaletteItems(TPaletteItemList& list)
{
    TCustomTitledElement::GetPaletteItems(list);
    if (expandButton_)
        if (TPaletteItem* collapsed = GetCollapsedPaletteItem()) list.push_back(collapsed);
}

void TTitledElement::GetPaletteItemState(TPaletteItem* item, TPaletteItemState& state)
{
    if (item && item == GetCollapsedPaletteItem()) {
        state.Enabled = expandButton_ != nullptr;
        state.Checked = expandButton_ && !expandButton_->Expanded();
        return;
    }
    TCustomTitledElement::GetPaletteItemState(item, state);
}

bool TTitledElement::ExecutePaletteItem(TVisualElement* target, TPaletteItem* item, bool checked)
{
    if (item && item == GetCollapsedPaletteItem()) {
        if (!expandButton_) return false;
        // `checked` asks for the collapsed state. The sound plays and the button toggles only when
        // that state differs from the current one; the command reports success either way.
        if (expandButton_->Expanded() == checked) {
            if (TCustomSheet* sheet = Sheet())
                sheet->PlaySheetSound(checked ? u"diExpandButtonCollapseSound" : u"diExpandButtonExpandSound");
            expandButton_->SetExpanded(!checked);
        }
        return true;
    }
    return TCustomTitledElement::ExecutePaletteItem(target, item, checked);
}

// ---- TTitledElementWithContent ----

void TTitledElementWithContent::Create()
{
    TTitledElement::Create();
    // The content part is made once, when the element is created.
    content_ = CreateContent();
}

TVisualElement* TTitledElementWithContent::CreateContent()
{
    return NewVisualPart<TTitledTextContainer>(this, nullptr, this);
}

void TTitledElementWithContent::GetChildKnotName(TElement* child, TSchemeFiler* filer, String& name)
{
    if (child && child == content_) {
        name = u"Content";
        return;
    }
    TTitledElement::GetChildKnotName(child, filer, name);
}

void TTitledElementWithContent::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    TTitledElement::LoadFromKnot(filer, knot);
    // Exact copies give the parts their stored identifiers: the button governs the
    // content by identifier, so it learns the content's identifier again.
    if (TExpandButton* button = ExpandButton(); button && content_) {
        button->ClearControlled();
        button->AddControlled(content_);
    }
}

// ---- TTitledTextContainer ----

void TTitledTextContainer::Create()
{
    TTextorElement::Create();
    options_ |= teoContainerFrame;
}

void TTitledTextContainer::GetNaturalSize(int& width, int& height, int& baseline)
{
    width = naturalWidth_;
    height = naturalHeight_;
    baseline = naturalBaseline_;
}

// Skipped while the element is off the sheet or while its text layout is locked. The natural size
// is recomputed and the element is always repainted. When the size changed and this is a part of a
// titled element, the parent is asked to lay out again, unless it is already doing so, and the
// parent sets the bounds. Otherwise the container sets its own bounds.
void TTitledTextContainer::UpdateSize()
{
    if (!Sheet() || Text().LayoutLockCount() > 0) return;
    int width = 0, height = 0, descent = 0;
    ComputeSize(width, height, descent);
    const int baseline = std::max(0, height - descent);
    const bool changed = width != naturalWidth_ || height != naturalHeight_ || baseline != naturalBaseline_;
    naturalWidth_ = width;
    naturalHeight_ = height;
    naturalBaseline_ = baseline;
    Invalidate();
    if (!changed) return;
    if (auto* titled = dynamic_cast<TCustomTitledElement*>(ParentElement()); titled && HasFlag(efPart)) {
        if (!titled->InsideLayout()) titled->LayoutTitle();
    } else {
        SetBounds(Left(), Top(), width, height, descent);
    }
}

void TTitledTextContainer::GetMargins(TRect& rect)
{
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    rect = canvas ? canvas->GetThemeMargins(steContainer) : TRect{};
}

void TTitledTextContainer::AncestorsChanged()
{
    TTextorElement::AncestorsChanged();
    // A delegating container takes its content mode and accepted classes from the text
    // around its owner as soon as it is linked, so that loading reads its embedded
    // elements and line breaks instead of a plain value.
    if (!HasState(esDestroying) && HasOption(teoDelegate | teoInheritOptions)) InheritOptions();
}

void TTitledTextContainer::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    // Options are inherited before loading, so the knot is read in the right content mode.
    if (HasOption(teoDelegate | teoInheritOptions)) InheritOptions();
    TTextorElement::LoadFromKnot(filer, knot);
}

// ---- TCustomCommentElement ----

void TCustomCommentElement::Create()
{
    TTextorElement::Create();
    flags_ |= efComment;
    options_ |= teoContent | teoHyperlinks | teoCommentFont;
    textOptions_ = 127;
}

bool TCustomCommentElement::GetFrameKind(TSheetThemeElement& kind)
{
    kind = steComment;
    return true;
}

void TCustomCommentElement::GetAcceptedClasses(TElementClassList& list)
{
    // Embedded classes are offered only in content mode; otherwise the list is left as it is.
    if (!IsContentMode()) return;
    AddGroupClasses(list, cgCommentContent);
}

const TElementClass* TCustomCommentElement::DataElementClass() { return FindElementClass(u"Image"); }

bool TCustomCommentElement::HasDataToPaste()
{
    TDataClipboard* clipboard = FindService<TDataClipboard>();
    return clipboard && clipboard->CanPaste();
}

// ---- TDescriptionElement ----

void TDescriptionElement::Create()
{
    TCustomCommentElement::Create();
    options_ |= teoMaxWidth480;
    // voAutoHide is carried out by ComputeVisible below.
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() | voAutoHide));
}

TCustomDescribedElement* TDescriptionElement::Owner() const
{
    return dynamic_cast<TCustomDescribedElement*>(ParentElement());
}

bool TDescriptionElement::GetFrameKind(TSheetThemeElement& kind)
{
    kind = steDescription;
    return true;
}

void TDescriptionElement::GetMargins(TRect& rect)
{
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    rect = canvas ? canvas->GetThemeMargins(steDescription) : TRect{};
}

void TDescriptionElement::GetMouseTransparent(TRect& rect)
{
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    rect = canvas ? canvas->GetThemeMouseTransparent(steDescription) : TRect{};
}

bool TDescriptionElement::ComputeVisible()
{
    TVisualElement* parent = VisualParent();
    // Hidden whenever its visual parent is hidden or does not show it, or whenever its owner is
    // hidden.
    if (parent && !(parent->IsVisible() && parent->IsChildVisible(this))) return false;
    if (TCustomDescribedElement* owner = Owner(); owner && !owner->IsVisible()) return false;
    // The auto-hide rule: an empty description shows only while it has the focus or is
    // about to take it.
    return HasVisualState(vsKeepVisible) || IsFocused() || !IsEmpty();
}

void TDescriptionElement::ContentChanged()
{
    TCustomCommentElement::ContentChanged();
    UpdateVisible();
}

TVisualElement* TDescriptionElement::GetFocusParent()
{
    // Although it sits on the root, the description passes focus up to the element it describes
    // while both are on the same sheet.
    if (TCustomDescribedElement* owner = Owner(); owner && owner->Sheet() && owner->Sheet() == Sheet()) return owner;
    return TCustomCommentElement::GetFocusParent();
}

// ---- palette ----

namespace {
// Set by RegisterTitledPaletteItems. Until then both are null, so the palette methods above add
// nothing and handle no item.
TPaletteItem* collapsedItem = nullptr;
TPaletteItem* descriptionItem = nullptr;
}

void SetCollapsedPaletteItem(TPaletteItem* item) { collapsedItem = item; }
TPaletteItem* GetCollapsedPaletteItem() { return collapsedItem; }
void SetDescriptionPaletteItem(TPaletteItem* item) { descriptionItem = item; }
TPaletteItem* GetDescriptionPaletteItem() { return descriptionItem; }

void LoadTitledImages() { SchemeLargeImages().AddImages(TitledLargeImagesResourceName); }

void RegisterTitledPaletteItems()
{
    // Only the first call loads the images and registers the two palette entries.
    static bool registered = false;
    if (registered) return;
    registered = true;
    LoadTitledImages();
    SetCollapsedPaletteItem(RegisterPaletteEntry({pgState, sidCollapsedCaption, sidCollapsedHint, 20,
                                                  pifLargeButton | pifToggle, u"E",
                                                  {TitledLargeImagesResourceName, 0}}));
    SetDescriptionPaletteItem(RegisterPaletteEntry({pgActions, sidDescriptionCaption, sidDescriptionHint, 30,
                                                    pifLargeButton | pifDisabledReadOnly | 0x0004, u"M",
                                                    {TitledLargeImagesResourceName, 1}}));
}

} // namespace quillora

namespace quillora {

// Runs only while this element has the focus. It passes the focus to the first focusable
// descendant in visual order, which is the attached description first, skipping the expand button.
void TTitledElement::DelayedFocusAction(bool)
{
    if (!IsFocused()) return;
    for (TVisualElement* child = GetNextVisualChild(nullptr, true); child; child = GetNextVisualChild(child, true)) {
        if (dynamic_cast<TExpandButton*>(child)) continue;
        TVisualElement* found = nullptr;
        if (child->FindFocusable(false, true, true, false, found) && found) {
            found->SetFocus(false, true, std::nullopt, nullptr, {});
            return;
        }
    }
}

void TTitledElementWithContent::DelayedFocusAction(bool dropDownOnFocusNew)
{
    if (!IsFocused()) return;
    TVisualElement* content = GetContent();
    // The content takes the focus directly when it is visible and focusable; otherwise the general
    // search above runs.
    if (content && content->IsVisible() && content->HasVisualOption(voFocusable)) {
        content->SetFocus(false, true, std::nullopt, nullptr, {});
        return;
    }
    TTitledElement::DelayedFocusAction(dropDownOnFocusNew);
}

} // namespace quillora
