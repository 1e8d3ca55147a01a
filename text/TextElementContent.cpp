// The content format of text elements: "Chars" knots with a "Value" for runs of
// characters (tabs included), "Br" for paragraph ends and one knot per embedded element;
// or, without content mode, the whole text as one "Value".
#include <memory>
#include <optional>

#include "elements/Filer.h"
#include "elements/Scheme.h"
#include "foundation/Knot.h"
#include "text/TextElement.h"

namespace quillora {

namespace {

// The knot and parameter names that loading, saving and the plain-text reading below all share; a
// name changed here changes the stored format on both sides.
constexpr StringView CharsName = u"Chars";
constexpr StringView BrName = u"Br";
constexpr StringView ValueName = u"Value";
constexpr StringView FloatingName = u"Floating";

// Whether "Br" is left out: filer option 0x08 on a text that holds no text at all.
bool SkipsBreaks(const TSchemeFiler& filer, uint32_t textOptions)
{
    return filer.HasOption(soNoPositions) && !(textOptions & toTextMask);
}

} // namespace

// Reads the child knots of `node` in order and inserts each at `current`, which then moves to the
// end of what was inserted, so the content lands in its stored order starting at `at`. `loaded`
// receives the range from the start to the last insert. Knots already marked visited are passed
// over, so they are never inserted twice.
void TTextorElement::LoadContent(TSchemeFiler& filer, TKnot& node, const TTextorPosition& at, TTextorRange& loaded)
{
    TSchemeUpdate schemeUpdate(Scheme());
    TTextorUpdate textUpdate(Text());
    TScopedCount loading(loading_);
    // Taken as a location before any insert, so it still names the same place once the inserts
    // have changed the portions; the range in `loaded` is built from it.
    const TTextorLocation start = Text().PositionToLocation(at);
    // The element after `at` is the sibling before which each new child is created and visually
    // placed, so embedded elements keep their text order among the children already there.
    TElement* before = ElementAfter(at);
    auto* visualBefore = before ? before->AsVisual() : nullptr;
    const bool skipBreaks = SkipsBreaks(filer, textOptions_);
    // The accepted classes are only gathered when the first knot that is neither "Chars" nor "Br"
    // appears.
    TElementClassList accepted;
    bool acceptedKnown = false;
    TTextorPosition current = at;
    TTextorRange piece;
    // A knot read completely goes at once when the loader allows it; in a list the
    // places of the knots left over name them in the reports, so they all stay.
    TSchemeLoader* loader = AsLoader(&filer);
    // Knots of a list node are never released.
    const bool release = loader && loader->ReleasesReadKnots() && !(node.Options() & koList);
    auto done = [release](TKnot* knot) {
        // A knot is deleted only when it was marked visited and FindUnread reports nothing unread
        // inside it.
        if (release && knot->IsVisited() && !knot->FindUnread(nullptr, nullptr)) delete knot;
    };
    for (TNode* n = node.FirstChild(); n;) {
        auto* knot = static_cast<TKnot*>(n);
        // The next sibling is taken before the knot is handled, since `done` may delete the knot.
        n = n->NextSibling();
        if (knot->IsVisited()) continue;
        const String& name = knot->Name();
        if (name == CharsName) {
            knot->SetVisited(true);
            TKnotParam* value = knot->FindParam(ValueName);
            // A "Chars" without "Value" inserts nothing, but it still counts as read.
            if (!value) {
                done(knot);
                continue;
            }
            value->SetVisited(true);
            Text().InsertText(current, value->TextView(), GetAttributesForKnot(knot), piece);
            current = piece.EndPos;
            done(knot);
        } else if (name == BrName) {
            knot->SetVisited(true);
            if (!skipBreaks) {
                // A paragraph end goes into the text as CR LF, without attributes.
                Text().InsertText(current, u"\r\n", nullptr, piece);
                current = piece.EndPos;
            }
            done(knot);
        } else {
            if (!acceptedKnown) {
                GetAcceptedClassesFiltered(accepted);
                acceptedKnown = true;
            }
            TElement* element = CreateChildFromKnot(&filer, knot, before, accepted);
            // When no child is created, nothing is inserted and the knot is not released.
            if (!element) continue;
            auto* visual = element->AsVisual();
            if (!visual) {
                // Only visual elements can stand in a text: the knot stays unread.
                delete element;
                knot->SetVisited(false);
                continue;
            }
            // The new element is placed under this element, before `visualBefore`.
            visual->SetVisualParent(this, visualBefore);
            Text().InsertElement(current, visual, nullptr, piece);
            current = piece.EndPos;
            done(knot);
        }
    }
    TTextorLocationRange locations{start.ParagraphIndex, start.CharIndex, 0, 0};
    const TTextorLocation end = Text().PositionToLocation(current);
    locations.EndParagraph = end.ParagraphIndex;
    locations.EndChar = end.CharIndex;
    // If the locations do not turn into a range, `loaded` becomes the empty range at `current`.
    if (!Text().LocationsToRange(locations, loaded)) loaded = {current, current};
}

// Joins the "Value" of each "Chars" and a CR LF for each "Br"; for example, "ab", Br, "c" gives
// "ab\r\nc". Any other knot, such as an embedded element, makes it return false with `text` empty.
bool TTextorElement::GetContentPlainText(TKnot& node, String& text)
{
    text.clear();
    for (TNode* n = node.FirstChild(); n; n = n->NextSibling()) {
        auto* knot = static_cast<TKnot*>(n);
        if (knot->Name() == CharsName) {
            if (TKnotParam* value = knot->FindParam(ValueName)) text += value->Text();
        } else if (knot->Name() == BrName) {
            text += u"\r\n";
        } else {
            text.clear();
            return false;
        }
    }
    return true;
}

// Walks the parts of `range` (of the whole text when it is null). Characters and tabs collect in
// `pending` and go into a "Chars" knot when a break, an element or the end comes, so the knots
// follow the text's order.
void TTextorElement::SaveContent(TSchemeFiler& filer, TKnot& node, const TTextorRange* range)
{
    const TTextorRange whole = Text().GetWholeRange();
    const TTextorRange& r = range ? *range : whole;
    const bool skipBreaks = SkipsBreaks(filer, textOptions_);
    String pending;
    auto flush = [&]() {
        if (pending.empty()) return;
        auto* last = static_cast<TKnot*>(node.LastChild());
        // Text that directly follows a "Chars" knot joins its "Value": with an element skipped
        // between "ab" and "c", the node keeps one "Chars" with "abc".
        TKnotParam* value = last && last->Name() == CharsName ? last->FindParam(ValueName) : nullptr;
        if (value && value->Kind() == pkText) {
            String joined = value->Text();
            joined += pending;
            value->SetText(std::move(joined));
        } else {
            node.AddKnot(CharsName)->WriteString(ValueName, pending);
        }
        pending.clear();
    };
    Text().ForEachPart(r, false, [&](TParagraph*, TPortion* portion, int offset, int count) {
        // A part without a portion stands for a paragraph end.
        if (!portion) {
            flush();
            if (!skipBreaks) node.AddKnot(BrName)->SetIncludedOptions(koInline);
        } else if (portion->IsElement()) {
            flush();
            TVisualElement* element = static_cast<TElementPortion*>(portion)->Element();
            // Skipped elements write nothing, but the text before them has already gone out.
            if (!element) return true;
            if (filer.Mode() == smClipboard && element->HasVisualOption(voNotCopiedWithText)) return true;
            SaveChildToKnot(element, &filer, &node);
        } else if (&portion->GetClass() == &TTextPortion::Class()) {
            pending.append(static_cast<TTextPortion*>(portion)->Chars() + offset, static_cast<size_t>(count));
        } else {
            pending.append(static_cast<size_t>(count), u'\t');
        }
        return true;
    });
    // Writes the text that follows the last break or element.
    flush();
}

void TTextorElement::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    {
        TSchemeUpdate schemeUpdate(Scheme());
        bool plainChanged = false;
        {
            // The text's update, when there is a text object (it is made as soon as
            // the loaded value needs one).
            std::optional<TTextorUpdate> textUpdate;
            // The update is only opened when a text object already exists, so loading does not
            // create one before it is needed.
            if (HasTextObject()) textUpdate.emplace(Text());
            TScopedCount loading(loading_);
            TVisualElement::LoadFromKnot(filer, knot);
            if (IsContentMode()) {
                if (!textUpdate) textUpdate.emplace(Text());
                TKnot* node = knot;
                // Only exact copies put the content below "Floating".
                if (filer->IsExactCopy())
                    if (TKnot* floating = knot->FindKnot(FloatingName)) node = floating;
                // The old content is cleared and the loaded one goes in at the end of the now
                // empty text.
                Text().Clear();
                TTextorRange loaded;
                LoadContent(*filer, *node, Text().GetEnd(), loaded);
            } else {
                // When the knot has no "Value", the default value is used, or an empty one when
                // there is none.
                String value = knot->ReadString(ValueName, defaultValue_ ? StringView(defaultValue_) : StringView());
                if (KeepsAsPlainText(value)) {
                    // Compared before the move, so equal text reports no change.
                    plainChanged = value != plainText_;
                    plainText_ = std::move(value);
                } else {
                    if (!textUpdate) textUpdate.emplace(Text());
                    // SetText runs only when the loaded value differs from the current text.
                    if (value != GetText()) Text().SetText(value);
                }
            }
        }
        // Told as the text's update tells a change when it ends.
        if (plainChanged) TextChanged();
    }
    // Inherited options are applied after the scheme update has ended.
    if (HasOption(teoDelegate | teoInheritOptions)) InheritOptions();
}

void TTextorElement::SaveToKnot(TSchemeFiler* filer, TKnot* knot)
{
    TVisualElement::SaveToKnot(filer, knot);
    if (IsContentMode()) {
        // Empty content is written only for an exact copy of an element that has a value.
        if (!IsEmpty() || (filer->IsExactCopy() && HasValue())) {
            TKnot* node = knot;
            if (filer->IsExactCopy()) {
                TElement* first = FirstElement();
                // When the first embedded element carries efPart, the content goes under
                // "Floating", where an exact copy's loading looks for it.
                if (first && first->HasFlag(efPart)) node = knot->AddKnot(FloatingName);
            }
            SaveContent(*filer, *node, nullptr);
        }
    } else if (!IsEmpty()) {
        // Without content mode, an empty text writes no "Value", and loading then falls back to
        // the default value.
        knot->WriteString(ValueName, GetText());
    }
}

} // namespace quillora
