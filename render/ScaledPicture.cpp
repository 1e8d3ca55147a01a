/*
 * Holds the supplied versions of one picture, the first being the design size, and hands out a
 * bitmap of any requested size. The lookup order is an exact version, then a size made earlier,
 * then a new bitmap resampled from the version ChoosePicture names, which is kept in `made_`.
 * `made_` holds heap bitmaps, so pointers handed out earlier still point to the same bitmaps when
 * later sizes are added.
 */
#include "render/ScaledPicture.h"

#include <algorithm>

#include "render/Resample.h"

namespace quillora {

TScaledPicture::TScaledPicture(std::unique_ptr<TBitmap32> design) { Add(std::move(design)); }

void TScaledPicture::Add(std::unique_ptr<TBitmap32> version)
{
    if (!version || version->Empty()) return;
    versions_.push_back(std::move(version));
}

int TScaledPicture::Width() const { return versions_.empty() ? 0 : versions_.front()->Width(); }

int TScaledPicture::Height() const { return versions_.empty() ? 0 : versions_.front()->Height(); }

const TBitmap32* TScaledPicture::At(const TDpiScale& scale) const
{
    if (versions_.empty()) return nullptr;
    if (scale.IsDesign()) return versions_.front().get();
    // Clamping to at least 1 keeps a tiny scale of a small design from reaching a zero size, which
    // AtSize would turn into null.
    return AtSize(std::max(1, scale.Scale(Width())), std::max(1, scale.Scale(Height())));
}

const TBitmap32* TScaledPicture::AtSize(int width, int height) const
{
    if (versions_.empty() || width <= 0 || height <= 0) return nullptr;
    for (const auto& version : versions_)
        if (version->Width() == width && version->Height() == height) return version.get();
    for (const auto& picture : made_)
        if (picture->Width() == width && picture->Height() == height) return picture.get();
    // The version ChoosePicture picks for the width (each version a "size" of the picture).
    std::vector<int> widths;
    for (const auto& version : versions_) widths.push_back(version->Width());
    const int source = ChoosePicture(width, TDpiScale(), widths).Source;
    // The design version is the source when no version has the width ChoosePicture returned.
    const TBitmap32* from = versions_.front().get();
    for (const auto& version : versions_)
        if (version->Width() == source) {
            from = version.get();
            break;
        }
    // Cached, so a second request for this size is found by the loop above and MadeCount does not
    // grow.
    made_.push_back(ResampledBitmap(*from, width, height));
    return made_.back().get();
}

} // namespace quillora
