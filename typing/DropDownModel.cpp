/*
 * Holds the state of the snippet drop-down list. Open copies the caption of each paragraph that is
 * not empty into one shared string and, outside Prefix mode, its search text into a search store;
 * RebuildItems then picks the visible items for the current filter. HandleToken and HandleChar
 * turn keyboard-hook tokens into selection moves or filter edits, and each filter edit rebuilds
 * the items and selects the first one. In Words and Anywhere modes, Find keeps a stack of earlier
 * results, one per filter prefix, so a longer filter only rescans what a shorter one found. The
 * free functions size the list window and place it inside the work area of the monitor that holds
 * the caret.
 */
#include "typing/DropDownModel.h"

#include <algorithm>

#include "foundation/AnsiCodePage.h"
#include "typing/KeyInput.h"
#include "foundation/Service.h"
#include "foundation/TextCompare.h"
#include "text/Paragraph.h"
#include "text/Portion.h"
#include "text/Textor.h"

namespace quillora {

void AppendParagraphCaption(const TParagraph& paragraph, String& out)
{
    // Grows `out` in place. The first GetText call passes a null buffer and yields the portion's
    // length; the second writes that many characters at the end. Portions of length zero are
    // skipped.
    size_t at = out.size();
    for (TPortion* p = paragraph.FirstPortion(); p; p = p->Next()) {
        size_t length = static_cast<size_t>(p->GetText(0, p->Length(), nullptr));
        if (length == 0) continue;
        out.resize(at + length);
        at += static_cast<size_t>(p->GetText(0, p->Length(), out.data() + at));
    }
    // Trims to the characters actually written, in case a second call returned fewer than the
    // first.
    out.resize(at);
}

String ParagraphCaption(const TParagraph& paragraph)
{
    String caption;
    AppendParagraphCaption(paragraph, caption);
    return caption;
}

bool CaptionMatchesFilter(StringView caption, StringView filter)
{
    // An empty filter matches every caption.
    return filter.empty() || StartsWithIgnoreCase(caption, filter);
}

void TDropDownModel::Open(const TTextor& text, TFilterMode mode)
{
    // Everything from an earlier opening is dropped, including the cached finds, because they
    // point into all_.
    all_.clear();
    captions_.clear();
    search_.Clear();
    found_.clear();
    mode_ = mode;
    // Offsets first: the store may move while it grows.
    std::vector<size_t> starts;
    for (TParagraph* p = text.FirstParagraph(); p; p = p->Next()) {
        if (p->IsEmpty()) continue;
        starts.push_back(captions_.size());
        all_.push_back({{}, p, {}});
        AppendParagraphCaption(*p, captions_);
        // Search texts are gathered only when the mode is not Prefix; in Prefix mode Search keeps
        // its default.
        if (mode_ != TFilterMode::Prefix) all_.back().Search = AppendSearchText(*p, search_);
    }
    // A closing offset, so caption i spans starts[i] to starts[i+1]. For example, captions of
    // lengths 3 and 5 give starts {0, 3, 8}.
    starts.push_back(captions_.size());
    for (size_t i = 0; i < all_.size(); ++i)
        all_[i].Caption = StringView(captions_).substr(starts[i], starts[i + 1] - starts[i]);
    filter_.clear();
    // With the filter empty, every gathered paragraph becomes an item, whatever the mode.
    RebuildItems();
}

void TDropDownModel::Clear()
{
    items_.clear();
    all_.clear();
    captions_.clear();
    search_.Clear();
    found_.clear();
    filter_.clear();
    selection_ = -1;
    restingPointer_.reset();
}

void TDropDownModel::SetSelection(int index)
{
    if (items_.empty()) {
        selection_ = -1;
        return;
    }
    // Out-of-range requests stick to the ends: with 5 items, -3 gives 0 and 9 gives 4.
    selection_ = std::clamp(index, 0, Count() - 1);
}

const TDropDownModel::TFound& TDropDownModel::Find()
{
    // Back to the longest earlier filter that this one begins with.
    while (!found_.empty() && !StringView(filter_).starts_with(found_.back().Filter)) found_.pop_back();
    // Repeating a cached filter reuses its result without searching. After Backspace, the loop
    // above pops the longer entry, so the shorter filter's entry matches here.
    if (!found_.empty() && found_.back().Filter == filter_) return found_.back();
    TFound found;
    found.Filter = filter_;
    const std::vector<StringView> words = FilterWords(filter_);
    auto consider = [&](uint32_t index) {
        if (SnippetMatches(mode_, filter_, words, search_, all_[index].Search)) found.Snippets.push_back(index);
    };
    // With nothing cached, every snippet is tested; otherwise only those that the longest cached
    // prefix found.
    if (found_.empty())
        for (uint32_t i = 0; i < all_.size(); ++i) consider(i);
    else
        for (uint32_t i : found_.back().Snippets) consider(i);
    // Those whose caption begins with the whole filter first.
    std::vector<const TSnippetItem*> others;
    // Splits the matches into two groups and keeps document order within each.
    for (uint32_t i : found.Snippets)
        (CaptionStartsWith(all_[i].Caption, filter_) ? found.Items : others).push_back(&all_[i]);
    found.Items.insert(found.Items.end(), others.begin(), others.end());
    // Kept so that later, longer filters start from it; the returned reference lasts only until
    // found_ changes again.
    found_.push_back(std::move(found));
    return found_.back();
}

void TDropDownModel::RebuildItems()
{
    // Prefix mode, and an empty filter in any mode, test captions directly and bypass the cached
    // finds.
    if (mode_ == TFilterMode::Prefix || filter_.empty()) {
        items_.clear();
        for (const TSnippetItem& item : all_)
            if (CaptionMatchesFilter(item.Caption, filter_)) items_.push_back(&item);
    } else {
        items_ = Find().Items;
    }
    selection_ = items_.empty() ? -1 : 0;
    restingPointer_.reset();
    // Remembers where the pointer is now, so PointerMoved reports nothing until it leaves this
    // spot. Without the input service or a readable position, every later move counts.
    TPoint pointer;
    if (TInputInjector* input = FindService<TInputInjector>(); input && input->CursorPos(pointer))
        restingPointer_ = pointer;
}

bool TDropDownModel::PointerMoved(TPoint screenPoint)
{
    if (restingPointer_ && *restingPointer_ == screenPoint) return false;
    // The first real move forgets the resting point, so coming back to that spot later still
    // counts.
    restingPointer_.reset();
    return true;
}

bool TDropDownModel::HandleChar(int code)
{
    if (code == 8) {
        if (filter_.empty()) return false;
        // Removes one code point, which is two units for a surrogate pair.
        filter_.resize(filter_.size() - CodePointLengthBefore(filter_, filter_.size()));
    } else {
        if (code < 32) return false;
        // A lead byte alone is half of a double-byte character, so it is not appended; only codes
        // up to 255 are checked.
        if (code <= 255 && Service<TAnsiCodePage>().IsLeadByte(static_cast<uint8_t>(code))) return false;
        filter_.push_back(static_cast<Char>(code));
    }
    RebuildItems();
    return true;
}

TTokenResult TDropDownModel::HandleToken(StringView token, int pageSize)
{
    // Starts from the current selection; only navigation tokens change it and then fall through to
    // the clamp below.
    int selection = selection_;
    if (token == u"[ENTER]") return TTokenResult::Choose;
    if (token == u"[ESC]") return TTokenResult::Close;
    if (token == u"[UP]")
        selection = selection_ - 1;
    else if (token == u"[DOWN]")
        selection = selection_ + 1;
    else if (token == u"[HOME]" || token == u"[LEFT]")
        selection = 0;
    else if (token == u"[END]" || token == u"[RIGHT]")
        selection = Count() - 1;
    else if (token == u"[PGUP]")
        selection = selection_ - std::max(pageSize, 1);
    else if (token == u"[PGDN]")
        selection = selection_ + std::max(pageSize, 1);
    else if (token == u"[BACKSPACE]")
        return HandleChar(8) ? TTokenResult::FilterChanged : TTokenResult::None;
    else if (token.size() == 1)
        return HandleChar(token[0]) ? TTokenResult::FilterChanged : TTokenResult::None;
    else
        return TTokenResult::Beep;
    // SetSelection clamps, so [DOWN] on the last item leaves the selection in place and yields
    // None.
    int before = selection_;
    SetSelection(selection);
    return selection_ != before ? TTokenResult::SelectionMoved : TTokenResult::None;
}

int DropDownPageSize(int clientHeight, int itemHeight)
{
    // Guards against division by zero; for example, 100 pixels of 24-pixel items give a page of 4.
    if (itemHeight <= 0) return 1;
    return std::max(clientHeight / itemHeight, 1);
}

int DropDownItemHeight(int textHeight, const TDpiScale& scale)
{
    return std::max(textHeight, scale.Scale(15)) + scale.Scale(4);
}

TPoint PlaceInWorkArea(int x, int y, int width, int height, const TRect& workArea)
{
    return {std::min(x, workArea.Right - width), std::min(y, workArea.Bottom - height)};
}

TPoint DropDownPosition(const TRect& caret, int width, int height, const TRect& workArea, const TDpiScale& scale)
{
    // A caret of no width (some programs draw one) still counts when it has a height.
    bool hasCaret = caret.Bottom > caret.Top || caret.Right > caret.Left;
    // The left edge sits a scaled 7 + 22 pixels left of the caret's right edge, and the top sits a
    // scaled 2 pixels below its bottom.
    if (hasCaret)
        return PlaceInWorkArea(caret.Right - scale.Scale(7 + 22), caret.Bottom + scale.Scale(2), width, height, workArea);
    // Without a caret, the list is centred horizontally and flush with the work area's bottom.
    return PlaceInWorkArea((workArea.Right - width) / 2, workArea.Bottom - height, width, height, workArea);
}

} // namespace quillora

namespace quillora {

namespace {
bool HasCaret(const TRect& caret) { return caret.Bottom > caret.Top || caret.Right > caret.Left; }

// Squared distance from a point to a rectangle (0 inside).
long long DistanceSquared(TPoint p, const TRect& r)
{
    // Measures to the nearest pixel inside, with the right and bottom edges exclusive. For Left 0
    // and Right 100, X 105 gives dx = 105 - 99 = 6.
    const long long dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - (r.Right - 1) : 0;
    const long long dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - (r.Bottom - 1) : 0;
    return dx * dx + dy * dy;
}
} // namespace

TRect CaretWorkArea(const TRect& caret, const std::vector<TMonitorArea>& monitors)
{
    const TMonitorArea* monitor = CaretMonitor(caret, monitors);
    return monitor ? monitor->Work : TRect();
}

const TMonitorArea* CaretMonitor(const TRect& caret, const std::vector<TMonitorArea>& monitors)
{
    if (monitors.empty()) return nullptr;
    const TMonitorArea* chosen = &monitors.front();
    // Without a caret, the primary monitor is chosen, else the first one.
    if (!HasCaret(caret)) {
        for (const TMonitorArea& m : monitors)
            if (m.Primary) return &m;
        return chosen;
    }
    const TPoint at = caret.TopLeft();
    // Starts from the first monitor and replaces it only on a strictly smaller distance, so among
    // overlapping monitors that hold the point, the earliest wins.
    long long best = DistanceSquared(at, chosen->Bounds);
    for (const TMonitorArea& m : monitors) {
        const long long d = DistanceSquared(at, m.Bounds);
        if (d < best) {
            best = d;
            chosen = &m;
        }
    }
    return chosen;
}

TPoint DropDownPositionOnMonitors(const TRect& caret, int width, int height, const std::vector<TMonitorArea>& monitors)
{
    const TMonitorArea* monitor = CaretMonitor(caret, monitors);
    const TRect work = monitor ? monitor->Work : TRect();
    // With no monitors, this gives an empty work area and the design DPI.
    TPoint p = DropDownPosition(caret, width, height, work, TDpiScale(monitor ? monitor->Dpi : DesignDpi));
    // DropDownPosition clamps only the right and bottom edges; these two clamp left and top, and
    // they win when the list is larger than the work area.
    p.X = std::max(p.X, work.Left);
    p.Y = std::max(p.Y, work.Top);
    return p;
}

TPoint DropDownSizeOn(TPoint size, const TDpiScale& from, const TDpiScale& to)
{
    // Never below 1 pixel in either direction, however small the conversion makes it.
    return {std::max(1, from.Convert(size.X, to)), std::max(1, from.Convert(size.Y, to))};
}

} // namespace quillora
