// Theme decorations: scaling, tinted copies and their cache, images and nine-part frames,
// the value forms of the theme info, and themes whose cuts and zones do not fit the image.

#include <gtest/gtest.h>

#include <climits>

#include "foundation/Knot.h"
#include "render/Theme.h"
#include "render/ThemeValues.h"
#include "tests/render/ThemeTestSupport.h"

namespace quillora {
namespace {

using namespace theme_test;

// Pure colours that the drawn theme pixels must match exactly.
constexpr TColor32 Red = Color32(255, 0, 0);
constexpr TColor32 Green = Color32(0, 255, 0);
constexpr TColor32 Blue = Color32(0, 0, 255);
constexpr TColor32 White = Color32(255, 255, 255);

// Each list yields exactly four integers: missing items and items that are not numbers are 0,
// items after the fourth are dropped, and values are clamped to [Min, Max], so -5 becomes 0 and
// 20000 becomes 10000, while 99999999999 reads as 0.
TEST(ThemeValuesTest, IntegerListsAreReadItemByItem)
{
    struct Case {
        const char16_t* Text;
        int Min, Max;
        std::array<int, 4> Items;
    };
    for (const Case& c : {
             Case{u"1,2,3,4", 0, 10000, {1, 2, 3, 4}},
             Case{u"-20000,5", -10000, 10000, {-10000, 5, 0, 0}},
             Case{u"7", 0, 10000, {7, 0, 0, 0}},
             Case{u"", 0, 10000, {0, 0, 0, 0}},
             Case{u"x,,3,y", 0, 10000, {0, 0, 3, 0}},
             Case{u"1,2,3,4,5,6", 0, 10000, {1, 2, 3, 4}},
             Case{u"99999999999,-5,20000,9", 0, 10000, {0, 0, 10000, 9}},
             Case{u",,,,", 0, 10000, {0, 0, 0, 0}},
         }) {
        // The text is converted to UTF-8 only to label a failure.
        EXPECT_EQ(ParseThemeIntegerList(c.Text, c.Min, c.Max), c.Items) << StringToUtf8(c.Text);
    }
}

// A colour value is an "x,y" position in the theme image, clamped into it: 500,500 reads the last
// pixel, (2, 1), which is blue, and -1,-1 reads (0, 0), which is red.
TEST(ThemeValuesTest, ColoursAreClampedPixelsAndFillModesFallBackToStretch)
{
    TBitmap32 image(3, 2);
    image.SetPixel(2, 1, Blue);
    image.SetPixel(0, 0, Red);
    TKnot node(u"N");
    node.WriteString(u"Far", u"500,500");
    node.WriteString(u"Negative", u"-1,-1");
    node.WriteString(u"Mode1", u"1");
    node.WriteString(u"Mode3", u"3");
    node.WriteString(u"ModeText", u"tile");
    // Starting from 7 shows that a successful read writes the colour.
    TColor32 color = 7;
    EXPECT_TRUE(ReadThemeColor(node, u"Far", image, color));
    EXPECT_EQ(color, Blue);
    EXPECT_TRUE(ReadThemeColor(node, u"Negative", image, color));
    EXPECT_EQ(color, Red);
    // A missing key returns false and leaves the previous colour in place.
    EXPECT_FALSE(ReadThemeColor(node, u"Absent", image, color));
    EXPECT_EQ(color, Red);
    EXPECT_FALSE(ReadThemeColor(node, u"Far", TBitmap32(), color)); // no image, no colour
    // Only 1 gives tiling; any other number, text or a missing key gives stretching.
    EXPECT_EQ(ReadThemeFillMode(node, u"Mode1"), fmTile);
    EXPECT_EQ(ReadThemeFillMode(node, u"Mode3"), fmStretch);
    EXPECT_EQ(ReadThemeFillMode(node, u"ModeText"), fmStretch);
    EXPECT_EQ(ReadThemeFillMode(node, u"Absent"), fmStretch);
}

TEST(ThemeScaleTest, FontSizeScalesFontsMarginsAndPaddings)
{
    TSheetTheme theme;
    LoadTheme(theme, u"Default");
    // The font-size step scales spacing by the percentage and truncates: a padding of 9 times 1.8
    // is 16.2, giving 16, and a text margin of 3 gives 5.4, giving 5, while RawPadding keeps the
    // unscaled value.
    theme.SetScale(4, 180); // "Great"
    EXPECT_EQ(theme.GetElements(steContainer).Padding(), (TRect{16, 1, 16, 1}));
    EXPECT_EQ(theme.GetElements(steContainer).RawPadding(), (TRect{9, 1, 9, 1}));
    EXPECT_EQ(theme.GetElements(steContainer).Margins(), (TRect{7, 7, 7, 7}));
    EXPECT_EQ(theme.GetFonts(stfStone).ScaledSize, 15);
    EXPECT_EQ(theme.GetFonts(stfStone).Size, 11);
    EXPECT_EQ(theme.GetImages(stiChar).ScaledMargins, (TRect{5, 7, 5, 7}));
    EXPECT_EQ(theme.TextMargins(), (TRect{5, 0, 5, 0}));
    // Cuts, zones and mouse-transparent bands stay in source pixels.
    EXPECT_EQ(theme.GetElements(steContainer).Zone(), (TRect{6, 6, 6, 6}));
    EXPECT_EQ(theme.GetElements(steDescription).MouseTransparent(), (TRect{8, 0, 2, 2}));
    EXPECT_EQ(theme.GetElements(steContainer).ImageSize(), (TPoint{13, 15}));

    // At 140 % negative margins truncate toward zero, not down.
    theme.SetScale(2, 140); // "Large": negative values are truncated toward zero
    EXPECT_EQ(theme.GetElements(steCollapsed).Margins(), (TRect{-2, -2, -2, -2}));
    EXPECT_EQ(theme.GetElements(steDescription).Margins(), (TRect{-4, -7, 0, 0}));
    EXPECT_EQ(theme.GetFonts(stfFixed).ScaledSize, 12);

    // At 100 % every scaled value equals its raw one again.
    theme.SetScale(0, 100);
    EXPECT_EQ(theme.GetElements(steContainer).Padding(), (TRect{9, 1, 9, 1}));
    EXPECT_EQ(theme.GetFonts(stfStone).ScaledSize, 11);
    EXPECT_EQ(theme.TextMargins(), (TRect{3, 0, 3, 0}));
}

TEST(ThemeScaleTest, DisplayScaleScalesSpacesPicturesAndBands)
{
    TSheetTheme theme;
    LoadTheme(theme, u"Default");
    // TDpiScale(144) is 150 %: a padding of 9 becomes 13.5, truncated to 13, and a text margin of
    // 3 becomes 4.5, truncated to 4.
    theme.SetScale(0, 100, TDpiScale(144));
    const TSheetThemeElementData& container = theme.GetElements(steContainer);
    EXPECT_EQ(container.Padding(), (TRect{13, 1, 13, 1}));
    EXPECT_EQ(container.Margins(), (TRect{6, 6, 6, 6}));
    EXPECT_EQ(theme.TextMargins(), (TRect{4, 0, 4, 0}));
    EXPECT_EQ(theme.GetImages(stiSmall).ScaledMargins, (TRect{6, 6, 6, 6}));
    // The cut is drawn at the display's scale: its size and bands as drawn, the source as it is.
    EXPECT_EQ(container.ImageSize(), (TPoint{20, 23}));
    EXPECT_EQ(container.Cut().Width(), 13);
    EXPECT_EQ(container.Zone(), (TRect{6, 6, 6, 6}));
    EXPECT_EQ(container.ScaledFrameParts().Zone, (TRect{9, 9, 9, 9}));
    // The zone width is the left and right scaled zone bands added, 9 + 9.
    EXPECT_EQ(container.ZoneWidth(), 18);
    EXPECT_EQ(theme.GetElements(steDescription).MouseTransparent(), (TRect{12, 0, 3, 3}));
    EXPECT_EQ(theme.GetElements(steCollapsed).ImageSize(), (TPoint{32, 32})); // 21 x 21
    // With a font size: both scales, truncated once.
    theme.SetScale(4, 180, TDpiScale(144));
    EXPECT_EQ(container.Padding(), (TRect{24, 2, 24, 2}));
    EXPECT_EQ(theme.GetElements(steCollapsed).Margins(), (TRect{-5, -5, -5, -5}));
    // Leaving out the display scale goes back to 100 %, and the element reference taken earlier
    // still shows the new values.
    theme.SetScale(0, 100);
    EXPECT_EQ(container.ImageSize(), (TPoint{13, 15}));
    EXPECT_EQ(container.Padding(), (TRect{9, 1, 9, 1}));
}

// The broken theme holds a font size of INT_MAX; scaling it, and its paddings and margins, clamps
// at the int limits instead of overflowing, with the signs of margins carried through.
TEST(ThemeScaleTest, ExtremeScalesSaturate)
{
    TSheetTheme theme;
    theme.LoadFromFile(ThemeFile("Broken.txt"));
    EXPECT_EQ(theme.GetFonts(stfStone).Size, INT_MAX);
    theme.SetScale(INT_MAX, INT_MAX);
    EXPECT_EQ(theme.GetFonts(stfStone).ScaledSize, INT_MAX);
    EXPECT_EQ(theme.GetElements(steMark).Padding(), (TRect{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
    EXPECT_EQ(theme.GetElements(steMark).Margins(), (TRect{INT_MIN, INT_MAX, INT_MIN, INT_MAX}));
    // With INT_MIN factors positive values go to INT_MIN and negative ones to INT_MAX.
    theme.SetScale(INT_MIN, INT_MIN);
    EXPECT_EQ(theme.GetFonts(stfValue).ScaledSize, INT_MIN);
    EXPECT_EQ(theme.GetElements(steMark).Margins(), (TRect{INT_MAX, INT_MIN, INT_MAX, INT_MIN}));
}

// Each test gets a freshly loaded sample theme and a 30x30 white target, so any pixel still white
// was not drawn.
class ThemeDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        theme_.LoadFromFile(ThemeFile("Sample.txt"));
        target_.SetSize(30, 30);
        target_.Clear(White);
    }

    TSheetTheme theme_;
    TBitmap32 target_;
};

TEST_F(ThemeDrawTest, ImageIsTheCutAtItsNaturalSize)
{
    // The collapsed cut is 4x4, so drawn at (5, 6) it covers x 5..8 and y 6..9.
    theme_.GetElements(steCollapsed).DrawImage(target_, {5, 6});
    EXPECT_EQ(target_.Pixel(5, 6), Green);
    EXPECT_EQ(target_.Pixel(8, 9), Green);
    EXPECT_EQ(target_.Pixel(9, 6), White);
    EXPECT_EQ(target_.Pixel(5, 10), White);
    // Drawing without a tint makes no tinted copy.
    EXPECT_EQ(theme_.GetElements(steCollapsed).ColorOverImageCount(), 0);
}

TEST_F(ThemeDrawTest, TintedCopiesAreMadeOncePerColour)
{
    TSheetThemeElementData& data = theme_.GetElements(steCollapsed);
    const TColor32 tint = Color32(0, 0, 255, 128);
    data.DrawImage(target_, {0, 0}, tint);
    EXPECT_EQ(data.ColorOverImageCount(), 1);
    // Each channel moves towards the tint by its alpha; the pixel keeps its own alpha.
    EXPECT_EQ(target_.Pixel(0, 0), Color32(0, 127, 128));
    // The same tint again reuses the cached copy, so the count stays at 1.
    data.DrawImage(target_, {0, 0}, tint);
    EXPECT_EQ(data.ColorOverImageCount(), 1);
    const TBitmap32& copy = data.GetColorOverImage(tint);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.DrawMode(), dmBlend);
    // An opaque tint replaces each channel fully, so the image draws pure red, and the new colour
    // adds a second copy.
    data.DrawImage(target_, {0, 0}, Color32(255, 0, 0, 255));
    EXPECT_EQ(data.ColorOverImageCount(), 2);
    EXPECT_EQ(target_.Pixel(3, 3), Red);

    // A colour of 0 takes the element's own tint; transparent pixels stay transparent.
    TSheetThemeElementData& field = theme_.GetElements(steField);
    const TBitmap32& fieldCopy = field.GetColorOverImage(field.ColorOver());
    EXPECT_EQ(fieldCopy.Pixel(20, 10), 0u);
    // Drawing with the default colour 0 uses the element's own tint, which matches the copy made
    // just above, so no new copy is made.
    field.DrawImage(target_, {0, 0});
    EXPECT_EQ(field.ColorOverImageCount(), 1);
}

TEST_F(ThemeDrawTest, FrameKeepsCornersAndFillsTheMiddle)
{
    // The frame rectangle's right and bottom edges are exclusive: (21, 25) is the last pixel
    // inside and (22, 26) lies outside.
    theme_.GetElements(steElement).DrawFrame(target_, {2, 2, 22, 26});
    EXPECT_EQ(target_.Pixel(2, 2), Red);
    EXPECT_EQ(target_.Pixel(21, 25), Red);
    EXPECT_EQ(target_.Pixel(12, 3), Red);  // top band
    EXPECT_EQ(target_.Pixel(3, 14), Red);  // left band, tiled
    EXPECT_EQ(target_.Pixel(12, 14), Blue); // centre, stretched
    EXPECT_EQ(target_.Pixel(1, 1), White);
    EXPECT_EQ(target_.Pixel(22, 26), White);

    target_.Clear(White);
    theme_.GetElements(steComment).DrawFrame(target_, {2, 2, 22, 26}); // centre left undrawn
    EXPECT_EQ(target_.Pixel(12, 14), White);
    EXPECT_EQ(target_.Pixel(2, 14), Red);
}

TEST_F(ThemeDrawTest, AtTheDisplaysScaleImagesAndFramesAreDrawnLarger)
{
    // At 150 % the 4x4 collapsed image is drawn 6x6, covering x 5..10 and y 6..11.
    theme_.SetScale(0, 100, TDpiScale(144));
    TSheetThemeElementData& collapsed = theme_.GetElements(steCollapsed);
    collapsed.DrawImage(target_, {5, 6});
    EXPECT_EQ(target_.Pixel(5, 6), Green);
    EXPECT_EQ(target_.Pixel(10, 11), Green); // 4 x 4 drawn 6 x 6
    EXPECT_EQ(target_.Pixel(11, 6), White);
    EXPECT_EQ(target_.Pixel(5, 12), White);
    // Tinted copies are scaled too, once per colour.
    collapsed.DrawImage(target_, {20, 20}, Color32(255, 0, 0, 255));
    EXPECT_EQ(target_.Pixel(25, 25), Red);
    EXPECT_EQ(target_.Pixel(26, 25), White);
    EXPECT_EQ(collapsed.GetScaledImage(Color32(255, 0, 0, 255)).Width(), 6);
    // The scaled tinted image is still stored once for its colour.
    EXPECT_EQ(collapsed.ColorOverImageCount(), 1);

    target_.Clear(White);
    theme_.GetElements(steElement).DrawFrame(target_, {2, 2, 22, 26});
    EXPECT_EQ(target_.Pixel(2, 2), Red);
    EXPECT_EQ(target_.Pixel(21, 25), Red);
    EXPECT_EQ(target_.Pixel(12, 14), Blue);
    EXPECT_EQ(target_.Pixel(1, 1), White);
    EXPECT_EQ(target_.Pixel(22, 26), White);
    // Narrow and empty rectangles at this scale must leave every pixel outside them white.
    for (const TRect& rect : {TRect{5, 5, 9, 15}, TRect{5, 5, 7, 6}, TRect{5, 5, 5, 5}}) {
        target_.Clear(White);
        theme_.GetElements(steElement).DrawFrame(target_, rect);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                if (!rect.Contains({x, y}))
                    ASSERT_EQ(target_.Pixel(x, y), White) << RectText(rect) << " at " << x << "," << y;
    }
}

TEST_F(ThemeDrawTest, NarrowFramesStayInsideTheirRectangle)
{
    // Without a display scale, rectangles narrower than the frame's corners, including one a
    // single pixel wide and one of zero size, must leave every pixel outside them white.
    for (const TRect& rect : {TRect{5, 5, 9, 15}, TRect{5, 5, 7, 6}, TRect{5, 5, 6, 15}, TRect{5, 5, 5, 5}}) {
        target_.Clear(White);
        theme_.GetElements(steElement).DrawFrame(target_, rect);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                if (!rect.Contains({x, y}))
                    ASSERT_EQ(target_.Pixel(x, y), White) << RectText(rect) << " at " << x << "," << y;
    }
}

TEST(ThemeBrokenTest, CutsAndZonesAreLimitedToTheImage)
{
    TSheetTheme theme;
    // Loading through LoadTheme with the themes folder reads the broken theme, whose cuts and
    // zones lie partly or wholly outside its 40-pixel-wide image.
    LoadTheme(theme, u"Broken", ThemesFolder());
    ASSERT_EQ(theme.Image().Width(), 40); // a theme with bad cuts still loads
    EXPECT_EQ(theme.SelectColor(), Red);  // items that are no numbers count as 0
    const TSheetThemeElementData& element = theme.GetElements(steElement);
    // The element's cut is clipped to the image's right edge at 40.
    EXPECT_EQ(element.Cut(), (TRect{30, 10, 40, 20}));
    EXPECT_EQ(element.Zone(), (TRect{10, 10, 0, 0}));
    EXPECT_EQ(theme.GetElements(steField).Cut(), TRect{}); // right of left, below top: nothing
    EXPECT_EQ(theme.GetElements(steField).ImageSize(), (TPoint{0, 0}));
    EXPECT_EQ(theme.GetElements(steField).Zone(), TRect{});
    EXPECT_EQ(theme.GetElements(steLine).Cut(), (TRect{0, 5, 8, 9}));
    EXPECT_EQ(theme.GetElements(steComment).Cut(), TRect{}); // entirely outside
    EXPECT_EQ(theme.GetElements(steMark).Zone(), (TRect{8, 8, 2, 2}));

    // Drawing every decoration anywhere, tinted or not, stays inside the target.
    TBitmap32 target(16, 16);
    // Rectangles reaching the int limits, lying off the target, inverted, or one pixel wide at
    // INT_MAX check that frame sizes do not overflow; nothing is asserted, so the test passes when
    // every call returns.
    const TRect rects[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-5, -5, 3, 3}, {10, 10, 9, 9}, {0, 0, 16, 16},
                           {INT_MAX - 1, 0, INT_MAX, 5}};
    const TPoint points[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {-3, 14}, {0, 0}};
    for (int e = 0; e < SheetThemeElementCount; ++e) {
        TSheetThemeElementData& data = theme.GetElements(TSheetThemeElement(e));
        // A tint of 0 takes each element's own tint, and the other value is an explicit tinted
        // copy.
        for (TColor32 tint : {0u, 0x80FF00FFu}) {
            for (const TRect& rect : rects)
                data.DrawFrame(target, rect, tint);
            for (const TPoint& point : points)
                data.DrawImage(target, point, tint);
        }
    }
}

} // namespace
} // namespace quillora
