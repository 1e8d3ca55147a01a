#pragma once
// The snippet document at its target size, shared by the benchmarks: a data file of
// SnippetCount snippets with text, key, caret and date elements; the scaling benchmarks
// make it ten times larger as well.

#include <string>

#include "foundation/Strings.h"

namespace quillora::bench {

constexpr int SnippetCount = 10000;
constexpr int LargeSnippetCount = 100000;

// The data file's bytes (UTF-8 with a byte-order mark) for `count` snippets.
std::string GeneratedDataFile(int count = SnippetCount);

// The data file of `count` snippets written to a temporary folder (Source) for the
// benchmark's lifetime, with a place beside it to save to (Target).
struct TBenchFiles {
    String Folder;
    String Source;
    String Target;
    explicit TBenchFiles(int count = SnippetCount);
    ~TBenchFiles();
};

} // namespace quillora::bench
