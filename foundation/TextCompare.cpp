// The comparisons built on SameTextIgnoreCase, and the portable stand-ins of the locale's
// comparisons; the Windows build has win32/TextCompareWin.cpp for the locale's own.
#include "foundation/TextCompare.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace quillora {

bool StartsWithIgnoreCase(StringView text, StringView prefix)
{
    return text.size() >= prefix.size() && SameTextIgnoreCase(text.substr(0, prefix.size()), prefix);
}

size_t CommonPrefixIgnoreCase(StringView a, StringView b) { return CommonPrefixLength(a, b, SameTextIgnoreCase); }

#ifndef _WIN32

bool SameTextIgnoreCase(StringView a, StringView b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i += CodePointLength(a, i)) {
        if (CodePointLength(a, i) != CodePointLength(b, i)) return false;
        if (FoldCase(CodePointAt(a, i)) != FoldCase(CodePointAt(b, i))) return false;
    }
    return true;
}

namespace {

struct TAccentRun {
    char16_t First;
    char16_t Last;
    uint16_t Index;
};

struct TMarkRange {
    char32_t First;
    char32_t Last;
};

#include "foundation/AccentFoldingData.inc"

bool IsNonSpacingMark(char32_t code)
{
    if (code < 0x300) return false;
    const auto* end = std::end(NonSpacingRanges);
    const auto* range = std::upper_bound(std::begin(NonSpacingRanges), end, code,
                                         [](char32_t c, const TMarkRange& r) { return c < r.First; });
    return range != std::begin(NonSpacingRanges) && code <= (range - 1)->Last;
}

// The letter without its accents, case folded.
char32_t FoldAccentAndCase(char32_t code)
{
    if (code < 0x80) return code >= U'A' && code <= U'Z' ? code + 32 : code;
    if (code <= 0xFFFF) {
        const auto* end = std::end(AccentBaseRuns);
        const auto* run = std::upper_bound(std::begin(AccentBaseRuns), end, code,
                                           [](char32_t c, const TAccentRun& r) { return c < r.First; });
        if (run != std::begin(AccentBaseRuns) && code <= (run - 1)->Last) {
            --run;
            code = AccentBases[run->Index + (code - run->First)];
        }
    }
    return FoldCase(code);
}

// The next code point of `text` from `i` on that is no non-spacing mark (`i` moves past
// it); false at the end.
bool NextBase(StringView text, size_t& i, char32_t& code)
{
    while (i < text.size()) {
        const char32_t c = CodePointAt(text, i);
        i += CodePointLength(text, i);
        if (!IsNonSpacingMark(c)) {
            code = c;
            return true;
        }
    }
    return false;
}

// The length of the match of `what` at `at` in `text`; 0 when there is none.
size_t MatchAt(StringView text, size_t at, StringView what)
{
    size_t i = at, j = 0;
    char32_t t = 0, w = 0;
    bool any = false;
    while (NextBase(what, j, w)) {
        // Quick path for the common case: two ASCII letters side by side.
        if (i < text.size() && text[i] < 0x80 && w < 0x80) {
            const char32_t a = text[i];
            if (FoldAccentAndCase(a) != FoldAccentAndCase(w)) return 0;
            ++i;
        } else {
            if (!NextBase(text, i, t) || FoldAccentAndCase(t) != FoldAccentAndCase(w)) return 0;
        }
        any = true;
    }
    if (!any) return 0;
    while (i < text.size() && IsNonSpacingMark(CodePointAt(text, i))) i += CodePointLength(text, i);
    return i - at;
}

} // namespace

bool FindIgnoringCaseAndAccents(StringView text, StringView what, size_t from, bool onlyAtFrom, TTextSpan& found)
{
    if (what.empty() || from > text.size()) return false;
    for (size_t at = from; at < text.size(); at += CodePointLength(text, at)) {
        if (at > from && IsNonSpacingMark(CodePointAt(text, at))) continue;
        if (const size_t length = MatchAt(text, at, what)) {
            found = {at, length};
            return true;
        }
        if (onlyAtFrom) break;
    }
    return false;
}

#endif

} // namespace quillora
