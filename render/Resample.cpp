#include "render/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/Color32.h"

namespace quillora {

namespace {

// One source pixel's share of a target pixel.
struct TTap {
    int Source = 0;
    int64_t Weight = 0;
};

// The taps of every target pixel along one axis of `source` pixels resampled to `target`
// pixels. The source is first repeated `repeat` times per pixel (enlarging), giving a
// virtual source of source * repeat pixels; target pixel i covers [i * virt, (i + 1) * virt)
// and virtual pixel v covers [v * target, (v + 1) * target) in units of 1 / (virt * target)
// of the picture, so every weight is a whole number and each target's weights add up
// to virt.
std::vector<std::vector<TTap>> AxisTaps(int source, int target)
{
    const int64_t repeat = target > source ? (int64_t{target} + source - 1) / source : 1;
    const int64_t virt = int64_t{source} * repeat;
    std::vector<std::vector<TTap>> taps(static_cast<size_t>(target));
    for (int64_t i = 0; i < target; ++i) {
        const int64_t low = i * virt;
        const int64_t high = low + virt;
        std::vector<TTap>& list = taps[static_cast<size_t>(i)];
        for (int64_t v = low / target; v * target < high; ++v) {
            const int64_t overlap = std::min(high, (v + 1) * target) - std::max(low, v * target);
            if (overlap <= 0) continue;
            const int from = static_cast<int>(v / repeat);
            if (!list.empty() && list.back().Source == from)
                list.back().Weight += overlap;
            else
                list.push_back({from, overlap});
        }
    }
    return taps;
}

// Sums of opacity and of the colour channels times opacity.
struct TSums {
    double A = 0, R = 0, G = 0, B = 0;
    void Add(const TSums& s, double w)
    {
        A += s.A * w;
        R += s.R * w;
        G += s.G * w;
        B += s.B * w;
    }
};

uint8_t Channel(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

} // namespace

void ResampleBitmap(const TBitmap32& source, const TRect& sourceRect, TBitmap32& target, int width, int height)
{
    const TRect bounds = source.BoundsRect();
    const TRect cut {std::max(sourceRect.Left, bounds.Left), std::max(sourceRect.Top, bounds.Top),
                     std::min(sourceRect.Right, bounds.Right), std::min(sourceRect.Bottom, bounds.Bottom)};
    if (cut.IsEmpty() || width <= 0 || height <= 0) {
        target.SetSize(0, 0);
        return;
    }
    const int sourceWidth = cut.Width();
    const int sourceHeight = cut.Height();
    const auto across = AxisTaps(sourceWidth, width);
    const auto down = AxisTaps(sourceHeight, height);

    // Across every source row first, then down every column.
    std::vector<TSums> rows(static_cast<size_t>(width) * static_cast<size_t>(sourceHeight));
    for (int y = 0; y < sourceHeight; ++y) {
        const TColor32* line = source.ScanLine(cut.Top + y) + cut.Left;
        for (int x = 0; x < width; ++x) {
            TSums sums;
            for (const TTap& tap : across[static_cast<size_t>(x)]) {
                const TColor32 c = line[tap.Source];
                const double a = AlphaOf(c);
                sums.Add({a, RedOf(c) * a, GreenOf(c) * a, BlueOf(c) * a}, static_cast<double>(tap.Weight));
            }
            rows[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sums;
        }
    }
    const double acrossTotal = static_cast<double>(sourceWidth) * (width > sourceWidth ? (width + sourceWidth - 1) / sourceWidth : 1);
    const double downTotal = static_cast<double>(sourceHeight) * (height > sourceHeight ? (height + sourceHeight - 1) / sourceHeight : 1);
    target.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        TColor32* line = target.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            TSums sums;
            for (const TTap& tap : down[static_cast<size_t>(y)])
                sums.Add(rows[static_cast<size_t>(tap.Source) * static_cast<size_t>(width) + static_cast<size_t>(x)],
                         static_cast<double>(tap.Weight));
            const double alpha = sums.A / (acrossTotal * downTotal);
            line[x] = sums.A <= 0 ? 0 : Color32(Channel(sums.R / sums.A), Channel(sums.G / sums.A), Channel(sums.B / sums.A), Channel(alpha));
        }
    }
}

std::unique_ptr<TBitmap32> ResampledBitmap(const TBitmap32& source, int width, int height)
{
    auto result = std::make_unique<TBitmap32>();
    result->SetDrawMode(source.DrawMode());
    ResampleBitmap(source, source.BoundsRect(), *result, width, height);
    return result;
}

} // namespace quillora
