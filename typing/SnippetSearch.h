#pragma once
// Finding a snippet by any of its words or by any part of its text (the "Words" and
// "Anywhere" filter modes of the list). A snippet is searched by its characters and tab
// characters and by the text of its comments, so that a comment holding "sig invoice"
// works as the snippet's keywords. Matching ignores case and accents as the user's locale
// does (foundation/TextCompare.h).

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/Strings.h"
#include "foundation/TextCompare.h"

namespace quillora {

class TParagraph;

// The entries of the "FilterMode" setting, by index.
enum class TFilterMode : uint8_t {
    Prefix = 0,   // "": the caption begins with the filter
    Words = 1,    // "Words": every filter word begins some word of the snippet
    Anywhere = 2, // "Anywhere": the filter occurs anywhere in the snippet
};

// The mode of an index of the setting (anything unknown is Prefix).
TFilterMode FilterModeOfIndex(int index);

// A word of a search text: where it begins, where its segment ends, and its first unit
// in lower case when that is an ASCII letter or digit (0 otherwise), so that most words
// are passed over without reading the text.
struct TSearchWord {
    uint32_t At = 0;
    uint32_t SegmentEnd = 0;
    Char Initial = 0;
};

// The search texts of any number of snippets, one after another. A snippet's text falls
// into segments that a match never crosses: each run of characters and tabs between two
// elements is one, the text of each comment another.
struct TSearchStore {
    String Text;
    std::vector<TTextSpan> Segments;
    std::vector<TSearchWord> Words;

    void Clear();
};

// Where one snippet's search text lies in a store.
struct TSearchRange {
    uint32_t SegmentsBegin = 0, SegmentsEnd = 0;
    uint32_t WordsBegin = 0, WordsEnd = 0;
};

// Appends the search text of `paragraph` to `store`; with `pieceTexts`, where in
// `store.Text` each portion's text went, in portion order (empty for a portion that
// gives no text).
TSearchRange AppendSearchText(const TParagraph& paragraph, TSearchStore& store,
                              std::vector<TTextSpan>* pieceTexts = nullptr);

// The words of a filter: the stretches between white space.
std::vector<StringView> FilterWords(StringView filter);

// Whether a snippet is found by the filter in `mode` (Words or Anywhere; `words` are the
// filter's FilterWords, `filter` the whole filter). With `spans`, every matched stretch
// of the store's text is appended (in Words mode each word that a filter word begins, in
// Anywhere mode each occurrence), for showing them. A filter without words finds every
// snippet.
bool SnippetMatches(TFilterMode mode, StringView filter, std::span<const StringView> words, const TSearchStore& store,
                    const TSearchRange& range, std::vector<TTextSpan>* spans = nullptr);

// Whether `caption` begins with the whole `filter`, case and accents ignored (such
// snippets come first in the Words and Anywhere modes).
bool CaptionStartsWith(StringView caption, StringView filter);

} // namespace quillora
