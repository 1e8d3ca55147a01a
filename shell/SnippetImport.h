#pragma once
// Snippets from other tools: Espanso match files (YAML), AutoHotkey hotstrings, Beeftext
// combo lists (JSON) and CSV files (abbreviation, content and an optional label, with a
// header row). Each foreign snippet becomes one paragraph: its text, with line breaks as
// Enter elements, tabs as Tab elements, the tool's caret marker as the Caret element, its
// dates as Date and Time elements and its key names as key elements; its trigger (and
// label or name) goes into a comment at the end of the paragraph, where the list's
// filter finds it and the typing leaves it out. What cannot be converted stays in the
// snippet as plain text where it stood and is reported with its line.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/Strings.h"
#include "typing/SendKeys.h"

namespace quillora {

class TKnot;

enum class TImportFormat : uint8_t { Unknown, Espanso, AutoHotkey, Beeftext, Csv };

enum TImportPieceKind : uint8_t { ipText, ipKey, ipDateTime };

struct TImportPiece {
    TImportPieceKind Kind = ipText;
    String Text;            // Text: characters without line breaks and tabs; DateTime: the mask
    TMacroItemKind Key = mkText;
    bool operator==(const TImportPiece&) const = default;
};

struct TImportedSnippet {
    std::vector<TImportPiece> Pieces;
    // The trigger, then the label or name (joined by a space): the comment's text.
    String Keywords;
    int Line = 0; // where the snippet begins in its file (1-based)
};

// A part that could not be converted, or anything else the user should know.
struct TImportReport {
    int Line = 0;
    String Text;
    bool operator==(const TImportReport&) const = default;
};

struct TImportResult {
    TImportFormat Format = TImportFormat::Unknown;
    std::vector<TImportedSnippet> Snippets;
    std::vector<TImportReport> Reports;
};

// Raised by the readers for bytes that are not of their format; its message says why
// (with the place where the parser stopped, when it knows one).
class ImportFormatError : public Exception {
public:
    using Exception::Exception;
};

// The readers, one per format: they append what they read to `result`, or raise
// ImportFormatError and leave `result` as it was.
void ReadEspansoMatches(std::string_view bytes, TImportResult& result);
void ReadAutoHotkeyScript(std::string_view bytes, TImportResult& result);
void ReadBeeftextCombos(std::string_view bytes, TImportResult& result);
void ReadCsvSnippets(std::string_view bytes, TImportResult& result);

// The format of a file name's extension ("yml", "yaml", "ahk", "json", "csv").
TImportFormat ImportFormatOfFileName(StringView fileName);
// The format the bytes look like: a JSON object with "combos", a YAML mapping with
// "matches", a script with a hotstring, else CSV with a header row of abbreviation and
// content; Unknown when none.
TImportFormat SniffImportFormat(std::string_view bytes);

// Reads `bytes` as `format`; Unknown: the format of `fileName`'s extension when the
// bytes are of it, else the one they look like. Raises ImportFormatError (with
// sidImportNotOfFormat or sidImportUnknownFormat) when they are of no format read here.
TImportResult ReadImport(std::string_view bytes, StringView fileName, TImportFormat format);
// The same from a file: raises "File not found: %1" for a missing file.
TImportResult ReadImportFile(const String& fileName, TImportFormat format);

// "FILE, line N: text".
String ImportReportLine(StringView fileName, const TImportReport& report);
// The summary after an import: how many snippets came in, then the reports.
String ImportSummary(StringView fileName, const TImportResult& result);

// The content tree of the snippets (the text content format: "Chars", "Br" and element
// nodes), one paragraph each; with `breakFirst` a line break comes first, so that the
// first snippet does not join a last paragraph that holds text.
void BuildImportContent(const std::vector<TImportedSnippet>& snippets, bool breakFirst, TKnot& content);

// Builds the pieces of a snippet: text is split into characters, Enter elements (CR LF,
// LF or CR) and Tab elements.
class TImportBuilder {
public:
    explicit TImportBuilder(TImportedSnippet& snippet) : snippet_(snippet) {}
    void AddText(StringView text);
    void AddKey(TMacroItemKind key);
    void AddDate(String mask);

private:
    TImportedSnippet& snippet_;
};

// Date formats of other tools in the mask language of the Date and Time element. Each
// appends what it can convert to `mask` (literal text quoted) and the items it cannot to
// `unknown` (they stay in the mask as quoted text); true when all converted.
// strftime as Espanso and TextExpander use it: %Y, %m, %d, %H, %M, %S, %B, %A, ...
bool ConvertStrftimeFormat(StringView format, String& mask, std::vector<String>& unknown);
// Qt's date-time format as Beeftext uses it: yyyy, MM, dd, HH, mm, ss, AP, '...'.
bool ConvertQtDateFormat(StringView format, String& mask, std::vector<String>& unknown);

// The text of file bytes: by the byte-order mark, else UTF-8 when they are valid UTF-8,
// else the ANSI code page.
String DecodeImportText(std::string_view bytes);

} // namespace quillora
