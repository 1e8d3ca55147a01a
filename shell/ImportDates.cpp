// The date formats of other tools in the mask language of the Date and Time element.
#include <cctype>

#include "shell/SnippetImport.h"

namespace quillora {

namespace {

bool IsAsciiLetter(Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// Only a to z are raised; every other character comes back unchanged.
Char Upper(Char c) { return c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c; }

// Writes a mask: specifiers as they are, literal text quoted wherever the mask language
// would read it as something else, and runs kept apart so that they do not merge.
class TMaskWriter {
public:
    // Writes into the caller's string. Pending literal text is added only by Flush, which the
    // destructor also calls, so the mask is complete once the writer goes out of scope.
    explicit TMaskWriter(String& mask) : mask_(mask) {}
    ~TMaskWriter() { Flush(); }

    // Literal text is buffered so that neighbouring literal pieces are quoted together as one run.
    void Literal(StringView text) { literal_ += text; }
    // A specifier (letters of one kind, or AM/PM and the like); false when it cannot be
    // written as the format means it (a month right after an hour reads as minutes).
    bool Specifier(StringView spec)
    {
        // Pending literal text goes out first, so the mask keeps the order of the format.
        Flush();
        const Char first = Upper(spec[0]);
        // This uses the last letter of any earlier specifier, even with literal text in between:
        // after "%H:" a "%m" is refused.
        if (first == u'M' && lastLetter_ == u'H') return false;
        // The same letter right after the last one would lengthen that run.
        if (!mask_.empty() && IsAsciiLetter(mask_.back()) && Upper(mask_.back()) == first && !quotedLast_)
            mask_ += u"\"\"";
        mask_ += spec;
        quotedLast_ = false;
        // Records the spec's last letter, upper-cased; only an H changes what a later call
        // accepts.
        for (Char c : spec)
            if (IsAsciiLetter(c)) lastLetter_ = Upper(c);
        return true;
    }

    void Flush()
    {
        if (literal_.empty()) return;
        // Letters, '/', ':' and both quote characters make the literal quoted; other characters,
        // such as spaces, dashes and dots, go in as they are.
        bool needsQuotes = false;
        for (Char c : literal_)
            if (IsAsciiLetter(c) || c == u'/' || c == u':' || c == u'\'' || c == u'"') needsQuotes = true;
        if (!needsQuotes) {
            mask_ += literal_;
        } else {
            // Between double quotes; a double quote itself goes between apostrophes.
            size_t i = 0;
            // Alternates runs: characters other than double quotes are wrapped in double quotes,
            // and runs of double quotes in apostrophes. The literal at "x" becomes "at "'"'"x"'"'.
            while (i < literal_.size()) {
                const Char quote = literal_[i] == u'"' ? u'\'' : u'"';
                size_t j = i;
                while (j < literal_.size() && (quote == u'\'' ? literal_[j] == u'"' : literal_[j] != u'"')) ++j;
                mask_ += quote;
                mask_ += StringView(literal_).substr(i, j - i);
                mask_ += quote;
                i = j;
            }
            quotedLast_ = true;
        }
        literal_.clear();
    }

private:
    String& mask_;
    String literal_;
    // The upper-cased last letter of the last specifier, or 0 before any.
    Char lastLetter_ = 0;
    bool quotedLast_ = false;
};

} // namespace

// Converts a strftime format from left to right. Items it cannot express are appended to
// `unknown`, which is not cleared, and are kept in the mask as quoted text. It returns true when
// this call added nothing. For "%d.%m.%Y" the mask is dd.mm.yyyy.
bool ConvertStrftimeFormat(StringView format, String& mask, std::vector<String>& unknown)
{
    const size_t before = unknown.size();
    TMaskWriter out(mask);
    // Whether an AM/PM item appears anywhere in the format decides, for every hour item, which
    // clock is accepted.
    const bool meridiem = format.find(u"%p") != StringView::npos || format.find(u"%P") != StringView::npos;
    size_t i = 0;
    while (i < format.size()) {
        const Char c = format[i];
        // Characters other than '%', and a '%' at the very end, are literal text.
        if (c != u'%' || i + 1 >= format.size()) {
            out.Literal(format.substr(i, 1));
            ++i;
            continue;
        }
        // Padding flags: "-" (none), "_" (spaces), "0"; a digit as TextExpander writes
        // "%1m" for the month without a leading zero.
        size_t j = i + 1;
        bool unpadded = false;
        if (j < format.size() && (format[j] == u'-' || format[j] == u'1')) {
            unpadded = true;
            ++j;
        } else if (j < format.size() && (format[j] == u'_' || format[j] == u'0')) {
            ++j;
        }
        // A '%' and a flag with nothing after them stay as literal text.
        if (j >= format.size()) {
            out.Literal(format.substr(i));
            break;
        }
        const Char spec = format[j];
        const StringView item = format.substr(i, j + 1 - i);
        StringView converted;
        bool ok = true;
        switch (spec) {
        case u'Y': converted = u"yyyy"; break;
        case u'y': converted = u"yy"; break;
        case u'm': converted = unpadded ? u"m" : u"mm"; break;
        case u'd': converted = unpadded ? u"d" : u"dd"; break;
        case u'e': converted = u"d"; break;
        case u'B': converted = u"mmmm"; break;
        case u'b':
        case u'h': converted = u"mmm"; break;
        case u'A': converted = u"dddd"; break;
        case u'a': converted = u"ddd"; break;
        case u'H':
        case u'k': converted = unpadded || spec == u'k' ? u"h" : u"hh"; ok = !meridiem; break;
        case u'I':
        case u'l': converted = unpadded || spec == u'l' ? u"h" : u"hh"; ok = meridiem; break;
        case u'M': converted = unpadded ? u"n" : u"nn"; break;
        case u'S': converted = unpadded ? u"s" : u"ss"; break;
        case u'p': converted = u"AM/PM"; break;
        case u'P': converted = u"am/pm"; break;
        // '%%', '%n' and '%t' give a literal percent sign, line break and tab.
        case u'%': out.Literal(u"%"); i = j + 1; continue;
        case u'n': out.Literal(u"\n"); i = j + 1; continue;
        case u't': out.Literal(u"\t"); i = j + 1; continue;
        case u'D':
        case u'F':
        case u'T':
        case u'R': {
            // The composite items, spelt out.
            const StringView parts = spec == u'D' ? u"mm/dd/yy" : spec == u'F' ? u"yyyy-mm-dd" : spec == u'T' ? u"hh:nn:ss" : u"hh:nn";
            // Splits the composite into runs of one character. Letter runs go through Specifier
            // and the rest is literal. A part that Specifier refuses is left out, and the whole
            // item is reported once.
            size_t k = 0;
            while (k < parts.size()) {
                size_t e = k;
                while (e < parts.size() && parts[e] == parts[k]) ++e;
                if (IsAsciiLetter(parts[k])) {
                    if (!out.Specifier(parts.substr(k, e - k))) ok = false;
                } else {
                    out.Literal(parts.substr(k, e - k));
                }
                k = e;
            }
            if (!ok) unknown.push_back(String(item));
            i = j + 1;
            continue;
        }
        default: ok = false; break;
        }
        if (ok && !converted.empty()) ok = out.Specifier(converted);
        // An unknown item, or one Specifier refused, is reported and written as its own text: "%Z"
        // adds "%Z" to `unknown` and is quoted in the mask, since it holds a letter.
        if (!ok || converted.empty()) {
            unknown.push_back(String(item));
            out.Literal(item);
        }
        i = j + 1;
    }
    // The writer flushes in its destructor, after this comparison, so the mask is complete once
    // the function has returned.
    return unknown.size() == before;
}

// Converts a Qt format, where a run of one letter is one item and apostrophes quote text; unknown
// items are reported and kept as in ConvertStrftimeFormat. For "dd.MM.yyyy hh:mm" the mask is
// dd.mm.yyyy hh:nn.
bool ConvertQtDateFormat(StringView format, String& mask, std::vector<String>& unknown)
{
    const size_t before = unknown.size();
    TMaskWriter out(mask);
    bool meridiem = false;
    for (size_t k = 0; k < format.size(); ++k)
        if (format[k] == u'A' || format[k] == u'a') meridiem = true;
    size_t i = 0;
    while (i < format.size()) {
        const Char c = format[i];
        if (c == u'\'') {
            // Quoted text; two apostrophes stand for one.
            size_t j = i + 1;
            String text;
            while (j < format.size()) {
                if (format[j] == u'\'') {
                    if (j + 1 < format.size() && format[j + 1] == u'\'') {
                        text += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += format[j++];
            }
            if (j == i + 1 && j < format.size()) text = u"'"; // '' outside quotes
            out.Literal(text);
            // An unclosed quote takes the rest of the format as text.
            i = j < format.size() ? j + 1 : j;
            continue;
        }
        // Counts the run of the same character, so "MMM" is one item of length 3.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        const StringView item = format.substr(i, run);
        StringView converted;
        bool ok = true;
        switch (c) {
        case u'd': converted = run == 1 ? u"d" : run == 2 ? u"dd" : run == 3 ? u"ddd" : u"dddd"; break;
        case u'M': converted = run == 1 ? u"m" : run == 2 ? u"mm" : run == 3 ? u"mmm" : u"mmmm"; break;
        // Only two or four y's are accepted; "y" or "yyy" is reported and kept as written.
        case u'y': converted = run <= 2 ? u"yy" : u"yyyy"; ok = run == 2 || run == 4; break;
        case u'h': converted = run == 1 ? u"h" : u"hh"; break;
        // As with %H in strftime formats, H is refused when the format has an AM/PM item, since h
        // and H both become h or hh.
        case u'H': converted = run == 1 ? u"h" : u"hh"; ok = !meridiem; break;
        case u'm': converted = run == 1 ? u"n" : u"nn"; break;
        case u's': converted = run == 1 ? u"s" : u"ss"; break;
        case u'z': converted = run >= 3 ? u"zzz" : u"z"; break;
        case u'A':
        case u'a':
            // "AP", "A", "ap", "a".
            if (i + 1 < format.size() && (format[i + 1] == u'P' || format[i + 1] == u'p')) run = 2;
            else run = 1;
            converted = c == u'A' ? u"AM/PM" : u"am/pm";
            break;
        default:
            // An unknown letter is reported; a run of any other character is literal text.
            if (IsAsciiLetter(c)) {
                ok = false;
            } else {
                out.Literal(item);
                i += run;
                continue;
            }
            break;
        }
        const StringView taken = format.substr(i, run);
        if (ok && !converted.empty()) ok = out.Specifier(converted);
        if (!ok || converted.empty()) {
            // Reports the longer of the same-letter run and the part taken, so "AP" is reported
            // whole.
            unknown.push_back(String(item.size() > taken.size() ? item : taken));
            out.Literal(taken);
        }
        i += run;
    }
    return unknown.size() == before;
}

} // namespace quillora
