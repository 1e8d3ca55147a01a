#pragma once
// The layout of one row of the snippet list: where its texts, key pictures, caret bars
// and comments go and which characters the filter matched. The list window only paints
// what this says; the sizes come from the window (its font's height, the size of the
// pictures), so a window scaled for the display hands in scaled sizes.

#include <vector>

#include "foundation/Geometry.h"
#include "foundation/Strings.h"
#include "typing/SnippetSearch.h"

namespace quillora {

class TParagraph;

struct TRowMetrics {
    int Height = 19;       // the row's height
    int Indent = 22;       // where the first piece begins
    int PictureSize = 16;  // key pictures are this wide and high
    int CaretWidth = 2;    // the caret marker's bar; it takes two more pixels after it
    int TextTop = 1;       // the texts' top edge
};

enum class TRowTextStyle : uint8_t {
    Normal,
    Matched,        // characters the filter matched (drawn underlined)
    Comment,        // a comment's text (olive and italic)
    CommentMatched, // a comment's characters the filter matched
};

// Measures texts for the layout in the list's font.
class TRowTextMeasure {
public:
    virtual ~TRowTextMeasure() = default;
    virtual int TextWidth(StringView text, TRowTextStyle style) = 0;
};

struct TRowText {
    int X = 0;
    int Y = 0;
    String Text;
    TRowTextStyle Style = TRowTextStyle::Normal;
    bool operator==(const TRowText&) const = default;
};

struct TRowPicture {
    int X = 0;
    int Y = 0;
    int ImageIndex = -1; // in the 16-pixel element images
    bool operator==(const TRowPicture&) const = default;
};

struct TSnippetRow {
    std::vector<TRowText> Texts;
    std::vector<TRowPicture> Pictures;
    std::vector<TRect> CaretBars; // filled in the window's text colour
};

// The row of `paragraph`, relative to the row's top-left corner. From the indent on, in
// portion order: a text run (its characters, split where the filter matched) and then
// one more pixel; the caret marker as a bar two pixels in from the top and bottom, and
// two more pixels; any other key element (or element of the key base class) as its
// picture, a pixel to the left and centred in the height, advancing by the picture size;
// a comment with text as one text, two pixels further right unless it is the first
// portion, and three more pixels after it. Tab runs, date elements and other elements
// take no room. The filter's matches are marked in the Words and Anywhere modes only.
TSnippetRow LayoutSnippetRow(const TParagraph& paragraph, TFilterMode mode, StringView filter,
                             const TRowMetrics& metrics, TRowTextMeasure& measure);

} // namespace quillora
