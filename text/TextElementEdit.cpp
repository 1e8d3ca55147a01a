// The text element's edits, each one TTextorEditOperation, and its clipboard commands.
#include <algorithm>
#include <memory>

#include "elements/CustomSheet.h"
#include "elements/Filer.h"
#include "elements/Palette.h"
#include "elements/Scheme.h"
#include "foundation/Exceptions.h"
#include "foundation/Knot.h"
#include "foundation/Service.h"
#include "render/SheetSettings.h"
#include "text/Paragraph.h"
#include "text/TextClipboard.h"
#include "text/TextElement.h"
#include "text/TextorEditOperation.h"

namespace quillora {

namespace {

// Whether elements of `elementClass` go on a line of their own by their palette item.
bool ClassStandsAlone(const TElementClass& elementClass)
{
    // True when any palette item of the class has pifOwnLine; null items are skipped.
    TPaletteItemList items;
    GetElementClassPaletteItems(elementClass, items);
    return std::any_of(items.begin(), items.end(), [](TPaletteItem* item) { return item && (item->Flags & pifOwnLine); });
}

} // namespace

namespace {

// The knot is named ClipboardContentName and marked as a list, which also keeps LoadContent from
// releasing its children; the caller owns it.
TKnot* NewContentKnot()
{
    auto* knot = new TKnot(String(ClipboardContentName));
    knot->SetList();
    return knot;
}

} // namespace

// Edit takes the new operation into its unique_ptr.
TTextorEditOperation* TTextorElement::CreateEditOperation(bool hasContent) { return new TTextorEditOperation(this); }

// Builds one operation: `kind` chooses what is deleted and, with content, where it goes in and
// which typing attributes it takes. The unique_ptr gives up the operation before Perform, so this
// method never deletes it after Perform has been called.
void TTextorElement::Edit(TTextEditKind kind, const TTextorLocationRange* range, bool keepSelected, const TKnot* content,
                          int contentMode, int contentOptions)
{
    std::unique_ptr<TTextorEditOperation> operation(CreateEditOperation(content != nullptr));
    const TTextorRange selection = GetSelectionRange();
    TTextorRange target;
    switch (kind) {
    case tekSelection:
        // The emptiness check uses the range, while the operation takes the selection as
        // locations.
        if (!selection.IsEmpty()) operation->DeletedRange = selection_;
        break;
    case tekRange:
        // Throws when the range is null, does not convert, or ends before it starts.
        if (!range || !Text().LocationsToRange(*range, target) || TTextor::IsBefore(target.EndPos, target.StartPos))
            throw Exception(u"Invalid text range");
        // An empty range deletes nothing but still gives the insert place below.
        if (!target.IsEmpty()) operation->DeletedRange = *range;
        break;
    case tekWholeText:
        // The whole text is deleted even when `content` is null, which clears it.
        operation->DeletedRange = Text().RangeToLocations(Text().GetWholeRange());
        break;
    case tekAppend:
        break;
    }
    if (content) {
        TTextorPosition attributesAt;
        switch (kind) {
        case tekSelection:
            operation->InsertAt = selection_.End();
            // The attributes are read from the end of the selection, before Perform deletes it;
            // for a selection from char 2 to char 5, the inserted text takes the attributes found
            // at char 5.
            attributesAt = selection.EndPos;
            break;
        case tekRange:
            operation->InsertAt = range->Start();
            attributesAt = target.EndPos;
            break;
        case tekWholeText:
            operation->InsertAt = {};
            attributesAt = Text().GetEnd();
            break;
        case tekAppend:
            operation->InsertAt = Text().PositionToLocation(Text().GetEnd());
            attributesAt = Text().GetEnd();
            break;
        }
        // Read now, while the text still holds what the edit is about to delete.
        operation->SetTypingAttributes(Text().GetAttributesAt(attributesAt));
        operation->SetInsertedContent(content);
        operation->ContentMode = static_cast<uint8_t>(contentMode);
        operation->ContentOptions = static_cast<uint8_t>(contentOptions);
        operation->KeepSelected = keepSelected;
    }
    operation.release()->Perform();
}

// A null text only deletes the selection. A text that is exactly "\r" becomes a "Br" knot; any
// other text goes whole into one "Chars" value.
void TTextorElement::ReplaceSelection(const String* text, bool keepSelected)
{
    if (!text) {
        Edit(tekSelection, nullptr, keepSelected, nullptr, smExactCopy, 0);
        return;
    }
    std::unique_ptr<TKnot> content(NewContentKnot());
    if (*text == u"\r") content->AddKnot(u"Br")->SetIncludedOptions(koInline);
    else content->AddKnot(u"Chars")->WriteString(u"Value", *text);
    Edit(tekSelection, nullptr, keepSelected, content.get(), smExactCopy, 0);
}

// An empty text leaves `content` null, so the edit only deletes the whole text.
void TTextorElement::ReplaceAllText(StringView text)
{
    std::unique_ptr<TKnot> content;
    if (!text.empty()) {
        content.reset(NewContentKnot());
        content->AddKnot(u"Chars")->WriteString(u"Value", text);
    }
    Edit(tekWholeText, nullptr, false, content.get(), smExactCopy, 0);
    CommitChange();
}

// Takes ownership of every element in `list`, including on the early return. Each element is saved
// into one content knot; with toLineBreaks a "Br" goes between them, and one before the first when
// it stands alone and the selection does not start a paragraph. For two elements at char 3 where
// the first stands alone, this gives Br, E1, Br, E2.
void TTextorElement::InsertElements(const std::vector<TElement*>& list)
{
    std::vector<std::unique_ptr<TElement>> owned;
    for (TElement* element : list) owned.emplace_back(element);
    if (owned.empty()) return;
    std::unique_ptr<TKnot> content(NewContentKnot());
    // The selection is copied before any edit changes it.
    const TTextorLocationRange place = selection_;
    const bool lineBreaks = (textOptions_ & toLineBreaks) != 0;
    {
        TSchemeSaver saver(smExactCopy, content.get(), 0);
        auto addBreak = [&]() { content->AddKnot(u"Br")->SetIncludedOptions(koInline); };
        if (lineBreaks && StandsAlone(owned.front()->GetClass()) && place.StartChar != 0) addBreak();
        bool first = true;
        for (auto& element : owned) {
            if (!first && lineBreaks) addBreak();
            first = false;
            SaveChildToKnot(element.get(), &saver, content.get());
        }
    }
    // The knots carry the elements' identifiers: the originals go before the copies come.
    owned.clear();
    Edit(tekRange, &place, false, content.get(), smExactCopy, 0);
}

// ---- inserting from the palette ----

TElement* TTextorElement::InsertFromPalette(const TElementClass& elementClass, TPaletteItem* item, const String& value)
{
    // Creates the element from its class, lets an element palette item prepare it with `value`,
    // saves it into a content knot with the breaks it needs, deletes it, and inserts the knot's
    // copy. The copy is then looked up by the template's identifier.
    std::unique_ptr<TElement> element(elementClass.Create(Scheme()));
    if (!element) return nullptr;
    element->InitializeNewTree();
    if (auto* elementItem = dynamic_cast<TElementPaletteItem*>(item)) elementItem->PrepareElement(*element, value);

    // Without interactive editing the element is appended at the text's end; otherwise it replaces
    // the selection.
    const bool appended = !interactive_;
    const TTextorLocationRange place =
        appended ? Text().RangeToLocations({Text().GetEnd(), Text().GetEnd()}) : selection_;
    // The palette item's own flag is checked here, not the flags of every item of the class as
    // StandsAlone does.
    const bool ownLine = (textOptions_ & toLineBreaks) &&
                         (HasOption(teoElementOwnLine) || (item && (item->Flags & pifOwnLine)));
    bool breakAfter = false;
    // Not at a paragraph's start, the element goes below what is there, also right after
    // another element that stands alone: a paragraph of its own each, never side by side.
    const bool breakBefore = ownLine && place.StartChar != 0;
    std::unique_ptr<TKnot> content(NewContentKnot());
    {
        TSchemeSaver saver(smExactCopy, content.get(), 0);
        auto addBreak = [&]() { content->AddKnot(u"Br")->SetIncludedOptions(koInline); };
        if (breakBefore) addBreak();
        SaveChildToKnot(element.get(), &saver, content.get());
        if (ownLine) {
            const TParagraph* end = Text().ParagraphAt(place.EndParagraph);
            // A break follows when text remains after the insert place: with a paragraph of length
            // 10 and EndChar 4, the last 6 characters move to a new paragraph.
            breakAfter = end && place.EndChar < end->GetLength();
            if (breakAfter) addBreak();
        }
    }
    // The knot carries the element's identifier: the template goes before its copy comes,
    // so that no two elements ever share it.
    const int32_t id = element->ID();
    element.reset();
    if (appended) Edit(tekAppend, nullptr, false, content.get(), smExactCopy, 0);
    else Edit(tekRange, &place, false, content.get(), smExactCopy, 0);

    // Null when there is no scheme or no element has that identifier.
    TElement* inserted = Scheme() ? Scheme()->FindElement(id) : nullptr;
    if (breakAfter && interactive_) {
        // The caret stands right after the element, before the break.
        TTextorLocationRange caret = selection_;
        // One step back from the caret: from char 5 to char 4, or from char 0 of paragraph 3 to
        // the end of paragraph 2.
        if (caret.EndChar > 0) {
            --caret.EndChar;
        } else if (caret.EndParagraph > 0) {
            --caret.EndParagraph;
            const TParagraph* previous = Text().ParagraphAt(caret.EndParagraph);
            caret.EndChar = previous ? previous->GetLength() : 0;
        }
        caret.StartParagraph = caret.EndParagraph;
        caret.StartChar = caret.EndChar;
        SetSelection(caret);
    }
    TSheetSettings* settings = SheetSettings();
    // Focus moves to the new element only when the setting asks for it and this element has focus.
    if (settings && settings->FocusNew().Value() && IsFocused() && Sheet())
        if (auto* visual = dynamic_cast<TVisualElement*>(inserted)) {
            Sheet()->SetFocused(visual);
            // A while later the new element takes its first step (a frame focuses its
            // caption, a list opens).
            if (visual->IsFocused()) Sheet()->DelayFocusAction(visual);
        }
    return inserted;
}

// True either through this element's teoElementOwnLine option or through a palette item of the
// class that has pifOwnLine.
bool TTextorElement::StandsAlone(const TElementClass& elementClass)
{
    return HasOption(teoElementOwnLine) || ClassStandsAlone(elementClass);
}

bool TTextorElement::ExecutePaletteItem(TVisualElement* target, TPaletteItem* item, bool checked)
{
    // An element item inserts only when the text is not read-only and its class is among the
    // accepted ones; other items go to the base class.
    if (auto* elementItem = dynamic_cast<TElementPaletteItem*>(item)) {
        TElementClassList accepted;
        GetAcceptedClassesFiltered(accepted);
        if (IsReadOnly() || std::find(accepted.begin(), accepted.end(), &elementItem->ElementClass()) == accepted.end())
            return false;
        InsertFromPalette(elementItem->ElementClass(), item);
        return true;
    }
    return TCustomDropDownElement::ExecutePaletteItem(target, item, checked);
}

bool TTextorElement::ExecutePaletteSubItem(TVisualElement* target, TPaletteItem* item, const String& value)
{
    // As ExecutePaletteItem, with the sub-item's value passed on to the new element's preparation.
    if (auto* elementItem = dynamic_cast<TElementPaletteItem*>(item)) {
        TElementClassList accepted;
        GetAcceptedClassesFiltered(accepted);
        if (IsReadOnly() || std::find(accepted.begin(), accepted.end(), &elementItem->ElementClass()) == accepted.end())
            return false;
        InsertFromPalette(elementItem->ElementClass(), item, value);
        return true;
    }
    return TCustomDropDownElement::ExecutePaletteSubItem(target, item, value);
}

void TTextorElement::GetPaletteItemState(TPaletteItem* item, TPaletteItemState& state)
{
    TCustomDropDownElement::GetPaletteItemState(item, state);
    // Element items are disabled when read-only; whether their class is accepted is not checked
    // here.
    if (dynamic_cast<TElementPaletteItem*>(item) && IsReadOnly()) state.Enabled = false;
}

// ---- clipboard ----

bool TTextorElement::CanDelete() { return HasSelection() && !IsReadOnly(); }

bool TTextorElement::CanCopyText() { return HasSelection(); }

bool TTextorElement::CanCopy() { return HasSelection(); }

bool TTextorElement::CanPaste()
{
    if (IsReadOnly()) return false;
    // Pasting is possible with text on the clipboard, or with data to paste into a text that
    // accepts data elements.
    return Service<TTextClipboard>().HasText() || (AcceptsDataElements() && HasDataToPaste());
}

const TElementClass* TTextorElement::DataElementClass()
{
    // Only a delegating text gets a class, taken from its parent text; here any other text has
    // none.
    if (HasOption(teoDelegate))
        if (TTextorElement* parent = GetParentText()) return parent->DataElementClass();
    return nullptr;
}

bool TTextorElement::HasDataToPaste()
{
    // Only a delegating text has data, asked of its parent text.
    if (HasOption(teoDelegate))
        if (TTextorElement* parent = GetParentText()) return parent->HasDataToPaste();
    return false;
}

bool TTextorElement::AcceptsDataElements()
{
    const TElementClass* dataClass = DataElementClass();
    // Data elements need a data class, content mode, and that class among the accepted ones.
    if (!dataClass || !IsContentMode()) return false;
    TElementClassList accepted;
    GetAcceptedClassesFiltered(accepted);
    return std::find(accepted.begin(), accepted.end(), dataClass) != accepted.end();
}

void TTextorElement::InsertDataElements(std::vector<std::unique_ptr<TElement>> elements)
{
    if (elements.empty()) return;
    // The identifier is taken before the elements are released, because InsertElements deletes
    // them; the inserted copy is found by it.
    const int32_t firstId = elements.front()->ID();
    std::vector<TElement*> list;
    for (auto& element : elements) list.push_back(element.release());
    // A step of its own: a paste right after typing or another paste is undone alone.
    {
        TUndoGroup group(Scheme());
        InsertElements(list);
    }
    TSheetSettings* settings = SheetSettings();
    if (settings && settings->FocusNew().Value() && IsFocused() && Sheet() && Scheme())
        if (auto* visual = dynamic_cast<TVisualElement*>(Scheme()->FindElement(firstId))) {
            Sheet()->SetFocused(visual);
            if (visual->IsFocused()) Sheet()->DelayFocusAction(visual);
        }
}

bool TTextorElement::PasteDataElement()
{
    if (IsReadOnly() || !AcceptsDataElements() || !HasDataToPaste()) return false;
    // AcceptsDataElements has already made sure the class is not null. On a failed cast or a
    // failed LoadPastedData, the unique_ptr deletes the element and nothing is inserted.
    std::unique_ptr<TElement> element(DataElementClass()->Create(Scheme()));
    auto* data = dynamic_cast<ITextDataElement*>(element.get());
    if (!data) return false;
    element->InitializeNewTree();
    if (!data->LoadPastedData()) return false;
    std::vector<std::unique_ptr<TElement>> elements;
    elements.push_back(std::move(element));
    InsertDataElements(std::move(elements));
    return true;
}

std::vector<std::unique_ptr<TElement>> TTextorElement::LoadDroppedFiles(const std::vector<String>& fileNames)
{
    std::vector<std::unique_ptr<TElement>> elements;
    if (IsReadOnly() || !AcceptsDataElements()) return elements;
    for (const String& name : fileNames) {
        // Each file gets a new element of its own; a file the element does not take is skipped,
        // and its element is deleted.
        std::unique_ptr<TElement> element(DataElementClass()->Create(Scheme()));
        auto* data = dynamic_cast<ITextDataElement*>(element.get());
        if (!data || !data->TakesFile(name)) continue;
        element->InitializeNewTree();
        data->LoadDroppedFile(name);
        elements.push_back(std::move(element));
    }
    return elements;
}

bool TTextorElement::DropFiles(const std::vector<String>& fileNames)
{
    std::vector<std::unique_ptr<TElement>> elements = LoadDroppedFiles(fileNames);
    if (elements.empty()) return false;
    InsertDataElements(std::move(elements));
    return true;
}

bool TTextorElement::DropFilesAt(const std::vector<String>& fileNames, TPoint point)
{
    std::vector<std::unique_ptr<TElement>> elements = LoadDroppedFiles(fileNames);
    if (elements.empty()) return false;
    if (HasVisualOption(voFocusable) && !IsFocused()) Focus();
    TTextorPosition position;
    TRow* row = nullptr;
    // If the point gives a text position, the caret collapses there; otherwise the elements go in
    // at the current selection.
    if (Text().PositionAtPoint(TextPoint(point), true, true, position, row)) {
        const TTextorLocation at = Text().PositionToLocation(position);
        SetSelection({at.ParagraphIndex, at.CharIndex, at.ParagraphIndex, at.CharIndex});
    }
    InsertDataElements(std::move(elements));
    return true;
}

void TTextorElement::Delete()
{
    // Deleting is replacing the selection with nothing.
    if (HasSelection()) ReplaceSelection(nullptr, false);
}

void TTextorElement::CopyText()
{
    const TTextorRange range = GetSelectionRange();
    Service<TTextClipboard>().SetText(GetRangePlainText(range));
}

void TTextorElement::Copy()
{
    const TTextorRange range = GetSelectionRange();
    // The selection is saved in clipboard mode. When the result holds only text and breaks, the
    // plain text goes to the clipboard ("ab" plus a break gives "ab\r\n"); otherwise the whole
    // knot goes as text with the format version written into it.
    std::unique_ptr<TKnot> content(NewContentKnot());
    TSchemeSaver saver(smClipboard, content.get(), soClipboard);
    SaveContent(saver, *content, &range);
    String plain;
    if (GetContentPlainText(*content, plain)) {
        Service<TTextClipboard>().SetText(plain);
    } else {
        saver.WriteFormatVersion();
        Service<TTextClipboard>().SetText(content->SaveToText());
    }
    if (Sheet()) Sheet()->CloseDropDown(false);
}

void TTextorElement::DropSelection(const TTextorPosition& at, bool copy)
{
    if (IsReadOnly() || !interactive_) return;
    const TTextorRange range = GetSelectionRange();
    if (range.IsEmpty()) return;
    // A drop strictly inside the selection does nothing; one at either of its edges goes ahead.
    const TTextorPosition place = TTextor::Normalize(at);
    if (TTextor::IsBefore(TTextor::Normalize(range.StartPos), place) &&
        TTextor::IsBefore(place, TTextor::Normalize(range.EndPos)))
        return;
    // The content as a copy to the clipboard takes it: embedded elements arrive as new
    // elements, exactly as they were.
    std::unique_ptr<TKnot> content(NewContentKnot());
    {
        TSchemeSaver saver(smClipboard, content.get(), soClipboard);
        // The content is saved before the removal, which would change the range.
        SaveContent(saver, *content, &range);
    }
    const TTextorLocationRange moved = Text().RangeToLocations(range);
    TTextorLocation target = Text().PositionToLocation(place);
    // The removal and the insert form one undo step.
    TUndoGroup group(Scheme());
    if (!copy) {
        Edit(tekRange, &moved, false, nullptr, smExactCopy, 0);
        // The place shifts as the removal of the text before it makes it.
        if (target.ParagraphIndex == moved.EndParagraph && target.CharIndex >= moved.EndChar) {
            target.CharIndex += moved.StartChar - moved.EndChar;
            target.ParagraphIndex = moved.StartParagraph;
        } else if (target.ParagraphIndex > moved.EndParagraph) {
            target.ParagraphIndex -= moved.EndParagraph - moved.StartParagraph;
        }
    }
    const TTextorLocationRange insertAt {target.ParagraphIndex, target.CharIndex, target.ParagraphIndex, target.CharIndex};
    Edit(tekRange, &insertAt, true, content.get(), smClipboard, soClipboard);
}

bool TTextorElement::Paste()
{
    TTextClipboard& clipboard = Service<TTextClipboard>();
    if (!clipboard.HasText()) {
        const bool pasted = PasteDataElement();
        if (pasted && Sheet()) Sheet()->CloseDropDown(false);
        return pasted;
    }
    const String text = clipboard.GetText();
    TKnot node;
    node.LoadFromText(text);
    bool pasted = false;
    // Clipboard text that is not a content knot is pasted as plain text, and only when toAnyText
    // allows any text.
    if (node.Corrupt() || node.Name() != ClipboardContentName) {
        if (textOptions_ & toAnyText) {
            ReplaceSelection(&text, false);
            pasted = true;
        }
    } else if (IsContentMode()) {
        // Marked as a list so that LoadContent keeps its knots.
        node.SetList();
        Edit(tekSelection, nullptr, false, &node, smClipboard, soClipboard);
        pasted = true;
    } else if (textOptions_ & toAnyText) {
        String plain;
        // Content holding elements cannot become plain text, so the raw clipboard text is pasted
        // instead.
        if (!GetContentPlainText(node, plain)) plain = text;
        ReplaceSelection(&plain, false);
        pasted = true;
    }
    if (pasted && Sheet()) Sheet()->CloseDropDown(false);
    return pasted;
}

} // namespace quillora
