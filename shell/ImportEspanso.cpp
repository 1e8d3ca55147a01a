// Espanso match files: YAML with a list "matches" of matches (trigger or triggers, the
// text in replace, markdown or html, variables in vars) and variables for every match in
// "global_vars". A {{name}} in the text is a variable; $|$ marks where the caret goes.
#include <yaml-cpp/yaml.h>

#include <map>

#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "shell/SnippetImport.h"

namespace quillora {

namespace {

// A scalar's text; a missing node, a list or a map gives an empty string.
String Text(const YAML::Node& node) { return node && node.IsScalar() ? Utf8ToString(node.Scalar()) : String(); }
// Parser lines start at 0, so one is added; a negative line, meaning no position, becomes 0.
int LineOf(const YAML::Node& node) { return node.Mark().line >= 0 ? node.Mark().line + 1 : 0; }

using TVariables = std::map<String, YAML::Node>;

// Adds each named variable of a list, keyed by its name; a later one with the same name replaces
// the earlier. Entries that are not maps, or have no name, are skipped, and anything that is not a
// list is ignored.
void AddVariables(const YAML::Node& list, TVariables& vars)
{
    if (!list || !list.IsSequence()) return;
    for (const YAML::Node& var : list)
        if (var.IsMap() && var["name"]) vars[Text(var["name"])] = var;
}

class TEspansoReader {
public:
    explicit TEspansoReader(TImportResult& result) : result_(result) {}

    void Read(const YAML::Node& root)
    {
        // A map with only "imports" or "global_vars" is accepted but yields no snippets, since
        // only "matches" makes any.
        if (!root.IsMap() || !(root["matches"] || root["global_vars"] || root["imports"]))
            throw ImportFormatError(u"no \"matches\"");
        const YAML::Node matches = root["matches"];
        if (matches && !matches.IsSequence() && !matches.IsNull())
            throw ImportFormatError(u"\"matches\" is no list");
        // Globals are read before any match because each match starts from a copy of them.
        AddVariables(root["global_vars"], globals_);
        if (!matches || matches.IsNull()) return;
        for (const YAML::Node& match : matches) ReadMatch(match);
    }

private:
    void Report(int line, String text) { result_.Reports.push_back({line, std::move(text)}); }

    void ReadMatch(const YAML::Node& match)
    {
        const int line = LineOf(match);
        if (!match.IsMap()) {
            Report(line, LoadString(sidImportNotMapping));
            return;
        }
        TImportedSnippet snippet;
        snippet.Line = line;
        // The keywords: the triggers (or the regular expression), then the label.
        auto keyword = [&](const String& word) {
            if (word.empty()) return;
            if (!snippet.Keywords.empty()) snippet.Keywords += u' ';
            snippet.Keywords += word;
        };
        keyword(Text(match["trigger"]));
        if (const YAML::Node triggers = match["triggers"]; triggers && triggers.IsSequence())
            for (const YAML::Node& t : triggers) keyword(Text(t));
        keyword(Text(match["regex"]));
        keyword(Text(match["label"]));

        // Copying the globals and then adding the match's own vars lets a match variable replace a
        // global of the same name, for this match only.
        TVariables vars = globals_;
        AddVariables(match["vars"], vars);
        TImportBuilder builder(snippet);
        // Only the first kind present is used, in this order: replace, markdown, html, form,
        // image_path. Markup is read as plain text and reported, and a form or an image path is
        // kept as its raw text and reported.
        if (match["replace"]) {
            AddReplacement(Text(match["replace"]), vars, builder, line);
        } else if (match["markdown"] || match["html"]) {
            const char* kind = match["markdown"] ? "markdown" : "html";
            AddReplacement(Text(match[kind]), vars, builder, line);
            Report(line, FormatString(sidImportMarkup, {AsciiToString(kind)}));
        } else if (match["form"]) {
            builder.AddText(Text(match["form"]));
            Report(line, LoadString(sidImportForm));
        } else if (match["image_path"]) {
            builder.AddText(Text(match["image_path"]));
            Report(line, LoadString(sidImportImage));
        } else {
            Report(line, LoadString(sidImportNoReplacement));
        }
        // A match with neither text nor keywords is dropped; its reports stay.
        if (snippet.Pieces.empty() && snippet.Keywords.empty()) return;
        result_.Snippets.push_back(std::move(snippet));
    }

    // The text with its variables and caret marker.
    void AddReplacement(const String& text, const TVariables& vars, TImportBuilder& builder, int line)
    {
        // `plain` marks where the text not yet handed to the builder begins. For "Hello {{ who
        // }}$|$", with an echo variable who of "world", the pieces are "Hello ", "world" and the
        // caret.
        size_t i = 0, plain = 0;
        auto flush = [&](size_t end) {
            if (end > plain) builder.AddText(StringView(text).substr(plain, end - plain));
        };
        while (i < text.size()) {
            if (StringView(text).substr(i, 3) == u"$|$") {
                flush(i);
                builder.AddKey(mkCaret);
                i += 3;
                plain = i;
                continue;
            }
            if (StringView(text).substr(i, 2) == u"{{") {
                // A "{{" without a later "}}" is plain text; the name is trimmed of spaces only.
                const size_t close = text.find(u"}}", i + 2);
                if (close != String::npos) {
                    const String name = Trim(StringView(text).substr(i + 2, close - i - 2));
                    flush(i);
                    // A variable that gives no piece stays in the text as written, braces
                    // included.
                    if (!AddVariable(name, vars, builder, line))
                        builder.AddText(StringView(text).substr(i, close + 2 - i));
                    i = close + 2;
                    plain = i;
                    continue;
                }
            }
            ++i;
        }
        flush(text.size());
    }

    // Returns true when the variable gave a piece; every false return has already been reported.
    bool AddVariable(const String& name, const TVariables& vars, TImportBuilder& builder, int line)
    {
        const auto it = vars.find(name);
        if (it == vars.end()) {
            // A field of a form ("form1.name") or a variable defined nowhere.
            Report(line, FormatString(sidImportVariable, {name, name.find(u'.') != String::npos ? u"form" : u"?"}));
            return false;
        }
        const YAML::Node& var = it->second;
        const String type = Text(var["type"]);
        const YAML::Node params = var["params"];
        // A date variable with an offset is not converted and falls through to the report at the
        // end.
        if (type == u"date" && params && params.IsMap() && !params["offset"]) {
            String mask;
            std::vector<String> unknown;
            ConvertStrftimeFormat(Text(params["format"]), mask, unknown);
            for (const String& item : unknown) Report(line, FormatString(sidImportDateItem, {item}));
            builder.AddDate(std::move(mask));
            return true;
        }
        if (type == u"echo" && params && params.IsMap() && params["echo"]) {
            builder.AddText(Text(params["echo"]));
            return true;
        }
        // Any other type, or a date or echo variable without usable params, is reported with its
        // type.
        Report(line, FormatString(sidImportVariable, {name, type}));
        return false;
    }

    // Only spaces are trimmed; tabs stay part of the name.
    static String Trim(StringView s)
    {
        size_t a = 0, b = s.size();
        while (a < b && s[a] == u' ') ++a;
        while (b > a && s[b - 1] == u' ') --b;
        return String(s.substr(a, b - a));
    }

    TImportResult& result_;
    TVariables globals_;
};

} // namespace

void ReadEspansoMatches(std::string_view bytes, TImportResult& result)
{
    // Snippets and reports are gathered apart and appended only after the whole file is read, so a
    // format error leaves `result` unchanged.
    TImportResult read;
    try {
        // YAML is UTF-8 or UTF-16 with a mark; the library takes both.
        const YAML::Node root = YAML::Load(std::string(bytes));
        TEspansoReader(read).Read(root);
    } catch (const YAML::Exception& e) {
        // Parser errors become ImportFormatError carrying the parser's message.
        throw ImportFormatError(Utf8ToString(e.what()));
    }
    result.Snippets.insert(result.Snippets.end(), std::make_move_iterator(read.Snippets.begin()),
                           std::make_move_iterator(read.Snippets.end()));
    result.Reports.insert(result.Reports.end(), read.Reports.begin(), read.Reports.end());
}

} // namespace quillora
