// Beeftext combo lists: a JSON object whose "combos" list holds the combos, each with its
// "keyword", "snippet" and "name". Variables in a snippet: #{cursor}, #{date}, #{time},
// #{dateTime} and #{dateTime:format} (Qt's format), #{key:name}; the others (clipboard,
// input, combo, envVar, powershell, ...) are reported.
#include <nlohmann/json.hpp>

#include <iterator>

#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "shell/SnippetImport.h"

namespace quillora {

namespace {

// Walks the bytes for the parser and remembers how far it has read, so that the lines
// where the combos begin can be told.
class TTrackingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TTrackingIterator() = default;
    // `read` points at the caller's position variable, which every increment overwrites; the end
    // iterator is built with null so that it writes nothing.
    TTrackingIterator(const char* p, const char** read) : p_(p), read_(read) {}
    reference operator*() const { return *p_; }
    // Moves one byte and publishes the new position, so at any parse event `*read_` lies just past
    // the bytes the parser has taken so far.
    TTrackingIterator& operator++()
    {
        ++p_;
        if (read_) *read_ = p_;
        return *this;
    }
    TTrackingIterator operator++(int)
    {
        TTrackingIterator before = *this;
        ++*this;
        return before;
    }
    // Equality looks only at the position, so the tracking begin iterator meets the end iterator
    // once it reaches the last byte.
    bool operator==(const TTrackingIterator& other) const { return p_ == other.p_; }

private:
    const char* p_ = nullptr;
    const char** read_ = nullptr;
};

// The value of `key` as text; a missing key, or a value that is not a string (a number, null, a
// list), gives an empty string.
String Text(const nlohmann::json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? Utf8ToString(it->get_ref<const std::string&>()) : String();
}

// Maps a key name in any ASCII case to its macro key: "enter" and "return" both give mkReturn,
// "del" and "delete" both give mkDel. A name not in the table returns false and leaves `key`
// untouched.
bool KeyOfName(StringView name, TMacroItemKind& key)
{
    const String lower = AsciiLowerCase(name);
    static const struct {
        StringView Name;
        TMacroItemKind Key;
    } keys[] = {{u"enter", mkReturn}, {u"return", mkReturn}, {u"tab", mkTab},       {u"backspace", mkBack},
                {u"delete", mkDel},   {u"del", mkDel},       {u"home", mkHome},     {u"end", mkEnd},
                {u"left", mkLeft},    {u"right", mkRight},   {u"up", mkUp},         {u"down", mkDown}};
    for (const auto& k : keys)
        if (lower == k.Name) {
            key = k.Key;
            return true;
        }
    return false;
}

// Turns a snippet into builder pieces. Text between variables goes out as one text piece, and each
// recognised variable becomes a key or a date piece. Every other variable is reported against
// `line` and kept as its literal text. For "Hi #{cursor}!" it adds "Hi ", the caret key, then "!".
void AddSnippetText(const String& text, TImportBuilder& builder, std::vector<TImportReport>& reports, int line)
{
    // `plain` is where the text not yet handed to the builder begins; `i` is the scan position.
    size_t i = 0, plain = 0;
    auto flush = [&](size_t end) {
        if (end > plain) builder.AddText(StringView(text).substr(plain, end - plain));
    };
    while (i < text.size()) {
        // A "#{" with no later "}" is plain text, like every other character. The first "}" ends
        // the variable, so "#{a #{b}" is one unknown variable.
        const size_t close = StringView(text).substr(i, 2) == u"#{" ? text.find(u'}', i + 2) : String::npos;
        if (close == String::npos) {
            ++i;
            continue;
        }
        // The part before the first colon is the name, and the rest, colons and all, is the
        // argument; with no colon the argument is empty.
        const StringView inner = StringView(text).substr(i + 2, close - i - 2);
        const size_t colon = inner.find(u':');
        const StringView name = inner.substr(0, colon);
        const StringView argument = colon == StringView::npos ? StringView() : inner.substr(colon + 1);
        flush(i);
        bool converted = true;
        TMacroItemKind key;
        if (inner == u"cursor") {
            builder.AddKey(mkCaret);
        } else if (inner == u"date") {
            builder.AddDate(u"ddddd");
        } else if (inner == u"time") {
            builder.AddDate(u"tt");
        } else if (inner == u"dateTime") {
            builder.AddDate(u"c");
        } else if (name == u"dateTime" && !argument.empty() &&
                   !(argument[0] == u'+' || argument[0] == u'-')) {
            // A shifted moment ("#{dateTime:+1d:...}") cannot be converted.
            String mask;
            std::vector<String> unknown;
            // The mask is used even when some items cannot be converted; each of those items is
            // reported on its own.
            ConvertQtDateFormat(argument, mask, unknown);
            for (const String& item : unknown) reports.push_back({line, FormatString(sidImportDateItem, {item})});
            builder.AddDate(std::move(mask));
        } else if (name == u"key" && KeyOfName(argument, key)) {
            builder.AddKey(key);
        } else {
            converted = false;
        }
        // An unknown variable, a key name not in the table, or a dateTime with an empty or shifted
        // argument is reported and left in the text as written.
        if (!converted) {
            reports.push_back({line, FormatString(sidImportBeeftextVariable, {String(StringView(text).substr(i, close + 1 - i))})});
            builder.AddText(StringView(text).substr(i, close + 1 - i));
        }
        i = close + 1;
        plain = i;
    }
    // Emits the text after the last variable, or the whole snippet when it has none.
    flush(text.size());
}

} // namespace

void ReadBeeftextCombos(std::string_view bytes, TImportResult& result)
{
    // JSON is UTF-8; a byte-order mark may stand before it.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const char* read = bytes.data();
    std::vector<const char*> comboStarts;
    std::string key1;
    // `key1` holds the last key seen in the root object, so an object at depth 2 after "combos" is
    // an element of that list; objects nested deeper are not recorded. Returning true keeps every
    // value in the tree.
    auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string()) key1 = parsed.get<std::string>();
        if (event == nlohmann::json::parse_event_t::object_start && depth == 2 && key1 == "combos")
            comboStarts.push_back(read);
        return true;
    };
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(TTrackingIterator(bytes.data(), &read),
                                     TTrackingIterator(bytes.data() + bytes.size(), nullptr), callback);
    } catch (const nlohmann::json::exception& e) {
        // Parser errors become ImportFormatError carrying the parser's message.
        throw ImportFormatError(Utf8ToString(e.what()));
    }
    if (!root.is_object() || !root.contains("combos") || !root["combos"].is_array())
        throw ImportFormatError(u"no \"combos\"");

    // Snippets and reports are gathered here and appended to `result` only after the whole list is
    // read; format errors are thrown before anything reaches `result`.
    TImportResult read_;
    // Lines counted once, in the order of the combos.
    int line = 1;
    // `counted` never moves backward: newlines are counted from one combo's start up to the next,
    // so the text is scanned once in all.
    const char* counted = bytes.data();
    size_t index = 0;
    for (const nlohmann::json& combo : root["combos"]) {
        int comboLine = 0;
        if (combo.is_object() && index < comboStarts.size()) {
            for (; counted < comboStarts[index]; ++counted)
                if (*counted == '\n') ++line;
            comboLine = line;
            ++index;
        }
        if (!combo.is_object()) continue;
        TImportedSnippet snippet;
        snippet.Line = comboLine;
        // The name joins the keyword as one more keyword after a space; either of them may be
        // empty.
        snippet.Keywords = Text(combo, "keyword");
        const String name = Text(combo, "name");
        if (!name.empty()) {
            if (!snippet.Keywords.empty()) snippet.Keywords += u' ';
            snippet.Keywords += name;
        }
        TImportBuilder builder(snippet);
        AddSnippetText(Text(combo, "snippet"), builder, read_.Reports, comboLine);
        // A combo with neither text nor keywords adds nothing, though the reports about its
        // snippet stay.
        if (snippet.Pieces.empty() && snippet.Keywords.empty()) continue;
        read_.Snippets.push_back(std::move(snippet));
    }
    result.Snippets.insert(result.Snippets.end(), std::make_move_iterator(read_.Snippets.begin()),
                           std::make_move_iterator(read_.Snippets.end()));
    result.Reports.insert(result.Reports.end(), read_.Reports.begin(), read_.Reports.end());
}

} // namespace quillora
