/*
 * Turns one snippet paragraph into the positioned texts, pictures and caret bars of a list row.
 * LayoutSnippetRow first builds the snippet's own search text with AppendSearchText, noting where
 * each portion's text landed, and asks SnippetMatches for the matched spans. It then walks the
 * same portions with ForEachPiece, so the nth portion reads the nth entry of pieceTexts. AddText
 * cuts a run into parts of equal matched state and measures each part through the caller's
 * TRowTextMeasure.
 */
#include "typing/SnippetRow.h"

#include <algorithm>

#include "typing/MacroElements.h"
#include "typing/SnippetPieces.h"

namespace quillora {

namespace {

// Lays out the text `text` that sits at `start` of the search text, split where it meets
// the matched `spans`; returns the width taken.
int AddText(TSnippetRow& row, int x, int y, StringView text, size_t start, const std::vector<TTextSpan>& spans,
            bool comment, TRowTextMeasure& measure)
{
    const TRowTextStyle plain = comment ? TRowTextStyle::Comment : TRowTextStyle::Normal;
    const TRowTextStyle marked = comment ? TRowTextStyle::CommentMatched : TRowTextStyle::Matched;
    // Which units are matched.
    std::vector<bool> matched(text.size(), false);
    // Spans are positions in the store's text; each is clipped to this run and shifted to the
    // run's own index. Example: a run at 10 of length 5 and a span from 12 of length 8 give from
    // 12 and to 15, marking indices 2 to 4. A span that ends before the run gives from >= to and
    // marks nothing.
    for (const TTextSpan& span : spans) {
        const size_t from = std::max(span.Start, start);
        const size_t to = std::min(span.Start + span.Length, start + text.size());
        for (size_t i = from; i < to; ++i) matched[i - start] = true;
    }
    const int left = x;
    size_t i = 0;
    while (i < text.size()) {
        // j moves past every following unit with the same matched state, so each part is one
        // style.
        size_t j = i + 1;
        while (j < text.size() && matched[j] == matched[i]) ++j;
        // Never split a surrogate pair.
        if (j < text.size() && text[j] >= 0xDC00 && text[j] <= 0xDFFF) ++j;
        const StringView part = text.substr(i, j - i);
        const TRowTextStyle style = matched[i] ? marked : plain;
        row.Texts.push_back({x, y, String(part), style});
        x += measure.TextWidth(part, style);
        i = j;
    }
    // The width is the sum of the parts' measured widths.
    return x - left;
}

} // namespace

TSnippetRow LayoutSnippetRow(const TParagraph& paragraph, TFilterMode mode, StringView filter,
                             const TRowMetrics& metrics, TRowTextMeasure& measure)
{
    TSnippetRow row;
    // The search text of this one snippet, to find what the filter matched.
    TSearchStore search;
    std::vector<TTextSpan> pieceTexts;
    const TSearchRange range = AppendSearchText(paragraph, search, &pieceTexts);
    std::vector<TTextSpan> spans;
    // In Prefix mode, or with an empty filter, spans stay empty and no character is marked.
    if (mode != TFilterMode::Prefix && !filter.empty()) {
        const std::vector<StringView> words = FilterWords(filter);
        SnippetMatches(mode, filter, words, search, range, &spans);
    }

    int x = metrics.Indent;
    size_t index = 0;
    bool first = true;
    ForEachPiece(paragraph, [&](const TSnippetPiece& piece) {
        // AppendSearchText pushed one entry per portion, empty ones included, in the order
        // ForEachPiece visits, so index stays aligned with the portions.
        const TTextSpan at = pieceTexts[index++];
        const StringView text = StringView(search.Text).substr(at.Start, at.Length);
        const bool isFirst = first;
        first = false;
        switch (piece.Kind) {
        case TSnippetPieceKind::Text:
            x += AddText(row, x, metrics.TextTop, text, at.Start, spans, false, measure) + 1;
            break;
        case TSnippetPieceKind::Comment:
            // A comment without text takes no room and does not count as the first portion.
            if (text.empty()) break;
            if (!isFirst) x += 2;
            x += AddText(row, x, metrics.TextTop, text, at.Start, spans, true, measure) + 3;
            break;
        case TSnippetPieceKind::Key:
            if (piece.Key == mkCaret) {
                row.CaretBars.push_back({x, 2, x + metrics.CaretWidth, metrics.Height - 2});
                x += metrics.CaretWidth + 2;
                break;
            }
            // A key that is not the caret continues into the element case and gets its picture
            // there.
            [[fallthrough]];
        case TSnippetPieceKind::Other:
            // Only elements of the TCustomMacroElement type get a picture; the others take no
            // room.
            if (auto* macro = dynamic_cast<TCustomMacroElement*>(piece.Element)) {
                // The picture's top centres it in the row: a height of 19 and a picture size of 16
                // give 1 + 3 / 2 = 2.
                row.Pictures.push_back(
                    {x - 1, 1 + (metrics.Height - metrics.PictureSize) / 2, macro->GetImageIndex()});
                x += metrics.PictureSize;
            }
            break;
        default:
            break;
        }
    });
    return row;
}

} // namespace quillora
