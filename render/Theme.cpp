/*
 * Loads a theme from an info knot and a picture, taken either from a file pair or from two
 * raw-data resources, and fills its fonts, elements, image margins and overlay colours. Read
 * copies the picture's first frame into a new blend-mode bitmap. It reads every element against
 * that bitmap and installs the bitmap as the theme image last. Each load resets the scaled values
 * to the unscaled ones, so SetScale must be called again afterwards to get a scaled theme.
 */
#include "render/Theme.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/Exceptions.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/Utils.h"
#include "images/UniversalImage.h"
#include "render/ThemeFontFaces.h"
#include "render/ThemeValues.h"

namespace quillora {

namespace {

constexpr int CorruptDataStringId = 2327; // "Data provided are corrupt"

// The left and right margins of the 12, 16 and 32 pixel element images.
constexpr int ImageSideMargins[SheetThemeImageCount] = {3, 4, 5};

int SaturatedAdd(int a, int b)
{
    // Saturates instead of wrapping; for example, INT_MAX + 4 gives INT_MAX.
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, INT_MAX));
}

bool IsSpace(Char c) { return c == u' ' || c == u'\t'; }

// The first face of the comma-separated list that is installed; empty when none is.
String FirstInstalledFace(StringView list)
{
    size_t start = 0;
    // Using `<=` visits the item after a trailing comma too; after the last item `comma` equals
    // the size, so `start` passes it and the loop ends.
    while (start <= list.size()) {
        size_t comma = list.find(u',', start);
        if (comma == StringView::npos)
            comma = list.size();
        StringView face = list.substr(start, comma - start);
        while (!face.empty() && IsSpace(face.front()))
            face.remove_prefix(1);
        while (!face.empty() && IsSpace(face.back()))
            face.remove_suffix(1);
        // Blank items are skipped. For example, in "Arial, , Tahoma" the trimmed "Arial" is tested
        // first, the empty item is passed over, and then "Tahoma" is tested.
        if (!face.empty() && Service<TFontFaces>().IsInstalled(face))
            return String(face);
        start = comma + 1;
    }
    return {};
}

// The file name with its extension (if any) replaced by `extension` (with its dot).
String ChangeExtension(const String& fileName, StringView extension)
{
    size_t dot = fileName.size();
    // The scan runs backwards and stops at a path delimiter, so a dot in a folder name is never
    // taken for the extension. For example, "Themes/a.b/Dark" becomes "Themes/a.b/Dark.png", while
    // "Dark.txt" becomes "Dark.png".
    for (size_t i = fileName.size(); i > 0; --i) {
        const Char c = fileName[i - 1];
        if (IsPathDelimiter(c))
            break;
        if (c == u'.') {
            dot = i - 1;
            break;
        }
    }
    return fileName.substr(0, dot) + String(extension);
}

TKnot& FindElementNode(TKnot& info, TSheetThemeElement element, TKnot& empty)
{
    // The fallbacks form chains that end in an element standing for itself; the bound only
    // guards against a table that would not.
    for (int step = 0; step < SheetThemeElementCount; ++step) {
        // When neither the element nor any element in its fallback chain has a node, the caller's
        // empty knot is returned, so the element is read from an empty node.
        if (TKnot* node = info.FindKnot(SheetThemeElementNodeName(element)))
            return *node;
        const TSheetThemeElement next = SheetThemeElementFallback(element);
        if (next == element)
            break;
        element = next;
    }
    return empty;
}

} // namespace

TSheetTheme::TSheetTheme() : image_(std::make_unique<TBitmap32>())
{
    image_->SetDrawMode(dmBlend);
    // Every element slot is filled here, so GetElements has an object to return before any load.
    for (auto& element : elements_)
        element = std::make_unique<TSheetThemeElementData>();
}

TSheetTheme::~TSheetTheme() = default;

void TSheetTheme::LoadFromFile(const String& fileName)
{
    TKnot info;
    info.LoadFromFile(fileName);
    TUniversalImage picture;
    picture.LoadFromFile(ChangeExtension(fileName, u".png"));
    Read(info, picture);
}

void TSheetTheme::LoadFromResource(const TResourceModule& instance, const String& name)
{
    std::string_view infoData;
    std::string_view imageData;
    if (!instance.FindRawData(name + u"Info", infoData))
        RaiseFileNotFound(name + u"Info");
    if (!instance.FindRawData(name + u"Image", imageData))
        RaiseFileNotFound(name + u"Image");
    TKnot info;
    TMemoryStream infoStream(std::vector<uint8_t>(infoData.begin(), infoData.end()));
    info.LoadFromStream(infoStream);
    TUniversalImage picture;
    TMemoryStream imageStream(std::vector<uint8_t>(imageData.begin(), imageData.end()));
    picture.LoadFromStream(imageStream);
    Read(info, picture);
}

void TSheetTheme::Read(TKnot& info, TUniversalImage& picture)
{
    // Everything that can fail comes first, so that a failed load leaves the theme as it was.
    const TFrame* frame = picture.FirstFrame();
    if (info.Corrupt() || !frame || frame->Empty())
        throw Exception(LoadString(CorruptDataStringId));
    auto image = std::make_unique<TBitmap32>(frame->Width(), frame->Height());
    // Copied row by row, Width pixels per row, through ScanLine and Row.
    for (int y = 0; y < frame->Height(); ++y)
        std::memcpy(image->ScanLine(y), frame->Row(y), sizeof(TColor32) * static_cast<size_t>(frame->Width()));
    image->SetDrawMode(dmBlend);

    ReadThemeColor(info, u"DisableColor", *image, disableColor_);
    ReadThemeColor(info, u"SelectColor", *image, selectColor_);
    ReadThemeColor(info, u"SelectInactiveColor", *image, selectInactiveColor_);

    TKnot empty;
    for (int f = 0; f < SheetThemeFontCount; ++f) {
        TKnot* found = info.FindKnot(SheetThemeFontNodeName(static_cast<TSheetThemeFont>(f)));
        // A missing font node is read through the empty knot and falls back to the defaults given
        // in these reads: size 0, no styles, black.
        TKnot& node = found ? *found : empty;
        TSheetThemeFontData& font = fonts_[f];
        font.Name = FirstInstalledFace(node.ReadString(u"Name"));
        font.Size = node.ReadInteger(u"Size", 0);
        // ScaledSize is reset to the raw size; SetScale adds the delta later.
        font.ScaledSize = font.Size;
        font.Style = 0;
        if (node.ReadBool(u"Bold", false))
            font.Style |= fsBold;
        if (node.ReadBool(u"Italic", false))
            font.Style |= fsItalic;
        if (node.ReadBool(u"Underline", false))
            font.Style |= fsUnderline;
        TColor32 color = Color32(0, 0, 0);
        ReadThemeColor(node, u"Color", *image, color);
        font.Color = Color32ToColor(color);
        TColor32 second = 0;
        ReadThemeColor(node, u"SecondColor", *image, second);
        // A SecondColor read as 0 means no shadow, so a value whose channels are all zero also
        // turns the shadow off.
        font.SecondColor = second == 0 ? clNone : Color32ToColor(second);
    }

    for (int e = 0; e < SheetThemeElementCount; ++e) {
        const auto element = static_cast<TSheetThemeElement>(e);
        // Elements keep the raw pointer to `image`. Moving the unique_ptr into `image_` at the end
        // transfers that same bitmap, so the pointer stays valid.
        elements_[e]->Read(FindElementNode(info, element, empty), image.get(), SheetThemeElementIsFrame(element));
    }

    // The title image margins take their top and bottom from the field element's unscaled margins.
    // Their sides are 3, 4 and 5 pixels for the 12, 16 and 32 pixel images.
    const TRect& fieldMargins = elements_[steField]->RawMargins();
    for (int i = 0; i < SheetThemeImageCount; ++i) {
        const int side = ImageSideMargins[i];
        images_[i].Margins = {side, fieldMargins.Top, side, fieldMargins.Bottom};
        images_[i].ScaledMargins = images_[i].Margins;
    }
    // Scaled values return to the unscaled state, matching `fontDelta_` 0 and `percent_` 100.
    textMargins_ = rawTextMargins_;
    fontDelta_ = 0;
    percent_ = 100;
    dpi_ = TDpiScale();
    image_ = std::move(image);
}

void TSheetTheme::SetScale(int fontDelta, int percent, const TDpiScale& dpi)
{
    fontDelta_ = fontDelta;
    percent_ = percent;
    dpi_ = dpi;
    for (TSheetThemeFontData& font : fonts_)
        font.ScaledSize = SaturatedAdd(font.Size, fontDelta);
    for (auto& element : elements_)
        element->SetScale(percent, dpi);
    for (TSheetThemeImageData& image : images_)
        image.ScaledMargins = ScaleThemeRect(image.Margins, percent, dpi.Dpi());
    textMargins_ = ScaleThemeRect(rawTextMargins_, percent, dpi.Dpi());
}

} // namespace quillora
