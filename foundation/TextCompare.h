#pragma once
// Comparison of user text the way the user's locale sees it, case ignored. On Windows
// this is the user's default locale; elsewhere the simple case folding of
// foundation/Strings.h (FoldCase) stands in, code point by code point, a surrogate pair
// as one and a lone surrogate matching only itself.

#include <cstddef>

#include "foundation/Strings.h"

namespace quillora {

// True when the locale reports `a` and `b` equal with case ignored.
bool SameTextIgnoreCase(StringView a, StringView b);

// True when the first length(`prefix`) units of `text` equal `prefix` with case ignored.
bool StartsWithIgnoreCase(StringView text, StringView prefix);

// The length in units of the longest common beginning of `a` and `b`, code point by code
// point, with case ignored as SameTextIgnoreCase ignores it.
size_t CommonPrefixIgnoreCase(StringView a, StringView b);

// A stretch of a text, in UTF-16 units.
struct TTextSpan {
    size_t Start = 0;
    size_t Length = 0;
    bool operator==(const TTextSpan&) const = default;
};

// Where `what` occurs in `text` at or after `from`, compared as the locale compares with
// case and non-spacing marks (accents) ignored, so that "cafe" finds "Café" and "CAFÉ":
// true with the occurrence's stretch of `text` (the first from `from` on). With
// `onlyAtFrom`, only an occurrence that begins exactly at `from` counts. An empty `what`
// finds nothing. On Windows this is the user's default locale (FindNLSStringEx); the
// portable stand-in compares code point by code point with FoldCase after taking every
// letter to its base (its canonical decomposition without the non-spacing marks) and
// skipping the non-spacing marks themselves; a match takes the marks that follow its last
// character along.
bool FindIgnoringCaseAndAccents(StringView text, StringView what, size_t from, bool onlyAtFrom, TTextSpan& found);

} // namespace quillora
