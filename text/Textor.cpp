// The text: construction, the owner's questions, batching and the whole text.
#include "text/Textor.h"

#include <algorithm>

#include "text/CharClasses.h"

namespace quillora {

TTextor::TTextor(bool lockLayout)
{
    // The first paragraph is made without signalling: nothing can listen yet, and the
    // owner's overrides are not in place during construction. A relayout stays pending.
    ++updateCount_;
    ++layoutLockCount_;
    // The paragraph links itself into this text through its constructor; the pointer is not kept
    // here.
    new TParagraph(this, nullptr);
    --updateCount_;
    --layoutLockCount_;
    // Whatever the first paragraph signalled is dropped, so a new text has no change pending.
    changePending_ = false;
    // The lock is set to one, not added to, so the owner unlocks exactly once.
    if (lockLayout) layoutLockCount_ = 1;
}

TTextor::~TTextor()
{
    // The counts and destroying_ keep NotifyChanged and RequestRelayout from acting while the
    // paragraphs are freed.
    ++updateCount_;
    ++layoutLockCount_;
    destroying_ = true;
    while (TParagraph* paragraph = firstParagraph_) {
        // Each paragraph is unlinked and cut from the text before it is deleted, so the list stays
        // consistent at every step.
        firstParagraph_ = paragraph->next_;
        if (firstParagraph_) firstParagraph_->prev_ = nullptr;
        paragraph->next_ = paragraph->prev_ = nullptr;
        paragraph->textor_ = nullptr;
        delete paragraph;
    }
    lastParagraph_ = nullptr;
    index_.clear();
    indexShifts_.clear();
    indexValid_ = false;
    dirty_.clear();
    dirtyCount_ = 0;
    dirtyUnlisted_ = false;
    paragraphCount_ = 0;
    contentRights_.clear();
}

// ---- the owner's questions ----

bool TTextor::CanBreakBetween(int prev, int next)
{
    // 32 and 9 are the space and the tab, so a break is allowed after them.
    return prev == ElementCharCode || next == ElementCharCode || prev == 32 || prev == 9;
}

void TTextor::Changed() {}

void TTextor::Relayout(bool contentChanged)
{
    // Reentry from a running pass and a call with nothing invalid both return at once.
    if (inLayout_ || dirtyCount_ == 0) return;
    TScopedFlag scope(inLayout_);
    const int width = GetWidth();
    GetLayoutPadding(layoutPadding_);
    GetMargins(layoutMargins_);
    // The serial moves with every pass that lays out, so rows taken before it can be seen as
    // stale.
    ++layoutSerial_;
    // The paragraphs to lay out, in text order. Between them and after the last, valid
    // paragraphs only move, by the accumulated change of height; where nothing moves, the
    // walk jumps to the next paragraph to lay out.
    std::vector<TParagraph*> pending;
    if (dirty_.size() == 1) {
        pending = dirty_;
    } else {
        UpdateIndex();
        // The text is walked when the list was let go or covers a sixteenth or more of the indexed
        // paragraphs. For example, 7 invalid of 100 gives 112 ≥ 100, so a walk; 6 gives 96, so a
        // sort.
        if (dirtyUnlisted_ || dirty_.size() * 16 >= index_.size()) {
            // Many of them: the text's order is at hand.
            pending.reserve(static_cast<size_t>(dirtyCount_));
            for (TParagraph* q = firstParagraph_; q; q = q->Next())
                if (!q->IsValid()) pending.push_back(q);
        } else {
            pending = dirty_;
            // IndexOf brings each raw index_ up to date first, because the sort compares those
            // fields directly.
            for (TParagraph* q : pending) IndexOf(q);
            std::sort(pending.begin(), pending.end(),
                      [](const TParagraph* a, const TParagraph* b) { return a->index_ < b->index_; });
        }
    }
    int shift = 0;
    TParagraph* p = pending.front();
    for (TParagraph* target : pending) {
        // With no accumulated shift, the paragraphs in between need no move, so the walk jumps
        // straight to the target.
        if (shift == 0) p = target;
        for (;; p = p->Next()) {
            if (p->IsValid()) {
                ShiftRows(*p, shift);
                if (p == target) break;
                continue;
            }
            // A paragraph never laid out has no old bottom; the bottom of the one above stands in,
            // so its whole new height is added to the shift.
            int oldBottom = p->LaidOutBottom();
            if (oldBottom < 0) oldBottom = BottomAbove(*p);
            else shift = 0; // its own old bottom is where the paragraphs below were laid out
            LayoutParagraph(*p, width);
            // For example, a paragraph that ended at 100 and now ends at 130 makes a shift of 30
            // for the valid paragraphs below it.
            shift += p->LaidOutBottom() - oldBottom;
            if (p == target) break;
        }
        p = p->Next();
    }
    // Paragraphs after the last target only move by the shift that is left over.
    if (shift != 0)
        for (; p; p = p->Next()) ShiftRows(*p, shift);
}

TParagraphAttributes* TTextor::GetDefaultParagraphAttributes() { return nullptr; }

TTextAttributes* TTextor::GetDefaultTextAttributes() { return nullptr; }

void TTextor::GetMargins(TRect& rect) { rect = TRect{}; }

int TTextor::GetWidth() { return 0; }

const TAttributesClass& TTextor::GetParagraphAttributesClass() { return TParagraphAttributes::Class(); }

bool TTextor::AcceptsLineBreaks() { return false; }

bool TTextor::AcceptsTabs() { return false; }

const TAttributesClass& TTextor::GetTextAttributesClass() { return TTextAttributes::Class(); }

bool TTextor::IsWordContinuation(int prev, int next)
{
    if (prev < 0 || next < 0) return false;
    // Whitespace joins the step before it, so in "ab  c" a step from a covers "ab" and both spaces
    // and stops before c.
    if (IsWhiteSpaceCode(next)) return true;
    return IsWordCode(prev) == IsWordCode(next) && !IsWhiteSpaceCode(prev);
}

void TTextor::GetLayoutPadding(TRect& rect) { rect = TRect{}; }

// ---- batching ----

void TTextor::BeginUpdate()
{
    ++updateCount_;
    // Every update also holds a layout lock, so edits made inside it never lay out one by one.
    LockLayout();
}

void TTextor::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (updateCount_ <= 0) return;
    // The lock is released before the count drops, so the pending relayout runs before Changed.
    UnlockLayout();
    if (--updateCount_ == 0 && changePending_) {
        changePending_ = false;
        Changed();
    }
}

void TTextor::LockLayout() { ++layoutLockCount_; }

void TTextor::UnlockLayout()
{
    if (layoutLockCount_ <= 0) return;
    if (--layoutLockCount_ == 0 && relayoutPending_) {
        relayoutPending_ = false;
        // changePending_ tells the held relayout whether content changed.
        RequestRelayout(changePending_);
    }
}

void TTextor::NotifyChanged()
{
    if (destroying_) return;
    // The serial moves even inside a layout or an update, so earlier positions are stale at once.
    ++contentSerial_;
    RequestRelayout(true);
    // A change made by the layout pass itself is not signalled.
    if (inLayout_) return;
    if (updateCount_ > 0)
        changePending_ = true;
    else
        Changed();
}

void TTextor::RequestRelayout(bool contentChanged)
{
    if (inLayout_ || destroying_) return;
    if (layoutLockCount_ <= 0)
        Relayout(contentChanged);
    else
        relayoutPending_ = true;
}

void TTextor::InvalidateLayout()
{
    // Under one lock, invalidating every paragraph leads to at most one relayout, at the unlock,
    // which also runs if a paragraph throws.
    LockLayout();
    TAtScopeEnd unlock([this] { UnlockLayout(); });
    for (TParagraph* p = firstParagraph_; p; p = p->Next()) p->InvalidateLayout();
}

// ---- the whole text ----

void TTextor::Clear()
{
    TTextorUpdate update(*this);
    if (!firstParagraph_) new TParagraph(this, nullptr);
    while (lastParagraph_ != firstParagraph_) delete lastParagraph_;
    // The first paragraph keeps its attribute references and is emptied of portions.
    TParagraph* first = firstParagraph_;
    while (TPortion* portion = first->LastPortion()) delete portion;
}

void TTextor::SetText(StringView text)
{
    TTextorUpdate update(*this);
    Clear();
    TTextorRange range;
    InsertText(GetEnd(), text, nullptr, range);
}

String TTextor::GetText()
{
    TParagraph* first = firstParagraph_;
    if (!first) return String();
    // A single paragraph holding one TTextPortion returns its string directly. The class is
    // compared exactly, so subclasses take the general path.
    if (first == lastParagraph_) {
        if (first->IsEmpty()) return String();
        TPortion* only = first->FirstPortion();
        if (only == first->LastPortion() && &only->GetClass() == &TTextPortion::Class())
            return String(static_cast<TTextPortion*>(only)->Text());
    }
    return GetRangeText(GetWholeRange());
}

bool TTextor::IsEmpty() const
{
    return !firstParagraph_ || (firstParagraph_ == lastParagraph_ && firstParagraph_->IsEmpty());
}

TTextorPosition TTextor::GetStart() const
{
    return firstParagraph_ ? firstParagraph_->GetStart() : TTextorPosition{};
}

TTextorPosition TTextor::GetEnd() const { return lastParagraph_ ? lastParagraph_->GetEnd() : TTextorPosition{}; }

TPortion* TTextor::GetFirstPortion() const
{
    for (TParagraph* p = firstParagraph_; p; p = p->Next())
        if (p->FirstPortion()) return p->FirstPortion();
    return nullptr;
}

void TTextor::UpdateIndex() const
{
    if (indexValid_) return;
    index_.clear();
    for (TParagraph* p = firstParagraph_; p; p = p->Next()) {
        p->index_ = static_cast<int>(index_.size());
        p->indexShiftsSeen_ = 0;
        index_.push_back(p);
    }
    indexShifts_.clear();
    indexValid_ = true;
}

void TTextor::IndexInserted(TParagraph* paragraph)
{
    // A paragraph keeps the shifts it has seen in eight bits and its place in the list in 22.
    static_assert(MaxIndexShifts < 128 && MaxDirtySlot < (1u << 21));
    ++paragraphCount_;
    if (!indexValid_) return;
    // At MaxIndexShifts the index is given up and renewed on the next question.
    if (indexShifts_.size() >= MaxIndexShifts) {
        indexValid_ = false;
        return;
    }
    TParagraph* next = paragraph->next_;
    // The new paragraph takes the place of the one after it, or the end. For example, inserted
    // before the paragraph at 3, it becomes 3, and the shift {3, +1} moves the old 3 and
    // everything after it up by one.
    const int position = next ? IndexOf(next) : static_cast<int>(index_.size());
    index_.insert(index_.begin() + position, paragraph);
    indexShifts_.push_back({position, 1});
    paragraph->index_ = position;
    // It counts every shift as seen, so its own insertion never moves it.
    paragraph->indexShiftsSeen_ = static_cast<int>(indexShifts_.size());
}

void TTextor::IndexRemoving(TParagraph* paragraph)
{
    --paragraphCount_;
    if (!indexValid_) return;
    if (indexShifts_.size() >= MaxIndexShifts) {
        indexValid_ = false;
        return;
    }
    const int position = IndexOf(paragraph);
    index_.erase(index_.begin() + position);
    // The shift starts one past the removed place: a removal at 3 turns the paragraph at 5 into 4.
    indexShifts_.push_back({position + 1, -1});
}

int TTextor::IndexOf(const TParagraph* paragraph) const
{
    if (!indexValid_) UpdateIndex();
    auto* p = const_cast<TParagraph*>(paragraph);
    int index = p->index_;
    const size_t count = indexShifts_.size();
    // Only the shifts noted since the paragraph was last looked up are applied, in order, each
    // against the index already moved. For example, 5 with {3, +1} and then {7, -1} becomes 6 and
    // stays 6.
    for (size_t k = static_cast<size_t>(p->indexShiftsSeen_); k < count; ++k)
        if (index >= indexShifts_[k].Position) index += indexShifts_[k].Delta;
    p->index_ = index;
    p->indexShiftsSeen_ = static_cast<int>(count);
    return index;
}

void TTextor::AddDirty(TParagraph* paragraph)
{
    // A slot of -1 means valid; a paragraph already listed or counted is not added twice.
    if (paragraph->dirtySlot_ != -1) return;
    ++dirtyCount_;
    // A list of this many covers a sixteenth of the text or more: the relayout would walk
    // the text rather than sort the list.
    constexpr size_t LongList = 1024;
    // The list is let go only from 1024 entries, and only when it reaches a sixteenth of all
    // paragraphs or the largest slot a paragraph can store.
    if (!dirtyUnlisted_ && dirty_.size() >= LongList &&
        (dirty_.size() * 16 >= static_cast<size_t>(paragraphCount_) || dirty_.size() >= MaxDirtySlot)) {
        for (TParagraph* listed : dirty_) listed->dirtySlot_ = UnlistedDirty;
        // Swapping with an empty vector releases the list's memory, which clear would keep.
        std::vector<TParagraph*>().swap(dirty_);
        dirtyUnlisted_ = true;
    }
    if (dirtyUnlisted_) {
        paragraph->dirtySlot_ = UnlistedDirty;
        return;
    }
    paragraph->dirtySlot_ = static_cast<int>(dirty_.size());
    dirty_.push_back(paragraph);
}

void TTextor::RemoveDirty(TParagraph* paragraph)
{
    const int slot = paragraph->dirtySlot_;
    if (slot == -1) return;
    paragraph->dirtySlot_ = -1;
    // When the last invalid paragraph goes, the text goes back to listing them.
    if (--dirtyCount_ == 0) dirtyUnlisted_ = false;
    if (slot == UnlistedDirty) return;
    // The last entry moves into the freed slot, so removal takes constant time and the list stays
    // in no order.
    TParagraph* last = dirty_.back();
    dirty_.pop_back();
    if (last != paragraph) {
        dirty_[static_cast<size_t>(slot)] = last;
        last->dirtySlot_ = slot;
    }
}

void TTextor::CountContentRight(int right, int delta)
{
    int& count = contentRights_[right];
    count += delta;
    // A right edge counted down to zero or below is removed, so the map holds only edges that some
    // paragraph still reaches.
    if (count <= 0) contentRights_.erase(right);
}

int TTextor::ParagraphCount() const { return paragraphCount_; }

TParagraph* TTextor::ParagraphAt(int index) const
{
    UpdateIndex();
    if (index < 0 || index >= static_cast<int>(index_.size())) return nullptr;
    return index_[static_cast<size_t>(index)];
}

} // namespace quillora
