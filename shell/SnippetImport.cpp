// What the import readers share: building a snippet's pieces, the content tree, the
// formats by name and by content, the reports and the summary.
#include "shell/SnippetImport.h"

#include <algorithm>

#include "foundation/Encoding.h"
#include "foundation/Files.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "foundation/Utils.h"

namespace quillora {

// ---- pieces ----

void TImportBuilder::AddText(StringView text)
{
    // Splits the text at tabs and line breaks. The runs between them become text, and each break
    // becomes a key piece. For "a\r\nb\tc" this gives text "a", Return, text "b", Tab, text "c".
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        while (j < text.size() && text[j] != u'\r' && text[j] != u'\n' && text[j] != u'\t') ++j;
        if (j > i) {
            // A run is appended to the last piece when that piece is text too, even if an earlier
            // AddText call left it.
            if (!snippet_.Pieces.empty() && snippet_.Pieces.back().Kind == ipText)
                snippet_.Pieces.back().Text += text.substr(i, j - i);
            else
                snippet_.Pieces.push_back({ipText, String(text.substr(i, j - i)), mkText});
        }
        if (j == text.size()) break;
        if (text[j] == u'\t') {
            AddKey(mkTab);
            i = j + 1;
        } else {
            AddKey(mkReturn);
            // CR LF counts as one Return, while a lone CR or LF is one Return each, so "\n\r"
            // gives two.
            i = j + (text[j] == u'\r' && j + 1 < text.size() && text[j + 1] == u'\n' ? 2 : 1);
        }
    }
}

void TImportBuilder::AddKey(TMacroItemKind key) { snippet_.Pieces.push_back({ipKey, {}, key}); }

void TImportBuilder::AddDate(String mask) { snippet_.Pieces.push_back({ipDateTime, std::move(mask), mkText}); }

// ---- the content tree ----

namespace {

// The name of a key element's class in files.
StringView KeyElementName(TMacroItemKind key)
{
    switch (key) {
    case mkCaret: return u"Caret";
    case mkReturn: return u"Return";
    case mkTab: return u"Tab";
    case mkBack: return u"Back";
    case mkHome: return u"Home";
    case mkEnd: return u"End";
    case mkLeft: return u"Left";
    case mkUp: return u"Up";
    case mkRight: return u"Right";
    case mkDown: return u"Down";
    case mkDel: return u"Del";
    case mkPaste: return u"Paste";
    case mkWordLeft: return u"WordLeft";
    case mkWordRight: return u"WordRight";
    default: return {};
    }
}

} // namespace

void BuildImportContent(const std::vector<TImportedSnippet>& snippets, bool breakFirst, TKnot& content)
{
    bool first = true;
    for (const TImportedSnippet& snippet : snippets) {
        // A Br knot separates snippets, and the first snippet gets one only when breakFirst is
        // set. For example, three snippets with breakFirst false give two Br knots.
        if (!first || breakFirst) content.AddKnot(u"Br");
        first = false;
        for (const TImportPiece& piece : snippet.Pieces) {
            switch (piece.Kind) {
            case ipText:
                content.AddKnot(u"Chars")->WriteString(u"Value", piece.Text);
                break;
            case ipKey:
                content.AddKnot(KeyElementName(piece.Key));
                break;
            case ipDateTime:
                content.AddKnot(u"DateTime")->WriteString(u"Value", piece.Text);
                break;
            }
        }
        // Keywords become a Comment knot that is made a list and holds one Chars knot with the
        // keywords as its value.
        if (!snippet.Keywords.empty()) {
            TKnot* comment = content.AddKnot(u"Comment");
            comment->SetList();
            comment->AddKnot(u"Chars")->WriteString(u"Value", snippet.Keywords);
        }
    }
}

// ---- formats ----

TImportFormat ImportFormatOfFileName(StringView fileName)
{
    // The extension is compared in ASCII lower case, so "A.YML" matches the same way as "a.yml".
    const String ext = AsciiLowerCase(GetExtension(String(fileName)));
    if (ext == u"yml" || ext == u"yaml") return TImportFormat::Espanso;
    if (ext == u"ahk") return TImportFormat::AutoHotkey;
    if (ext == u"json") return TImportFormat::Beeftext;
    if (ext == u"csv") return TImportFormat::Csv;
    return TImportFormat::Unknown;
}

namespace {

using TReader = void (*)(std::string_view, TImportResult&);

// Maps each known format to its reader; Unknown has no reader.
TReader ReaderOf(TImportFormat format)
{
    switch (format) {
    case TImportFormat::Espanso: return &ReadEspansoMatches;
    case TImportFormat::AutoHotkey: return &ReadAutoHotkeyScript;
    case TImportFormat::Beeftext: return &ReadBeeftextCombos;
    case TImportFormat::Csv: return &ReadCsvSnippets;
    default: return nullptr;
    }
}

int FormatNameId(TImportFormat format)
{
    switch (format) {
    case TImportFormat::Espanso: return sidImportEspansoFiles;
    case TImportFormat::AutoHotkey: return sidImportAutoHotkeyFiles;
    case TImportFormat::Beeftext: return sidImportBeeftextFiles;
    // Csv and every other value share the CSV name.
    default: return sidImportCsvFiles;
    }
}

bool Reads(TImportFormat format, std::string_view bytes)
{
    // Does a trial read into a throwaway result. Only ImportFormatError means the bytes do not
    // fit; any other exception passes to the caller.
    TImportResult trial;
    try {
        ReaderOf(format)(bytes, trial);
        return true;
    } catch (const ImportFormatError&) {
        return false;
    }
}

} // namespace

TImportFormat SniffImportFormat(std::string_view bytes)
{
    // The first format whose reader accepts the bytes wins, and CSV is tried only after the other
    // three have failed.
    for (TImportFormat format : {TImportFormat::Beeftext, TImportFormat::Espanso, TImportFormat::AutoHotkey})
        if (Reads(format, bytes)) return format;
    if (Reads(TImportFormat::Csv, bytes)) return TImportFormat::Csv;
    return TImportFormat::Unknown;
}

TImportResult ReadImport(std::string_view bytes, StringView fileName, TImportFormat format)
{
    TImportResult result;
    if (format == TImportFormat::Unknown) {
        const TImportFormat byName = ImportFormatOfFileName(fileName);
        // The extension's format is used only when its reader accepts the bytes. Otherwise the
        // content decides, and when nothing matches the format stays unknown.
        format = byName != TImportFormat::Unknown && Reads(byName, bytes) ? byName : SniffImportFormat(bytes);
        if (format == TImportFormat::Unknown) throw ImportFormatError(LoadString(sidImportUnknownFormat));
    }
    try {
        // A format error is thrown again with the format's display name added to its message.
        ReaderOf(format)(bytes, result);
    } catch (const ImportFormatError& e) {
        throw ImportFormatError(FormatString(sidImportNotOfFormat, {LoadString(FormatNameId(format)), e.Message()}));
    }
    // Format is set only after the reader succeeds.
    result.Format = format;
    return result;
}

TImportResult ReadImportFile(const String& fileName, TImportFormat format)
{
    if (!FileExists(fileName)) RaiseFileNotFound(fileName);
    // The whole file is read into memory, and the file name is passed on so its extension can
    // guide detection.
    const std::string bytes = ReadWholeFile(fileName);
    return ReadImport(bytes, fileName, format);
}

// ---- reports ----

String ImportReportLine(StringView fileName, const TImportReport& report)
{
    return FormatString(sidImportReportLine, {String(fileName), IntToString(report.Line), report.Text});
}

String ImportSummary(StringView fileName, const TImportResult& result)
{
    const String count = IntToString(static_cast<int>(result.Snippets.size()));
    if (result.Reports.empty()) return FormatString(sidImportDone, {count, String(fileName)});
    // The box shows the first reports; the log holds them all.
    constexpr size_t Shown = 10;
    // The summary names the full path, but the report lines use only the part after the last slash
    // or backslash.
    const size_t slash = fileName.find_last_of(u"\\/");
    const String name(slash == StringView::npos ? fileName : fileName.substr(slash + 1));
    String lines;
    // At most ten reports are listed, so with 13 reports the last line says 3 more.
    for (size_t i = 0; i < result.Reports.size() && i < Shown; ++i) {
        if (i > 0) lines += u"\r\n";
        lines += ImportReportLine(name, result.Reports[i]);
    }
    if (result.Reports.size() > Shown)
        lines += u"\r\n" + FormatString(sidImportMoreReports, {IntToString(static_cast<int>(result.Reports.size() - Shown))});
    return FormatString(sidImportDoneWithReports, {count, String(fileName), lines});
}

// ---- text ----

namespace {
// Checks that each lead byte is followed by the number of continuation bytes its range requires.
// Below 0x80 needs none, 0xC2..0xDF one, 0xE0..0xEF two and 0xF0..0xF4 three; any other lead byte
// fails.
bool IsUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        size_t more = 0;
        if (c < 0x80) more = 0;
        else if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c >= 0xE0 && c <= 0xEF) more = 2;
        else if (c >= 0xF0 && c <= 0xF4) more = 3;
        else return false;
        // A sequence cut off by the end of the bytes fails before its continuation bytes are read.
        if (i + more >= bytes.size() && more > 0) return false;
        for (size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}
} // namespace

String DecodeImportText(std::string_view bytes)
{
    const bool bom8 = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
    const bool bom16 = bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF");
    // A UTF-8 or UTF-16 byte order mark sends the bytes to DecodeText. Without one, valid UTF-8 is
    // decoded as UTF-8 and anything else as ANSI; empty input counts as UTF-8.
    if (bom8 || bom16) return DecodeText(bytes);
    if (IsUtf8(bytes)) return Utf8ToString(bytes);
    return DecodeAnsi(bytes);
}

} // namespace quillora
