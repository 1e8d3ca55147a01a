/*
 * Implements the handler list and dispatch of TItfObject and the tree operations of TNode. The
 * handler list is made on first use, and each registration gets an increasing serial. Notify walks
 * the handlers by serial, so handlers can add or remove handlers during the walk without breaking
 * it. Children sit in an intrusive doubly linked sibling chain. SetParent relinks a node and runs
 * the hooks around the change, while LinkBefore and Unlink relink without hooks. Counts and
 * indices are found by walking the pointers.
 */
#include "foundation/Node.h"

#include "foundation/Lists.h"

namespace quillora {

// ---- TItfObject ----

void TItfObject::AddNotifyEvent(const TItfNotifyEvent& event)
{
    if (!handlers_) handlers_ = std::make_unique<Handlers>();
    // Each registration, duplicates included, gets its own serial, so a newer registration always
    // has a higher serial than every older one.
    handlers_->List.push_back({event, handlers_->NextSerial++});
}

void TItfObject::RemoveNotifyEvent(const TItfNotifyEvent& event)
{
    int index = IndexOfNotifyEvent(event);
    // An index of 0 or more implies handlers_ exists, since IndexOfNotifyEvent returns -1 without
    // it.
    if (index >= 0) handlers_->List.erase(handlers_->List.begin() + index);
}

int TItfObject::IndexOfNotifyEvent(const TItfNotifyEvent& event) const
{
    if (!handlers_) return -1;
    // Searches from the end so that the most recently added duplicate is found first.
    for (int i = static_cast<int>(handlers_->List.size()) - 1; i >= 0; --i)
        if (handlers_->List[static_cast<size_t>(i)].Event == event) return i;
    return -1;
}

void TItfObject::Notify(int notify, intptr_t param1, intptr_t param2)
{
    if (!handlers_ || handlers_->List.empty()) return;
    // Registrations carry increasing serials; the walk goes down from the newest serial
    // that existed at the start, always to the next lower serial still registered, so
    // it keeps its place whatever the handlers add or remove.
    uint64_t below = handlers_->NextSerial;
    for (;;) {
        const Registration* next = nullptr;
        // With serials 1, 2, 3, below starts at 4 and picks 3. If handler 3 removes serial 2, the
        // next scan finds 1. A handler added meanwhile gets serial 4 or higher, which is never
        // below `below`, so it is skipped.
        for (auto it = handlers_->List.rbegin(); it != handlers_->List.rend(); ++it) {
            if (it->Serial < below) {
                next = &*it;
                break;
            }
        }
        if (!next) return;
        below = next->Serial;
        // The copy keeps the event valid when the handler makes the vector reallocate or erase
        // this entry.
        TItfNotifyEvent event = next->Event; // the call may change the list
        event(this, notify, param1, param2);
    }
}

// ---- TNode ----

// The sibling chain, kept by the intrusive list algorithms.
struct TNodeLinkAccess {
    static TNode*& Next(TNode* n) { return n->nextSibling_; }
    static TNode*& Prev(TNode* n) { return n->prevSibling_; }
};
using SiblingList = TBidirectionalList<TNode, TNodeLinkAccess>;

TNode::~TNode()
{
    // Detaching first lets the old parent hear ChildrenChanged while this node is still whole.
    if (parent_) SetParent(nullptr, nullptr);
    DeleteChildren();
}

void TNode::DeleteChildren()
{
    while (lastChild_) delete lastChild_;
}

void TNode::ParentChanging(TNode* newParent, TNode* before)
{
    if (newParent) newParent->ChildInserting(this, before);
}

void TNode::LinkLastChild(TNode* child)
{
    child->LinkBefore(this, nullptr);
}

void TNode::LinkBefore(TNode* parent, TNode* before)
{
    SiblingList::InsertBefore(this, before, parent->firstChild_, parent->lastChild_);
    parent_ = parent;
}

void TNode::Unlink()
{
    SiblingList::Remove(this, parent_->firstChild_, parent_->lastChild_);
    parent_ = nullptr;
}

void TNode::SetParent(TNode* newParent, TNode* before)
{
    if (newParent && newParent == parent_) {
        // For example, with before null and this node already last, nextSibling_ is null, so
        // nothing changes and no hook runs.
        if (before == nextSibling_) return; // already in place
        ParentChanging(newParent, before);
        SiblingList::Move(this, before, parent_->firstChild_, parent_->lastChild_);
        ParentChanged();
        parent_->ChildrenChanged();
        return;
    }
    if (!newParent && !parent_) return;
    // Called before any relinking, so ChildInserting on the new parent sees the tree as it was. A
    // detach passes null, so no ChildInserting runs.
    ParentChanging(newParent, before);
    if (TNode* oldParent = parent_) {
        Unlink();
        ParentChanged();
        oldParent->ChildrenChanged();
    }
    if (newParent) {
        LinkBefore(newParent, before);
        ParentChanged();
        newParent->ChildrenChanged();
    }
}

int TNode::IndexInParent() const
{
    if (!parent_) return -1;
    int index = 0;
    // Counts the earlier siblings: the third child gets 2.
    for (const TNode* p = prevSibling_; p; p = p->prevSibling_) ++index;
    return index;
}

int TNode::Level() const
{
    int level = 0;
    for (const TNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

TNode* TNode::Root()
{
    TNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

const TNode* TNode::Root() const
{
    const TNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

TNode* TNode::PriorNode() const
{
    // Gives the pre-order predecessor: the deepest last descendant of the previous sibling, or
    // else the parent.
    if (prevSibling_) {
        TNode* n = prevSibling_;
        while (n->lastChild_) n = n->lastChild_;
        return n;
    }
    return parent_;
}

int TNode::AbsoluteIndex() const
{
    int index = 0;
    // Counts the pre-order predecessors back to the root, so the root is 0.
    for (const TNode* n = PriorNode(); n; n = n->PriorNode()) ++index;
    return index;
}

int TNode::ChildCount() const
{
    int count = 0;
    for (const TNode* c = firstChild_; c; c = c->nextSibling_) ++count;
    return count;
}

TNode* TNode::ChildAt(int index) const
{
    return SiblingList::GetItem(firstChild_, index);
}

intptr_t TNode::NotifyNode(int notify, intptr_t param1, intptr_t param2)
{
    return Notification(notify, param1, param2);
}

void TNode::NotifyUp(int notify, intptr_t param1, intptr_t param2)
{
    for (TNode* n = this; n; n = n->parent_) n->Notification(notify, param1, param2);
}

void TNode::NotifyTree(int notify, intptr_t param1, bool preOrder, intptr_t param2)
{
    ForEach([&](TNode* n) { n->Notification(notify, param1, param2); }, preOrder);
}

void TNode::NotifyChildren(int notify, intptr_t param1, bool recursive, bool preOrder, intptr_t param2)
{
    if (preOrder) {
        for (TNode* c = firstChild_; c;) {
            // The next sibling is saved first, so a handler that detaches or deletes c does not
            // break the walk.
            TNode* next = c->nextSibling_;
            if (recursive) c->NotifyTree(notify, param1, true, param2);
            else c->Notification(notify, param1, param2);
            c = next;
        }
    } else {
        for (TNode* c = lastChild_; c;) {
            TNode* prev = c->prevSibling_;
            if (recursive) c->NotifyTree(notify, param1, false, param2);
            else c->Notification(notify, param1, param2);
            c = prev;
        }
    }
}

void TNode::ForEach(const std::function<void(TNode*)>& callback, bool preOrder)
{
    if (preOrder) {
        callback(this);
        for (TNode* c = firstChild_; c;) {
            TNode* next = c->nextSibling_;
            c->ForEach(callback, true);
            c = next;
        }
    } else {
        // Visiting the children last to first makes the post-order sequence the exact reverse of
        // the pre-order one.
        for (TNode* c = lastChild_; c;) {
            TNode* prev = c->prevSibling_;
            c->ForEach(callback, false);
            c = prev;
        }
        callback(this);
    }
}

void TNode::CollectNodes(std::vector<TNode*>& list)
{
    // Appends to `list` without clearing it.
    ForEach([&](TNode* n) { list.push_back(n); }, true);
}

} // namespace quillora
