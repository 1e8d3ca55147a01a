// The text's layout: breaking paragraphs into rows, moving rows, and the geometric
// questions of the editor (rows at y, positions at points, caret rectangles), and drawing.
#include <algorithm>
#include <climits>

#include "render/SheetCanvas.h"
#include "text/Textor.h"
#include "text/TextorRow.h"

namespace quillora {

namespace {

// A place to break a row: the position after a character, with the row's ascent,
// descent and x as they were when it was recorded.
struct TBreakCandidate {
    // Null only for the candidate that stands for the row start itself; in that case a break ends
    // the row at rowStart, so the row holds nothing.
    TPortion* Portion = nullptr; // the portion whose character ends the row (none: the row start)
    int Index = -1;              // that character's index
    // How good this break is. 1 is a forced break after the first character that does not fit, 2
    // is after the last character that fits or the end of the portion, and 3 is a place that
    // CanBreakBetween allows. A new place replaces the candidate only when its quality is at least
    // as high, so a worse place found later never displaces a word break.
    int Quality = 0;
    // Ascent, Descent and X are the heights and width the row would have if it ended here. They
    // are taken as the row's metrics when the break is made.
    int Ascent = 0;
    int Descent = 0;
    int X = 0;
};

// The position after character `index` of `portion`, normalized.
TTextorPosition PositionAfter(TParagraph& paragraph, TPortion* portion, int index)
{
    // The offset can reach the portion's length. The result goes through Normalize, like the
    // positions that RowOfPosition and PositionAtX compare row ends with.
    return TTextor::Normalize({&paragraph, portion, index + 1});
}

// Without attributes a row starts at ascent and descent 0 and takes its heights from its portions
// alone.
int AttributesAscent(const TTextAttributes* attributes) { return attributes ? attributes->GetAscent() : 0; }
int AttributesDescent(const TTextAttributes* attributes) { return attributes ? attributes->GetDescent() : 0; }

} // namespace

// Skips paragraphs that have no layout yet (LaidOutBottom below 0) and returns the bottom of the
// nearest laid-out one above. This is 0 when there is none, so the first paragraph starts at y 0.
int TTextor::BottomAbove(const TParagraph& paragraph) const
{
    for (TParagraph* p = paragraph.Prev(); p; p = p->Prev()) {
        const int bottom = p->LaidOutBottom();
        if (bottom >= 0) return bottom;
    }
    return 0;
}

// Rows and portions are moved together, so hit tests, drawing and placed elements stay in step
// with the rows' bottoms.
void TTextor::ShiftRows(TParagraph& paragraph, int dy)
{
    if (dy == 0) return;
    for (TRow* row = paragraph.FirstRow(); row; row = row->GetNextRow()) row->Bottom += dy;
    for (TPortion* portion = paragraph.FirstPortion(); portion; portion = portion->Next()) portion->MoveBy(0, dy);
}

void TTextor::LayoutParagraph(TParagraph& paragraph, int width)
{
    // A valid paragraph keeps both its rows and its place.
    if (paragraph.IsValid()) return;
    // During a whole layout pass the cached padding and margins are used; a single paragraph
    // fetches them itself.
    TRect padding = layoutPadding_, margins = layoutMargins_;
    if (!inLayout_) {
        GetLayoutPadding(padding);
        GetMargins(margins);
    }
    // Rows still fit the content and only the place changed. For example, if the paragraph above
    // now ends at 120 and the first row's top is 100, every row and portion moves down 20.
    if (paragraph.LayoutValid() && paragraph.FirstRow()) {
        // Only moved: the first row starts right below the paragraph above.
        ShiftRows(paragraph, BottomAbove(paragraph) - paragraph.FirstRow()->Top());
    } else {
        BreakParagraph(paragraph, width, padding, margins);
        PlaceElements(paragraph, padding, margins);
    }
    paragraph.SetValidity(true, true);
}

// Old rows are freed first and the new chain is handed over only at the end through SetRows.
void TTextor::BreakParagraph(TParagraph& paragraph, int width, const TRect& padding, const TRect& margins)
{
    paragraph.FreeRows();
    const TTextAttributes* T = paragraph.GetTextAttributes();
    const TParagraphAttributes* P = paragraph.GetParagraphAttributes();
    // A width of 0 or less turns wrapping off. Portions are then only measured, and the paragraph
    // gets a single TWholeParagraphRow.
    const bool wrap = width > 0;
    int room = 0, laterRoom = 0;
    if (wrap) {
        const int left = P ? P->GetLeftIndent(T) : 0;
        const int right = P ? P->GetRightIndent(T) : 0;
        const int first = P ? P->GetFirstIndent(T) : 0;
        // Only the first row loses the first indent. For example, width 200 with left 20, first 30
        // and right 10 gives room 140 and laterRoom 170. The minimum of 1 keeps the room positive
        // when the indents are wider than the width.
        room = std::max(1, width - left - first - right);
        laterRoom = std::max(1, width - left - right);
    }
    const int baseAscent = AttributesAscent(T), baseDescent = AttributesDescent(T);
    int ascent = baseAscent, descent = baseDescent, x = 0;
    TBreakCandidate candidate{nullptr, -1, 0, baseAscent, baseDescent, 0};
    TRow* firstRow = nullptr;
    TRow* lastRow = nullptr;
    int bottom = BottomAbove(paragraph);
    TTextorPosition rowStart = paragraph.GetStart();
    int right = 0;

    // Tracks the widest row edge, including indents, for SetContentRight. Alignment is left out,
    // so a centred or right-aligned row counts as if aligned left.
    auto rowRight = [&](TRow* row) {
        // The row's right edge without computing its alignment: indents and width.
        const int left = P ? P->GetLeftIndent(T) + (row == firstRow ? P->GetFirstIndent(T) : 0) : 0;
        right = std::max(right, left + row->Width + (P ? P->GetRightIndent(T) : 0));
    };
    // Chains each new row after the last one. First and inner rows get NextRow, and follow rows
    // get PrevRow and StartPos. StartPos is the rowStart in force before the caller moves it on to
    // the row's end.
    auto linkRow = [&](TRow* row) {
        if (!firstRow) firstRow = row;
        if (auto* prevFirst = dynamic_cast<TWrappedParagraphFirstRow*>(lastRow)) prevFirst->NextRow = row;
        else if (auto* prevInner = dynamic_cast<TWrappedParagraphInnerRow*>(lastRow)) prevInner->NextRow = row;
        if (auto* follow = dynamic_cast<TWrappedParagraphFollowRow*>(row)) {
            follow->PrevRow = lastRow;
            follow->StartPos = rowStart;
        }
        lastRow = row;
        rowRight(row);
    };

    // If anything throws, the rows built so far are freed through the chain linkRow made, and the
    // exception goes on.
    try {
        for (TPortion* portion = paragraph.FirstPortion(); portion; portion = portion->Next()) {
            const int length = portion->Length();
            int pa = 0, pd = 0;
            // A portion's heights raise the current row's ascent and descent even if the row later
            // breaks before the portion.
            portion->GetHeights(pa, pd);
            ascent = std::max(ascent, pa);
            descent = std::max(descent, pd);
            int x0 = x;
            // x now includes the whole portion, so the comparisons with room below ask whether the
            // row so far overflows.
            portion->MeasureWidth(x, 0, length);
            if (!wrap) continue;
            int s = 0;
            for (;;) {
                // The last portion ending within the room needs no break. Earlier portions are
                // still hit-tested, so that candidates are recorded in them.
                if (!portion->Next() && x <= room) break;
                // The best place to break within the rest of this portion.
                int probe = x0;
                // HitTest looks for where room falls within the rest of the portion, counting from
                // the x the rest starts at. A negative result means room lies beyond the rest of
                // the portion; a result equal to s means the first character already overflows.
                const int d = portion->HitTest(probe, room, s, length - s, false, nullptr, nullptr);
                int index, quality;
                if (d < 0) {
                    index = length - 1;
                    quality = 2;
                } else if (d > s) {
                    index = d - 1;
                    quality = 2;
                    for (int i = d - 1; i >= s; --i) {
                        // The character after the last one in a portion comes from the next
                        // portion. INT_MIN marks the paragraph's end, where no break between
                        // characters is sought.
                        const int next = i + 1 < length ? portion->GetChar(i + 1)
                                                        : (portion->Next() ? portion->Next()->GetChar(0) : INT_MIN);
                        if (next != INT_MIN && CanBreakBetween(portion->GetChar(i), next)) {
                            index = i;
                            quality = 3;
                            break;
                        }
                    }
                } else {
                    index = s;
                    quality = 1;
                }
                // On acceptance, the rest of the portion starts after the candidate, and its x
                // becomes the new starting x.
                if (quality >= candidate.Quality) {
                    int cx = x0;
                    portion->MeasureWidth(cx, s, index + 1 - s);
                    candidate = {portion, index, quality, ascent, descent, cx};
                    s = index + 1;
                    x0 = cx;
                }
                // A candidate on the paragraph's last character makes no row break; everything
                // goes into the last row.
                const bool atEnd = candidate.Portion && !candidate.Portion->Next() &&
                                   candidate.Index + 1 >= candidate.Portion->Length();
                // The row overflows only when x exceeds room; otherwise the loop moves on to the
                // next portion.
                if (x <= room || atEnd) break;
                // Break: a row ends at the candidate.
                const TTextorPosition end = candidate.Portion ? PositionAfter(paragraph, candidate.Portion, candidate.Index)
                                                              : rowStart;
                TRow* row;
                if (!firstRow) {
                    auto* first = new TWrappedParagraphFirstRow(&paragraph);
                    first->EndPos = end;
                    row = first;
                } else {
                    auto* inner = new TWrappedParagraphInnerRow(&paragraph);
                    inner->EndPos = end;
                    row = inner;
                }
                row->Ascent = candidate.Ascent;
                row->Descent = candidate.Descent;
                row->Width = candidate.X;
                // Rows stack downward: each break adds the candidate's full height to the running
                // bottom.
                bottom += candidate.Ascent + candidate.Descent;
                row->Bottom = bottom;
                linkRow(row);
                rowStart = end;
                // Every row after the first wraps in laterRoom, without the first indent.
                room = laterRoom;
                // The carried part is measured again from the new row's start: a tab's
                // width depends on where it starts.
                const bool inThisPortion = candidate.Portion == portion;
                // A candidate in an earlier portion carries this whole portion into the new row.
                if (!inThisPortion) s = 0;
                x = 0;
                portion->MeasureWidth(x, s, length - s);
                x0 = 0;
                // The new row starts without a candidate and with the paragraph's base heights.
                candidate = {nullptr, -1, 0, baseAscent, baseDescent, 0};
                ascent = baseAscent;
                descent = baseDescent;
                // The break fell after this portion's last character, so the next portion starts
                // the new row.
                if (s >= length) break;
                // The carried part of this portion adds its heights to the new row.
                ascent = std::max(ascent, pa);
                descent = std::max(descent, pd);
            }
        }
        TRow* row;
        // If no break was made, the paragraph is one row; otherwise this is the last wrapped row,
        // holding what remains after the last break, with width x.
        if (!firstRow) row = new TWholeParagraphRow(&paragraph);
        else row = new TWrappedParagraphLastRow(&paragraph);
        row->Ascent = ascent;
        row->Descent = descent;
        row->Width = x;
        bottom += ascent + descent;
        row->Bottom = bottom;
        linkRow(row);
    } catch (...) {
        for (TRow* row = firstRow; row;) {
            TRow* next = row->GetNextRow();
            delete row;
            row = next;
        }
        throw;
    }
    paragraph.SetRows(firstRow, lastRow);
    paragraph.SetContentRight(right);
}

void TTextor::PlaceElements(TParagraph& paragraph, const TRect& padding, const TRect& margins)
{
    // Only paragraphs that hold an element need this second pass.
    bool hasElement = false;
    for (TPortion* portion = paragraph.FirstPortion(); portion && !hasElement; portion = portion->Next())
        hasElement = portion->IsElement();
    if (!hasElement) return;
    for (TRow* row = paragraph.FirstRow(); row; row = row->GetNextRow()) {
        int x = RowLeft(row);
        // Elements are placed in coordinates that include padding and margins, while row x values
        // exclude them. Text portions only advance x.
        const int baseline = row->Baseline() + padding.Top;
        paragraph.ForEachPart(row->GetStartPos(), row->GetEndPos(), false, [&](TPortion* portion, int offset, int count) {
            if (portion->IsElement()) portion->PlaceElement(x + margins.Left + padding.Left, baseline);
            portion->MeasureWidth(x, offset, count);
            return true;
        });
    }
}

// ---- rows ----

int TTextor::GetHeight() const
{
    // Paragraphs without rows at the end are skipped; an unlaid text has height 0.
    for (TParagraph* p = lastParagraph_; p; p = p->Prev())
        if (p->LastRow()) return p->LastRow()->Bottom;
    return 0;
}

// The container's keys ascend, so the last key is the widest content right.
int TTextor::GetContentWidth() const { return contentRights_.empty() ? 0 : contentRights_.rbegin()->first; }

// Crosses into later paragraphs, skipping those without rows; null after the text's last row.
TRow* TTextor::NextRow(const TRow* row)
{
    if (!row) return nullptr;
    if (TRow* next = row->GetNextRow()) return next;
    for (TParagraph* p = row->GetParagraph()->Next(); p; p = p->Next())
        if (p->FirstRow()) return p->FirstRow();
    return nullptr;
}

TRow* TTextor::PrevRow(const TRow* row)
{
    if (!row) return nullptr;
    if (TRow* prev = row->GetPrevRow()) return prev;
    for (TParagraph* p = row->GetParagraph()->Prev(); p; p = p->Prev())
        if (p->LastRow()) return p->LastRow();
    return nullptr;
}

TRow* TTextor::FirstRow() const { return firstParagraph_ ? firstParagraph_->FirstRow() : nullptr; }

TRow* TTextor::LastRow() const { return lastParagraph_ ? lastParagraph_->LastRow() : nullptr; }

int TTextor::RowLeft(const TRow* row)
{
    TParagraph* paragraph = row->GetParagraph();
    const TParagraphAttributes* P = paragraph->GetParagraphAttributes();
    // Without paragraph attributes every row starts at x 0.
    if (!P) return 0;
    const TTextAttributes* T = paragraph->GetTextAttributes();
    const TParagraphAlignment alignment = P->Alignment();
    int width = 0;
    if (alignment != paLeft) {
        width = GetWidth();
        // Without a width to align in, every row is aligned left.
        if (width <= 0 || width == INT_MAX) width = 0;
    }
    // Right alignment ignores the left and first indents.
    if (alignment == paRight && width > 0) return width - P->GetRightIndent(T) - row->Width;
    int left = P->GetLeftIndent(T);
    // Centring splits the free space evenly, with the first indent added afterwards. For example,
    // width 300, left 20, right 10 and row width 170 give 20 + (300 - 20 - 10 - 170) / 2 = 70.
    if (alignment == paCenter && width > 0) left += (width - left - P->GetRightIndent(T) - row->Width) / 2;
    if (row == paragraph->FirstRow()) left += P->GetFirstIndent(T);
    return left;
}

TRect TTextor::RowRect(const TRow* row)
{
    const int left = RowLeft(row);
    return TRect{left, row->Top(), left + row->Width, row->Bottom};
}

TRow* TTextor::RowAtY(int y, bool clamp) const
{
    if (!IsLaidOut()) return nullptr;
    // Outside the text's height a row is returned only with clamp: the first row above the text,
    // the last below it.
    if (y < 0) return clamp ? FirstRow() : nullptr;
    if (y >= GetHeight()) return clamp ? LastRow() : nullptr;
    // index_ entries are read through LastRow, so every entry must have rows.
    UpdateIndex();
    // The first paragraph whose bottom lies below y.
    size_t low = 0, high = index_.size();
    // Binary search for the first paragraph whose bottom exceeds y. For example, with bottoms 40,
    // 90 and 130, y 90 lands in the third, because a row's bottom belongs to the row below it.
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (index_[mid]->LastRow()->Bottom > y) high = mid;
        else low = mid + 1;
    }
    if (low >= index_.size()) return clamp ? LastRow() : nullptr;
    for (TRow* row = index_[low]->FirstRow(); row; row = row->GetNextRow())
        if (row->Bottom > y) return row;
    return index_[low]->LastRow();
}

TRow* TTextor::RowOfPosition(const TTextorPosition& pos, bool preferNext, const TRow* hint) const
{
    TParagraph* paragraph = pos.Paragraph;
    // Null when the paragraph has no rows or its layout is not valid.
    if (!paragraph || !paragraph->FirstRow() || !paragraph->IsValid()) return nullptr;
    // A position without a portion is the paragraph end, which lies in the last row.
    if (!pos.Portion) return paragraph->LastRow();
    const TTextorPosition p = Normalize(pos);
    if (!p.Portion) return paragraph->LastRow();
    auto holds = [&](const TRow* row) {
        return !IsBefore(p, row->GetStartPos()) && !IsBefore(row->GetEndPos(), p);
    };
    // The hint is used only when it belongs to the same paragraph and holds the position; the
    // search starts there instead of at the first row.
    const TRow* row = hint && hint->GetParagraph() == paragraph && holds(hint) ? hint : paragraph->FirstRow();
    for (; row; row = row->GetNextRow()) {
        if (!holds(row)) continue;
        // A break position is both one row's end and the next row's start. preferNext gives it to
        // the next row, so a caret after the break shows at the start of the lower row.
        if (preferNext && row->GetNextRow() && row->GetEndPos() == p) return row->GetNextRow();
        return const_cast<TRow*>(row);
    }
    return paragraph->LastRow();
}

void TTextor::RowsOfRange(const TTextorRange& range, TRow*& first, TRow*& last) const
{
    if (range.IsEmpty()) {
        first = last = RowOfPosition(range.StartPos);
        return;
    }
    // A non-empty range starting at a break begins on the lower row. One ending at a break ends on
    // the upper row, so neither row gains an empty stretch.
    first = RowOfPosition(range.StartPos, true);
    last = RowOfPosition(range.EndPos, false, range.EndPos.Paragraph == range.StartPos.Paragraph ? first : nullptr);
}

int TTextor::XOfPosition(const TRow* row, const TTextorPosition& pos)
{
    const TTextorPosition p = Normalize(pos);
    const TTextorPosition end = row->GetEndPos();
    // The row's end takes the stored width, without measuring.
    if (p == end) return row->Width;
    int x = 0;
    // The width of everything from the row start up to the position, relative to RowLeft.
    row->GetParagraph()->ForEachPart(row->GetStartPos(), p, false, [&](TPortion* portion, int offset, int count) {
        portion->MeasureWidth(x, offset, count);
        return true;
    });
    return x;
}

bool TTextor::PositionAtX(const TRow* row, int x, bool round, TTextorPosition& pos, const TPoint* down,
                          const TPoint* mouse)
{
    // A point left or right of the row gives its start or end and reports false.
    x -= RowLeft(row);
    if (x < 0) {
        pos = row->GetStartPos();
        return false;
    }
    if (x >= row->Width) {
        pos = row->GetEndPos();
        return false;
    }
    TParagraph* paragraph = row->GetParagraph();
    int cx = 0;
    bool found = false;
    paragraph->ForEachPart(row->GetStartPos(), row->GetEndPos(), false, [&](TPortion* portion, int offset, int count) {
        const int hit = portion->HitTest(cx, x, offset, count, round, down, mouse);
        // A negative hit means x lies beyond this part; cx has grown by its width and the next
        // part is tried.
        if (hit < 0) return true;
        pos = Normalize({paragraph, portion, hit});
        found = true;
        return false;
    });
    if (!found) pos = row->GetEndPos();
    return found;
}

bool TTextor::PositionAtPoint(TPoint point, bool clamp, bool round, TTextorPosition& pos, TRow*& row,
                              const TPoint* down, const TPoint* mouse)
{
    row = RowAtY(point.Y, clamp);
    if (!row) return false;
    const bool inside = PositionAtX(row, point.X, round, pos, down, mouse);
    // With clamp the answer is true whenever a row was found, even for a point outside it.
    return clamp || inside;
}

TRect TTextor::CaretRect(const TRow* row, const TTextorPosition& pos, int caretWidth)
{
    if (!row) return TRect{};
    // The caret is centred on the position's x. Width 1 starts at x; width 3 covers x - 1 to x +
    // 2.
    const int left = RowLeft(row) + XOfPosition(row, pos) - caretWidth / 2;
    return TRect{left, row->Top(), left + caretWidth, row->Bottom};
}

bool TTextor::ClipRange(const TRect& clip, const TTextorRange& range, TTextorRange& visible, TRow*& first, TRow*& last)
{
    if (!IsLaidOut()) return false;
    TRow *rangeFirst = nullptr, *rangeLast = nullptr;
    RowsOfRange(range, rangeFirst, rangeLast);
    if (!rangeFirst || !rangeLast) return false;
    TRow* clipFirst = RowAtY(clip.Top, true);
    TRow* clipLast = RowAtY(clip.Bottom - 1, true);
    if (!clipFirst || !clipLast) return false;
    // False when the range's rows lie wholly above or below the clip.
    if (rangeFirst->Top() >= clip.Bottom || rangeLast->Bottom <= clip.Top) return false;
    // Because of clamping, the clip's rows can lie outside the clip itself when it is beyond the
    // text.
    if (clipFirst->Top() >= clip.Bottom || clipLast->Bottom <= clip.Top) return false;
    // The later of the two first rows and the earlier of the two last rows bound the visible part.
    first = rangeFirst->Top() >= clipFirst->Top() ? rangeFirst : clipFirst;
    last = rangeLast->Top() <= clipLast->Top() ? rangeLast : clipLast;
    if (first->Top() > last->Top()) return false;
    // The range's own ends are kept where its rows survive; where the clip cut, the row bounds are
    // used.
    visible.StartPos = first == rangeFirst ? range.StartPos : first->GetStartPos();
    visible.EndPos = last == rangeLast ? range.EndPos : last->GetEndPos();
    return true;
}

// ---- drawing ----

void TTextor::Paint(TSheetCanvas& canvas, TTextPaintState state, bool paragraphEndSelected, TTextDrawFlags flags,
                    const TTextorRange& range)
{
    if (range.IsEmpty()) return;
    const TRect clip = canvas.GetClipRect();
    TTextorRange visible;
    TRow *first = nullptr, *last = nullptr;
    if (!ClipRange(clip, range, visible, first, last)) return;
    TRect padding;
    GetLayoutPadding(padding);
    TTextPaintContext context;
    context.Canvas = &canvas;
    context.State = state;
    context.Flags = flags;
    context.Padding = TPoint{padding.Left, padding.Top};
    for (TRow* row = first; row; row = NextRow(row)) {
        TParagraph* paragraph = row->GetParagraph();
        const TTextorPosition from = row == first ? visible.StartPos : row->GetStartPos();
        const TTextorPosition to = row == last ? visible.EndPos : row->GetEndPos();
        const TRect rect = RowRect(row);
        const bool lastOfParagraph = row == paragraph->LastRow();
        // The paragraph end belongs to the range when the range goes on past it.
        const bool withEnd = lastOfParagraph && !to.Portion && paragraph != range.EndPos.Paragraph;
        // Rows beside the clip are skipped. The 5 matches the paragraph-end block that can follow
        // the row.
        if (rect.Left < clip.Right && rect.Right + 5 >= clip.Left && (from != to || withEnd)) {
            context.RowRect = rect;
            context.RowLeft = rect.Left;
            context.Baseline = row->Baseline();
            int x = rect.Left + XOfPosition(row, from);
            paragraph->ForEachPart(from, to, withEnd, [&](TPortion* portion, int offset, int count) {
                if (portion) {
                    portion->Draw(context, x, offset, count);
                    // Drawing stops once x has passed the clip's right edge.
                    return x < clip.Right;
                }
                // A null portion is the paragraph end, drawn as a block 5 pixels wide.
                const TRect block{x, rect.Top, x + 5, rect.Bottom};
                if (paragraphEndSelected && (flags & tdfSelected)) canvas.FillSelection(block, !(state & tpsNoFocus));
                // The paragraph mark goes on every paragraph except the last, and is drawn without
                // the selected flag.
                if ((flags & tdfNonPrinting) && paragraph->Next())
                    if (const TTextAttributes* attributes = paragraph->GetTextAttributes()) {
                        const Char mark = u'\u00B6';
                        attributes->DrawText(canvas, state, flags & ~tdfSelected, 1, &mark, context.Baseline, x, rect);
                    }
                return true;
            });
        }
        if (row == last) break;
    }
}

void TTextor::PaintBackgrounds(TSheetCanvas& canvas, TTextPaintState state)
{
    if (!IsLaidOut()) return;
    const TRect clip = canvas.GetClipRect();
    TRow* row = RowAtY(clip.Top, true);
    if (!row) return;
    int width = GetWidth();
    // Without a width, the backgrounds reach the wider of the content and the clip.
    if (width <= 0 || width == INT_MAX) width = std::max(GetContentWidth(), clip.Right);
    for (TParagraph* p = row->GetParagraph(); p; p = p->Next()) {
        TRow* firstRow = p->FirstRow();
        // Stops at the first paragraph without rows or starting below the clip.
        if (!firstRow || firstRow->Top() >= clip.Bottom) break;
        if (const TParagraphAttributes* attributes = p->GetParagraphAttributes())
            attributes->Paint(canvas, state, firstRow->Height(), RowLeft(firstRow), p->GetTextAttributes(),
                              TRect{0, firstRow->Top(), width, p->LastRow()->Bottom});
    }
}

} // namespace quillora
