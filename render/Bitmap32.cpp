/*
 * TBitmap32 keeps a width-by-height array of 32-bit pixels in a storage object: heap storage by
 * default, replaceable through SetStorage. SetSize allocates and zero-fills the pixels and resets
 * the clip rectangle to the whole bitmap. Fills, frames and alpha changes intersect their
 * rectangle with that clip through TSpan, while Pixel checks only the bitmap bounds. Partly
 * transparent fills, and TransferLine for rows of another bitmap, choose between copying, blending
 * and merging by draw mode and combine mode.
 */
#include "render/Bitmap32.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "render/Blend.h"
#include "render/RasterDetail.h"

namespace quillora {

using raster_detail::TSpan;

namespace {

// Each Allocate replaces the previous block, which is freed then, and leaves the new pixels
// uninitialised; callers fill them.
class THeapStorage final : public TBitmapStorage {
public:
    TColor32* Allocate(int width, int height) override
    {
        // The pixel count is multiplied in size_t, so large sizes do not overflow int.
        pixels_ = std::make_unique_for_overwrite<TColor32[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
        return pixels_.get();
    }
    void Release() override { pixels_.reset(); }

private:
    std::unique_ptr<TColor32[]> pixels_;
};

// Fills `count` pixels with `color`. A colour of four equal bytes (white, black, the
// usual window colours) goes through memset, whose speed does not hang on how the
// compiler's own loop happens to fall in memory.
inline void FillPixels(TColor32* pixels, size_t count, TColor32 color)
{
    // Multiplying the low byte by 0x01010101 repeats it in all four bytes, so the test holds only
    // when all bytes are equal: 0x80808080 gives memset with 0x80, while 0x80808081 goes through
    // fill_n.
    if ((color & 0xFFu) * 0x01010101u == color) std::memset(pixels, static_cast<int>(color & 0xFFu), count * sizeof(TColor32));
    else std::fill_n(pixels, count, color);
}

String SizeText(int width, int height)
{
    return AsciiToString(std::to_string(width) + " x " + std::to_string(height));
}

} // namespace

std::unique_ptr<TBitmapStorage> NewHeapStorage()
{
    return std::make_unique<THeapStorage>();
}

namespace raster_detail {

void CopyLine(const TColor32* src, TColor32* dst, size_t count)
{
    // Blocks of fixed size become plain vector moves; the library's memmove of rows slows
    // down several times when the target lies a few bytes past the source modulo 4 KiB.
    size_t i = 0;
    // For 37 pixels, two blocks of 16 are copied, then the loop below copies the last 5.
    for (; i + 16 <= count; i += 16)
        std::memcpy(dst + i, src + i, 16 * sizeof(TColor32));
    for (; i < count; ++i)
        dst[i] = src[i];
}

void TransferLine(const TBitmap32& source, const TColor32* src, TColor32* dst, size_t count)
{
    // An opaque source is copied unchanged; otherwise its combine mode picks blending or merging.
    if (source.DrawMode() == dmOpaque)
        CopyLine(src, dst, count);
    else if (source.CombineMode() == cmBlend)
        BlendLine(src, dst, count);
    else
        MergeLine(src, dst, count);
}

} // namespace raster_detail

TBitmap32::TBitmap32() : storage_(NewHeapStorage()) {}

TBitmap32::TBitmap32(int width, int height) : TBitmap32()
{
    SetSize(width, height);
}

TBitmap32::~TBitmap32() = default;

void TBitmap32::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // A size with any zero dimension becomes 0 x 0, so SetSize(100, 0) leaves an empty bitmap.
    if (width == 0 || height == 0)
        width = height = 0;
    // At an unchanged size nothing is reallocated and the pixels are kept, not cleared.
    if (width == width_ && height == height_)
        return;
    if (width == 0) {
        storage_->Release();
        bits_ = nullptr;
    } else {
        // The product is taken in 64 bits, so it cannot overflow before the comparison.
        if (static_cast<int64_t>(width) * height > MaxPixels)
            throw Exception(AsciiToString("The bitmap size ") + SizeText(width, height) + AsciiToString(" is too large"));
        // With heap storage, a failed allocation leaves the old pixels, bits_ and size in place,
        // since the members are set only afterwards.
        try {
            bits_ = storage_->Allocate(width, height);
        } catch (const std::bad_alloc&) {
            throw Exception(AsciiToString("Not enough memory for a bitmap of ") + SizeText(width, height));
        }
        FillPixels(bits_, static_cast<size_t>(width) * static_cast<size_t>(height), TColor32{0});
    }
    width_ = width;
    height_ = height;
    clip_ = BoundsRect();
}

void TBitmap32::SetClipRect(const TRect& rect)
{
    // The clip never reaches outside the bitmap; no overlap gives an empty rectangle.
    const TSpan r = TSpan::Of(rect).Intersect(TSpan::Of(BoundsRect()));
    clip_ = r.IsEmpty() ? TRect{} : TRect{static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right), static_cast<int>(r.Bottom)};
}

TColor32* TBitmap32::Bits()
{
    // Pixels are synchronised before the pointer is handed out.
    Synchronize();
    return bits_;
}

const TColor32* TBitmap32::Bits() const
{
    Synchronize();
    return bits_;
}

TColor32 TBitmap32::Pixel(int x, int y) const
{
    // Outside the bounds the outer colour stands in for a pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return outerColor_;
    return ScanLine(y)[x];
}

void TBitmap32::SetPixel(int x, int y, TColor32 color)
{
    // Writes obey the clip rectangle, while reads check only the bounds.
    if (clip_.Contains({x, y}))
        ScanLine(y)[x] = color;
}

void TBitmap32::Clear(TColor32 color)
{
    // Clearing covers the whole bitmap and ignores the clip.
    if (!Empty())
        FillPixels(Bits(), static_cast<size_t>(width_) * static_cast<size_t>(height_), color);
}

void TBitmap32::FillRect(const TRect& rect, TColor32 color)
{
    const TSpan r = TSpan::Of(rect).Intersect(TSpan::Of(clip_));
    if (r.IsEmpty())
        return;
    for (int64_t y = r.Top; y < r.Bottom; ++y)
        FillPixels(ScanLine(static_cast<int>(y)) + r.Left, static_cast<size_t>(r.Width()), color);
}

void TBitmap32::FillRectBlend(const TRect& rect, TColor32 color)
{
    const uint32_t alpha = AlphaOf(color);
    // Alpha 0 changes nothing, and alpha 255 is a plain fill.
    if (alpha == 0)
        return;
    if (alpha == 255) {
        FillRect(rect, color);
        return;
    }
    const TSpan r = TSpan::Of(rect).Intersect(TSpan::Of(clip_));
    if (r.IsEmpty())
        return;
    // One row of the colour is built once and combined into every clipped scan line.
    const std::vector<TColor32> row(static_cast<size_t>(r.Width()), color);
    for (int64_t y = r.Top; y < r.Bottom; ++y) {
        TColor32* dst = ScanLine(static_cast<int>(y)) + r.Left;
        if (combineMode_ == cmBlend)
            BlendLine(row.data(), dst, row.size());
        else
            MergeLine(row.data(), dst, row.size());
    }
}

void TBitmap32::FrameRect(const TRect& rect, TColor32 color)
{
    if (rect.IsEmpty())
        return;
    // Four one-pixel strips; the corners are filled twice, and a 1 x 1 rectangle fills one pixel
    // four times.
    FillRect({rect.Left, rect.Top, rect.Right, rect.Top + 1}, color);
    FillRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, color);
    FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, color);
    FillRect({rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, color);
}

void TBitmap32::ResetAlpha(const TRect& rect, uint8_t alpha)
{
    const TSpan r = TSpan::Of(rect).Intersect(TSpan::Of(clip_));
    if (r.IsEmpty())
        return;
    for (int64_t y = r.Top; y < r.Bottom; ++y) {
        TColor32* row = ScanLine(static_cast<int>(y));
        for (int64_t x = r.Left; x < r.Right; ++x)
            row[x] = WithAlpha(row[x], alpha);
    }
}

void TBitmap32::Assign(const TBitmap32& source)
{
    if (&source == this)
        return;
    // At an equal size SetSize keeps the buffer, and the copy below overwrites it.
    SetSize(source.width_, source.height_);
    if (!Empty())
        std::memcpy(Bits(), source.Bits(), static_cast<size_t>(width_) * static_cast<size_t>(height_) * sizeof(TColor32));
    // The clip is reset to the full bounds; the source's clip is not copied.
    clip_ = BoundsRect();
    drawMode_ = source.drawMode_;
    combineMode_ = source.combineMode_;
    outerColor_ = source.outerColor_;
}

void TBitmap32::SetStorage(std::unique_ptr<TBitmapStorage> storage)
{
    if (!storage)
        storage = NewHeapStorage();
    // The pixels are copied while the old storage still owns them, and it is released only by the
    // assignment below.
    if (!Empty()) {
        TColor32* bits = storage->Allocate(width_, height_);
        std::memcpy(bits, Bits(), static_cast<size_t>(width_) * static_cast<size_t>(height_) * sizeof(TColor32));
        bits_ = bits;
    }
    storage_ = std::move(storage);
}

} // namespace quillora
