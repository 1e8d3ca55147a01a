/*
 * Turns raw-data resources of a module into 32-bit bitmaps, one per palette picture kind, and
 * serves them through one instance built on first use. The constructor walks the kinds in order
 * and asks ResourceName for each name. It passes that name to LoadPicture, which returns nothing
 * for a missing resource, a decoding exception or an empty first frame. The first failure ends the
 * loop, so every later slot stays empty.
 */
#include "editor/PalettePictures.h"

#include <string_view>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/Streams.h"
#include "images/Frame.h"
#include "images/UniversalImage.h"
#include "render/ThemeResources.h"

namespace quillora {

namespace {

std::unique_ptr<TBitmap32> LoadPicture(const TResourceModule& module, StringView name)
{
    std::string_view bytes;
    if (!module.FindRawData(name, bytes)) return nullptr;
    // The resource bytes are copied into a vector for the stream to read from.
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TUniversalImage picture;
    try {
        picture.LoadFromStream(stream);
    } catch (const Exception&) {
        return nullptr;
    }
    // Only the first frame of a multi-frame image is used.
    const TFrame* frame = picture.FirstFrame();
    if (!frame || frame->Empty()) return nullptr;
    auto bitmap = std::make_unique<TBitmap32>(frame->Width(), frame->Height());
    bitmap->SetDrawMode(dmBlend);
    for (int y = 0; y < frame->Height(); ++y) {
        const uint32_t* from = frame->Row(y);
        TColor32* to = bitmap->ScanLine(y);
        // Pixels are copied row by row as raw 32-bit values, with no channel conversion.
        for (int x = 0; x < frame->Width(); ++x) to[x] = from[x];
    }
    return bitmap;
}

} // namespace

TPalettePictures::TPalettePictures(const TResourceModule& module)
{
    for (int kind = 0; kind < ppCount; ++kind) {
        pictures_[kind] = LoadPicture(module, ResourceName(static_cast<TPalettePictureKind>(kind)));
        // Stopping at the first failure leaves every later kind null, even when its own resource
        // exists.
        if (!pictures_[kind]) break;
    }
}

TRect TPalettePictures::Zone(TPalettePictureKind kind)
{
    switch (kind) {
    case ppBackground: return {0, 0, 0, 1};
    case ppGroup: return {0, 0, 3, 0};
    case ppButtonHot: return {3, 3, 3, 3};
    case ppButtonPressed: return {3, 4, 3, 4};
    default: return {};
    }
}

const char16_t* TPalettePictures::ResourceName(TPalettePictureKind kind)
{
    static const char16_t* const names[ppCount] = {u"PaletteBackground", u"PaletteGroup", u"PaletteButtonHot",
                                                    u"PaletteButtonPressed"};
    // A kind outside 0..ppCount-1 gets an empty name instead of reading past the table.
    return kind >= 0 && kind < ppCount ? names[kind] : u"";
}

const TPalettePictures& PalettePictures()
{
    // As a function-local static, it is built once, on the first call, and later calls return the
    // same pictures.
    static const TPalettePictures pictures(ProgramModule());
    return pictures;
}

} // namespace quillora
