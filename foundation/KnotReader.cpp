#include "foundation/KnotReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillora {

namespace {

// The code units of a text: UTF-16, or the bytes of UTF-8. Every character that the
// format gives a meaning is ASCII, and in UTF-8 an ASCII byte is never part of another
// character, so the same scan works on both; only names and values are converted.
template <class Unit>
inline bool IsSpace(Unit c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Ends a tag token: whitespace, quote, "/", "<", "=" or ">".
template <class Unit>
inline bool EndsToken(Unit c)
{
    switch (c) {
    case ' ': case '\t': case '\n': case '\r':
    case '"': case '/': case '<': case '=': case '>':
        return true;
    default:
        return false;
    }
}

// The characters of [begin, end) as UTF-16 at `out`; returns the end of what was written.
inline Char* DecodeInto(Char* out, const Char* begin, const Char* end) { return std::copy(begin, end, out); }

// UTF-8: runs of ASCII are widened, the runs of other bytes go through the decoder (a
// byte below 0x80 ends every multi-byte sequence, valid or not, so decoding the runs
// apart gives what decoding the whole text gives). Never more units than bytes.
inline Char* DecodeInto(Char* out, const uint8_t* begin, const uint8_t* end)
{
    const uint8_t* p = begin;
    while (p < end) {
#if defined(__SSE2__)
        // Sixteen ASCII bytes at a time, widened to sixteen units.
        const __m128i zero = _mm_setzero_si128();
        while (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (_mm_movemask_epi8(bytes) != 0) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            p += 16;
            out += 16;
        }
        if (end - p >= 8) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            if ((_mm_movemask_epi8(bytes) & 0xFF) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
                p += 8;
                out += 8;
            }
        }
#endif
        while (p < end && *p < 0x80) *out++ = *p++;
        const uint8_t* run = p;
        while (p < end && *p >= 0x80) ++p;
        if (p > run) {
            const String wide = Utf8ToString(std::string_view(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run)));
            out = std::copy(wide.begin(), wide.end(), out);
        }
    }
    return out;
}

template <class Unit>
inline void AssignText(String& out, const Unit* begin, const Unit* end)
{
    out.resize(static_cast<size_t>(end - begin));
    out.resize(static_cast<size_t>(DecodeInto(out.data(), begin, end) - out.data()));
}

} // namespace

template <class Unit>
class TKnotReader::Parser {
public:
    Parser(const Unit* begin, const Unit* end) : p_(begin), end_(end) {}

    bool ParseDocument(TKnot& root);
    // The text needs reading as decoded UTF-16 (see ParseStartTag).
    bool NeedsDecoding() const { return needsDecoding_; }

private:
    enum class TagResult { Complete, Content };
    enum class ContentResult { Complete, Child };

    // The scans work on a copy of the position: a byte store could alias the member,
    // which would then be written and read again at every step.
    void SkipSpace()
    {
        const Unit* p = p_;
        while (p < end_ && IsSpace(*p)) ++p;
        p_ = p;
    }
    const Unit* Find(const Unit* from, Unit c) const
    {
        for (; from < end_; ++from)
            if (*from == c) return from;
        return nullptr;
    }
    // Moves to the next "<", or to the end of the text when there is none.
    void SkipToTag()
    {
        const Unit* lt = Find(p_, '<');
        p_ = lt ? lt : end_;
    }

    // Inside quotes: moves to the next quote or "&" (or the end).
    void SkipQuotedText()
    {
#if defined(__SSE2__)
        if constexpr (sizeof(Unit) == 2) {
            const __m128i quote = _mm_set1_epi16('"');
            const __m128i amp = _mm_set1_epi16('&');
            while (end_ - p_ >= 8) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
                const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, amp)));
                if (mask) {
                    p_ += std::countr_zero(static_cast<unsigned>(mask)) / 2;
                    return;
                }
                p_ += 8;
            }
        } else {
            const __m128i quote = _mm_set1_epi8('"');
            const __m128i amp = _mm_set1_epi8('&');
            while (end_ - p_ >= 16) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
                const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(units, quote), _mm_cmpeq_epi8(units, amp)));
                if (mask) {
                    p_ += std::countr_zero(static_cast<unsigned>(mask));
                    return;
                }
                p_ += 16;
            }
        }
#endif
        const Unit* p = p_;
        while (p < end_ && *p != '"' && *p != '&') ++p;
        p_ = p;
    }

    void ParseElements(TKnot& root);
    TagResult ParseStartTag(TKnot& knot);
    ContentResult ParseContent(TKnot& knot);
    // Reads the value after "=" of the parameter `name` and appends the parameter.
    void ReadParam(TKnot& knot, const TKnotName* name);
    // The name that the units from `first` to `last` stand for (`hash`: of the units,
    // each step hash * 31 + unit).
    const TKnotName* NameOf(const Unit* first, const Unit* last, uint32_t hash);
    const TKnotName* DecodeName(const Unit* first, const Unit* last);
    // Whether the end tag's name at `q` is the name of `knot` (`name`: its units in the text).
    bool EndTagMatches(const TKnot& knot, const Unit* q) const;

    const Unit* p_;
    const Unit* const end_;
    bool error_ = false;
    bool needsDecoding_ = false;
    // The names of the elements being read, as they stand in the text, from the root down.
    struct TName {
        const Unit* Begin;
        size_t Size;
    };
    std::vector<TName> names_;
    // The names met so far, by a hash of their units in the text: the same units always
    // stand for the same name, so a name that comes back is found without decoding it.
    struct TNameSlot {
        const Unit* Begin = nullptr;
        size_t Size = 0;
        const TKnotName* Name = nullptr;
    };
    std::array<TNameSlot, 64> nameSlots_ {};
};

template <class Unit>
bool TKnotReader::Parser<Unit>::ParseDocument(TKnot& root)
{
    if (p_ == end_) return false;
    SkipSpace();
    if (p_ == end_ || *p_ != '<') return false;
    const Unit* look = p_ + 1;
    while (look < end_ && IsSpace(*look)) ++look;
    if (look < end_ && *look == '?') {
        // A leading declaration: to the next "?" (this one), the next ">", the next "<".
        const Unit* gt = Find(look, '>');
        const Unit* lt = gt ? Find(gt, '<') : nullptr;
        if (!lt) return false;
        p_ = lt;
    }
    ParseElements(root);
    if (error_) return false;
    SkipSpace();
    return p_ == end_;
}

// The elements are parsed with the knots themselves as the stack: `knot` is the element
// being read, its parent the one to return to when it is complete.
template <class Unit>
void TKnotReader::Parser<Unit>::ParseElements(TKnot& root)
{
    TKnot* knot = &root;
    int depth = 0;
    bool inContent = ParseStartTag(*knot) == TagResult::Content;
    for (;;) {
        if (inContent) {
            if (ParseContent(*knot) == ContentResult::Child) {
                if (depth >= MaxKnotDepth) {
                    // Too deep to be a sound text: stop reading here.
                    error_ = true;
                    p_ = end_;
                    continue;
                }
                // Linked as AddKnot does, without its general hooks: a new knot takes
                // over its parent's inherited options.
                auto* child = new TKnot();
                knot->LinkLastChild(child);
                child->inheritedOptions_ = knot->inheritedOptions_;
                knot = child;
                ++depth;
                inContent = ParseStartTag(*knot) == TagResult::Content;
                continue;
            }
        }
        // `knot` is complete.
        names_.pop_back();
        if (knot == &root) return;
        knot = static_cast<TKnot*>(knot->Parent());
        --depth;
        inContent = true;
    }
}

template <class Unit>
typename TKnotReader::Parser<Unit>::TagResult TKnotReader::Parser<Unit>::ParseStartTag(TKnot& knot)
{
    // At the "<" that opens the element.
    names_.push_back({p_, 0});
    bool named = false;
    for (;;) {
        // Step past the current character and skip whitespace.
        if constexpr (sizeof(Unit) == 1) {
            // Only a faulty tag ("/" followed by something else) gets here with another
            // character than ASCII, whose one UTF-16 unit may be a part of it: such a
            // text is read again from its decoded form.
            if (p_ < end_ && *p_ >= 0x80) {
                needsDecoding_ = true;
                error_ = true;
                p_ = end_;
                return TagResult::Complete;
            }
        }
        if (p_ < end_) ++p_;
        SkipSpace();
        if (p_ == end_) {
            error_ = true;
            return TagResult::Complete;
        }
        if (*p_ == '<') {
            error_ = true;
            return TagResult::Content;
        }
        // A token, hashed on the way for NameOf.
        const Unit* start = p_;
        uint32_t hash = 0;
        const Unit* p = p_;
        while (p < end_ && !EndsToken(*p)) hash = hash * 31 + *p++;
        p_ = p;
        if (!named) {
            if (p_ == start) error_ = true;
            TKnotName::Release(knot.name_);
            knot.name_ = NameOf(start, p_, hash);
            names_.back() = {start, static_cast<size_t>(p_ - start)};
            named = true;
        } else if (p_ != start) {
            const TKnotName* name = NameOf(start, p_, hash);
            if (p_ < end_ && *p_ == '=') {
                ++p_;
                ReadParam(knot, name);
            } else {
                knot.AppendParam(new TKnotParam(&knot, name));
            }
        }
        // At the character that ended the token or the value.
        if (p_ == end_) continue; // reported by the next round
        const Unit c = *p_;
        if (c == '/') {
            ++p_;
            SkipSpace();
            if (p_ == end_) {
                error_ = true;
                return TagResult::Complete;
            }
            if (*p_ == '>') {
                ++p_;
                return TagResult::Complete;
            }
            error_ = true;
            if (*p_ == '<') return TagResult::Complete;
            continue;
        }
        if (c == '>') {
            ++p_;
            return TagResult::Content;
        }
        if (c == '<') {
            // A tag that opens before this one is closed: the content starts here.
            error_ = true;
            return TagResult::Content;
        }
    }
}

template <class Unit>
inline const TKnotName* TKnotReader::Parser<Unit>::NameOf(const Unit* first, const Unit* last, uint32_t hash)
{
    const size_t size = static_cast<size_t>(last - first);
    TNameSlot& slot = nameSlots_[(hash ^ (hash >> 7)) % nameSlots_.size()];
    if (slot.Size == size && slot.Name) {
        if constexpr (sizeof(Unit) == 1 && std::endian::native == std::endian::little) {
            // A short name in one comparison of eight bytes (the earlier one has as many
            // bytes after it as this one).
            if (size <= 8 && end_ - first >= 8) {
                uint64_t a, b;
                std::memcpy(&a, first, 8);
                std::memcpy(&b, slot.Begin, 8);
                const uint64_t mask = size == 8 ? ~uint64_t(0) : (uint64_t(1) << (size * 8)) - 1;
                if (((a ^ b) & mask) == 0) return slot.Name;
                return DecodeName(first, last);
            }
        }
        size_t i = 0;
        while (i < size && first[i] == slot.Begin[i]) ++i;
        if (i == size) return slot.Name;
    }
    const TKnotName* name = DecodeName(first, last);
    if (name->Shared()) slot = {first, size, name};
    return name;
}

template <class Unit>
const TKnotName* TKnotReader::Parser<Unit>::DecodeName(const Unit* first, const Unit* last)
{
    if constexpr (sizeof(Unit) == 1) {
        // Names are ASCII as a rule: widened on the stack, no string made for a shared name.
        Char units[64];
        const size_t size = static_cast<size_t>(last - first);
        if (size <= std::size(units) && std::all_of(first, last, [](Unit c) { return c < 0x80; })) {
            std::copy(first, last, units);
            return TKnotName::Get(StringView(units, size));
        }
        String text;
        AssignText(text, first, last);
        return TKnotName::Get(text);
    } else {
        return TKnotName::Get(StringView(first, static_cast<size_t>(last - first)));
    }
}

template <class Unit>
void TKnotReader::Parser<Unit>::ReadParam(TKnot& knot, const TKnotName* name)
{
    // Right after "=": up to whitespace, "/" or ">" outside quotes, or the end.
    const Unit* start = p_;
    bool quoted = false;
    int quotes = 0;
    int ampersands = 0;
    for (; p_ < end_; ++p_) {
        if (quoted) SkipQuotedText();
        if (p_ == end_) break;
        const Unit c = *p_;
        if (c > '>') continue; // none of the characters below
        if (c == '"') {
            quoted = !quoted;
            ++quotes;
        } else if (c == '&') {
            ++ampersands;
        } else if (!quoted && (IsSpace(c) || c == '/' || c == '>')) {
            break;
        }
    }
    if (quoted) error_ = true; // the text ended inside quotes
    if (p_ == start) {         // an empty value: pkNone
        knot.AppendParam(new TKnotParam(&knot, name));
        return;
    }
    const Unit* first = start;
    const Unit* last = p_;
    if (last - first >= 2 && *first == '"' && last[-1] == '"') {
        ++first;
        --last;
        quotes -= 2;
    }
    // The value goes into the parameter's own memory: decoding and unescaping never make
    // it longer than it stands in the text.
    TKnotParam* param = TKnotParam::NewWithOwnText(&knot, name, static_cast<size_t>(last - first));
    knot.AppendParam(param);
    Char* room = param->OwnTextRoom();
    if (quotes == 0 && ampersands == 0) {
        param->EndOwnText(DecodeInto(room, first, last));
    } else {
        String raw;
        AssignText(raw, first, last);
        const String value = TCustomXmlCodeWriter::UnescapeValue(raw, quotes, ampersands);
        param->EndOwnText(std::copy(value.begin(), value.end(), room));
    }
}

template <class Unit>
bool TKnotReader::Parser<Unit>::EndTagMatches(const TKnot& knot, const Unit* q) const
{
    const TName& name = names_.back();
    if (static_cast<size_t>(end_ - q) > name.Size && std::equal(name.Begin, name.Begin + name.Size, q) &&
        q[name.Size] == '>')
        return true;
    if constexpr (sizeof(Unit) == 2) {
        return false;
    } else {
        // Other bytes that decode to the same name (malformed sequences read as the
        // replacement character): compared as decoded text. A name holds no ">".
        bool plain = true;
        for (Char c : knot.Name()) plain = plain && c < 0x80;
        if (plain) return false;
        const Unit* gt = Find(q, '>');
        if (!gt) return false;
        String text;
        AssignText(text, q, gt);
        return text == knot.Name();
    }
}

template <class Unit>
typename TKnotReader::Parser<Unit>::ContentResult TKnotReader::Parser<Unit>::ParseContent(TKnot& knot)
{
    for (;;) {
        SkipSpace();
        if (p_ == end_) {
            error_ = true;
            return ContentResult::Complete;
        }
        if (*p_ != '<') {
            // Text between elements.
            error_ = true;
            const Unit* lt = Find(p_, '<');
            if (!lt) {
                p_ = end_;
                return ContentResult::Complete;
            }
            p_ = lt;
            continue;
        }
        const Unit* q = p_ + 1;
        while (q < end_ && IsSpace(*q)) ++q;
        if (q < end_ && *q == '/') {
            ++q;
            while (q < end_ && IsSpace(*q)) ++q;
            if (EndTagMatches(knot, q)) {
                p_ = std::find(q, end_, '>') + 1;
                SkipToTag();
                return ContentResult::Complete;
            }
            error_ = true; // an end tag of another element: read as a child all the same
        }
        return ContentResult::Child;
    }
}

bool TKnotReader::Parse(TKnot& root, StringView text)
{
    Parser<Char> parser(text.data(), text.data() + text.size());
    return parser.ParseDocument(root);
}

bool TKnotReader::ParseUtf8(TKnot& root, std::string_view bytes)
{
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    Parser<uint8_t> parser(begin, begin + bytes.size());
    const bool sound = parser.ParseDocument(root);
    if (!parser.NeedsDecoding()) return sound;
    root.Clear();
    return Parse(root, Utf8ToString(bytes));
}

} // namespace quillora
