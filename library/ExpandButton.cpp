/*
 * A focusable button that shows and toggles an expanded state for the containers it controls. A
 * click plays a sound and routes the change through TExpandButtonOperation, whose ApplyTo and
 * RevertOn call SetExpandedRaw. That method repaints and then notifies the owner. Controlled
 * containers are kept by identifier and looked up in the scheme on each use, and their content
 * decides the button's emptiness and its "Data" image. ExpandButtons walks a tree and sets many
 * buttons inside one sheet update and one scheme group.
 */
#include "library/ExpandButton.h"

#include "elements/CustomSheet.h"
#include "elements/Scheme.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/StringIds.h"
#include "elements/Filer.h"
#include "foundation/Utils.h"
#include "render/SheetCanvas.h"

namespace quillora {

namespace {

const Char* const CollapseSound = u"diExpandButtonCollapseSound";
const Char* const ExpandSound = u"diExpandButtonExpandSound";

// The focused button shown after its state changed.
void ShowIfFocused(TExpandButton& button)
{
    if (button.IsFocused() && button.Sheet()) button.Sheet()->ShowFocused();
}

} // namespace

// ---- TExpandButton ----

TExpandButton* TExpandButton::NewButton(TElement* owner, TVisualElement* visualParent, bool expanded)
{
    // An expanded button sets both defaultExpanded_ and expanded_, so a saved scheme stores the
    // state only once it departs from that default.
    auto* button = NewVisualPart<TExpandButton>(owner, nullptr, visualParent);
    if (expanded) {
        button->defaultExpanded_ = true;
        button->expanded_ = true;
    }
    return button;
}

void TExpandButton::Create()
{
    TCustomButtonElement::Create();
    SetVisualOptions(VisualOptions() | voFocusable);
    flags_ |= efSavedInline | efValue;
}

void TExpandButton::SetLogicFrameStyle(bool value)
{
    // An equal value needs no relayout. Each style has its own image, so the size is taken again
    // before repainting.
    if (logicFrameStyle_ == value) return;
    logicFrameStyle_ = value;
    UpdateSize();
    Invalidate();
}

void TExpandButton::AddControlled(TElement* container)
{
    // A null container is ignored. Only the identifier is kept, so a container destroyed later
    // just drops out of Controlled(). Adding one may change the button's emptiness.
    if (!container) return;
    controlled_.push_back(container->ID());
    UpdateEmpty();
}

std::vector<TElement*> TExpandButton::Controlled() const
{
    std::vector<TElement*> list;
    TScheme* scheme = Scheme();
    if (!scheme) return list;
    // Identifiers whose element is gone or being destroyed are skipped, so the list may be shorter
    // than controlled_.
    for (int32_t id : controlled_)
        if (TElement* element = scheme->FindElement(id))
            if (!element->HasState(esDestroying)) list.push_back(element);
    return list;
}

void TExpandButton::SetExpanded(bool value)
{
    // Goes through an operation rather than SetExpandedRaw, so the change can be reverted: ApplyTo
    // records the old state and RevertOn puts it back.
    auto* operation = new TExpandButtonOperation(this, value);
    operation->Perform();
}

void TExpandButton::SetExpandedRaw(bool value)
{
    // Returning on an equal value keeps the owner from hearing of changes that did not happen.
    if (expanded_ == value) return;
    expanded_ = value;
    // Repainted before the owner hears of it: the owner's reaction (showing or hiding
    // containers, a relayout) must be the last thing that touches the button.
    Invalidate();
    NotifyNode(ebnExpandedChanged, 0, 0);
}

void TExpandButton::Execute()
{
    // The sound follows the state being left: an expanded button plays the collapse sound and then
    // toggles.
    if (TCustomSheet* sheet = Sheet()) sheet->PlaySheetSound(expanded_ ? CollapseSound : ExpandSound);
    SetExpanded(!expanded_);
}

bool TExpandButton::IsEmpty()
{
    // Any controlled value container that holds data makes the button non-empty without asking the
    // owner.
    for (TElement* container : Controlled())
        if (container->HasFlag(efValue) && container->HasState(esNotEmpty)) return false;
    bool empty = true;
    // The owner receives the address of `empty`, which starts true, and may set it to false. When
    // the owner does not answer, the button counts as empty.
    NotifyNode(ebnQueryEmpty, reinterpret_cast<intptr_t>(&empty), 0);
    return empty;
}

String TExpandButton::ValueName(TSchemeFiler* filer)
{
    // The parameter name that the owner gives the button, else "Value".
    String name;
    GetKnotName(filer, name);
    return name.empty() ? String(u"Value") : name;
}

void TExpandButton::LoadFromKnot(TSchemeFiler* filer, TKnot* knot)
{
    TCustomButtonElement::LoadFromKnot(filer, knot);
    // With soNoPositions the expanded state is left as it is. Otherwise a missing value falls back
    // to defaultExpanded_.
    if (filer && filer->HasOption(soNoPositions)) return;
    SetExpandedRaw(knot->ReadBool(ValueName(filer), defaultExpanded_));
}

void TExpandButton::SaveToKnot(TSchemeFiler* filer, TKnot* knot)
{
    TCustomButtonElement::SaveToKnot(filer, knot);
    if (filer && filer->HasOption(soNoPositions)) return;
    // Only a state that differs from the default is written. A button made expanded and still
    // expanded writes nothing, while one made collapsed and now expanded writes true under
    // ValueName.
    if (expanded_ != defaultExpanded_) knot->WriteBool(ValueName(filer), expanded_);
}

TSheetThemeElement TExpandButton::ImageElement()
{
    // There are four base images, one for each style and state. With esNotEmpty, for example, an
    // expanded plain button draws steExpanded + 1.
    TSheetThemeElement element = logicFrameStyle_ ? (expanded_ ? steLogicFrameExpanded : steLogicFrameCollapsed)
                                                  : (expanded_ ? steExpanded : steCollapsed);
    // The "Data" variant follows each image.
    if (HasState(esNotEmpty)) element = static_cast<TSheetThemeElement>(element + 1);
    return element;
}

void TExpandButton::Paint(TSheetCanvas& canvas, int paintFlags)
{
    canvas.DrawThemeImage(ImageElement(), {0, 0});
    // The focus rectangle is drawn here, which is why FocusChanged repaints.
    if (IsFocused()) canvas.DrawFocusRect(GetLocalRect());
}

void TExpandButton::GetMargins(TRect& rect)
{
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    // The margins come from the collapsed image in every state. Without a sheet or canvas they are
    // empty.
    rect = canvas ? canvas->GetThemeMargins(steCollapsed) : TRect{};
}

void TExpandButton::UpdateSize()
{
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    if (!canvas) return;
    // The collapsed image of the current style sets a size that holds in both states, and the
    // position stays where it is.
    const TPoint size = canvas->GetThemeImageSize(logicFrameStyle_ ? steLogicFrameCollapsed : steCollapsed);
    SetBounds(Left(), Top(), size.X, size.Y);
}

void TExpandButton::UpdateLayout(bool attached, bool styleChanged, bool widthChanged, bool heightChanged)
{
    TCustomButtonElement::UpdateLayout(attached, styleChanged, widthChanged, heightChanged);
    // Both run after the base layout. UpdateSize does nothing until a sheet with a canvas can be
    // reached, and layout is where the button gets its size.
    UpdateEmpty();
    UpdateSize();
}

void TExpandButton::FocusChanged()
{
    TCustomButtonElement::FocusChanged();
    Invalidate();
}

void TExpandButton::GetHint(String& text) { text = LoadString(sidExpandButtonHint); }

TCursor TExpandButton::GetCursor(TPoint) { return crExpandButton; }

// ---- the commands over a tree ----

namespace {

void CollectButtons(TElement& element, std::vector<int32_t>& ids)
{
    // Pre-order and depth first, with the root itself included.
    if (auto* button = dynamic_cast<TExpandButton*>(&element)) ids.push_back(button->ID());
    for (TElement* child = element.FirstElement(); child; child = child->NextElement()) CollectButtons(*child, ids);
}

} // namespace

int ExpandButtons(TElement& root, TExpandAllMode mode)
{
    // Sets every button in the tree under `root`. eamExpandAll expands them, eamExpandedNotEmpty
    // expands only the non-empty enabled buttons and collapses the rest, and any other mode
    // collapses them. Returns how many buttons changed.
    TBusyCursor busy;
    // Buttons are collected first and looked up again by identifier: expanding one may
    // change the tree (an owner that builds or drops parts as it opens).
    std::vector<int32_t> ids;
    CollectButtons(root, ids);
    TScheme* scheme = root.Scheme();
    auto* visual = dynamic_cast<TVisualElement*>(&root);
    TCustomSheet* sheet = visual ? visual->Sheet() : nullptr;
    int changed = 0;
    // One sheet update and one scheme group cover all changes, so the operations are grouped
    // together. Both are closed on the error path as well.
    if (sheet) sheet->BeginUpdate();
    if (scheme) scheme->BeginGroup(false);
    try {
        for (int32_t id : ids) {
            auto* button = dynamic_cast<TExpandButton*>(scheme ? scheme->FindElement(id) : nullptr);
            // A button removed by an earlier expansion is skipped.
            if (!button) continue;
            bool value = mode == eamExpandAll;
            if (mode == eamExpandedNotEmpty) value = !button->IsEmpty() && !button->IsEffectivelyDisabled();
            if (value == button->Expanded()) continue;
            button->SetExpanded(value);
            ++changed;
        }
    } catch (...) {
        if (scheme) scheme->EndGroup();
        if (sheet) sheet->EndUpdate();
        throw;
    }
    if (scheme) scheme->EndGroup();
    if (sheet) {
        sheet->EndUpdate();
        // The focused element is shown only on success.
        sheet->ShowFocused();
    }
    return changed;
}

// ---- TExpandButtonOperation ----

TExpandButtonOperation::TExpandButtonOperation(TExpandButton* button, bool newValue)
    : TElementOperation(button, false), NewValue(newValue)
{
}

void TExpandButtonOperation::ApplyTo(TElement* element)
{
    TElementOperation::ApplyTo(element);
    auto* button = dynamic_cast<TExpandButton*>(element);
    if (!button) return;
    // The old value is read when the operation is applied, not when it is built, so a revert
    // restores exactly what this apply replaced.
    OldValue = button->Expanded();
    button->SetExpandedRaw(NewValue);
    ShowIfFocused(*button);
}

void TExpandButtonOperation::RevertOn(TElement* element)
{
    TElementOperation::RevertOn(element);
    auto* button = dynamic_cast<TExpandButton*>(element);
    if (!button) return;
    button->SetExpandedRaw(OldValue);
    ShowIfFocused(*button);
}

} // namespace quillora
