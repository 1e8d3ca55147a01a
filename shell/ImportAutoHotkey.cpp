// AutoHotkey scripts: the hotstrings (":options:abbreviation::replacement") are the
// snippets. A replacement goes on the hotstring's line or into a continuation section
// (lines between "(" and ")"); the backtick escapes `n, `t, `; and the like; without the
// R or T option the text is sent as keys, so {Enter}, {Tab}, {Left 3}, ^{Left} and the
// other key names become key elements. Execute hotstrings (option X, or commands on the
// lines below) and expressions are reported.
#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "shell/SnippetImport.h"

namespace quillora {

namespace {

// Only space and tab count as blanks; other whitespace stays in the text.
bool IsBlank(Char c) { return c == u' ' || c == u'\t'; }

StringView TrimLeft(StringView s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

StringView TrimRight(StringView s)
{
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

String Lower(StringView s) { return AsciiLowerCase(s); }

// The line without a trailing comment (a ";" after a blank; "`;" is a semicolon).
StringView StripComment(StringView line)
{
    // A backtick skips the next character, so "`;" never starts a comment. "a ;x" becomes "a",
    // "a;b" stays as it is, and a ";" at position 0 strips the whole line.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == u'`') {
            ++i;
            continue;
        }
        if (line[i] == u';' && (i == 0 || IsBlank(line[i - 1]))) return TrimRight(line.substr(0, i));
    }
    return line;
}

// The escape sequences of the text.
String Unescape(StringView text)
{
    String out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backtick as the last character is kept as it is. "a`nb" gives a, a line break and b;
        // an unlisted escape such as "`;" gives its character alone.
        if (text[i] != u'`' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const Char c = text[++i];
        switch (c) {
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u's': out += u' '; break;
        case u'b': out += u'\b'; break;
        case u'a': out += u'\a'; break;
        case u'f': out += u'\f'; break;
        case u'v': out += u'\v'; break;
        default: out += c; break;
        }
    }
    return out;
}

struct TKeyName {
    StringView Name;
    TMacroItemKind Key;
};

// Names are lowercase because they are compared with lowered text; the lookup is linear.
constexpr TKeyName KeyNames[] = {
    {u"enter", mkReturn}, {u"return", mkReturn}, {u"tab", mkTab},    {u"bs", mkBack},    {u"backspace", mkBack},
    {u"del", mkDel},      {u"delete", mkDel},    {u"home", mkHome},  {u"end", mkEnd},    {u"left", mkLeft},
    {u"right", mkRight},  {u"up", mkUp},         {u"down", mkDown},
};

class TAutoHotkeyReader {
public:
    explicit TAutoHotkeyReader(TImportResult& result) : result_(result) {}

    void Read(const String& text)
    {
        // The lines, without their ends.
        std::vector<StringView> lines;
        size_t start = 0;
        // Running up to i == size keeps a last line with no trailing line break; an empty text
        // gives one empty line.
        for (size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == u'\n') {
                StringView line = StringView(text).substr(start, i - start);
                // Drops the CR of CRLF line ends.
                if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
                lines.push_back(line);
                start = i + 1;
            }
        int otherLines = 0, firstOther = 0;
        bool inComment = false;
        for (size_t n = 0; n < lines.size(); ++n) {
            const StringView line = TrimLeft(lines[n]);
            if (inComment) {
                if (line.starts_with(u"*/") || TrimRight(line).ends_with(u"*/")) inComment = false;
                continue;
            }
            if (line.starts_with(u"/*")) {
                inComment = !TrimRight(line).ends_with(u"*/");
                continue;
            }
            // Directives ("#") and full-line comments are skipped, not counted.
            if (line.empty() || line.starts_with(u";") || line.starts_with(u"#")) continue;
            // A line starting with ":" that is no hotstring falls through and counts as another
            // line.
            if (line.starts_with(u":") && ReadHotstring(lines, n)) continue;
            // Only the count and the first such line (1-based) are reported.
            if (otherLines++ == 0) firstOther = static_cast<int>(n) + 1;
        }
        // found_ is set before any snippet is added, so this throws only when no snippet was read.
        if (!found_) throw ImportFormatError(u"no hotstring");
        if (otherLines > 0)
            result_.Reports.push_back({firstOther, FormatString(sidImportOtherLines, {IntToString(otherLines)})});
    }

private:
    void Report(int line, String text) { result_.Reports.push_back({line, std::move(text)}); }

    // Reads the hotstring at line `n` (and its continuation section or commands, moving
    // `n` to their last line); false when the line is no hotstring.
    bool ReadHotstring(const std::vector<StringView>& lines, size_t& n)
    {
        const StringView line = TrimLeft(lines[n]);
        // The search starts at 1 to pass the opening colon. For ":*:btw::by the way", optionsEnd
        // is 2, abbrevEnd is 6, the options are "*", the abbreviation is "btw" and the replacement
        // is "by the way".
        const size_t optionsEnd = line.find(u':', 1);
        if (optionsEnd == StringView::npos) return false;
        const size_t abbrevEnd = line.find(u"::", optionsEnd + 1);
        // abbrevEnd right after optionsEnd means an empty abbreviation, which is not a hotstring.
        if (abbrevEnd == StringView::npos || abbrevEnd == optionsEnd + 1) return false;
        const String options = Lower(line.substr(1, optionsEnd - 1));
        const StringView abbreviation = line.substr(optionsEnd + 1, abbrevEnd - optionsEnd - 1);
        StringView replacement = TrimLeft(StripComment(line.substr(abbrevEnd + 2)));
        found_ = true;
        const int lineNumber = static_cast<int>(n) + 1;
        TImportedSnippet snippet;
        snippet.Line = lineNumber;
        snippet.Keywords = Unescape(abbreviation);
        TImportBuilder builder(snippet);
        // A letter anywhere in the lowered options counts, so "R" and "T" also select raw text.
        const bool raw = options.find(u'r') != String::npos || options.find(u't') != String::npos;
        const bool execute = options.find(u'x') != String::npos;

        String text;
        bool commands = false;
        if (execute) {
            commands = true;
            // The text after "::" on an X hotstring is kept unescaped and is later reported as
            // commands.
            text = String(replacement);
        } else if (!replacement.empty()) {
            text = String(replacement);
        } else if (n + 1 < lines.size() && TrimLeft(lines[n + 1]).starts_with(u"(")) {
            text = ContinuationSection(lines, n);
        } else {
            // Commands on the lines below, up to "return" (or a block in braces).
            commands = true;
            String code;
            while (n + 1 < lines.size()) {
                const StringView next = TrimRight(TrimLeft(StripComment(lines[n + 1])));
                // Blank lines before the first command are consumed without ending the block.
                if (!code.empty() || !next.empty()) {
                    // The next hotstring ends the block without being consumed, so the outer loop
                    // reads it.
                    if (next.starts_with(u":") && next.find(u"::") != StringView::npos) break;
                    ++n;
                    // "return" or a closing brace is consumed and ends the block.
                    if (Lower(next) == u"return" || next == u"}") break;
                    if (next == u"{" || next.empty()) continue;
                    if (!code.empty()) code += u"\n";
                    code += next;
                } else {
                    ++n;
                }
            }
            text = std::move(code);
        }
        // Command snippets are reported, and their code is added as plain text unchanged.
        if (commands) {
            Report(lineNumber, LoadString(sidImportExecute));
            builder.AddText(text);
        } else if (raw) {
            builder.AddText(Unescape(text));
        } else {
            AddKeys(Unescape(text), builder, lineNumber);
        }
        // A snippet with no pieces is reported and dropped; the line still counts as a hotstring.
        if (snippet.Pieces.empty()) Report(lineNumber, LoadString(sidImportEmptySnippet));
        else result_.Snippets.push_back(std::move(snippet));
        return true;
    }

    // The lines between "(" and ")", joined by line breaks (or the Join option's text);
    // `n` moves to the closing line.
    String ContinuationSection(const std::vector<StringView>& lines, size_t& n)
    {
        // The options are the text after "(" on the opening line; `n` now stands on that line.
        const String options = Lower(TrimLeft(lines[++n]).substr(1));
        bool ltrim = false, rtrim = true, comments = false;
        String join = u"\n";
        size_t i = 0;
        while (i < options.size()) {
            while (i < options.size() && IsBlank(options[i])) ++i;
            size_t e = i;
            while (e < options.size() && !IsBlank(options[e])) ++e;
            const StringView option = StringView(options).substr(i, e - i);
            // "ltrim" and any longer "ltrim…" except "ltrim0" turn left trimming on. Right
            // trimming stays on unless "rtrim0" is given.
            if (option.starts_with(u"ltrim")) ltrim = option != u"ltrim0";
            else if (option == u"rtrim0") rtrim = false;
            else if (option.starts_with(u"c")) comments = true;
            else if (option.starts_with(u"join")) join = Unescape(option.substr(4));
            i = e;
        }
        String text;
        bool first = true;
        while (n + 1 < lines.size()) {
            StringView line = lines[++n];
            // Without a closing ")" line, the section runs to the last line.
            if (TrimLeft(line).starts_with(u")")) break;
            if (comments) line = StripComment(line);
            if (ltrim) line = TrimLeft(line);
            if (rtrim) line = TrimRight(line);
            if (!first) text += join;
            first = false;
            text += line;
        }
        return text;
    }

    // Text sent as keys: key names in braces, modifiers before a key.
    void AddKeys(const String& text, TImportBuilder& builder, int line)
    {
        size_t i = 0;
        String plain;
        auto flush = [&] {
            builder.AddText(plain);
            plain.clear();
        };
        while (i < text.size()) {
            const Char c = text[i];
            if (c == u'{') {
                // The search starts at i + 2, so "{}}" gives the inner text "}".
                const size_t close = text.find(u'}', i + 2);
                if (close == String::npos) {
                    // An unclosed brace and everything after it are kept as plain text.
                    plain += text.substr(i);
                    break;
                }
                const String inner = text.substr(i + 1, close - i - 1);
                const String lower = Lower(inner);
                if (lower == u"raw" || lower == u"text") {
                    // After {Raw} or {Text}, the rest is literal text.
                    plain += text.substr(close + 1);
                    break;
                }
                if (inner.size() == 1) {
                    plain += inner; // {!} {#} {+} {^} {{} {}}
                } else if (!AddKeyName(lower, builder, plain, flush)) {
                    Report(line, FormatString(sidImportKeyName, {u"{" + inner + u"}"}));
                    // An unknown name is reported and kept in the text as written, braces
                    // included.
                    plain += text.substr(i, close + 1 - i);
                }
                i = close + 1;
                continue;
            }
            if (c == u'^' || c == u'!' || c == u'+' || c == u'#') {
                // Modifiers apply to the next key or character.
                size_t j = i;
                while (j < text.size() && (text[j] == u'^' || text[j] == u'!' || text[j] == u'+' || text[j] == u'#')) ++j;
                const StringView modifiers = StringView(text).substr(i, j - i);
                // The target is the next character or a whole braced key; modifiers at the end of
                // the text get an empty target and are reported.
                size_t end = j < text.size() ? j + 1 : j;
                if (j < text.size() && text[j] == u'{') {
                    const size_t close = text.find(u'}', j + 2);
                    end = close == String::npos ? text.size() : close + 1;
                }
                const String target = Lower(StringView(text).substr(j, end - j));
                // Only ^{Left}, ^{Right}, ^v and Shift with one character are converted. "+a"
                // gives "A", while "^c" is reported and kept as "^c".
                if (modifiers == u"^" && (target == u"{left}" || target == u"{right}")) {
                    flush();
                    builder.AddKey(target == u"{left}" ? mkWordLeft : mkWordRight);
                } else if (modifiers == u"^" && target == u"v") {
                    flush();
                    builder.AddKey(mkPaste);
                } else if (modifiers == u"+" && target.size() == 1) {
                    // Shift with a character: the character as Shift gives it.
                    plain += AsciiUpperCase(target);
                } else {
                    Report(line, FormatString(sidImportKeyName, {String(StringView(text).substr(i, end - i))}));
                    plain += StringView(text).substr(i, end - i);
                }
                i = end;
                continue;
            }
            plain += c;
            ++i;
        }
        flush();
    }

    template <typename TFlush>
    bool AddKeyName(const String& lower, TImportBuilder& builder, String& plain, TFlush& flush)
    {
        // "name" or "name count".
        const size_t space = lower.find(u' ');
        const String name = lower.substr(0, space);
        int count = 1;
        if (space != String::npos) {
            const String rest = String(TrimLeft(StringView(lower).substr(space + 1)));
            // At most four digits, so a count runs from 0 to 9999; "{left 0}" adds nothing but
            // still counts as known.
            if (rest.empty() || rest.size() > 4) return false;
            count = 0;
            for (Char d : rest) {
                if (d < u'0' || d > u'9') return false;
                count = count * 10 + (d - u'0');
            }
        }
        if (name == u"space") {
            // Spaces join the plain text, so no flush is needed.
            plain.append(static_cast<size_t>(count), u' ');
            return true;
        }
        for (const TKeyName& key : KeyNames)
            if (name == key.Name) {
                // The text before the key is flushed first, so the pieces keep their order. "left
                // 3" adds three mkLeft keys.
                flush();
                for (int k = 0; k < count; ++k) builder.AddKey(key.Key);
                return true;
            }
        return false;
    }

    TImportResult& result_;
    // Set once any line parses as a hotstring, even when its snippet is dropped as empty.
    bool found_ = false;
};

} // namespace

void ReadAutoHotkeyScript(std::string_view bytes, TImportResult& result)
{
    TImportResult read;
    // Reading into a separate result means a thrown format error leaves `result` unchanged; on
    // success, the snippets and reports are appended to what it already holds.
    TAutoHotkeyReader(read).Read(DecodeImportText(bytes));
    result.Snippets.insert(result.Snippets.end(), std::make_move_iterator(read.Snippets.begin()),
                           std::make_move_iterator(read.Snippets.end()));
    result.Reports.insert(result.Reports.end(), read.Reports.begin(), read.Reports.end());
}

} // namespace quillora
