/*
 * Turns a palette button's hint text into positioned text runs and the hint's overall size.
 * SplitLines cuts the text into lines. LayoutPaletteHint then places the caption line and
 * word-wraps every further line, using the caller's measure function for all widths.
 */
#include "editor/PaletteHint.h"

#include <algorithm>

namespace quillora {

namespace {

// The loop runs while start <= size, so text ending in a line break gives a final empty line, and
// empty text gives one empty line; "a\r\nb\n" gives "a", "b", "". The views point into `text`,
// which must outlive them.
std::vector<StringView> SplitLines(StringView text)
{
    std::vector<StringView> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == StringView::npos) end = text.size();
        StringView line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

TPaletteHintLayout LayoutPaletteHint(StringView text, int maxWidth, int rowHeight, const TPaletteHintMeasure& measure,
                                     bool captioned)
{
    TPaletteHintLayout layout;
    const std::vector<StringView> lines = SplitLines(text);
    int y = PaletteHintPaddingY;
    int right = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const StringView line = lines[i];
        if (i == 0 && captioned) {
            // Bold up to the first "(".
            const size_t open = std::min(line.find(u'('), line.size());
            int x = PaletteHintPaddingX;
            if (open > 0) {
                layout.Runs.push_back({String(line.substr(0, open)), x, y, true});
                x += measure(line.substr(0, open), true);
            }
            if (open < line.size()) {
                layout.Runs.push_back({String(line.substr(open)), x, y, false});
                x += measure(line.substr(open), false);
            }
            right = std::max(right, x);
            y += rowHeight;
            continue;
        }
        if (captioned) y += PaletteHintLineGap;
        const int left = PaletteHintPaddingX + (captioned ? PaletteHintIndent : 0);
        // Padding is kept on both sides: with maxWidth 200 and captioned, left is 17 and room 178.
        // The floor of 1 keeps a narrow width from going negative.
        const int room = std::max(1, maxWidth - PaletteHintPaddingX - left);
        // Word-wrapped: words are kept whole, the spaces between them on their row.
        String row;
        size_t pos = 0;
        // Each call moves down one row even when nothing is emitted, so an empty line still takes
        // a row.
        auto flush = [&] {
            while (!row.empty() && row.back() == u' ') row.pop_back();
            if (!row.empty()) {
                right = std::max(right, left + measure(row, false));
                layout.Runs.push_back({row, left, y, false});
            }
            row.clear();
            y += rowHeight;
        };
        while (pos < line.size()) {
            size_t end = line.find(u' ', pos);
            if (end == StringView::npos) end = line.size();
            const StringView word = line.substr(pos, end - pos);
            String candidate = row + String(word);
            // An empty row always takes the word, so a too-wide word stands alone instead of being
            // split.
            if (!row.empty() && measure(candidate, false) > room) {
                flush();
                candidate = String(word);
            }
            row = candidate;
            if (end < line.size()) row += u' ';
            pos = end + 1;
        }
        flush();
    }
    // right already includes the left padding, so only the right padding is added.
    layout.Width = right + PaletteHintPaddingX;
    layout.Height = y + PaletteHintPaddingY;
    return layout;
}

} // namespace quillora
