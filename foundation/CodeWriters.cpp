/*
 * Builds generated text in one buffer, one line at a time, with CRLF between lines and indentation
 * taken from the current level, and adds an XML writer on top of it together with helpers that
 * check, escape and unescape attribute values. TCodeWriter keeps the text in buffer_ and the
 * offset where each line starts in lineStarts_. Every write goes through BeginWrite, which opens
 * the first line and indents a line at its first write, while NewLine ends the current line. The
 * XML writer appends tag and attribute pieces straight to the same buffer after BeginWrite and
 * writes values exactly as given, so IsPlainValue and EscapeValue are what check or escape a value
 * before it is written.
 */
#include "foundation/CodeWriters.h"

#include "foundation/NumberParse.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillora {

// ---- TCodeWriter ----

std::vector<String> TCodeWriter::Lines() const
{
    std::vector<String> lines;
    lines.reserve(lineStarts_.size());
    for (size_t i = 0; i < lineStarts_.size(); ++i) {
        size_t start = lineStarts_[i];
        // Every line but the last is followed by the two units of CRLF that NewLine put before the
        // next start, so the stop steps back over them; the last line runs to the end of the
        // buffer, which has no trailing break.
        size_t stop = i + 1 < lineStarts_.size() ? lineStarts_[i + 1] - 2 : buffer_.size();
        lines.emplace_back(buffer_, start, stop - start);
    }
    return lines;
}

String TCodeWriter::Text() const
{
    String text;
    // A writer with no line yet yields empty text; otherwise the CRLF that the buffer lacks after
    // its last line is added, so the result ends with a line break.
    if (lineStarts_.empty()) return text;
    text.reserve(buffer_.size() + 2);
    text = buffer_;
    text += u"\r\n";
    return text;
}

String TCodeWriter::TakeText()
{
    // The buffer is moved out rather than copied; Clear then resets the moved-from buffer, the
    // line starts and the level to the empty state.
    String text = std::move(buffer_);
    if (!lineStarts_.empty()) text += u"\r\n";
    Clear();
    return text;
}

void TCodeWriter::Clear()
{
    buffer_.clear();
    lineStarts_.clear();
    level_ = 0;
}

void TCodeWriter::BeginWrite()
{
    if (lineStarts_.empty()) lineStarts_.push_back(buffer_.size());
    // The indent goes in only while the current line is still empty, so only its first write
    // indents it; e.g. level 2 with indent size 4 and a space as the char puts 8 spaces in front.
    if (autoIndent_ && level_ > 0 && indentSize_ > 0 && indentChar_ != 0 && buffer_.size() == lineStarts_.back())
        buffer_.append(static_cast<size_t>(indentSize_) * static_cast<size_t>(level_), indentChar_);
}

void TCodeWriter::Write(StringView text)
{
    BeginWrite();
    buffer_.append(text);
}

void TCodeWriter::WriteFmt(StringView format, std::initializer_list<StringView> args)
{
    String text;
    auto arg = args.begin();
    // %s takes the next argument, and nothing once they run out; %% gives one %; any other % is
    // copied as it is, a final lone % included. E.g. "a%sb%%c" with {"X"} gives "aXb%c".
    for (size_t i = 0; i < format.size(); ++i) {
        Char c = format[i];
        if (c == u'%' && i + 1 < format.size()) {
            if (format[i + 1] == u's') {
                if (arg != args.end()) text.append(*arg++);
                ++i;
                continue;
            }
            if (format[i + 1] == u'%') {
                text.push_back(u'%');
                ++i;
                continue;
            }
        }
        text.push_back(c);
    }
    // Empty output writes nothing, so it neither opens a line nor indents one.
    if (!text.empty()) Write(text);
}

void TCodeWriter::NewLine()
{
    // With line breaks off, every write stays on the current line.
    if (!lineBreaks_) return;
    if (!lineStarts_.empty()) buffer_ += u"\r\n";
    lineStarts_.push_back(buffer_.size());
}

// ---- TCustomXmlCodeWriter ----
// None of the pieces is ever empty, so they are appended directly.

TCustomXmlCodeWriter::TCustomXmlCodeWriter()
{
    // One tab per indent level.
    SetIndentSize(1);
    SetIndentChar(u'\t');
}

// Leaves the tag open so that attributes can follow; WriteTagClose or WriteTagCloseEmpty finishes
// it.
void TCustomXmlCodeWriter::WriteTagOpen(StringView name)
{
    BeginWrite();
    Buffer().push_back(u'<');
    Buffer().append(name);
}

void TCustomXmlCodeWriter::WriteTagClose()
{
    BeginWrite();
    Buffer().push_back(u'>');
}

void TCustomXmlCodeWriter::WriteTagCloseEmpty()
{
    BeginWrite();
    Buffer().append(u"/>");
}

void TCustomXmlCodeWriter::WriteStartTag(StringView name)
{
    BeginWrite();
    Buffer().push_back(u'<');
    Buffer().append(name);
    Buffer().push_back(u'>');
}

void TCustomXmlCodeWriter::WriteEmptyTag(StringView name)
{
    BeginWrite();
    Buffer().push_back(u'<');
    Buffer().append(name);
    Buffer().append(u"/>");
}

void TCustomXmlCodeWriter::WriteEndTag(StringView name)
{
    BeginWrite();
    Buffer().append(u"</");
    Buffer().append(name);
    Buffer().push_back(u'>');
}

void TCustomXmlCodeWriter::WriteAttrName(StringView name)
{
    BeginWrite();
    Buffer().push_back(u' ');
    Buffer().append(name);
}

// No quotes or escaping are added here, which is why IsPlainValue reports whether a value needs
// quotes.
void TCustomXmlCodeWriter::WriteAttr(StringView name, StringView value)
{
    BeginWrite();
    String& b = Buffer();
    b.push_back(u' ');
    b.append(name);
    b.push_back(u'=');
    b.append(value);
}

void TCustomXmlCodeWriter::WriteAttrQuoted(StringView name, StringView value)
{
    BeginWrite();
    String& b = Buffer();
    b.push_back(u' ');
    b.append(name);
    b.append(u"=\"");
    b.append(value);
    b.push_back(u'"');
}

// True when value can be written without escaping, with needsQuotes telling whether it must be
// quoted. With doubledQuotes only a quote refuses it, and whitespace, "/" or ">" ask for quotes;
// otherwise control units 1 to 31, a quote, "&", "<" and ">" refuse it, and a space or "/" asks
// for quotes. A zero unit passes in both modes.
bool TCustomXmlCodeWriter::IsPlainValue(StringView value, bool doubledQuotes, bool& needsQuotes)
{
    needsQuotes = false;
    size_t from = 0;
#if defined(__SSE2__)
    if (!doubledQuotes) {
        // Eight units at a time: a control character, a quote, "&", "<" or ">" ends it at
        // once; a space or "/" asks for quotes.
        const __m128i zero = _mm_setzero_si128();
        const __m128i thirtyOne = _mm_set1_epi16(31);
        const __m128i quote = _mm_set1_epi16('"'), amp = _mm_set1_epi16('&'), lt = _mm_set1_epi16('<'),
                      gt = _mm_set1_epi16('>'), space = _mm_set1_epi16(' '), slash = _mm_set1_epi16('/');
        int quotes = 0;
        for (; from + 8 <= value.size(); from += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data() + from));
            // units - 31 saturates to zero for every unit up to 31, and excluding zero leaves
            // exactly 1 to 31, the same range the scalar loop refuses.
            const __m128i control =
                _mm_andnot_si128(_mm_cmpeq_epi16(units, zero), _mm_cmpeq_epi16(_mm_subs_epu16(units, thirtyOne), zero));
            const __m128i refused = _mm_or_si128(
                _mm_or_si128(control, _mm_cmpeq_epi16(units, quote)),
                _mm_or_si128(_mm_cmpeq_epi16(units, amp), _mm_or_si128(_mm_cmpeq_epi16(units, lt), _mm_cmpeq_epi16(units, gt))));
            // movemask gives two bits per 16-bit unit, so any nonzero mask means at least one
            // refused unit in these eight.
            if (_mm_movemask_epi8(refused) != 0) return false;
            quotes |= _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, space), _mm_cmpeq_epi16(units, slash)));
        }
        needsQuotes = quotes != 0;
    }
#endif
    // The units left over from the vector loop (all of them without SSE2 or with doubledQuotes) go
    // through the same rules one by one; needsQuotes only ever turns true here, so a result from
    // the vector loop stands.
    for (Char c : value.substr(from)) {
        if (doubledQuotes) {
            switch (c) {
            case u'"': return false;
            case u' ': case u'\t': case u'\n': case u'\r': case u'/': case u'>': needsQuotes = true; break;
            default: break;
            }
        } else {
            if ((c >= 1 && c <= 31) || c == u'"' || c == u'&' || c == u'<' || c == u'>') return false;
            if (c == u' ' || c == u'/') needsQuotes = true;
        }
    }
    return true;
}

// With doubledQuotes each quote is doubled and needsQuotes set, so a"b becomes a""b. Otherwise
// each control unit from 1 to 31 becomes a "&#" reference with the number from IntToString, and
// quote, "&", "<" and ">" become named entities.
String TCustomXmlCodeWriter::EscapeValue(StringView value, bool doubledQuotes, bool& needsQuotes)
{
    needsQuotes = false;
    String out;
    out.reserve(value.size() + 8);
    if (doubledQuotes) {
        for (Char c : value) {
            switch (c) {
            case u'"':
                out.push_back(u'"');
                needsQuotes = true;
                break;
            case u' ': case u'\t': case u'\n': case u'\r': case u'/': case u'>':
                needsQuotes = true;
                break;
            default:
                break;
            }
            out.push_back(c);
        }
        return out;
    }
    for (Char c : value) {
        if (c >= 1 && c <= 31) {
            out.append(u"&#");
            out.append(IntToString(c));
            out.push_back(u';');
            continue;
        }
        switch (c) {
        case u'"': out.append(u"&quot;"); continue;
        case u'&': out.append(u"&amp;"); continue;
        case u'<': out.append(u"&lt;"); continue;
        case u'>': out.append(u"&gt;"); continue;
        case u' ': case u'/': needsQuotes = true; break;
        default: break;
        }
        out.push_back(c);
    }
    return out;
}

namespace {
// The character an entity or character reference stands for; false when it is none
// of the recognised ones.
bool DecodeReference(StringView name, Char& c)
{
    // The caller passes at least one unit, so name[0] exists. A numeric reference must parse as an
    // int32 from 0 to 0xFFFF, the range of one Char; only the four named entities are recognised.
    if (name[0] == u'#') {
        int32_t code = 0;
        if (!TryParseInt32(name.substr(1), code) || code < 0 || code > 0xFFFF) return false;
        c = static_cast<Char>(code);
        return true;
    }
    if (name == u"quot") c = u'"';
    else if (name == u"lt") c = u'<';
    else if (name == u"gt") c = u'>';
    else if (name == u"amp") c = u'&';
    else return false;
    return true;
}
} // namespace

// quoteCount is the number of quotes in raw that doubling produced, and ampersandCount tells
// whether references may be present; with both zero, raw comes back unchanged.
String TCustomXmlCodeWriter::UnescapeValue(StringView raw, int quoteCount, int ampersandCount)
{
    String reduced;
    StringView value = raw;
    if (quoteCount != 0) {
        // From the end, each pair of adjacent quotes loses one; the scan goes on before the
        // pair and ends after the pair that used up the last two counted quotes. The result
        // is built from the back.
        reduced.resize(raw.size());
        size_t w = raw.size();
        size_t i = raw.size();
        int remaining = quoteCount;
        while (i > 0) {
            // E.g. raw a""b"" with quoteCount 2 reduces only the final pair, giving a""b"; with 4
            // it gives a"b".
            if (remaining > 0 && i >= 2 && raw[i - 1] == u'"' && raw[i - 2] == u'"') {
                reduced[--w] = u'"';
                i -= 2;
                remaining -= 2;
            } else {
                reduced[--w] = raw[--i];
            }
        }
        // w is where the rebuilt text begins; the units before it were never written.
        reduced.erase(0, w);
        value = reduced;
    }
    if (ampersandCount == 0) return quoteCount != 0 ? reduced : String(raw);

    String out;
    out.reserve(value.size());
    size_t i = 0;
    const size_t n = value.size();
    while (i < n) {
        size_t amp = value.find(u'&', i);
        // Text after the last "&", or after an "&" with no later ";", is copied as it is by the
        // append after the loop.
        if (amp == StringView::npos) break;
        size_t semi = value.find(u';', amp + 1);
        if (semi == StringView::npos) break;
        Char c = 0;
        // An unknown or empty reference keeps its "&" and the scan resumes just after it, so
        // "&foo&amp;" gives "&foo&"; a decoded character is never rescanned, so "&amp;lt;" gives
        // "&lt;".
        if (semi > amp + 1 && DecodeReference(value.substr(amp + 1, semi - amp - 1), c)) {
            out.append(value.substr(i, amp - i));
            out.push_back(c);
            i = semi + 1;
        } else {
            out.append(value.substr(i, amp + 1 - i));
            i = amp + 1;
        }
    }
    out.append(value.substr(i));
    return out;
}

} // namespace quillora
