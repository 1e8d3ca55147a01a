// The snippet document at its target size: a data file of 10,000 snippets with text,
// key, caret and date elements, loaded into the document and saved back as the program
// does (safe save through a temporary file); beside them the knot reader alone and
// pugixml's parse and write of the same bytes, the yardstick of the load and the save.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchDocument.h"
#include "foundation/Files.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/Knot.h"
#include "shell/DataMerge.h"
#include "shell/Document.h"
#include "shell/Modules.h"

using namespace quillora;

namespace quillora::bench {

std::string GeneratedDataFile(int count)
{
    std::string text = "\xEF\xBB\xBF<Quillora FormatVersion=\"1.2\">\r\n";
    for (int i = 0; i < count; ++i) {
        text += "\t<Chars Value=\"Snippet " + std::to_string(i) + " with some words\"/>\r\n";
        switch (i % 4) {
        case 0: text += "\t<Tab/>\r\n\t<Chars Value=\"second field\"/>\r\n\t<Return/>\r\n"; break;
        case 1: text += "\t<Caret/>\r\n\t<Chars Value=\"after the caret\"/>\r\n"; break;
        case 2: text += "\t<DateTime Value=\"yyyy.mm.dd\"/>\r\n"; break;
        default: text += "\t<Left/>\r\n\t<Left/>\r\n"; break;
        }
        if (i + 1 < count) text += "\t<Br/>\r\n";
    }
    return text + "</Quillora>\r\n";
}

TBenchFiles::TBenchFiles(int count)
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quillora-document-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    std::filesystem::create_directories(dir);
    Folder = dir.u16string();
    Source = (dir / "source.tpt").u16string();
    Target = (dir / "target.tpt").u16string();
    WriteWholeFile(Source, GeneratedDataFile(count));
}

TBenchFiles::~TBenchFiles()
{
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(Folder), ec);
}

} // namespace quillora::bench

namespace {

using quillora::bench::TBenchFiles;

void BM_DocumentLoad10000Snippets(benchmark::State& state)
{
    Localization().SetLanguage(LangEnglish);
    InitializeModules();
    TBenchFiles files;
    for (auto _ : state) {
        auto document = TTrayAppDocument::New<TQuilloraDocument>();
        document->LoadDataFile(files.Source);
        benchmark::DoNotOptimize(document->Text().ParagraphCount());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DocumentLoad10000Snippets)->Unit(benchmark::kMillisecond);

void BM_DocumentSave10000Snippets(benchmark::State& state)
{
    Localization().SetLanguage(LangEnglish);
    InitializeModules();
    TBenchFiles files;
    auto document = TTrayAppDocument::New<TQuilloraDocument>();
    document->LoadDataFile(files.Source);
    for (auto _ : state) document->SaveDataFile(files.Target, {});
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(std::filesystem::path(files.Target)));
}
BENCHMARK(BM_DocumentSave10000Snippets)->Unit(benchmark::kMillisecond);

// The data file of 10,000 snippets changed on both sides against its base, then merged
// by paragraphs: every `step`-th snippet changed here and a different one changed there,
// each side with a few snippets added at the end. The argument is `step`: 1000 is a day's
// edits, 10 a thousand changes on each side.
void BM_DocumentMerge10000Snippets(benchmark::State& state)
{
    const int step = static_cast<int>(state.range(0));
    const std::string file = quillora::bench::GeneratedDataFile();
    auto changed = [&](const char* side, int offset) {
        std::string text = file;
        for (int i = offset; i < quillora::bench::SnippetCount; i += step) {
            const std::string from = "\"Snippet " + std::to_string(i) + " with";
            const size_t at = text.find(from);
            if (at != std::string::npos) text.insert(at + 1, side);
        }
        const size_t end = text.rfind("</Quillora>");
        for (int k = 0; k < 5; ++k)
            text.insert(end, std::string("\t<Br/><Chars Value=\"") + side + std::to_string(k) + "\"/>\r\n");
        return text;
    };
    auto parse = [](const std::string& bytes, TKnot& knot) {
        TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        knot.LoadFromStream(stream);
    };
    TKnot base, local, remote;
    parse(file, base);
    parse(changed("here ", 0), local);
    parse(changed("there ", step / 2), remote);
    for (auto _ : state) {
        TKnot merged;
        const TMergeResult result = MergeDocuments(base, local, remote, merged);
        benchmark::DoNotOptimize(result.Conflicts.size());
    }
}
BENCHMARK(BM_DocumentMerge10000Snippets)->Arg(1000)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

using quillora::bench::TBenchFiles;

// The knot reader on the data file's bytes: decoding and parsing into a tree.
void BM_KnotParseDataFile10000(benchmark::State& state)
{
    const std::string bytes = bench::GeneratedDataFile();
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    for (auto _ : state) {
        stream.SetPosition(0);
        TKnot knot;
        knot.LoadFromStream(stream);
        if (knot.Corrupt()) state.SkipWithError("corrupt");
        benchmark::DoNotOptimize(knot.FirstChild());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_KnotParseDataFile10000)->Unit(benchmark::kMillisecond);

// pugixml's parse of the same bytes into its tree (freed as well, as the knot tree is).
void BM_PugixmlParseDataFile10000(benchmark::State& state)
{
    const std::string bytes = bench::GeneratedDataFile();
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes.data(), bytes.size())) state.SkipWithError("pugixml failed");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_PugixmlParseDataFile10000)->Unit(benchmark::kMillisecond);

// pugixml writing that tree to a file beside the benchmark's data file.
void BM_PugixmlWriteDataFile10000(benchmark::State& state)
{
    TBenchFiles files;
    const std::string bytes = bench::GeneratedDataFile();
    pugi::xml_document doc;
    doc.load_buffer(bytes.data(), bytes.size());
    const std::string target = std::filesystem::path(files.Target).string();
    for (auto _ : state)
        if (!doc.save_file(target.c_str(), "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8))
            state.SkipWithError("pugixml could not write");
}
BENCHMARK(BM_PugixmlWriteDataFile10000)->Unit(benchmark::kMillisecond);

} // namespace
