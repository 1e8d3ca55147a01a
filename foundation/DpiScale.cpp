/*
 * Converts sizes between 96-dpi design units and pixels at a monitor's resolution, using one
 * rounding rule for all of them, and picks which stored size of a picture to draw from.
 */
#include "foundation/DpiScale.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace quillora {

namespace {

// round(a * b / c) with halves away from zero, saturated; c > 0.
int MulDivRound(int a, int b, int c)
{
    // The 64-bit product cannot overflow for any two ints. Half is added to the magnitude so that
    // halves round away from zero: Scale(267) at 144 dpi is 38448 / 96 = 400.5, which becomes 401,
    // and -267 becomes -401.
    const int64_t product = int64_t{a} * b;
    const int64_t half = c / 2;
    const int64_t result = product >= 0 ? (product + half) / c : -((-product + half) / c);
    return static_cast<int>(std::clamp<int64_t>(result, INT_MIN, INT_MAX));
}

} // namespace

int TDpiScale::Percent() const { return MulDivRound(100, dpi_, DesignDpi); }

int TDpiScale::Scale(int value) const
{
    return dpi_ == DesignDpi ? value : MulDivRound(value, dpi_, DesignDpi);
}

int TDpiScale::Unscale(int pixels) const
{
    return dpi_ == DesignDpi ? pixels : MulDivRound(pixels, DesignDpi, dpi_);
}

TRect TDpiScale::Scale(const TRect& rect) const
{
    return {Scale(rect.Left), Scale(rect.Top), Scale(rect.Right), Scale(rect.Bottom)};
}

TRect TDpiScale::Unscale(const TRect& rect) const
{
    return {Unscale(rect.Left), Unscale(rect.Top), Unscale(rect.Right), Unscale(rect.Bottom)};
}

int TDpiScale::Convert(int pixels, const TDpiScale& to) const
{
    // The constructor keeps dpi_ positive, so the divisor meets MulDivRound's c > 0.
    return dpi_ == to.dpi_ ? pixels : MulDivRound(pixels, to.dpi_, dpi_);
}

TPictureChoice ChoosePicture(int designSize, const TDpiScale& scale, std::span<const int> available)
{
    TPictureChoice choice;
    // The target is at least 1, even for a design size of 0 or less. E.g. 24 at 144 dpi targets
    // 36: from {16, 32, 48} it takes 48, and from {16, 32} the largest, 32.
    choice.Target = std::max(1, scale.Scale(designSize));
    int larger = 0;  // the smallest size of at least the target
    int largest = 0;
    for (int size : available) {
        // Sizes of 0 or less are ignored; with no positive size, Source stays 0.
        if (size <= 0) continue;
        largest = std::max(largest, size);
        if (size >= choice.Target && (larger == 0 || size < larger)) larger = size;
    }
    choice.Source = larger ? larger : largest;
    return choice;
}

} // namespace quillora
