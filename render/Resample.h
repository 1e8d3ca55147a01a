#pragma once
// Pictures drawn at another size than the one they were made in (the scale of a display).
//
// Every target pixel is the average of the source area it covers, weighted by opacity so
// that transparent pixels lend no colour (an area-averaging filter). A picture is
// enlarged by first repeating every pixel the smallest whole number of times that
// reaches the target size and then averaging down: at 200 % the pixels are doubled
// exactly, at 150 % each edge of a small picture's drawing is at most one pixel soft
// instead of the blur of an interpolating filter.

#include <memory>

#include "foundation/Geometry.h"
#include "render/Bitmap32.h"

namespace quillora {

// `sourceRect` of `source` (cut to the source) resampled to `width` x `height` pixels
// into `target`, which takes that size; an empty source or size leaves the target empty.
// The target keeps its draw mode.
void ResampleBitmap(const TBitmap32& source, const TRect& sourceRect, TBitmap32& target, int width, int height);
// The whole of `source` resampled to a new bitmap with the source's draw mode.
std::unique_ptr<TBitmap32> ResampledBitmap(const TBitmap32& source, int width, int height);

} // namespace quillora
