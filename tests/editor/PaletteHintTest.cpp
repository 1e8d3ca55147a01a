// The layout of a palette button's hint: the caption bold up to its "(", the further lines
// indented, word-wrapped and set apart from the line before.
#include <gtest/gtest.h>

#include "editor/PaletteHint.h"

namespace quillora {
namespace {

// 6 pixels a character, 7 in bold.
int Measure(StringView text, bool bold) { return static_cast<int>(text.size()) * (bold ? 7 : 6); }

std::string Runs(const TPaletteHintLayout& layout)
{
    std::string out;
    for (const TPaletteHintRun& run : layout.Runs)
        out += (run.Bold ? "B" : "N") + std::to_string(run.X) + "," + std::to_string(run.Y) + ":" +
               StringToUtf8(run.Text) + "|";
    return out;
}

TEST(PaletteHintTest, CaptionBoldUpToTheParenthesisFurtherLinesIndentedWrappedAndSetApart)
{
    struct Case {
        const char16_t* Text;
        int MaxWidth;
        bool Captioned;
        const char* Runs;
        int Width;
        int Height;
    } cases[] = {
        // The key in normal weight; the hint 12 pixels in, 5 below the caption's row.
        {u"Logic Frame (Ctrl+L)\r\nA group.", 400, true, "B5,3:Logic Frame |N89,3:(Ctrl+L)|N17,21:A group.|", 142,
         37},
        // No parenthesis: the whole caption is bold; no further line.
        {u"Star", 400, true, "B5,3:Star|", 38, 19},
        // Wrapped within the width (60 - 5 - 17 = 38 pixels: six characters a row); a word
        // wider than that stands alone; rows follow each other without a gap.
        {u"Cut\nab cd ef abcdefghij gh", 60, true,
         "B5,3:Cut|N17,21:ab cd|N17,34:ef|N17,47:abcdefghij|N17,60:gh|", 82, 76},
        // Item hints: every line plain, wrapped, not indented.
        {u"First line (x)\nsecond", 400, false, "N5,3:First line (x)|N5,16:second|", 94, 32},
    };
    for (const Case& c : cases) {
        const TPaletteHintLayout layout = LayoutPaletteHint(c.Text, c.MaxWidth, 13, Measure, c.Captioned);
        EXPECT_EQ(Runs(layout), c.Runs) << StringToUtf8(c.Text);
        EXPECT_EQ(layout.Width, c.Width) << StringToUtf8(c.Text);
        EXPECT_EQ(layout.Height, c.Height) << StringToUtf8(c.Text);
    }
}

} // namespace
} // namespace quillora
