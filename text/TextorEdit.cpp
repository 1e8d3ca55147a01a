// The text: inserting, splitting, deleting, formatting and reparsing.
#include "text/Textor.h"

namespace quillora {

namespace {

// A portion matches only when its class is the very same object as `cls`, compared by address; a
// null portion never matches.
bool IsClass(const TPortion* portion, const TPortionClass& cls) { return portion && &portion->GetClass() == &cls; }

// Keeps a position on the same character after `portion` was split at `offset` and the
// positions from there on moved into `tail`.
void FollowSplit(TTextorPosition& pos, const TPortion* portion, int offset, TPortion* tail)
{
    // The position moves only when the split made a separate tail and did not cut at the start.
    // Example: a split at 4 moves a position at offset 6 onto the tail at offset 2, and a position
    // at exactly 4 onto the tail at 0.
    if (pos.Portion == portion && tail && tail != portion && offset > 0 && pos.Offset >= offset) {
        pos.Portion = tail;
        pos.Offset -= offset;
    }
}

} // namespace

// Inserts `count` items of one portion class in one of three ways. They go into the portion at the
// position when its class and attributes match, or onto the end of the matching portion just
// before a position at offset 0, or into a new portion made in front of the split-off rest.
// `range` returns what InsertChars actually took, which can be less than `count`.
void TTextor::InsertPortion(const TTextorPosition& pos, const TPortionClass& portionClass, int count,
                            const TPortionData& data, TTextAttributes* attributes, TTextorRange& range)
{
    range = {pos, pos};
    if (!pos.Paragraph || count <= 0) return;
    TTextorUpdate update(*this);
    TParagraph* paragraph = pos.Paragraph;
    TPortion* at = pos.Portion;
    if (IsClass(at, portionClass) && at->SameAttributes(attributes)) {
        const int taken = at->InsertChars(pos.Offset, data, count);
        range.EndPos = Normalize({paragraph, at, pos.Offset + taken});
    } else {
        // A null portion stands for the paragraph end, so the portion before it is the last one.
        TPortion* prev = at ? at->Prev() : paragraph->LastPortion();
        if (pos.Offset == 0 && IsClass(prev, portionClass) && prev->SameAttributes(attributes)) {
            const int length = prev->Length();
            range.StartPos = {paragraph, prev, length};
            const int taken = prev->InsertChars(length, data, count);
            range.EndPos = Normalize({paragraph, prev, length + taken});
        } else {
            TPortion* follow = at ? at->SplitAt(pos.Offset) : nullptr;
            TPortion* portion = TPortion::Create(portionClass, paragraph, follow, attributes);
            range.StartPos = {paragraph, portion, 0};
            const int taken = portion->InsertChars(0, data, count);
            if (portion->Length() <= 0) {
                // Nothing was taken: no empty portion stays behind.
                delete portion;
                range.StartPos = Normalize({paragraph, follow, 0});
                range.EndPos = range.StartPos;
            } else {
                range.EndPos = Normalize({paragraph, portion, taken});
            }
        }
    }
    // Runs after all three branches, even when nothing was taken.
    paragraph->InvalidateContent();
}

void TTextor::InsertElement(const TTextorPosition& pos, TVisualElement* element, TTextAttributes* attributes,
                            TTextorRange& range)
{
    range = {pos, pos};
    if (!element) return;
    TPortionData data;
    data.Element = element;
    InsertPortion(pos, TElementPortion::Class(), 1, data, attributes, range);
}

// Turns CR and LF into paragraph splits and tabs into tab-stop portions when the textor accepts
// them, and inserts the rest as text portions. Example: "ab", CR LF, "cd" gives text "ab", one
// split and text "cd", and `range` spans from the start of "ab" to the end of "cd".
void TTextor::InsertText(const TTextorPosition& pos, const Char* chars, int count, TTextAttributes* attributes,
                         TTextorRange& range)
{
    range = {pos, pos};
    if (count <= 0 || !chars || !pos.Paragraph) return;
    TTextorUpdate update(*this);
    const bool lineBreaks = AcceptsLineBreaks();
    const bool tabs = AcceptsTabs();
    // With neither accepted, CR, LF and tab go in as plain text in a single portion.
    if (!lineBreaks && !tabs) {
        TPortionData data;
        data.Chars = chars;
        InsertPortion(pos, TTextPortion::Class(), count, data, attributes, range);
        return;
    }
    TTextorPosition current = pos;
    bool first = true;
    auto addPiece = [&](const TTextorRange& piece) {
        if (first) range.StartPos = piece.StartPos;
        first = false;
        range.EndPos = piece.EndPos;
        current = piece.EndPos;
    };
    int runStart = 0;
    bool runIsTab = false;
    auto flush = [&](int runEnd) {
        if (runEnd <= runStart) return;
        TPortionData data;
        data.Chars = chars + runStart;
        TTextorRange piece;
        InsertPortion(current, runIsTab ? TTabStopsPortion::Class() : TTextPortion::Class(), runEnd - runStart, data,
                      attributes, piece);
        addPiece(piece);
    };
    int i = 0;
    while (i < count) {
        // A tab run skips this fast scan, because the next ordinary character must end it.
        if (!runIsTab) {
            // Every character above CR continues a run of text as it is.
            while (i < count && chars[i] > u'\r') ++i;
            if (i == count) break;
        }
        const Char c = chars[i];
        if (lineBreaks && (c == u'\r' || c == u'\n')) {
            flush(i);
            int next = i + 1;
            // CR LF or LF CR counts as one break; CR CR or LF LF gives two.
            if (next < count && (chars[next] == u'\r' || chars[next] == u'\n') && chars[next] != c) ++next;
            TTextorRange piece;
            SplitParagraph(current, attributes, piece);
            addPiece(piece);
            i = next;
            runStart = i;
            continue;
        }
        const bool isTab = tabs && c == u'\t';
        // Control characters other than accepted breaks and tabs join the text run.
        if (i > runStart && isTab != runIsTab) {
            flush(i);
            runStart = i;
        }
        runIsTab = isTab;
        ++i;
    }
    flush(count);
}

// Makes a new paragraph after `old` and moves the portions from the split point on into it. Each
// is taken off the end of `old` and put at the front of the new paragraph, so their order stays.
// With no portion at `pos` nothing moves and the new paragraph is empty.
void TTextor::SplitParagraph(const TTextorPosition& pos, TTextAttributes* attributes, TTextorRange& range)
{
    range = {pos, pos};
    TParagraph* old = pos.Paragraph;
    if (!old) return;
    TTextorUpdate update(*this);
    auto* created = new TParagraph(this, old->Next());
    bool moved = false;
    if (pos.Portion) {
        TPortion* firstMoving = pos.Portion->SplitAt(pos.Offset);
        while (firstMoving) {
            TPortion* portion = old->LastPortion();
            if (!portion) break;
            created->InsertPortion(portion, created->FirstPortion());
            moved = true;
            if (portion == firstMoving) break;
        }
    }
    created->SetParagraphAttributes(old->ParagraphAttributes());
    // Moved text keeps the old paragraph's text attributes; an empty new paragraph takes
    // `attributes`.
    created->SetTextAttributes(moved ? old->TextAttributes() : attributes);
    range = {old->GetEnd(), created->GetStart()};
}

// Whole portions are removed, partly covered ones trimmed and middle paragraphs deleted, then the
// rest of the last paragraph is appended to the first. `work` follows the range start through
// these steps.
void TTextor::DeleteRange(const TTextorRange& range, TTextorPosition& pos)
{
    const TTextorRange r{Normalize(range.StartPos), Normalize(range.EndPos)};
    pos = r.StartPos;
    TParagraph* first = r.StartPos.Paragraph;
    TParagraph* last = r.EndPos.Paragraph;
    if (!first || !last || r.IsEmpty()) return;
    TTextorUpdate update(*this);
    TTextorPosition work = r.StartPos;
    ForEachPart(r, false, [&](TParagraph* paragraph, TPortion* portion, int offset, int count) {
        if (portion) {
            if (offset == 0 && count >= portion->Length()) {
                // The position must not point at a deleted portion, so it moves to the start of
                // the next one, or to the paragraph end when there is none.
                if (work.Portion == portion) work = {paragraph, portion->Next(), 0};
                delete portion;
            } else {
                portion->DeleteChars(offset, count);
                paragraph->InvalidateContent();
                if (work.Portion == portion) work = Normalize(work);
            }
        } else if (paragraph != first && paragraph != last) {
            delete paragraph;
        }
        return true;
    });
    if (first != last) {
        // A position at the end of the first paragraph moves onto the first portion that is about
        // to join it.
        if (!work.Portion && last->FirstPortion()) work = {first, last->FirstPortion(), 0};
        while (TPortion* portion = last->FirstPortion()) first->InsertPortion(portion, nullptr);
        delete last;
    }
    pos = work;
}

// The walk runs over a copy of the range, because splits change the portions, while FollowSplit
// keeps `result` on the same characters. Parts without a portion set the paragraph's text
// attributes.
void TTextor::ApplyAttributes(const TTextorRange& range, bool includeLastEnd, TTextAttributes* attributes,
                              TTextorRange& result)
{
    result = {Normalize(range.StartPos), Normalize(range.EndPos)};
    if (!result.StartPos.Paragraph || !result.EndPos.Paragraph) return;
    TTextorUpdate update(*this);
    const TTextorRange walk = result;
    ForEachPart(walk, includeLastEnd, [&](TParagraph* paragraph, TPortion* portion, int offset, int count) {
        if (!portion) {
            paragraph->SetTextAttributes(attributes);
            return true;
        }
        const int end = offset + count;
        // The tail is split off first, so that `offset` still counts from the portion's start for
        // the second split. Example: offset 3 and count 4 in a portion of 10 split at 7, then at
        // 3, and only characters 3 to 6 get the attributes.
        if (end < portion->Length()) {
            TPortion* tail = portion->SplitAt(end);
            FollowSplit(result.StartPos, portion, end, tail);
            FollowSplit(result.EndPos, portion, end, tail);
        }
        TPortion* target = portion;
        if (offset > 0) {
            target = portion->SplitAt(offset);
            FollowSplit(result.StartPos, portion, offset, target);
            FollowSplit(result.EndPos, portion, offset, target);
        }
        target->SetAttributes(attributes);
        return true;
    });
}

// Each run with text is deleted and its text inserted again without attributes, so it passes once
// more through InsertText's split into text, tab and paragraph pieces. Runs without text are
// stepped over, and the loop ends on the first empty run.
void TTextor::Reparse()
{
    TTextorUpdate update(*this);
    TTextorPosition pos = GetStart();
    for (;;) {
        TTextorRange run;
        GetRunRange(pos, true, true, run);
        if (run.IsEmpty()) break;
        const String text = GetRangeText(run);
        if (text.empty()) {
            pos = run.EndPos;
            continue;
        }
        TTextorPosition at;
        DeleteRange(run, at);
        TTextorRange inserted;
        InsertText(at, text, nullptr, inserted);
        pos = inserted.EndPos;
    }
}

} // namespace quillora
