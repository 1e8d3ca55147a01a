#pragma once
// The layout of a palette button's hint: its first line (the caption and its shortcut)
// is bold up to its first "(", the rest of that line normal; every further line of the
// text is indented and word-wrapped, a little below the line before it. The hint window
// only draws the runs.

#include <functional>
#include <vector>

#include "foundation/Strings.h"

namespace quillora {

struct TPaletteHintRun {
    String Text;
    int X = 0;
    int Y = 0;
    bool Bold = false;
};

struct TPaletteHintLayout {
    std::vector<TPaletteHintRun> Runs;
    // The whole hint with its padding.
    int Width = 0;
    int Height = 0;
};

// Measures `text` in the normal or the bold font.
using TPaletteHintMeasure = std::function<int(StringView text, bool bold)>;

constexpr int PaletteHintIndent = 12;      // further lines
constexpr int PaletteHintLineGap = 5;      // between lines of the text
constexpr int PaletteHintPaddingX = 5;
constexpr int PaletteHintPaddingY = 3;
constexpr unsigned PaletteHintTimeout = 16000; // milliseconds shown

// Lays `text` (lines separated by CR LF or LF) out in rows `rowHeight` high, at most
// `maxWidth` wide with the padding; a word wider than that stands on a row of its own.
// Without `captioned` every line is plain, word-wrapped and not indented (the hints of
// drop-down items).
TPaletteHintLayout LayoutPaletteHint(StringView text, int maxWidth, int rowHeight, const TPaletteHintMeasure& measure,
                                     bool captioned = true);

} // namespace quillora
