// libFuzzer targets of the readers of other tools' snippet files, one per reader
// (QUILLORA_IMPORT_READER names it): arbitrary bytes are read as an Espanso match file,
// an AutoHotkey script, a Beeftext combo list or a CSV file; what is read is built into
// the content of a snippet document and appended to one.
//
// Findings: a crash, a leak, an exception other than the reader's refusal of bytes that
// are not of its format, a refusal that still left snippets behind, and a snippet read
// without any piece and without keywords.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "shell/Document.h"
#include "shell/Modules.h"
#include "shell/PlatformServices.h"
#include "shell/SnippetImport.h"

namespace quillora {
namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

} // namespace
} // namespace quillora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quillora;
    static TPlatformServices services;
    static bool initialized = [] {
        Localization().SetLanguage(LangEnglish);
        InitializeModules();
        return true;
    }();
    (void)initialized;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TImportResult result;
    try {
        QUILLORA_IMPORT_READER(bytes, result);
    } catch (const ImportFormatError&) {
        Check(result.Snippets.empty() && result.Reports.empty());
        return 0;
    }
    for (const TImportedSnippet& snippet : result.Snippets) Check(!snippet.Pieces.empty() || !snippet.Keywords.empty());
    auto document = TTrayAppDocument::New<TQuilloraDocument>();
    document->AppendSnippets(result.Snippets);
    TKnot content;
    BuildImportContent(result.Snippets, true, content);
    for (const TImportReport& report : result.Reports) ImportReportLine(u"fuzz", report);
    ImportSummary(u"fuzz", result);
    return 0;
}
