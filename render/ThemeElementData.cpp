/*
 * Reads one theme element's settings from a knot and draws its cut of the theme image, either
 * whole or as a nine-part frame. Read fixes the cut, tint, margins, padding, mouse-transparent
 * insets and, for frames, the zone bands, and empties every cache. SetScale then derives the
 * percentage-scaled margins and padding. When the dpi changes, it also drops the resampled bitmaps
 * and rescales the zone and insets. At design dpi the draw calls use the source cut or a cached
 * tinted copy; otherwise they resample once and keep the result.
 */
#include "render/ThemeElementData.h"

#include <algorithm>
#include <climits>

#include "foundation/Knot.h"
#include "render/Resample.h"
#include "render/ThemeValues.h"
#include "render/Tint.h"

namespace quillora {

namespace {

// Bound for every integer list read here; margins also use its negative as the lower bound.
constexpr int MaxItem = 10000;

// The cut of the inclusive corners L, T, R, B: all 0 (or none) is the whole image; the
// rectangle is limited to the image, and nothing of it inside the image leaves it empty.
TRect ReadCut(TKnot& node, const TBitmap32* image)
{
    const TRect bounds = image ? image->BoundsRect() : TRect{};
    // Items are clamped to 0..MaxItem. Cut "2,3,9,9" on an 8 x 8 image gives (2,3,8,8): the
    // inclusive corners become exclusive by adding 1, then are cut down to the bounds.
    const TRect items = ReadThemeIntegerList(node, u"Cut", 0, MaxItem);
    if (items == TRect{})
        return bounds;
    const TRect cut{std::max(items.Left, bounds.Left), std::max(items.Top, bounds.Top),
                    std::min(items.Right + 1, bounds.Right), std::min(items.Bottom + 1, bounds.Bottom)};
    // An empty result becomes the zero rectangle, so Width and Height read 0 and never negative.
    return cut.IsEmpty() ? TRect{} : cut;
}

// Band widths that fit the source: the first band at most the size, the second at most
// what the first leaves, so that every corner of the frame is copied one to one.
void FitBands(int& first, int& second, int size)
{
    first = std::min(first, size);
    // Size 15 with bands 10 and 10 gives 10 and 5, so the two bands never overlap.
    second = std::min(second, size - first);
}

// The bands of a frame cut `width` x `height` at `scale`: each band's inner edge is
// scaled as a position, so that the bands and the middle add up to the scaled cut.
TNinePart ScaleParts(const TNinePart& parts, int width, int height, const TDpiScale& scale)
{
    TNinePart scaled = parts;
    const int scaledWidth = scale.Scale(width);
    const int scaledHeight = scale.Scale(height);
    // The right and bottom bands come from scaling the inner edge's distance from the far side, so
    // the bands and the middle add up exactly to the scaled size.
    TRect zone {scale.Scale(parts.Zone.Left), scale.Scale(parts.Zone.Top),
                scaledWidth - scale.Scale(width - parts.Zone.Right), scaledHeight - scale.Scale(height - parts.Zone.Bottom)};
    // FitBands only caps bands from above, so negative results are raised to 0 first.
    zone.Left = std::max(0, zone.Left);
    zone.Top = std::max(0, zone.Top);
    zone.Right = std::max(0, zone.Right);
    zone.Bottom = std::max(0, zone.Bottom);
    FitBands(zone.Left, zone.Right, scaledWidth);
    FitBands(zone.Top, zone.Bottom, scaledHeight);
    scaled.Zone = zone;
    return scaled;
}

} // namespace

void TSheetThemeElementData::Read(TKnot& node, const TBitmap32* image, bool frame)
{
    image_ = image;
    frame_ = frame;
    colorOverImages_.clear();
    scaledCut_.reset();
    // The default dpi matches the unscaled values set below, so a later SetScale with that dpi
    // keeps them.
    dpi_ = TDpiScale();

    cut_ = ReadCut(node, image);
    // ReadThemeColor leaves the colour alone when the key is missing, so it is reset first.
    colorOver_ = 0;
    if (image)
        ReadThemeColor(node, u"ColorOver", *image, colorOver_);
    mouseTransparent_ = ReadThemeIntegerList(node, u"MouseTransparent", 0, MaxItem);
    // Margins may be negative; padding may not.
    rawMargins_ = ReadThemeIntegerList(node, u"Margins", -MaxItem, MaxItem);
    margins_ = rawMargins_;
    rawPadding_ = ReadThemeIntegerList(node, u"Padding", 0, MaxItem);
    padding_ = rawPadding_;

    parts_ = TNinePart{};
    if (frame) {
        parts_.Left = ReadThemeFillMode(node, u"FillModeLeft");
        parts_.Top = ReadThemeFillMode(node, u"FillModeTop");
        parts_.Right = ReadThemeFillMode(node, u"FillModeRight");
        parts_.Bottom = ReadThemeFillMode(node, u"FillModeBottom");
        parts_.Client = ReadThemeFillMode(node, u"FillModeClient");
        TRect zone = ReadThemeIntegerList(node, u"Zone", 0, MaxItem);
        // Bands are fitted in source pixels: a cut 12 wide with bands 8 and 8 keeps 8 and 4.
        FitBands(zone.Left, zone.Right, cut_.Width());
        FitBands(zone.Top, zone.Bottom, cut_.Height());
        parts_.Zone = zone;
    }
    scaledParts_ = parts_;
    scaledMouseTransparent_ = mouseTransparent_;
}

void TSheetThemeElementData::SetScale(int percent, const TDpiScale& dpi)
{
    // Margins and padding depend on the percentage, so they are rescaled on every call. The rest
    // depends only on the dpi, hence the early return below.
    margins_ = ScaleThemeRect(rawMargins_, percent, dpi.Dpi());
    padding_ = ScaleThemeRect(rawPadding_, percent, dpi.Dpi());
    if (dpi == dpi_) return;
    dpi_ = dpi;
    scaledCut_.reset();
    // Only the scaled bitmaps depend on the dpi; tinted copies at source size stay cached.
    for (TColorOverImage& record : colorOverImages_) record.Scaled.reset();
    scaledParts_ = ScaleParts(parts_, cut_.Width(), cut_.Height(), dpi_);
    // The insets follow the display only, never the percentage.
    scaledMouseTransparent_ = dpi_.Scale(mouseTransparent_);
}

const TBitmap32& TSheetThemeElementData::GetScaledImage(TColor32 color)
{
    if (color != 0) {
        const TBitmap32& tinted = GetColorOverImage(color);
        // At design dpi the tinted copy already has the drawn size.
        if (dpi_.IsDesign()) return tinted;
        for (TColorOverImage& record : colorOverImages_)
            if (record.Color == color) {
                // Resampled on first use at this dpi and kept until the dpi or the image changes.
                if (!record.Scaled) record.Scaled = ResampledBitmap(tinted, ImageWidth(), ImageHeight());
                record.Scaled->SetDrawMode(dmBlend);
                return *record.Scaled;
            }
        return tinted;
    }
    if (!scaledCut_) {
        scaledCut_ = std::make_unique<TBitmap32>();
        scaledCut_->SetDrawMode(dmBlend);
        // Without an image the cached bitmap stays empty.
        if (image_) ResampleBitmap(*image_, cut_, *scaledCut_, ImageWidth(), ImageHeight());
    }
    return *scaledCut_;
}

const TBitmap32& TSheetThemeElementData::GetColorOverImage(TColor32 color)
{
    // Linear search; the cache gains one record per distinct colour and is only emptied by Read.
    for (const TColorOverImage& record : colorOverImages_)
        if (record.Color == color)
            return *record.Bitmap;
    TColorOverImage record;
    record.Color = color;
    record.Bitmap = std::make_unique<TBitmap32>();
    if (image_)
        CopyTinted(*record.Bitmap, *image_, cut_, color);
    record.Bitmap->SetDrawMode(dmBlend);
    colorOverImages_.push_back(std::move(record));
    // The bitmap lives on the heap, so the returned reference survives later growth of the vector.
    return *colorOverImages_.back().Bitmap;
}

void TSheetThemeElementData::DrawImage(TBitmap32& bitmap, TPoint point, TColor32 color)
{
    if (!image_)
        return;
    // An explicit colour wins over the element's ColorOver.
    const TColor32 tint = color != 0 ? color : colorOver_;
    if (!dpi_.IsDesign()) {
        bitmap.Draw(point.X, point.Y, GetScaledImage(tint));
        return;
    }
    if (tint != 0) {
        bitmap.Draw(point.X, point.Y, GetColorOverImage(tint));
    } else {
        // Untinted at design dpi, the cut is drawn straight from the theme image without a copy.
        bitmap.Draw(point.X, point.Y, cut_, *image_);
    }
}

void TSheetThemeElementData::DrawFrame(TBitmap32& bitmap, const TRect& rect, TColor32 color)
{
    if (!image_)
        return;
    const TColor32 tint = color != 0 ? color : colorOver_;
    if (!dpi_.IsDesign()) {
        const TBitmap32& scaled = GetScaledImage(tint);
        // scaledParts_ is in the scaled bitmap's pixels, matching its bounds.
        DrawNinePart(bitmap, rect, scaled, scaled.BoundsRect(), scaledParts_);
        return;
    }
    if (tint != 0) {
        const TBitmap32& copy = GetColorOverImage(tint);
        // The copy's bounds equal the cut's size, so the source-pixel parts fit it.
        DrawNinePart(bitmap, rect, copy, copy.BoundsRect(), parts_);
    } else {
        DrawNinePart(bitmap, rect, *image_, cut_, parts_);
    }
}

} // namespace quillora
