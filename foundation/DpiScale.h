#pragma once
// Display scaling. The program's sizes (window and control sizes, paddings, pictures) are
// designed at 96 pixels per inch, and the sizes it keeps in the session file are in the
// same 96-dpi units; every window converts them to pixels with the scale of the monitor
// it is on (TDpiScale), and converts back what the user gave it in pixels. A picture
// that exists in a few sizes is drawn from the size ChoosePicture picks.
//
//   TDpiScale scale(144);          // a monitor at 150 %
//   scale.Scale(267) == 401;       // the drop-down list's design width
//   scale.Unscale(401) == 267;

#include <initializer_list>
#include <span>

#include "foundation/Geometry.h"

namespace quillora {

// The resolution the program's sizes are designed at.
inline constexpr int DesignDpi = 96;

class TDpiScale {
public:
    // The design scale (96 dpi).
    constexpr TDpiScale() = default;
    // A resolution of 0 or less (unknown) is taken as the design resolution.
    constexpr explicit TDpiScale(int dpi) : dpi_(dpi > 0 ? dpi : DesignDpi) {}

    constexpr int Dpi() const { return dpi_; }
    // 100 at 96 dpi, 150 at 144 dpi (rounded).
    int Percent() const;
    constexpr bool IsDesign() const { return dpi_ == DesignDpi; }

    // round(value * dpi / 96), halves away from zero, saturated to the int range.
    int Scale(int value) const;
    // round(pixels * 96 / dpi): the design size of a size in pixels. For scales of 100 %
    // and more, Unscale(Scale(v)) == v.
    int Unscale(int pixels) const;
    TPoint Scale(TPoint point) const { return {Scale(point.X), Scale(point.Y)}; }
    // Every edge scaled on its own, so that rectangles that touch at 96 dpi still touch
    // and a row of them keeps its total width.
    TRect Scale(const TRect& rect) const;
    TRect Unscale(const TRect& rect) const;
    // value * `to` / this, for sizes in pixels of one scale taken to another.
    int Convert(int pixels, const TDpiScale& to) const;

    constexpr bool operator==(const TDpiScale&) const = default;

private:
    int dpi_ = DesignDpi;
};

// Which size of a picture to draw it from. A picture designed `designSize` pixels wide
// (and high) is drawn Scale(designSize) pixels at `scale`. Of the sizes it exists in
// (`available`, in any order), one of exactly that size is taken as it is; otherwise the
// smallest larger one, resampled down (detail is dropped rather than invented); when
// none is larger, the largest, resampled up.
struct TPictureChoice {
    // The size to take; 0 when the picture exists in no size.
    int Source = 0;
    // The size to draw.
    int Target = 0;
    bool Resampled() const { return Source != Target; }
    constexpr bool operator==(const TPictureChoice&) const = default;
};
TPictureChoice ChoosePicture(int designSize, const TDpiScale& scale, std::span<const int> available);
inline TPictureChoice ChoosePicture(int designSize, const TDpiScale& scale, std::initializer_list<int> available)
{
    return ChoosePicture(designSize, scale, std::span<const int>(available.begin(), available.size()));
}

} // namespace quillora
