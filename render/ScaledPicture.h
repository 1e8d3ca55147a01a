#pragma once
// TScaledPicture: a picture that is drawn at the scale of a display. It holds the sizes
// the picture was made in (its design size first, then any larger or smaller versions)
// and makes the size a scale asks for once, from the version ChoosePicture picks
// (foundation/DpiScale.h), with the area-averaging filter of render/Resample.h; the
// made sizes are kept.
//
//   TScaledPicture picture(std::move(bitmap16));   // designed 16 x 16
//   canvas.DrawBitmap(x, y, *picture.At(TDpiScale(144)));   // 24 x 24

#include <memory>
#include <vector>

#include "foundation/DpiScale.h"
#include "render/Bitmap32.h"

namespace quillora {

class TScaledPicture {
public:
    TScaledPicture() = default;
    // A picture of one size, which is its design size.
    explicit TScaledPicture(std::unique_ptr<TBitmap32> design);
    TScaledPicture(TScaledPicture&&) noexcept = default;
    TScaledPicture& operator=(TScaledPicture&&) noexcept = default;

    // Adds a version of the picture; the first one added is the design size. An empty
    // bitmap is ignored.
    void Add(std::unique_ptr<TBitmap32> version);
    bool Empty() const { return versions_.empty(); }
    // The design size (0 x 0 when empty).
    int Width() const;
    int Height() const;
    const TBitmap32* Design() const { return versions_.empty() ? nullptr : versions_.front().get(); }

    // The picture at `scale` (its design size scaled); null when empty.
    const TBitmap32* At(const TDpiScale& scale) const;
    // The picture at `width` x `height` pixels, from the version closest above in width;
    // null when empty or the size is not positive.
    const TBitmap32* AtSize(int width, int height) const;
    // How many sizes have been made from the versions (for tests).
    int MadeCount() const { return static_cast<int>(made_.size()); }

private:
    std::vector<std::unique_ptr<TBitmap32>> versions_;
    mutable std::vector<std::unique_ptr<TBitmap32>> made_;
};

} // namespace quillora
