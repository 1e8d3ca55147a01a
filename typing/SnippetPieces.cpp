/*
 * Sorts each portion of a snippet paragraph into one piece kind and copies out the text of text,
 * tab and comment pieces. ClassifyPortion tests the portion's runtime type first and then the
 * class of its embedded element. AppendPieceText reads only the resulting kind, so a kind it does
 * not handle yields no text.
 */
#include "typing/SnippetPieces.h"

#include "library/CommonElements.h"
#include "text/Textor.h"
#include "typing/MacroElements.h"

namespace quillora {

TSnippetPiece ClassifyPortion(const TPortion& portion)
{
    TSnippetPiece piece;
    piece.Portion = &portion;
    if (dynamic_cast<const TTextPortion*>(&portion)) {
        piece.Kind = TSnippetPieceKind::Text;
        return piece;
    }
    if (dynamic_cast<const TTabStopsPortion*>(&portion)) {
        piece.Kind = TSnippetPieceKind::Tabs;
        return piece;
    }
    const auto* elementPortion = dynamic_cast<const TElementPortion*>(&portion);
    piece.Element = elementPortion ? elementPortion->Element() : nullptr;
    // An element portion without an element, and any portion of an unknown type, stays Other with
    // no Element.
    if (!piece.Element) return piece;
    const TElementClass& elementClass = piece.Element->GetClass();
    // MacroKindOfClass both decides the Key kind and writes the step into piece.Key. The date-time
    // test compares class identity, so a subclass of that element is not DateTime.
    if (MacroKindOfClass(elementClass, piece.Key))
        piece.Kind = TSnippetPieceKind::Key;
    else if (&elementClass == &TElement_DateTime::Class())
        piece.Kind = TSnippetPieceKind::DateTime;
    else if (dynamic_cast<const TElement_Comment*>(piece.Element))
        piece.Kind = TSnippetPieceKind::Comment;
    return piece;
}

void AppendPieceText(const TSnippetPiece& piece, String& out)
{
    switch (piece.Kind) {
    case TSnippetPieceKind::Text:
    case TSnippetPieceKind::Tabs: {
        const TPortion& p = *piece.Portion;
        const size_t at = out.size();
        // The string is grown by the portion's length for GetText to write into, then cut to the
        // count GetText reports, so no unwritten units remain.
        out.resize(at + static_cast<size_t>(p.Length()));
        out.resize(at + static_cast<size_t>(p.GetText(0, p.Length(), out.data() + at)));
        break;
    }
    case TSnippetPieceKind::Comment: {
        // The static_cast holds because Comment is only assigned after the dynamic_cast to
        // TElement_Comment succeeded.
        const TTextor& text = static_cast<TElement_Comment*>(piece.Element)->Text();
        bool first = true;
        for (const TParagraph* p = text.FirstParagraph(); p; p = p->Next()) {
            // One space goes between paragraphs, none before the first, so a comment of paragraphs
            // "a" and "b" gives "a b".
            if (!first) out.push_back(u' ');
            first = false;
            for (const TPortion* q = p->FirstPortion(); q; q = q->Next()) {
                if (!dynamic_cast<const TTextPortion*>(q) && !dynamic_cast<const TTabStopsPortion*>(q)) continue;
                const size_t at = out.size();
                out.resize(at + static_cast<size_t>(q->Length()));
                out.resize(at + static_cast<size_t>(q->GetText(0, q->Length(), out.data() + at)));
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace quillora
