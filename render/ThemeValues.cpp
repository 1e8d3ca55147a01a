/*
 * Parses the comma lists of theme values and scales lengths by a percentage and the display dpi.
 * The Read functions check that the key exists before parsing, so an absent key leaves the
 * caller's default.
 */
#include "render/ThemeValues.h"

#include <algorithm>
#include <climits>

#include "foundation/Knot.h"
#include "foundation/NumberParse.h"

namespace quillora {

std::array<int, 4> ParseThemeIntegerList(StringView text, int min, int max)
{
    std::array<int, 4> items{};
    size_t start = 0;
    for (int& item : items) {
        // After a trailing comma, start equals the size and the empty item still parses as 0.
        // "5,,7" gives 5, 0, 7, 0.
        if (start > text.size())
            break;
        size_t comma = text.find(u',', start);
        if (comma == StringView::npos)
            comma = text.size();
        int32_t value = 0;
        if (TryParseInt32(text.substr(start, comma - start), value))
            item = value;
        start = comma + 1;
    }
    for (int& item : items)
        item = std::clamp(item, min, max);
    return items;
}

TRect ReadThemeIntegerList(TKnot& node, StringView key, int min, int max, const TRect& absent)
{
    if (!node.ParamExists(key))
        return absent;
    const std::array<int, 4> items = ParseThemeIntegerList(node.ReadString(key), min, max);
    return {items[0], items[1], items[2], items[3]};
}

bool ReadThemeColor(TKnot& node, StringView key, const TBitmap32& image, TColor32& color)
{
    if (!node.ParamExists(key) || image.Empty())
        return false;
    // Coordinates are clamped below at 0 here and above at the image's last pixel next.
    const std::array<int, 4> items = ParseThemeIntegerList(node.ReadString(key), 0, INT32_MAX);
    color = image.Pixel(std::min(items[0], image.Width() - 1), std::min(items[1], image.Height() - 1));
    return true;
}

TFillMode ReadThemeFillMode(TKnot& node, StringView key)
{
    return static_cast<TFillMode>(node.ReadInteger(key, fmStretch, fmStretch, fmNone));
}

int ScaleThemeValue(int value, int percent, int dpi)
{
    // A non-positive dpi counts as the design resolution.
    if (dpi <= 0) dpi = 96;
    // The product is formed in 64 bits. Value 10 at 150 % and 144 dpi: 216000 / 9600 = 22.5,
    // truncated to 22.
    return static_cast<int>(std::clamp<int64_t>(int64_t{value} * percent * dpi / (100 * 96), INT_MIN, INT_MAX));
}

TRect ScaleThemeRect(const TRect& r, int percent, int dpi)
{
    return {ScaleThemeValue(r.Left, percent, dpi), ScaleThemeValue(r.Top, percent, dpi),
            ScaleThemeValue(r.Right, percent, dpi), ScaleThemeValue(r.Bottom, percent, dpi)};
}

} // namespace quillora
