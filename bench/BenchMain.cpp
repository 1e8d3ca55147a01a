// The benchmarks' main: the platform services first, then Google Benchmark. After the
// runs the figures that are only meaningful side by side are printed as ratios of this
// same run (CPU time per iteration), each beside its target.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "shell/PlatformServices.h"

namespace {

// One comparison: numerator time / denominator time, and the most it may be.
struct TRatio {
    const char* Label;
    const char* Numerator;
    const char* Denominator;
    double Target;
};

const TRatio Ratios[] = {
    {"keystroke with its row repainted, 100,000 / 10,000 snippets", "BM_TextTypeOneCharacterInTheMiddle/100000",
     "BM_TextTypeOneCharacterInTheMiddle/10000", 1.5},
    {"one page painted after a scroll, 100,000 / 10,000 snippets", "BM_TextPaintOnePageAfterAScroll/100000",
     "BM_TextPaintOnePageAfterAScroll/10000", 1.5},
    {"Replace All / Find over 10,000 snippets", "BM_ReplaceAllFrequentWord10000", "BM_FindInLastSnippet10000", 10},
    {"knot parse / pugixml parse of the data file", "BM_KnotParseDataFile10000", "BM_PugixmlParseDataFile10000", 2},
    {"document load / pugixml parse of the data file", "BM_DocumentLoad10000Snippets", "BM_PugixmlParseDataFile10000",
     4},
    {"document save / pugixml write of the data file", "BM_DocumentSave10000Snippets", "BM_PugixmlWriteDataFile10000",
     3},
};

// The console's report, keeping each run's CPU seconds per iteration for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds_[run.benchmark_name()] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    void PrintRatios() const
    {
        bool any = false;
        for (const TRatio& ratio : Ratios) {
            auto numerator = seconds_.find(ratio.Numerator);
            auto denominator = seconds_.find(ratio.Denominator);
            if (numerator == seconds_.end() || denominator == seconds_.end() || denominator->second <= 0) continue;
            if (!any) std::printf("\nRatios of this run (CPU time):\n");
            any = true;
            const double value = numerator->second / denominator->second;
            std::printf("  %-62s %8.2f  (at most %.1f)\n", ratio.Label, value, ratio.Target);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    quillora::TPlatformServices platformServices;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
