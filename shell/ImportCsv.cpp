// CSV files of snippets, as TextExpander and others export them: one row per snippet with
// the abbreviation, the content and an optional label, after a header row (which must be
// there: it is what tells such a file from other text). Fields follow
// RFC 4180 (commas, double quotes around a field that holds commas, quotes or line
// breaks, two double quotes for one). TextExpander's placeholders in the content: %| (the
// caret), the date items (%Y, %m, %d, %H, %M, ...), %key:name%; the others (%clipboard,
// fill-ins, nested snippets, date arithmetic) are reported.
#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "shell/SnippetImport.h"

namespace quillora {

namespace {

struct TCsvRow {
    std::vector<String> Fields;
    int Line = 0;
};

// The rows of the text; false when a quoted field is never closed.
bool ParseCsv(const String& text, std::vector<TCsvRow>& rows)
{
    size_t i = 0;
    int line = 1;
    while (i < text.size()) {
        TCsvRow row;
        row.Line = line;
        while (true) {
            String field;
            if (i < text.size() && text[i] == u'"') {
                ++i;
                while (true) {
                    if (i >= text.size()) return false;
                    if (text[i] == u'"') {
                        if (i + 1 < text.size() && text[i + 1] == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == u'\n') ++line;
                    field += text[i++];
                }
                // Anything between the closing quote and the separator is kept.
                while (i < text.size() && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') field += text[i++];
            } else {
                while (i < text.size() && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') field += text[i++];
            }
            row.Fields.push_back(std::move(field));
            if (i < text.size() && text[i] == u',') {
                ++i;
                continue;
            }
            break;
        }
        if (i < text.size() && text[i] == u'\r') ++i;
        if (i < text.size() && text[i] == u'\n') ++i;
        ++line;
        // A blank line is no row.
        if (!(row.Fields.size() == 1 && row.Fields[0].empty())) rows.push_back(std::move(row));
    }
    return true;
}

bool IsHeader(const TCsvRow& row)
{
    if (row.Fields.size() < 2) return false;
    const String first = AsciiLowerCase(row.Fields[0]), second = AsciiLowerCase(row.Fields[1]);
    for (StringView name : {u"abbreviation", u"abbr", u"shortcut", u"trigger", u"keyword", u"snippet abbreviation"})
        if (first == name) return true;
    return second == u"content" || second == u"snippet" || second == u"text" || second == u"expansion";
}

bool KeyOfName(StringView name, TMacroItemKind& key)
{
    const String lower = AsciiLowerCase(name);
    static const struct {
        StringView Name;
        TMacroItemKind Key;
    } keys[] = {{u"enter", mkReturn}, {u"return", mkReturn}, {u"tab", mkTab},   {u"backspace", mkBack},
                {u"delete", mkDel},   {u"home", mkHome},     {u"end", mkEnd},   {u"left", mkLeft},
                {u"right", mkRight},  {u"up", mkUp},         {u"down", mkDown}};
    for (const auto& k : keys)
        if (lower == k.Name) {
            key = k.Key;
            return true;
        }
    return false;
}

// The length of the date item at `i` ("%Y", "%1m", ...); 0 when there is none.
size_t DateItemAt(StringView text, size_t i)
{
    if (i + 1 >= text.size() || text[i] != u'%') return 0;
    size_t j = i + 1;
    if (text[j] == u'1') ++j;
    if (j >= text.size()) return 0;
    const StringView items = j == i + 2 ? StringView(u"mdHIMS") : StringView(u"YymBbdeAaHIMSp");
    return items.find(text[j]) != StringView::npos ? j + 1 - i : 0;
}

void AddContent(const String& text, TImportBuilder& builder, std::vector<TImportReport>& reports, int line)
{
    String plain;
    auto flush = [&] {
        builder.AddText(plain);
        plain.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != u'%' || i + 1 >= text.size()) {
            plain += text[i++];
            continue;
        }
        const StringView rest = StringView(text).substr(i);
        if (rest.starts_with(u"%%")) {
            plain += u'%';
            i += 2;
            continue;
        }
        if (rest.starts_with(u"%|")) {
            flush();
            builder.AddKey(mkCaret);
            i += 2;
            continue;
        }
        if (const size_t length = DateItemAt(text, i)) {
            // One date element for the items and the separators between them.
            size_t end = i + length, j = end;
            while (j < text.size()) {
                size_t k = j;
                while (k < text.size() && k - j < 3 && text[k] != u'%' && text[k] != u'\r' && text[k] != u'\n' &&
                       !(text[k] >= u'a' && text[k] <= u'z') && !(text[k] >= u'A' && text[k] <= u'Z'))
                    ++k;
                if (const size_t next = DateItemAt(text, k)) {
                    end = j = k + next;
                    continue;
                }
                break;
            }
            flush();
            String mask;
            std::vector<String> unknown;
            // TextExpander's "%1m" is strftime's "%-m".
            String format(StringView(text).substr(i, end - i));
            for (size_t k = 0; k + 1 < format.size(); ++k)
                if (format[k] == u'%' && format[k + 1] == u'1') format[k + 1] = u'-';
            ConvertStrftimeFormat(format, mask, unknown);
            for (const String& item : unknown) reports.push_back({line, FormatString(sidImportDateItem, {item})});
            builder.AddDate(std::move(mask));
            i = end;
            continue;
        }
        // %key:name%, %clipboard, %fill...%, %snippet:...%, %@+1D...
        size_t close = text.find(u'%', i + 1);
        const StringView item = close == String::npos ? StringView() : StringView(text).substr(i, close + 1 - i);
        TMacroItemKind key;
        if (item.starts_with(u"%key:") && KeyOfName(item.substr(5, item.size() - 6), key)) {
            flush();
            builder.AddKey(key);
            i = close + 1;
            continue;
        }
        const bool macro = rest.starts_with(u"%clipboard") || rest.starts_with(u"%fill") ||
                           rest.starts_with(u"%snippet:") || rest.starts_with(u"%key:") || rest.starts_with(u"%@") ||
                           rest.starts_with(u"%+") || rest.starts_with(u"%-") || rest.starts_with(u"%<") ||
                           rest.starts_with(u"%>") || rest.starts_with(u"%^") || rest.starts_with(u"%\\");
        if (!macro) {
            plain += text[i++];
            continue;
        }
        const StringView whole = rest.starts_with(u"%clipboard") ? rest.substr(0, 10)
                                 : item.empty()                   ? rest.substr(0, 2)
                                                                  : item;
        reports.push_back({line, FormatString(sidImportTextExpanderMacro, {String(whole)})});
        plain += whole;
        i += whole.size();
    }
    flush();
}

} // namespace

void ReadCsvSnippets(std::string_view bytes, TImportResult& result)
{
    std::vector<TCsvRow> rows;
    if (!ParseCsv(DecodeImportText(bytes), rows)) throw ImportFormatError(u"a quoted field is never closed");
    // The header row is what tells such a file from any other text with commas.
    if (rows.empty() || !IsHeader(rows[0])) throw ImportFormatError(u"the first row is no header of abbreviation and content");
    const size_t first = 1;
    TImportResult read;
    for (size_t r = first; r < rows.size(); ++r) {
        const TCsvRow& row = rows[r];
        if (row.Fields.size() < 2 || row.Fields.size() > 3) {
            read.Reports.push_back({row.Line, FormatString(sidImportCsvRow, {IntToString(static_cast<int>(row.Fields.size()))})});
            continue;
        }
        TImportedSnippet snippet;
        snippet.Line = row.Line;
        snippet.Keywords = row.Fields[0];
        if (row.Fields.size() == 3 && !row.Fields[2].empty()) {
            if (!snippet.Keywords.empty()) snippet.Keywords += u' ';
            snippet.Keywords += row.Fields[2];
        }
        TImportBuilder builder(snippet);
        AddContent(row.Fields[1], builder, read.Reports, row.Line);
        if (snippet.Pieces.empty()) {
            read.Reports.push_back({row.Line, LoadString(sidImportEmptySnippet)});
            continue;
        }
        read.Snippets.push_back(std::move(snippet));
    }
    result.Snippets.insert(result.Snippets.end(), std::make_move_iterator(read.Snippets.begin()),
                           std::make_move_iterator(read.Snippets.end()));
    result.Reports.insert(result.Reports.end(), read.Reports.begin(), read.Reports.end());
}

} // namespace quillora
