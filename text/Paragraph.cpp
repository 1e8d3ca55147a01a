/*
 * Keeps a paragraph linked in its text's doubly linked paragraph list and keeps its own doubly
 * linked list of portions. It also tracks whether the rows of its last layout still match its
 * content. Portion and attribute changes go through InvalidateContent, which frees the rows,
 * remembers their bottom and clears the layout flag. SetValidity updates the text's dirty list
 * only when IsValid flips, so that list and the flags stay in step. Construction links, indexes
 * and lists the paragraph in that order, and destruction unlinks it from the text before freeing
 * its portions.
 */
#include "text/Paragraph.h"

#include "text/Textor.h"
#include "text/TextorRow.h"

namespace quillora {

// A row with no paragraph gets a default position; the same holds for the end position below.
TTextorPosition TRow::GetStartPos() const
{
    TParagraph* paragraph = GetParagraph();
    return paragraph ? paragraph->GetStart() : TTextorPosition{};
}

TTextorPosition TRow::GetEndPos() const
{
    TParagraph* paragraph = GetParagraph();
    return paragraph ? paragraph->GetEnd() : TTextorPosition{};
}

TParagraph::TParagraph(TTextor* textor, TParagraph* before) : textor_(textor)
{
    if (!textor_) return;
    if (before) {
        // Splices the paragraph between `before` and its old predecessor; with no predecessor it
        // becomes the text's first paragraph.
        prev_ = before->prev_;
        next_ = before;
        before->prev_ = this;
        if (prev_)
            prev_->next_ = this;
        else
            textor_->firstParagraph_ = this;
    } else {
        prev_ = textor_->lastParagraph_;
        if (prev_)
            prev_->next_ = this;
        else
            textor_->firstParagraph_ = this;
        textor_->lastParagraph_ = this;
    }
    textor_->IndexInserted(this);
    // Both flags start cleared, so InvalidateContent's SetValidity sees no flip and would not list
    // the paragraph; it is listed here directly.
    textor_->AddDirty(this);
    InvalidateContent();
}

TParagraph::~TParagraph()
{
    // Rows go first, since they may refer to the portions freed below.
    FreeRows();
    TTextor* textor = textor_;
    if (textor) {
        textor->IndexRemoving(this);
        if (prev_)
            prev_->next_ = next_;
        else
            textor->firstParagraph_ = next_;
        if (next_)
            next_->prev_ = prev_;
        else
            textor->lastParagraph_ = prev_;
        TParagraph* next = next_;
        next_ = prev_ = nullptr;
        // Only an invalid paragraph is in the dirty list.
        if (!IsValid()) textor->RemoveDirty(this);
        if (contentRight_ > 0) textor->CountContentRight(contentRight_, -1);
        // With no text, each RemovePortion below skips the dirty list and change notices.
        textor_ = nullptr;
        // The following paragraph's rows must move up into the freed space.
        if (next) next->InvalidateOffsets();
        textor->NotifyChanged();
    }
    while (TPortion* portion = lastPortion_) delete portion;
    ReplaceAttributes(paragraphAttributes_, static_cast<TParagraphAttributes*>(nullptr));
    ReplaceAttributes(textAttributes_, static_cast<TTextAttributes*>(nullptr));
}

void TParagraph::InsertPortion(TPortion* portion, TPortion* before)
{
    if (!portion) return;
    // The portion is unlinked first so it is never in two lists. Inserting a portion before itself
    // therefore appends it, because `before` no longer belongs here.
    if (portion->paragraph_) portion->paragraph_->RemovePortion(portion);
    if (before && before->paragraph_ != this) before = nullptr;
    portion->paragraph_ = this;
    if (before) {
        portion->prev_ = before->prev_;
        portion->next_ = before;
        before->prev_ = portion;
        if (portion->prev_)
            portion->prev_->next_ = portion;
        else
            firstPortion_ = portion;
    } else {
        portion->prev_ = lastPortion_;
        portion->next_ = nullptr;
        if (lastPortion_)
            lastPortion_->next_ = portion;
        else
            firstPortion_ = portion;
        lastPortion_ = portion;
    }
    InvalidateContent();
}

void TParagraph::RemovePortion(TPortion* portion)
{
    // A portion of another paragraph is left alone.
    if (!portion || portion->paragraph_ != this) return;
    if (portion->prev_)
        portion->prev_->next_ = portion->next_;
    else
        firstPortion_ = portion->next_;
    if (portion->next_)
        portion->next_->prev_ = portion->prev_;
    else
        lastPortion_ = portion->prev_;
    portion->next_ = portion->prev_ = nullptr;
    portion->paragraph_ = nullptr;
    InvalidateContent();
}

void TParagraph::SetParagraphAttributes(TParagraphAttributes* attributes)
{
    if (ReplaceAttributes(paragraphAttributes_, attributes)) InvalidateContent();
}

void TParagraph::SetTextAttributes(TTextAttributes* attributes)
{
    if (ReplaceAttributes(textAttributes_, attributes)) InvalidateContent();
}

TParagraphAttributes* TParagraph::GetParagraphAttributes() const
{
    if (paragraphAttributes_) return paragraphAttributes_;
    // Falls back to the text's default; a paragraph with no text has none.
    return textor_ ? textor_->GetDefaultParagraphAttributes() : nullptr;
}

TTextAttributes* TParagraph::GetTextAttributes() const
{
    if (textAttributes_) return textAttributes_;
    return textor_ ? textor_->GetDefaultTextAttributes() : nullptr;
}

int TParagraph::GetLength() const
{
    int length = 0;
    // An empty paragraph has length 0.
    for (TPortion* p = firstPortion_; p; p = p->Next()) length += p->Length();
    return length;
}

int TParagraph::GetIndex() const
{
    if (textor_) return textor_->IndexOf(this);
    int index = 0;
    // With no text, the index is the number of predecessors found by walking prev_.
    for (const TParagraph* p = prev_; p; p = p->prev_) ++index;
    return index;
}

void TParagraph::SetValidity(bool layoutValid, bool offsetsValid)
{
    const bool wasValid = IsValid();
    layoutValid_ = layoutValid;
    offsetsValid_ = offsetsValid;
    // The dirty list changes only on a flip. For example, (true, true) to (false, true) adds the
    // paragraph, while (false, true) to (false, false) changes nothing.
    if (!textor_ || wasValid == IsValid()) return;
    if (wasValid) textor_->AddDirty(this);
    else textor_->RemoveDirty(this);
}

void TParagraph::SetContentRight(int right)
{
    if (right == contentRight_) return;
    if (textor_) {
        // Only positive edges are counted, so going from 120 to 0 only takes one off 120's count.
        if (contentRight_ > 0) textor_->CountContentRight(contentRight_, -1);
        if (right > 0) textor_->CountContentRight(right, 1);
    }
    contentRight_ = right;
}

void TParagraph::InvalidateContent()
{
    // Rows may point into portions that this change frees: they go now, and only their
    // bottom is kept for moving the paragraphs below.
    if (lastRow_) {
        oldBottom_ = lastRow_->Bottom;
        FreeRows();
    }
    // Keeps the offsets flag as it is: only the layout is stale.
    SetValidity(false, offsetsValid_);
    if (textor_) textor_->NotifyChanged();
}

void TParagraph::InvalidateLayout()
{
    SetValidity(false, offsetsValid_);
    if (textor_) textor_->RequestRelayout(false);
}

void TParagraph::InvalidateOffsets()
{
    SetValidity(layoutValid_, false);
    if (textor_) textor_->RequestRelayout(false);
}

void TParagraph::SetRows(TRow* first, TRow* last)
{
    // Passing the current first row again keeps the existing rows and only replaces the last one.
    if (first != firstRow_) FreeRows();
    firstRow_ = first;
    lastRow_ = last;
}

// oldBottom_ starts at -1, so a paragraph never laid out reports -1.
int TParagraph::LaidOutBottom() const { return lastRow_ ? lastRow_->Bottom : oldBottom_; }

void TParagraph::FreeRows()
{
    TRow* row = firstRow_;
    // The fields are cleared before any row is deleted; each row's successor is read before it
    // goes.
    firstRow_ = lastRow_ = nullptr;
    while (row) {
        TRow* next = row->GetNextRow();
        delete row;
        row = next;
    }
}

} // namespace quillora
