/*
 * Undoable operations on scheme elements. A scheme operation performs through its scheme's undo
 * and redo, and can wrap each execution in the scheme's message batch. An element operation keeps
 * only the element's identifier and whether it was focused when the operation was made. On every
 * execute or undo it looks the element up again, applies or reverts the change inside one sheet
 * update, and then replays the data of its dependent elements. The disable operation records the
 * disabled state on each apply and restores it on undo.
 */
#include "elements/Operations.h"

#include "elements/CustomSheet.h"
#include "elements/Element.h"
#include "elements/Scheme.h"
#include "elements/VisualElement.h"
#include "foundation/Knot.h"
#include "foundation/NumberParse.h"

namespace quillora {

// ---- scheme operations ----

void TSchemeOperation::Perform() { TOperation::Perform(scheme_ ? scheme_->UndoRedo() : nullptr); }

// BeginMessages here and EndMessages in AfterExecute test the same condition, so every opened
// batch is closed once.
void TSchemeOperation::BeforeExecute()
{
    if (batchMessages_ && scheme_) scheme_->BeginMessages();
}

void TSchemeOperation::AfterExecute()
{
    if (batchMessages_ && scheme_) scheme_->EndMessages();
}

void TSchemeGroupingOperation::BeforeExecute()
{
    if (batchMessages_ && scheme_) scheme_->BeginMessages();
}

void TSchemeGroupingOperation::AfterExecute()
{
    if (batchMessages_ && scheme_) scheme_->EndMessages();
}

// ---- dependents ----

void TElementOperationDependents::Add(int32_t elementID, std::unique_ptr<TKnot> data)
{
    // The identifier is kept as decimal text; GetElementIdentifiers parses it back, so 42 is
    // stored as "42" and read as 42, and text that does not parse reads as 0.
    items_.emplace_back(IntToString(elementID), std::move(data));
}

int32_t TElementOperationDependents::GetElementIdentifiers(int index) const
{
    int32_t id = 0;
    return TryParseInt32(items_[static_cast<size_t>(index)].first, id) ? id : 0;
}

void TElementOperationDependents::MoveTo(TElementOperationDependents& other)
{
    // Items are appended after whatever `other` already holds; clearing afterwards drops the
    // moved-from shells so no data is owned by both lists.
    for (auto& item : items_) other.items_.push_back(std::move(item));
    items_.clear();
}

// ---- element operations ----

namespace {
bool ElementIsFocused(TElement* element)
{
    auto* visual = dynamic_cast<TVisualElement*>(element);
    return visual && visual->IsFocused();
}
} // namespace

// A null element gives no scheme, identifier 0 and not focused; the focus is sampled here, before
// the operation changes anything.
TElementOperation::TElementOperation(TElement* element, bool batchMessages)
    : TSchemeOperation(element ? element->Scheme() : nullptr, batchMessages), elementID_(element ? element->ID() : 0),
      wasFocused_(ElementIsFocused(element))
{
}

TElementOperation::~TElementOperation() = default;

TElementOperationDependents& TElementOperation::GetRedoDependents()
{
    // Created on first request, so operations without dependents carry no list.
    if (!redoDependents_) redoDependents_ = std::make_unique<TElementOperationDependents>();
    return *redoDependents_;
}

TElementOperationDependents& TElementOperation::GetUndoDependents()
{
    if (!undoDependents_) undoDependents_ = std::make_unique<TElementOperationDependents>();
    return *undoDependents_;
}

void TElementOperation::MoveDependentsTo(TElementOperation& other)
{
    // Only non-empty lists are moved, so `other` gets no empty lists created for it.
    if (redoDependents_ && redoDependents_->Count() > 0) redoDependents_->MoveTo(other.GetRedoDependents());
    if (undoDependents_ && undoDependents_->Count() > 0) undoDependents_->MoveTo(other.GetUndoDependents());
}

void TElementOperation::Run(bool undo)
{
    TScheme* scheme = OperationScheme();
    // An element no longer found in the scheme ends the run, and its dependents are skipped too.
    TElement* element = scheme ? scheme->FindElement(elementID_) : nullptr;
    if (!element) return;
    auto* visual = dynamic_cast<TVisualElement*>(element);
    TCustomSheet* sheet = visual ? visual->Sheet() : nullptr;
    // The update spans the element's change and every dependent's replay; the sheet is null for
    // elements that are not visual.
    TSheetUpdate update(sheet);
    if (undo) {
        RevertOn(element);
    } else {
        ApplyTo(element);
    }
    // An undo replays the undo dependents; an execute replays the redo dependents only while
    // redoing, so the first execution replays none.
    TElementOperationDependents* dependents = undo ? undoDependents_.get()
                                              : Phase() == opRedoing ? redoDependents_.get()
                                                                     : nullptr;
    if (!dependents) return;
    for (int i = 0; i < dependents->Count(); ++i)
        if (TElement* dependent = scheme->FindElement(dependents->GetElementIdentifiers(i))) {
            if (undo) dependent->UndoDependent(dependents->GetDatas(i));
            else dependent->RedoDependent(dependents->GetDatas(i));
        }
}

void TElementOperation::DoExecute() { Run(false); }

void TElementOperation::DoUndo() { Run(true); }

void TElementOperation::ApplyTo(TElement* element)
{
    if (!wasFocused_) return;
    if (auto* visual = dynamic_cast<TVisualElement*>(element))
        if (!visual->IsFocused()) visual->Focus();
}

// Undo restores the focus the same way as execute, so in both directions an element that was
// focused when the operation was made is focused again.
void TElementOperation::RevertOn(TElement* element) { TElementOperation::ApplyTo(element); }

// ---- disabling ----

TVisualElementDisableOperation::TVisualElementDisableOperation(TVisualElement* element, bool batchMessages)
    : TElementOperation(element, batchMessages)
{
}

namespace {
void RefreshFocusedState(TVisualElement& element)
{
    if (element.IsFocused()) element.ReportFocusedState();
}
} // namespace

void TVisualElementDisableOperation::ApplyTo(TElement* element)
{
    TElementOperation::ApplyTo(element);
    auto* visual = dynamic_cast<TVisualElement*>(element);
    if (!visual) return;
    // The old state is re-read on every apply, so after a redo the undo restores the state from
    // just before that redo.
    OldValue = visual->HasVisualState(vsDisabled);
    visual->SetDisabled(NewValue);
    // Only a focused element reports its state again after the change.
    RefreshFocusedState(*visual);
}

void TVisualElementDisableOperation::RevertOn(TElement* element)
{
    TElementOperation::RevertOn(element);
    auto* visual = dynamic_cast<TVisualElement*>(element);
    if (!visual) return;
    visual->SetDisabled(OldValue);
    RefreshFocusedState(*visual);
}

void PerformDisableOperation(TVisualElement& element, bool value)
{
    // Made without message batching; Perform hands the operation to the scheme's undo and redo.
    auto* operation = new TVisualElementDisableOperation(&element, false);
    operation->NewValue = value;
    operation->Perform();
}

} // namespace quillora
