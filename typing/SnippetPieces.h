#pragma once
// What each piece of a snippet is. A snippet is one paragraph of the document; its
// portions are text, tab runs and embedded elements. The typing steps, the list's
// captions and search texts, and the list's rows all read a snippet through this one
// classification.

#include <cstdint>

#include "foundation/Strings.h"
#include "typing/SendKeys.h"

namespace quillora {

class TParagraph;
class TPortion;
class TVisualElement;

enum class TSnippetPieceKind : uint8_t {
    Text,     // characters: typed, shown, searched
    Tabs,     // tab characters: shown in the caption, never typed
    Key,      // a key element or the caret marker (exactly their classes): typed as its key
    DateTime, // a date-and-time element (exactly that class): typed as the formatted moment
    Comment,  // a comment: shown and searched, never typed
    Other,    // any other element (signs, pictures, subclasses of the key classes): ignored
};

struct TSnippetPiece {
    TSnippetPieceKind Kind = TSnippetPieceKind::Other;
    const TPortion* Portion = nullptr;
    // Key: the typing step (mkCaret for the caret marker).
    TMacroItemKind Key = mkText;
    // The embedded element of an element portion; none for text and tabs.
    TVisualElement* Element = nullptr;
};

TSnippetPiece ClassifyPortion(const TPortion& portion);

// Calls `visit(const TSnippetPiece&)` for each portion of `paragraph` in order.
template <typename TVisit>
void ForEachPiece(const TParagraph& paragraph, TVisit&& visit);

// The characters of a Text or Tabs piece and the text of a comment (its paragraphs
// joined by spaces, its own elements left out), appended to `out`; nothing for the
// other kinds.
void AppendPieceText(const TSnippetPiece& piece, String& out);

} // namespace quillora

#include "text/Paragraph.h"
#include "text/Portion.h"

namespace quillora {

template <typename TVisit>
void ForEachPiece(const TParagraph& paragraph, TVisit&& visit)
{
    for (const TPortion* p = paragraph.FirstPortion(); p; p = p->Next()) visit(ClassifyPortion(*p));
}

} // namespace quillora
