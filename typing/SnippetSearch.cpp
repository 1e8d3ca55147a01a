/*
 * Builds a flat searchable text for snippets and matches filters against it. AppendSearchText
 * appends a snippet's characters and comment texts to a shared TSearchStore, closing a segment at
 * each element and around each comment. CloseSegment then records where every word of the segment
 * starts. SnippetMatches reads only the segments or words inside the snippet's TSearchRange:
 * Anywhere mode searches for the whole filter in each segment, and the other modes look for each
 * filter word at a word start. Clear empties all three arrays together because ranges index into
 * them.
 */
#include "typing/SnippetSearch.h"

#include <algorithm>

#include "text/CharClasses.h"
#include "typing/SnippetPieces.h"

namespace quillora {

TFilterMode FilterModeOfIndex(int index)
{
    switch (index) {
    case 1: return TFilterMode::Words;
    case 2: return TFilterMode::Anywhere;
    // Any other index, including negative ones, gives Prefix.
    default: return TFilterMode::Prefix;
    }
}

void TSearchStore::Clear()
{
    Text.clear();
    Segments.clear();
    Words.clear();
}

namespace {

// An ASCII letter or digit in lower case; 0 for anything else.
Char AsciiInitial(Char c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) return c;
    // Setting bit 0x20 folds an upper-case ASCII letter, e.g. 'K' (0x4B) becomes 'k' (0x6B).
    if (c >= u'A' && c <= u'Z') return static_cast<Char>(c | 0x20);
    return 0;
}

// Combining marks continue the word of the letter they sit on.
bool ContinuesWord(Char c) { return IsWordCode(c) || (c >= 0x300 && c <= 0x36F); }

// Ends the open segment (when it holds anything) and lists its words.
void CloseSegment(TSearchStore& store, size_t& segmentStart)
{
    const size_t end = store.Text.size();
    // An empty segment is not recorded, but segmentStart still moves to the end.
    if (end > segmentStart) {
        store.Segments.push_back({segmentStart, end - segmentStart});
        const StringView text(store.Text);
        for (size_t i = segmentStart; i < end; ++i) {
            const Char c = text[i];
            // White space and low surrogate halves never start a word.
            if (IsWhiteSpaceCode(c) || (c >= 0xDC00 && c <= 0xDFFF)) continue;
            // A word starts at the segment's first unit, after white space, or at a word unit that
            // follows a unit that does not continue a word. So in "x(y", y also starts a word when
            // '(' is not a word code.
            const bool starts = i == segmentStart || IsWhiteSpaceCode(text[i - 1]) ||
                                (IsWordCode(c) && !ContinuesWord(text[i - 1]));
            // SegmentEnd lets the word search stop at the end of its own segment.
            if (starts) store.Words.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(end), AsciiInitial(c)});
        }
    }
    segmentStart = end;
}

} // namespace

TSearchRange AppendSearchText(const TParagraph& paragraph, TSearchStore& store, std::vector<TTextSpan>* pieceTexts)
{
    TSearchRange range;
    range.SegmentsBegin = static_cast<uint32_t>(store.Segments.size());
    range.WordsBegin = static_cast<uint32_t>(store.Words.size());
    // The first segment starts at the store's current end, so the text of earlier snippets never
    // joins it.
    size_t segmentStart = store.Text.size();
    ForEachPiece(paragraph, [&](const TSnippetPiece& piece) {
        size_t start = store.Text.size();
        switch (piece.Kind) {
        case TSnippetPieceKind::Text:
        case TSnippetPieceKind::Tabs:
            AppendPieceText(piece, store.Text);
            break;
        case TSnippetPieceKind::Comment:
            // The text run before a comment is closed first, so the comment's text becomes a
            // segment of its own.
            CloseSegment(store, segmentStart);
            start = store.Text.size();
            AppendPieceText(piece, store.Text);
            break;
        default:
            break;
        }
        if (pieceTexts) pieceTexts->push_back({start, store.Text.size() - start});
        // Every piece that is not text or tabs closes the open segment: a comment closes its own
        // text, and an element ends the run before it.
        if (piece.Kind != TSnippetPieceKind::Text && piece.Kind != TSnippetPieceKind::Tabs)
            CloseSegment(store, segmentStart);
    });
    // The paragraph's last run is closed here, as no element follows it.
    CloseSegment(store, segmentStart);
    range.SegmentsEnd = static_cast<uint32_t>(store.Segments.size());
    range.WordsEnd = static_cast<uint32_t>(store.Words.size());
    return range;
}

std::vector<StringView> FilterWords(StringView filter)
{
    std::vector<StringView> words;
    size_t i = 0;
    while (i < filter.size()) {
        while (i < filter.size() && IsWhiteSpaceCode(filter[i])) ++i;
        const size_t start = i;
        while (i < filter.size() && !IsWhiteSpaceCode(filter[i])) ++i;
        if (i > start) words.push_back(filter.substr(start, i - start));
    }
    return words;
}

bool SnippetMatches(TFilterMode mode, StringView filter, std::span<const StringView> words, const TSearchStore& store,
                    const TSearchRange& range, std::vector<TTextSpan>* spans)
{
    const StringView text(store.Text);
    if (mode == TFilterMode::Anywhere) {
        // An empty filter finds every snippet and marks nothing.
        if (filter.empty()) return true;
        bool found = false;
        for (uint32_t s = range.SegmentsBegin; s < range.SegmentsEnd; ++s) {
            const TTextSpan segment = store.Segments[s];
            const StringView part = text.substr(segment.Start, segment.Length);
            TTextSpan match;
            size_t from = 0;
            while (FindIgnoringCaseAndAccents(part, filter, from, false, match)) {
                found = true;
                // Without spans, the first occurrence decides.
                if (!spans) return true;
                // Match positions are relative to the segment, so the segment's start is added to
                // reach store positions.
                spans->push_back({segment.Start + match.Start, match.Length});
                // The search moves on by at least one unit, so an empty match cannot repeat at the
                // same position.
                from = match.Start + std::max<size_t>(match.Length, 1);
            }
        }
        return found;
    }
    // Every filter word must be found somewhere. An empty word list skips the loop and finds the
    // snippet.
    for (const StringView word : words) {
        bool found = false;
        // A cheap look at the first unit before asking the comparison: most words of most
        // snippets begin with another letter. Only ASCII letters and digits are that
        // simple; anything else goes to the comparison.
        const Char initial = AsciiInitial(word[0]);
        // Without spans the loop stops at the first hit; with spans it visits every word so that
        // each match is recorded.
        for (uint32_t w = range.WordsBegin; w < range.WordsEnd && !(found && !spans); ++w) {
            const TSearchWord& start = store.Words[w];
            // A word is skipped only when both initials are known and differ; non-ASCII initials
            // always go to the comparison.
            if (initial && start.Initial && initial != start.Initial) continue;
            TTextSpan match;
            // The text is cut at the word's segment end so a match cannot run into the next
            // segment. As in CaptionStartsWith, passing true asks for a match at the given
            // position, here the word's start.
            if (FindIgnoringCaseAndAccents(text.substr(0, start.SegmentEnd), word, start.At, true, match)) {
                found = true;
                if (spans) spans->push_back(match);
            }
        }
        if (!found) return false;
    }
    return true;
}

bool CaptionStartsWith(StringView caption, StringView filter)
{
    TTextSpan found;
    // An empty filter is a prefix of every caption.
    return filter.empty() || FindIgnoringCaseAndAccents(caption, filter, 0, true, found);
}

} // namespace quillora
