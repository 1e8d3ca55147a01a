/*
 * Builds square image lists by cutting decoded picture strips into cells of the list's size, and
 * makes greyed copies of lists. AddImages decodes a named raw-data resource once and records the
 * strip's first index, so later calls and StripImage find it by name. GetImage returns the
 * design-size bitmap or a scaled one from the stored picture. The three process-wide lists are
 * function statics filled on first use, and the canvas class picks one of them by theme image
 * size.
 */
#include "elements/SchemeImages.h"

#include <map>
#include <string_view>

#include "foundation/Exceptions.h"
#include "images/Frame.h"
#include "images/UniversalImage.h"
#include "render/SheetThemeTypes.h"
#include "render/ThemeResources.h"

namespace quillora {

// A non-positive size becomes 1, so AddStrip never divides by zero.
TSchemeImages::TSchemeImages(int cellSize) : cellSize_(cellSize > 0 ? cellSize : 1) {}

TColor32 GreyedPixel(TColor32 color)
{
    // The weights sum to 256, so the shift yields 0 to 255: white gives 255, pure red 255*61>>8 =
    // 60.
    const uint32_t grey = (RedOf(color) * 61u + GreenOf(color) * 174u + BlueOf(color) * 21u) >> 8;
    const auto value = static_cast<uint8_t>(grey);
    // Alpha keeps 22 percent, so 255 becomes 56.
    return Color32(value, value, value, static_cast<uint8_t>(AlphaOf(color) * 22u / 100u));
}

TSchemeImages::TSchemeImages(TGreyed, const TSchemeImages& source) : cellSize_(source.cellSize_)
{
    images_.reserve(source.images_.size());
    for (const auto& image : source.images_) {
        auto grey = std::make_unique<TBitmap32>();
        grey->Assign(*image.Design());
        for (int y = 0; y < grey->Height(); ++y) {
            TColor32* row = grey->ScanLine(y);
            for (int x = 0; x < grey->Width(); ++x) row[x] = GreyedPixel(row[x]);
        }
        images_.emplace_back(std::move(grey));
    }
}

const TSchemeImages& GreyedImages(const TSchemeImages& source)
{
    static std::map<const TSchemeImages*, std::unique_ptr<TSchemeImages>> copies;
    std::unique_ptr<TSchemeImages>& copy = copies[&source];
    // Made on the first request for a source, and rebuilt only when the source's count has
    // changed, e.g. after another strip was appended.
    if (!copy || copy->Count() != source.Count()) copy = std::make_unique<TSchemeImages>(TSchemeImages::TGreyed{}, source);
    return *copy;
}

const TBitmap32* TSchemeImages::GetImage(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return images_[static_cast<size_t>(index)].Design();
}

const TBitmap32* TSchemeImages::GetImage(int index, const TDpiScale& scale) const
{
    return GetImage(index, scale.Scale(cellSize_));
}

const TBitmap32* TSchemeImages::GetImage(int index, int size) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return images_[static_cast<size_t>(index)].AtSize(size, size);
}

int TSchemeImages::AddStrip(const TFrame& strip)
{
    const int first = Count();
    // Integer division drops partial cells: a 50 x 16 strip with 16-pixel cells gives 3 columns
    // and 1 row.
    const int columns = strip.Width() / cellSize_;
    const int rows = strip.Height() / cellSize_;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto cell = std::make_unique<TBitmap32>(cellSize_, cellSize_);
            cell->SetDrawMode(dmBlend);
            for (int y = 0; y < cellSize_; ++y) {
                // The strip row for line y of the cell, offset to the cell's left edge; pixels are
                // copied unchanged.
                const uint32_t* from = strip.Row(row * cellSize_ + y) + column * cellSize_;
                TColor32* to = cell->ScanLine(y);
                for (int x = 0; x < cellSize_; ++x) to[x] = from[x];
            }
            images_.emplace_back(std::move(cell));
        }
    return first;
}

int TSchemeImages::AddImagesFromStream(TMemoryStream& stream)
{
    TUniversalImage picture;
    // A decoding error becomes -1 with nothing appended.
    try {
        picture.LoadFromStream(stream);
    } catch (const Exception&) {
        return -1;
    }
    const TFrame* frame = picture.FirstFrame();
    if (!frame || frame->Empty()) return -1;
    return AddStrip(*frame);
}

int TSchemeImages::AddImages(StringView resourceName, const TResourceModule& module)
{
    // A strip already added returns its first index without being decoded again.
    for (const TStrip& strip : strips_)
        if (strip.Name == resourceName) return strip.First;
    std::string_view bytes;
    if (!module.FindRawData(resourceName, bytes)) return -1;
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const int first = AddImagesFromStream(stream);
    // Only successful loads are remembered, so a failed name is tried again on the next call.
    if (first >= 0) strips_.push_back({String(resourceName), first});
    return first;
}

int TSchemeImages::StripImage(StringView resourceName, int offset) const
{
    for (const TStrip& strip : strips_)
        if (strip.Name == resourceName) return strip.First + offset;
    return 0;
}

int TSchemeImages::AddImages(StringView resourceName) { return AddImages(resourceName, ProgramModule()); }

namespace {

class TSchemeCanvasImageLists final : public TCanvasImageLists {
public:
    const TBitmap32* GetImage(TSheetThemeImage size, int index, int pixels) const override
    {
        // Each theme size maps to the list of its cell size, which is filled here if nothing has
        // used it yet.
        switch (size) {
        case stiChar: return SchemeCharImages().GetImage(index, pixels);
        case stiSmall: return SchemeSmallImages().GetImage(index, pixels);
        case stiLarge: return SchemeLargeImages().GetImage(index, pixels);
        }
        return nullptr;
    }
};

} // namespace

TSchemeImages& SchemeCharImages()
{
    static TSchemeImages list(12);
    // The language runs this initialiser once, so the strip is added on the first call only.
    static const int started = list.AddImages(CharImagesResourceName);
    static_cast<void>(started);
    return list;
}

TSchemeImages& SchemeSmallImages()
{
    static TSchemeImages list(16);
    static const int started = list.AddImages(SmallImagesResourceName);
    static_cast<void>(started);
    return list;
}

TSchemeImages& SchemeLargeImages()
{
    static TSchemeImages list(32);
    static const int started = list.AddImages(LargeImagesResourceName);
    static_cast<void>(started);
    return list;
}

TCanvasImageLists& SchemeCanvasImageLists()
{
    static TSchemeCanvasImageLists lists;
    return lists;
}

} // namespace quillora
