/*
 * Checks TDpiScale and ChoosePicture. TDpiScale scales sizes, points and rectangles from 96-dpi
 * design units to a monitor dpi and back, converts between two scales and reports its percentage.
 * ChoosePicture picks which available picture size to draw from and the size to draw at for a
 * given scale. Most checks are tables of cases with the inputs printed on failure.
 */
#include "foundation/DpiScale.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(DpiScaleTest, ScalesDesignSizesToTheMonitor)
{
    struct Case {
        int Dpi;
        int Value;
        int Scaled;
    };
    // At 144 dpi, 267 becomes 400.5 and rounds to 401. -3 becomes -4.5 and rounds to -5, so halves
    // round away from zero. At 72 dpi, 3 becomes 2.25 and rounds to 2. A dpi of 0 or below leaves
    // values alone, as do INT_MAX and INT_MIN.
    const Case cases[] = {
        {96, 267, 267},  {120, 267, 334},   {144, 267, 401},  {144, 216, 324},  {168, 267, 467},
        {192, 267, 534}, {144, 1, 2},       {120, 1, 1},      {144, 16, 24},    {120, 16, 20},
        {144, -3, -5},   {144, 0, 0},       {0, 100, 100},    {-5, 100, 100},   {144, INT_MAX, INT_MAX},
        {72, 3, 2},      {144, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(TDpiScale(c.Dpi).Scale(c.Value), c.Scaled) << c.Dpi << " " << c.Value;
}

TEST(DpiScaleTest, UnscalingGivesTheDesignSizeBack)
{
    for (int dpi : {96, 120, 144, 168, 192, 240, 288})
        for (int value = -50; value <= 700; ++value) {
            const TDpiScale scale(dpi);
            // The round trip is exact for every value from -50 to 700 at each listed dpi.
            ASSERT_EQ(scale.Unscale(scale.Scale(value)), value) << dpi << " " << value;
        }
    // 400 * 96 / 144 = 266.67, which rounds to 267. 402 gives exactly 268.
    EXPECT_EQ(TDpiScale(144).Unscale(400), 267);
    EXPECT_EQ(TDpiScale(144).Unscale(401), 267);
    EXPECT_EQ(TDpiScale(144).Unscale(402), 268);
}

TEST(DpiScaleTest, RectanglesScaleByTheirEdgesAndScalesConvert)
{
    const TDpiScale scale(144);
    // Two rectangles that touch at 96 dpi still touch, and each edge rounds on its own.
    EXPECT_EQ(scale.Scale(Rect(0, 0, 3, 1)), Rect(0, 0, 5, 2));
    EXPECT_EQ(scale.Scale(Rect(3, 1, 6, 3)), Rect(5, 2, 9, 5));
    EXPECT_EQ(scale.Unscale(Rect(5, 2, 9, 5)), Rect(3, 1, 6, 3));
    EXPECT_EQ(scale.Scale(TPoint {10, -10}), (TPoint {15, -15}));
    // 401 * 192 / 144 = 534.67, which rounds to 535.
    EXPECT_EQ(TDpiScale(144).Convert(401, TDpiScale(192)), 535);
    EXPECT_EQ(TDpiScale(192).Convert(534, TDpiScale(96)), 267);
    EXPECT_EQ(TDpiScale(120).Convert(20, TDpiScale(120)), 20);
    EXPECT_EQ(TDpiScale(144).Percent(), 150);
    EXPECT_EQ(TDpiScale(120).Percent(), 125);
    EXPECT_EQ(TDpiScale().Dpi(), 96);
    EXPECT_TRUE(TDpiScale(0).IsDesign());
}

TEST(DpiScaleTest, ChoosesTheSizeToDrawAPictureFrom)
{
    struct Case {
        int Design;
        int Dpi;
        std::vector<int> Available;
        TPictureChoice Choice;
    };
    // For example, design size 12 at 144 dpi targets 18. Neither 12 nor 16 reaches 18, so 32, the
    // smallest larger size, is the source.
    const Case cases[] = {
        // One size: taken as it is at 96 dpi, resampled at every other scale.
        {16, 96, {16}, {16, 16}},
        {16, 144, {16}, {16, 24}},
        {16, 120, {16}, {16, 20}},
        {32, 192, {32}, {32, 64}},
        // Several: the exact size, else the smallest larger one, else the largest.
        {16, 144, {16, 24, 32}, {24, 24}},
        {16, 120, {16, 32, 24}, {24, 20}},
        {16, 192, {32, 16}, {32, 32}},
        {16, 240, {16, 32}, {32, 40}},
        {16, 96, {32, 16, 48}, {16, 16}},
        {16, 72, {32, 16}, {16, 12}},
        {12, 144, {12, 16, 32}, {32, 18}},
        // Nothing usable.
        {16, 144, {}, {0, 24}},
        {16, 144, {0, -4}, {0, 24}},
        // A design size of nothing still draws one pixel.
        {0, 144, {16}, {16, 1}},
    };
    for (const Case& c : cases) {
        const TPictureChoice choice = ChoosePicture(c.Design, TDpiScale(c.Dpi), c.Available);
        EXPECT_EQ(choice, c.Choice) << c.Design << " at " << c.Dpi << ": " << choice.Source << " -> " << choice.Target;
    }
    // A picture is resampled only when its source size differs from its target size.
    EXPECT_FALSE(ChoosePicture(16, TDpiScale(144), {24}).Resampled());
    EXPECT_TRUE(ChoosePicture(16, TDpiScale(144), {16}).Resampled());
}

} // namespace
} // namespace quillora
