// Locale comparison through the user's default locale.
#include "foundation/win32/WinInclude.h"

#include "foundation/TextCompare.h"

namespace quillora {

// Both strings are compared in full by the user's default locale, ignoring case only.
bool SameTextIgnoreCase(StringView a, StringView b)
{
    // An empty side is decided by size alone: two empty strings match, and an empty string never
    // matches a non-empty one.
    if (a.empty() || b.empty()) return a.size() == b.size();
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                          static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

} // namespace quillora

namespace quillora {

bool FindIgnoringCaseAndAccents(StringView text, StringView what, size_t from, bool onlyAtFrom, TTextSpan& found)
{
    if (what.empty() || from >= text.size()) return false;
    // FIND_STARTSWITH matches only at `from`, FIND_FROMSTART searches forward from it, and
    // NORM_IGNORENONSPACE lets accented letters match plain ones.
    const DWORD flags = (onlyAtFrom ? FIND_STARTSWITH : FIND_FROMSTART) | NORM_IGNORECASE | NORM_IGNORENONSPACE;
    int length = 0;
    const int at = FindNLSStringEx(LOCALE_NAME_USER_DEFAULT, flags, reinterpret_cast<const wchar_t*>(text.data() + from),
                                   static_cast<int>(text.size() - from), reinterpret_cast<const wchar_t*>(what.data()),
                                   static_cast<int>(what.size()), &length, nullptr, nullptr, 0);
    if (at < 0 || length <= 0) return false;
    // The system's offset is relative to `from`; e.g. from 10 and at 3 give a span starting at 13.
    // The length is the matched length in `text`, which can differ from the size of `what`.
    found = {from + static_cast<size_t>(at), static_cast<size_t>(length)};
    return true;
}

} // namespace quillora
