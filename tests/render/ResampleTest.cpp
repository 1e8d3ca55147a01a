/*
 * Tests the bitmap resampler and the multi-version picture built on it. Letters turns rows of
 * characters into a bitmap through the raster test helpers, and Rows turns a result back into
 * rows, so whole pictures are compared as strings. The resampling tests cover whole-factor
 * enlargement, a factor of 3/2, transparent pixels, shrinking by averaging, source sub-rectangles
 * and empty results. The TScaledPicture test checks which stored version each requested scale is
 * made from, and that a made size is kept and handed out again.
 */
#include "render/Resample.h"

#include <gtest/gtest.h>

#include <memory>

#include "render/Color32.h"
#include "render/ScaledPicture.h"
#include "tests/render/RasterTestUtil.h"

namespace quillora {
namespace {

using namespace rastertest;
using Picture = std::vector<std::string>;

// Each character becomes one pixel whose colour the tests read back with LetterColor.
std::unique_ptr<TBitmap32> Letters(const Picture& rows)
{
    auto bitmap = std::make_unique<TBitmap32>();
    Fill(*bitmap, rows);
    return bitmap;
}

TEST(ResampleTest, WholeFactorsRepeatPixelsAndSameSizeCopies)
{
    // One resampling case: the source rows, the target size and the rows the target must hold.
    struct Case {
        Picture Source;
        int Width, Height;
        Picture Expected;
    };
    // The two axes scale on their own: {"ab"} to 6x1 repeats each pixel three times across and
    // once down, and 2x2 to 2x4 only doubles the rows.
    const Case cases[] = {
        {{"ab", "cd"}, 2, 2, {"ab", "cd"}},
        {{"ab", "cd"}, 4, 4, {"aabb", "aabb", "ccdd", "ccdd"}},
        {{"a.B"}, 6, 2, {"aa..BB", "aa..BB"}},
        {{"ab"}, 6, 1, {"aaabbb"}},
        {{"ab", "cd"}, 2, 4, {"ab", "ab", "cd", "cd"}},
    };
    for (const Case& c : cases) {
        const auto source = Letters(c.Source);
        TBitmap32 target;
        ResampleBitmap(*source, source->BoundsRect(), target, c.Width, c.Height);
        // Streaming the first source row and the size names the failing case.
        EXPECT_EQ(Rows(target), c.Expected) << c.Source[0] << " to " << c.Width << "x" << c.Height;
    }
}

// Going from 2 to 3 pixels is a factor of 1.5, so the corners land on source corners and the
// middle column falls halfway between them.
TEST(ResampleTest, ThreeHalvesKeepsCornersAndSoftensOnePixelBetween)
{
    const auto source = Letters({"ab", "cd"});
    TBitmap32 target;
    ResampleBitmap(*source, source->BoundsRect(), target, 3, 3);
    ASSERT_EQ(target.Width(), 3);
    ASSERT_EQ(target.Height(), 3);
    EXPECT_EQ(target.Pixel(0, 0), LetterColor('a'));
    EXPECT_EQ(target.Pixel(2, 0), LetterColor('b'));
    EXPECT_EQ(target.Pixel(0, 2), LetterColor('c'));
    EXPECT_EQ(target.Pixel(2, 2), LetterColor('d'));
    // The middle column is half of each neighbour.
    const TColor32 a = LetterColor('a'), b = LetterColor('b');
    const TColor32 mid = target.Pixel(1, 0);
    // A tolerance of 0.51 allows an exact half to round either way.
    EXPECT_NEAR(RedOf(mid), (RedOf(a) + RedOf(b)) / 2.0, 0.51);
    EXPECT_NEAR(GreenOf(mid), (GreenOf(a) + GreenOf(b)) / 2.0, 0.51);
    EXPECT_EQ(AlphaOf(mid), 255);
}

TEST(ResampleTest, TransparentPixelsLendNoColourAndShrinkingAverages)
{
    // An opaque pixel beside a transparent one: half opaque, its own colour (no dark fringe).
    const auto edge = Letters({"a."});
    TBitmap32 one;
    // Shrinking 2x1 to 1x1 averages alpha, so 255 and 0 give 127.5, which becomes 128.
    ResampleBitmap(*edge, edge->BoundsRect(), one, 1, 1);
    EXPECT_EQ(one.Pixel(0, 0), WithAlpha(LetterColor('a'), 128));

    // Columns 1 and 3 are coloured on black, so each 2x2 block averaged into one pixel holds two
    // black and two coloured pixels: (200, 100, 50) halves to (100, 50, 25).
    TBitmap32 grey(4, 2);
    grey.Clear(Color32(0, 0, 0));
    for (int y = 0; y < 2; ++y) grey.ScanLine(y)[1] = grey.ScanLine(y)[3] = Color32(200, 100, 50);
    TBitmap32 half;
    ResampleBitmap(grey, grey.BoundsRect(), half, 2, 1);
    EXPECT_EQ(half.Pixel(0, 0), Color32(100, 50, 25));
    EXPECT_EQ(half.Pixel(1, 0), Color32(100, 50, 25));

    // Only the part asked for is taken.
    const auto strip = Letters({"abcd"});
    TBitmap32 cell;
    // Rect(2, 0, 4, 1) takes "cd" and doubles it on both axes.
    ResampleBitmap(*strip, Rect(2, 0, 4, 1), cell, 4, 2);
    EXPECT_EQ(Rows(cell), (Picture {"ccdd", "ccdd"}));
    // The rectangle runs past the 4-wide strip, and only "d" is inside it, so one pixel is widened
    // to two.
    ResampleBitmap(*strip, Rect(3, 0, 9, 1), cell, 2, 1);
    EXPECT_EQ(Rows(cell), (Picture {"dd"}));

    // Nothing to take, or no size: an empty picture.
    for (const TRect& from : {Rect(0, 0, 0, 1), Rect(5, 0, 9, 1)}) {
        ResampleBitmap(*strip, from, cell, 3, 3);
        // The cell held pixels from earlier calls, so being empty shows that the target is cleared
        // rather than left as it was.
        EXPECT_TRUE(cell.Empty());
    }
    ResampleBitmap(*strip, strip->BoundsRect(), cell, 0, 3);
    EXPECT_TRUE(cell.Empty());
}

TEST(ScaledPictureTest, MakesEachSizeOnceFromTheBestVersion)
{
    auto design = std::make_unique<TBitmap32>();
    Fill(*design, {"ab", "cd"});
    auto large = std::make_unique<TBitmap32>();
    Fill(*large, {"eeff", "eeff", "gghh", "gghh"});
    const TBitmap32* designPointer = design.get();
    // The picture takes ownership of the design bitmap; the raw pointer is kept to show that the
    // design scale returns that same object and not a copy.
    TScaledPicture picture(std::move(design));
    picture.Add(std::move(large));
    picture.Add(std::make_unique<TBitmap32>()); // empty: ignored

    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.At(TDpiScale()), designPointer);
    // 200 %: the larger version as it is.
    EXPECT_EQ(Rows(*picture.At(TDpiScale(192))), (Picture {"eeff", "eeff", "gghh", "gghh"}));
    // Both requests so far matched stored versions, so nothing has been made yet.
    EXPECT_EQ(picture.MadeCount(), 0);
    // 150 %: made from the larger version, down (not from the design size, up).
    const TBitmap32* made = picture.At(TDpiScale(144));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Width(), 3);
    EXPECT_EQ(made->Pixel(0, 0), LetterColor('e'));
    EXPECT_EQ(made->Pixel(2, 2), LetterColor('h'));
    // Asking again returns the same pointer and the count stays at 1, so the made size is cached.
    EXPECT_EQ(picture.At(TDpiScale(144)), made);
    EXPECT_EQ(picture.MadeCount(), 1);
    // 300 %: above every version, from the largest.
    const TBitmap32* triple = picture.At(TDpiScale(288));
    ASSERT_NE(triple, nullptr);
    EXPECT_EQ(triple->Width(), 6);
    EXPECT_EQ(triple->Pixel(0, 0), LetterColor('e'));
    EXPECT_EQ(triple->Pixel(5, 5), LetterColor('h'));
    // A zero width yields no bitmap.
    EXPECT_EQ(picture.AtSize(0, 4), nullptr);
    // A picture built with no version has nothing to scale from.
    EXPECT_EQ(TScaledPicture().At(TDpiScale(144)), nullptr);
}

} // namespace
} // namespace quillora
