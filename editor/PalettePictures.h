#pragma once
// The palette's four nine-part pictures: the strip's background, a group's panel, a
// button under the pointer and a pressed or checked button. Each is drawn stretched over
// its rectangle with fixed borders (Zone) that keep their size.

#include <array>
#include <memory>

#include "foundation/Geometry.h"
#include "render/Bitmap32.h"

namespace quillora {

class TResourceModule;

enum TPalettePictureKind : int {
    ppBackground = 0, // "PaletteBackground": bottom border 1
    ppGroup,          // "PaletteGroup": right border 3
    ppButtonHot,      // "PaletteButtonHot": 3 on every side
    ppButtonPressed,  // "PaletteButtonPressed": left 3, top 4, right 3, bottom 4
    ppCount
};

class TPalettePictures {
public:
    // Loads the pictures from `module`'s raw-data resources, in the order of the kinds; a
    // picture that cannot be read leaves it and the following ones out.
    explicit TPalettePictures(const TResourceModule& module);

    // The picture of `kind`; none when it was not loaded.
    const TBitmap32* Get(TPalettePictureKind kind) const { return pictures_[kind].get(); }
    // Its border bands (left, top, right, bottom).
    static TRect Zone(TPalettePictureKind kind);
    // The resource name of `kind`.
    static const char16_t* ResourceName(TPalettePictureKind kind);

private:
    std::array<std::unique_ptr<TBitmap32>, ppCount> pictures_;
};

// The pictures of the program's own resources, loaded on first use.
const TPalettePictures& PalettePictures();

} // namespace quillora
