// What drawing at a display scale costs the first time: a 16-pixel element image made
// 24 pixels (150 %) or 20 pixels (125 %), and every picture of the built-in theme made
// for 150 % and drawn once (the pictures are kept afterwards, so this is paid once per
// scale). "pictures/s" is the rate of making them.

#include <benchmark/benchmark.h>

#include "render/Bitmap32.h"
#include "render/Resample.h"
#include "render/Theme.h"

namespace {

using namespace quillora;

void BM_ResampleElementImage(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    TBitmap32 source(16, 16);
    uint32_t x = 7;
    for (int y = 0; y < 16; ++y)
        for (int i = 0; i < 16; ++i) source.ScanLine(y)[i] = (x = x * 1664525u + 1013904223u);
    TBitmap32 target;
    for (auto _ : state) {
        ResampleBitmap(source, source.BoundsRect(), target, size, size);
        benchmark::DoNotOptimize(target.Bits());
    }
    state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResampleElementImage)->Arg(20)->Arg(24)->Arg(32);

void BM_ThemeAt150PercentFirstDraw(benchmark::State& state)
{
    TBitmap32 target(400, 300);
    for (auto _ : state) {
        state.PauseTiming();
        TSheetTheme theme;
        LoadTheme(theme, u"Default");
        state.ResumeTiming();
        theme.SetScale(0, 100, TDpiScale(144));
        for (int e = 0; e < SheetThemeElementCount; ++e) {
            TSheetThemeElementData& element = theme.GetElements(static_cast<TSheetThemeElement>(e));
            if (element.IsFrame())
                element.DrawFrame(target, Rect(10, 10, 210, 110));
            else
                element.DrawImage(target, {10, 10});
        }
        benchmark::DoNotOptimize(target.Bits());
    }
}
BENCHMARK(BM_ThemeAt150PercentFirstDraw)->Unit(benchmark::kMicrosecond);

} // namespace
