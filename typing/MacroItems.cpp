#include "typing/MacroItems.h"

#include "foundation/Clock.h"
#include "foundation/Service.h"
#include "typing/MacroElements.h"
#include "typing/SnippetPieces.h"

namespace quillora {

void BuildMacroItems(int backspaceCount, const TParagraph& paragraph, TMacroItems& items)
{
    items.clear();
    // One moment for every date element of the snippet, however slow the typing.
    const TDateTimeParts moment = Service<ILocalClock>().Now();
    for (int i = 0; i < backspaceCount; ++i) items.push_back({mkBack, {}});
    ForEachPiece(paragraph, [&](const TSnippetPiece& piece) {
        switch (piece.Kind) {
        case TSnippetPieceKind::Text: {
            String text;
            AppendPieceText(piece, text);
            items.push_back({mkText, std::move(text)});
            break;
        }
        case TSnippetPieceKind::Key:
            items.push_back({piece.Key, {}});
            break;
        case TSnippetPieceKind::DateTime:
            // Typed whether the element is disabled or not.
            items.push_back({mkText, static_cast<TElement_DateTime*>(piece.Element)->FormatValue(moment)});
            break;
        default:
            // Tab characters, comments and other elements are not typed.
            break;
        }
    });
}

bool TypeParagraph(int filterLength, const TParagraph& paragraph, const TTypingSettings& settings)
{
    TMacroItems items;
    BuildMacroItems(filterLength, paragraph, items);
    return SendMacroItems(items, settings);
}

} // namespace quillora
