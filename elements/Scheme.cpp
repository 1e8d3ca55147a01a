/*
 * Keeps one document's registered elements, its identifier lookup, its deferred validation and its
 * undo groups. Each element stores its 1-based slot in a vector, so a registration check costs one
 * comparison. Unregistering nulls the slot, and the vector is compacted once it is large and
 * mostly empty. FindElement answers from a cache that it verifies against the slot list, and falls
 * back to a scan. Checks deferred during BeginUpdate/EndUpdate run when the outermost update ends,
 * and BeginGroup/EndGroup pair an undo group with an optional message batch through a stack of
 * flags.
 */
#include "elements/Scheme.h"

#include <algorithm>

#include "elements/Element.h"
#include "elements/Messages.h"
#include "elements/Operations.h"
#include "foundation/UndoRedo.h"

namespace quillora {

TScheme::TScheme(const TElementClass* rootClass, String schemeName)
    : schemeName_(std::move(schemeName)), rootClass_(rootClass),
      ownMessages_(std::make_unique<TElementMessages>()), messages_(ownMessages_.get())
{
    if (rootClass_) root_.reset(rootClass_->Create(this));
}

TScheme::~TScheme()
{
    // The root's subtree goes first, while the slot list and caches still exist.
    root_.reset();
    // Elements that outlive the scheme (helpers not in the root's tree) are freed later
    // by their owners: they must not reach back into the scheme then.
    for (TElement* e : elements_)
        if (e) e->ForgetScheme();
    elements_.clear();
    registeredCount_ = 0;
    byID_.clear();
    pending_.clear();
}

void TScheme::SetFileName(const String& fileName)
{
    if (fileName == fileName_) return;
    fileName_ = fileName;
    Notify(snFileNameChanged);
}

void TScheme::SetReadOnly(bool value)
{
    if (value == readOnly_) return;
    readOnly_ = value;
    Notify(snReadOnlyChanged);
}

void TScheme::SetSchemeMessages(TElementMessages* messages) { messages_ = messages ? messages : ownMessages_.get(); }

// ---- registration ----

int32_t TScheme::RegisterElement(TElement* element)
{
    // Taken on every call, even for a null or already registered element.
    int32_t id = TElement::TakeNewID();
    if (element && !IsRegistered(element)) {
        elements_.push_back(element);
        // Slots are 1-based and 0 means unregistered: the third element gets slot 3 and sits at
        // elements_[2].
        element->schemeSlot_ = static_cast<uint32_t>(elements_.size());
        ++registeredCount_;
    }
    return id;
}

bool TScheme::IsRegistered(const TElement* element) const
{
    const uint32_t slot = element->schemeSlot_;
    // The equality check rejects a slot that does not point back at this element in this scheme's
    // list.
    return slot != 0 && slot <= elements_.size() && elements_[slot - 1] == element;
}

void TScheme::UnregisterElement(TElement* element)
{
    if (IsRegistered(element)) {
        elements_[element->schemeSlot_ - 1] = nullptr;
        element->schemeSlot_ = 0;
        --registeredCount_;
        // Compacts only above 64 slots and under half full, e.g. 100 slots with 49 registered.
        if (elements_.size() > 64 && registeredCount_ < elements_.size() / 2) CompactElements();
    }
    auto cached = byID_.find(element->ID());
    if (cached != byID_.end() && cached->second == element) byID_.erase(cached);
    // The pending slot is nulled, not erased, so an EndUpdate walking the list by index stays in
    // step.
    if (element->HasState(esCheckPending))
        for (TElement*& e : pending_)
            if (e == element) e = nullptr;
}

void TScheme::CompactElements()
{
    elements_.erase(std::remove(elements_.begin(), elements_.end(), nullptr), elements_.end());
    for (size_t i = 0; i < elements_.size(); ++i) elements_[i]->schemeSlot_ = static_cast<uint32_t>(i + 1);
}

TElement* TScheme::FindElement(int32_t id) const
{
    if (id == 0) return nullptr;
    auto cached = byID_.find(id);
    if (cached != byID_.end()) {
        // A cache hit counts only if the element is still registered and still carries that
        // identifier; otherwise the entry is dropped and the list is scanned.
        if (IsRegistered(cached->second) && cached->second->ID() == id) return cached->second;
        byID_.erase(cached);
    }
    for (TElement* e : elements_)
        if (e && e->ID() == id) {
            byID_[id] = e;
            return e;
        }
    return nullptr;
}

std::vector<TElement*> TScheme::Elements() const
{
    std::vector<TElement*> list;
    list.reserve(registeredCount_);
    for (TElement* e : elements_)
        if (e) list.push_back(e);
    return list;
}

// ---- updates and deferred checks ----

void TScheme::AddPendingCheck(TElement* element)
{
    if (!element || element->HasState(esCheckPending)) return;
    pending_.push_back(element);
    element->IncludeState(esCheckPending);
}

std::vector<TElement*> TScheme::PendingChecks() const
{
    std::vector<TElement*> list;
    for (TElement* e : pending_)
        if (e) list.push_back(e);
    return list;
}

void TScheme::EndUpdate()
{
    if (updateCount_ > 0) --updateCount_;
    // Runs only at the end of the outermost update, with a root and no run already going on; an
    // EndUpdate nested inside Revalidate just decrements the count.
    if (updateCount_ > 0 || !root_ || runningChecks_) return;
    // A check may change elements: ones destroyed meanwhile leave a null slot, ones
    // deferred again by a nested update are appended and reached by this same walk.
    runningChecks_ = true;
    // Empties the list and clears the flag even when Revalidate throws, so later updates can run
    // their checks again.
    struct Reset {
        TScheme* s;
        ~Reset()
        {
            s->pending_.clear();
            s->runningChecks_ = false;
        }
    } reset{this};
    // Re-reads the size on every pass to reach entries appended during the walk; iterators would
    // not survive those push_backs.
    for (size_t i = 0; i < pending_.size(); ++i) {
        TElement* e = pending_[i];
        if (!e) continue;
        // Cleared before Revalidate, so the element can be deferred again and is then appended as
        // a new entry.
        pending_[i] = nullptr;
        e->ExcludeState(esCheckPending);
        e->Revalidate();
    }
}

// ---- undo groups and message batches ----

void TScheme::BeginGroup(bool batchMessages, const String& caption)
{
    if (batchMessages) BeginMessages();
    // Pushed so that EndGroup ends a message batch only for a group that began one.
    groupBatches_.push_back(batchMessages);
    if (undoRedo_) undoRedo_->BeginGroup(new TSchemeGroupingOperation(this, batchMessages, caption));
}

void TScheme::EndGroup()
{
    bool batched = false;
    if (!groupBatches_.empty()) {
        batched = groupBatches_.back();
        groupBatches_.pop_back();
    }
    // Ends the batch in a destructor, so it also ends when the undo engine's EndGroup throws.
    struct EndBatch {
        TScheme* s;
        bool on;
        ~EndBatch()
        {
            if (on) s->EndMessages();
        }
    } endBatch{this, batched};
    if (undoRedo_) undoRedo_->EndGroup();
}

bool TUndoGroup::Close()
{
    // A second Close does nothing and returns false, so the destructor's call after an explicit
    // Close has no effect.
    if (!scheme_ || closed_) return false;
    closed_ = true;
    TUndoRedo* undo = scheme_->UndoRedo();
    TOperation* before = undo ? undo->NextUndo() : nullptr;
    scheme_->EndGroup();
    // A new step shows as a change of the next undo operation across EndGroup.
    return undo && undo->NextUndo() && undo->NextUndo() != before;
}

void TScheme::BeginMessages() { messages_->BeginBatch(); }

void TScheme::EndMessages() { messages_->EndBatch(); }

} // namespace quillora
