/*
 * Holds the caret, the anchor and the selection end over a TTextor and turns keys and mouse events
 * into caret moves, selections, cursor changes and notifications. Deleting, typing and dropping
 * are not done here; they are sent through Notify as tinReplaceSelection and tinDropSelection.
 * Store saves the positions together with their locations and the textor's content and layout
 * serials. The accessors call Refresh, which rebuilds positions after an edit and finds the caret
 * row again after a layout change. A press moves through the mouse modes selecting, pressed in
 * selection and dragging, and MouseUp or CancelPress ends it.
 */
#include "text/TextorInteractive.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/Scoped.h"
#include "render/SheetCanvas.h"
#include "text/TextorRow.h"

namespace quillora {

// Both left-zone kinds share one cursor, and unknown kinds give crDefault.
TCursor TextorCursor(uint8_t kind)
{
    switch (kind) {
    case tckFieldBeam: return 10;
    case tckFieldElementsBeam: return 11;
    case tckFieldDropDownBeam: return 12;
    case tckContainerBeam: return 13;
    case tckContainerTextBeam: return 14;
    case tckLeftZone:
    case tckLeftZone2: return 15;
    case tckArrow: return crArrow;
    case tckDragMove: return 16;
    case tckDragCopy: return 17;
    case tckNoDrop: return -13;
    case tckHand: return crHandPoint;
    default: return crDefault;
    }
}

TTextorInteractive::TTextorInteractive(TTextor& textor) : textor_(textor)
{
    // A new instance starts with a collapsed caret at the text start on the first row.
    const TTextorPosition start = textor_.GetStart();
    Store(textor_.FirstRow(), start, start, start);
}

// ---- positions that survive edits ----

TTextorPosition TTextorInteractive::PositionOf(const TTextorLocation& location) const
{
    // A location that no longer exists gives the nearest one that does. Example: with three
    // paragraphs, paragraph 5 gives the end of paragraph 2, and character 40 of a paragraph 12
    // long gives its character 12.
    TTextorPosition pos;
    if (textor_.LocationToPosition(location, pos)) return pos;
    // The text became shorter: the nearest place that exists.
    const int count = textor_.ParagraphCount();
    TParagraph* paragraph = textor_.ParagraphAt(std::clamp(location.ParagraphIndex, 0, count - 1));
    if (!paragraph) return textor_.GetStart();
    if (location.ParagraphIndex >= count) return paragraph->GetEnd();
    const TTextorLocation clamped{paragraph->GetIndex(), std::clamp(location.CharIndex, 0, paragraph->GetLength())};
    if (textor_.LocationToPosition(clamped, pos)) return pos;
    return paragraph->GetStart();
}

void TTextorInteractive::Store(TRow* row, const TTextorPosition& caret, const TTextorPosition& anchor,
                               const TTextorPosition& selEnd)
{
    // Any other move of the caret forgets the column of the vertical moves.
    if (!movingVertically_) hasColumn_ = false;
    caretRow_ = row;
    caret_ = TTextor::Normalize(caret);
    anchor_ = TTextor::Normalize(anchor);
    selEnd_ = TTextor::Normalize(selEnd);
    // Only the anchor and the selection end are saved as locations; after an edit, Refresh puts
    // the caret on the selection end.
    anchorLocation_ = textor_.PositionToLocation(anchor_);
    selEndLocation_ = textor_.PositionToLocation(selEnd_);
    // The serials let Refresh tell whether the text or its layout has changed since this call.
    contentSerial_ = textor_.ContentSerial();
    layoutSerial_ = textor_.LayoutSerial();
}

void TTextorInteractive::Refresh()
{
    // After an edit the old positions may point into changed portions, so both ends are rebuilt
    // from their locations, and the locations are saved again from the result.
    if (contentSerial_ != textor_.ContentSerial()) {
        anchor_ = PositionOf(anchorLocation_);
        selEnd_ = PositionOf(selEndLocation_);
        caret_ = selEnd_;
        anchorLocation_ = textor_.PositionToLocation(anchor_);
        selEndLocation_ = textor_.PositionToLocation(selEnd_);
        contentSerial_ = textor_.ContentSerial();
        caretRow_ = nullptr;
        // The complement differs from the current serial, so the row lookup below runs.
        layoutSerial_ = ~textor_.LayoutSerial();
    }
    if (layoutSerial_ != textor_.LayoutSerial() || !caretRow_) {
        // Without a layout the row stays null and the serial is not taken, so the next call tries
        // again.
        if (!textor_.IsLaidOut()) {
            caretRow_ = nullptr;
            return;
        }
        caretRow_ = textor_.RowOfPosition(caret_, true);
        layoutSerial_ = textor_.LayoutSerial();
    }
}

TRow* TTextorInteractive::CaretRow()
{
    Refresh();
    return caretRow_;
}

const TTextorPosition& TTextorInteractive::Caret()
{
    Refresh();
    return caret_;
}

const TTextorPosition& TTextorInteractive::Anchor()
{
    Refresh();
    return anchor_;
}

const TTextorPosition& TTextorInteractive::SelEnd()
{
    Refresh();
    return selEnd_;
}

// ---- selection ----

void TTextorInteractive::GetSelection(TTextorRange& range)
{
    Refresh();
    if (TTextor::IsBefore(selEnd_, anchor_)) range = {selEnd_, anchor_};
    else range = {anchor_, selEnd_};
}

bool TTextorInteractive::HasSelection()
{
    Refresh();
    return !(anchor_ == selEnd_);
}

bool TTextorInteractive::IsReversed()
{
    Refresh();
    return TTextor::IsBefore(selEnd_, anchor_);
}

String TTextorInteractive::GetSelectedText()
{
    TTextorRange range;
    GetSelection(range);
    return textor_.GetRangeText(range);
}

TTextorLocationRange TTextorInteractive::GetSelectionLocations(bool& caretAtStart)
{
    Refresh();
    // The stored locations are used and ordered by text position; `caretAtStart` is true when the
    // selection end lies before the anchor.
    caretAtStart = TTextor::IsBefore(selEnd_, anchor_);
    const TTextorLocation a = caretAtStart ? selEndLocation_ : anchorLocation_;
    const TTextorLocation b = caretAtStart ? anchorLocation_ : selEndLocation_;
    return {a.ParagraphIndex, a.CharIndex, b.ParagraphIndex, b.CharIndex};
}

void TTextorInteractive::SetCaret(const TTextorPosition& pos)
{
    Refresh();
    MoveCaret(textor_.RowOfPosition(pos, true), pos, false, false);
}

void TTextorInteractive::SetSelection(const TTextorRange& range, bool caretAtStart)
{
    Refresh();
    // The caret and the selection end go to one end of the range and the anchor to the other.
    const TTextorPosition caret = caretAtStart ? range.StartPos : range.EndPos;
    const TTextorPosition anchor = caretAtStart ? range.EndPos : range.StartPos;
    const TTextorPosition oldAnchor = anchor_, oldSelEnd = selEnd_, oldCaret = caret_;
    TRow* oldRow = caretRow_;
    Store(textor_.RowOfPosition(caret), caret, anchor, caret);
    // The caret notice goes out when the row or the caret changes. The selection notice goes out
    // only when the range itself changes: two empty selections, or the same ends swapped, count as
    // unchanged. Example: turning {A, B} into {B, A} notifies the caret only.
    if (!(oldRow == caretRow_ && oldCaret == caret_)) Notify(tinCaret, 1);
    const bool wasEmpty = oldAnchor == oldSelEnd, isEmpty = anchor_ == selEnd_;
    if (!(wasEmpty && isEmpty) && !(oldAnchor == anchor_ && oldSelEnd == selEnd_) &&
        !(oldAnchor == selEnd_ && oldSelEnd == anchor_))
        Notify(tinSelection);
}

void TTextorInteractive::SelectAll() { SetSelection(textor_.GetWholeRange(), false); }

void TTextorInteractive::Collapse()
{
    Refresh();
    // Moving onto the caret itself without extending sets the anchor there, which drops the
    // selection.
    MoveCaret(caretRow_, caret_, false, false);
}

bool TTextorInteractive::MoveCaret(TRow* row, const TTextorPosition& pos, bool extend, bool keepSelection)
{
    Refresh();
    const TTextorPosition p = TTextor::Normalize(pos);
    TTextorPosition anchor = anchor_, selEnd = selEnd_;
    // With `keepSelection` only the caret moves. Otherwise the selection end follows the caret,
    // and extending from an empty selection makes the old caret the anchor.
    if (!keepSelection) {
        selEnd = p;
        if (!extend) anchor = p;
        else if (anchor_ == selEnd_) anchor = caret_;
    }
    const TTextorPosition oldAnchor = anchor_, oldSelEnd = selEnd_, oldCaret = caret_;
    TRow* oldRow = caretRow_;
    Store(row, p, anchor, selEnd);
    const bool caretChanged = !(oldRow == caretRow_ && oldCaret == caret_);
    const bool wasEmpty = oldAnchor == oldSelEnd, isEmpty = anchor_ == selEnd_;
    const bool selectionChanged = !(wasEmpty && isEmpty) && !(oldAnchor == anchor_ && oldSelEnd == selEnd_) &&
                                  !(oldAnchor == selEnd_ && oldSelEnd == anchor_);
    if (caretChanged) Notify(tinCaret, 1);
    if (selectionChanged) Notify(tinSelection);
    return caretChanged || selectionChanged;
}

// ---- keys ----

void TTextorInteractive::Replace(const String* text) { Notify(tinReplaceSelection, reinterpret_cast<intptr_t>(text)); }

// A null text asks for the selection to be deleted; Replace passes the text by address, so the
// pointer is only good while the notification runs.
void TTextorInteractive::DeleteSelection() { Replace(nullptr); }

bool TTextorInteractive::LinkAt(const TTextorPosition& pos, TTextorPosition& link) const
{
    // At a portion start or at the paragraph end the character before decides, so a caret just
    // behind a link still finds it. At the very start of the text the portion at the caret is
    // used.
    TTextorPosition p = TTextor::Normalize(pos);
    TPortion* portion = p.Portion;
    if (!portion || p.Offset == 0) {
        TTextorPosition prev;
        int code = 0;
        if (TTextor::CharBefore(p, prev, code)) {
            p = prev;
            portion = prev.Portion;
        } else if (!portion) {
            return false;
        }
    }
    const TTextAttributes* attributes = portion ? portion->GetAttributes() : nullptr;
    if (!attributes || !attributes->IsLink()) return false;
    link = p;
    return true;
}

bool TTextorInteractive::LinkAtPoint(TPoint point, TTextorPosition& link)
{
    TTextorPosition pos;
    TRow* row = nullptr;
    // Unlike LinkAt, only the portion at the exact point is checked.
    if (!textor_.PositionAtPoint(point, false, false, pos, row)) return false;
    if (!pos.Portion) return false;
    const TTextAttributes* attributes = pos.Portion->GetAttributes();
    if (!attributes || !attributes->IsLink()) return false;
    link = pos;
    return true;
}

bool TTextorInteractive::EnterElement(bool left)
{
    if (!EnterElementCallback) return false;
    TPortion* portion = nullptr;
    // Left looks for an element just before the caret, and only when the caret sits on a portion
    // boundary; right looks for an element starting at the caret. The callback's answer decides
    // whether the arrow key is used up.
    if (left) {
        if (!caret_.Portion || caret_.Offset == 0)
            portion = caret_.Portion ? caret_.Portion->Prev() : caret_.Paragraph->LastPortion();
    } else if (caret_.Portion && caret_.Offset == 0) {
        portion = caret_.Portion;
    }
    if (!portion || !portion->IsElement()) return false;
    TVisualElement* element = static_cast<TElementPortion*>(portion)->Element();
    return element && EnterElementCallback(element, left);
}

void TTextorInteractive::KeyDown(TKeyEvent& event)
{
    // Keys are ignored during a mouse press and before layout.
    if (mouseMode_ != 0 || !textor_.IsLaidOut()) return;
    Refresh();
    const bool shift = event.HasShift(), ctrl = event.HasCtrl();
    TRow* row = nullptr;
    TTextorPosition pos;
    switch (event.Key) {
    case kcBack:
    case kcDelete: {
        if (!CanEdit()) return;
        // Without a selection, the character or word to remove is selected first, and the same
        // Replace then deletes it.
        if (!HasSelection()) {
            TTextorRange range;
            if (event.Key == kcBack) {
                TTextorPosition from = textor_.PrevPosition(caret_);
                if (ctrl) from = textor_.PrevWord(from);
                range = {from, caret_};
            } else {
                TTextorPosition to = textor_.NextPosition(caret_);
                if (ctrl) {
                    const TTextorPosition word = textor_.NextWord(caret_);
                    // A Ctrl+Delete that finds no next word still deletes one character.
                    if (!(word == caret_)) to = word;
                }
                range = {caret_, to};
            }
            // At the start or end of the text there is nothing to delete, so the key is not
            // consumed.
            if (TTextor::Normalize(range.StartPos) == TTextor::Normalize(range.EndPos)) return;
            // For Delete the caret goes to the start of the range, for Backspace to its end.
            SetSelection(range, event.Key == kcDelete);
        }
        event.Consume();
        Replace(nullptr);
        return;
    }
    case kcReturn: {
        // Only Ctrl+Enter with tifCtrlEnterLinks acts here; character 13 is handled in KeyPress.
        if (!ctrl || !(Flags & tifCtrlEnterLinks)) return;
        TTextorPosition link;
        if (!LinkAt(caret_, link)) return;
        event.Consume();
        Notify(tinLink, reinterpret_cast<intptr_t>(&link));
        return;
    }
    case kcEnd:
    case kcHome:
        if (ctrl) {
            pos = event.Key == kcEnd ? textor_.GetEnd() : textor_.GetStart();
        } else {
            // Home and End without Ctrl keep the caret's own row rather than looking it up from
            // the position.
            row = caretRow_;
            if (!row) return;
            pos = event.Key == kcEnd ? row->GetEndPos() : row->GetStartPos();
        }
        break;
    case kcLeft:
        if (!shift && !ctrl && EnterElement(true)) {
            event.Consume();
            return;
        }
        pos = textor_.PrevPosition(caret_);
        if (ctrl) pos = textor_.PrevWord(pos);
        break;
    case kcRight:
        if (!shift && !ctrl && EnterElement(false)) {
            event.Consume();
            return;
        }
        if (ctrl) {
            pos = textor_.NextWord(caret_);
            // When NextWord does not move, one position is taken instead.
            if (TTextor::Normalize(pos) == caret_) pos = textor_.NextPosition(caret_);
        } else {
            pos = textor_.NextPosition(caret_);
        }
        break;
    case kcUp:
    case kcDown:
    case kcPrior:
    case kcNext: {
        const bool up = event.Key == kcUp || event.Key == kcPrior;
        // A failed move, such as at the first or last row or with Ctrl or Alt held, leaves the key
        // unconsumed.
        if (!MoveVertically(event, up, event.Key == kcPrior || event.Key == kcNext, pos, row)) return;
        // The column stays for the next vertical move.
        TScopedFlag vertical(movingVertically_);
        if (MoveCaret(row, pos, shift, false)) event.Consume();
        // Store keeps the column only while movingVertically_ is set, so every other caret move
        // forgets it. Example: Down from x=120 through a short row still aims at x=120 on the row
        // after.
        hasColumn_ = true;
        return;
    }
    default:
        return;
    }
    if (!row) row = textor_.RowOfPosition(pos, true);
    if (MoveCaret(row, pos, shift, false)) event.Consume();
}

bool TTextorInteractive::MoveVertically(const TKeyEvent& event, bool up, bool page, TTextorPosition& pos, TRow*& row)
{
    if (event.HasCtrl() || event.HasAlt() || !caretRow_) return false;
    const TRect rect = CaretRect();
    // The column is the middle of the caret unless an earlier vertical move kept one; the target
    // lies one pixel above the caret or at its bottom edge.
    if (!hasColumn_) column_ = (rect.Left + rect.Right) / 2;
    TPoint point{column_, up ? rect.Top - 1 : rect.Bottom};
    if (page) {
        const int view = PageHeightCallback ? PageHeightCallback() : 0;
        // Without a page height from the callback, Page Up and Page Down do nothing here.
        if (view <= 0) return false;
        // A page less one row, so that the row the caret leaves stays in sight; from the
        // middle of the caret's row, so that a page up undoes a page down.
        const int step = std::max(rect.Height(), view - rect.Height());
        // Example: a view of 400 with a caret 20 high gives a step of 380, so from a middle at
        // 510, Page Up aims at 130.
        const int middle = (rect.Top + rect.Bottom) / 2;
        point.Y = up ? middle - step : middle + step;
    } else if (!(up ? TTextor::PrevRow(caretRow_) : TTextor::NextRow(caretRow_))) {
        return false; // the first or last row: the key goes on
    }
    return textor_.PositionAtPoint(point, true, true, pos, row);
}

void TTextorInteractive::KeyPress(TKeyEvent& event)
{
    if (mouseMode_ != 0 || !CanEdit()) return;
    const Char ch = event.Ch;
    // AltGr arrives as Ctrl+Alt: only Ctrl without Alt makes a key a command, and Alt
    // without Ctrl is the window's menu key (Alt+S opens "Service").
    const bool command = event.HasCtrl() != event.HasAlt();
    String text;
    // CR and tab are typed only when the textor accepts them and Ctrl is not held; any other key
    // stays unconsumed.
    if (ch >= 32 && ch != 127 && !command) text.assign(1, ch);
    else if (ch == 13 && textor_.AcceptsLineBreaks() && !event.HasCtrl()) text = u"\r";
    else if (ch == 9 && textor_.AcceptsTabs() && !event.HasCtrl()) text = u"\t";
    else return;
    event.Consume();
    Replace(&text);
}

void TTextorInteractive::KeyUp(TKeyEvent& event) {}

// ---- mouse ----

uint8_t TTextorInteractive::TextCursorKind() const
{
    // Drop-down fields come first; otherwise single-line fields get a field beam and multi-line
    // text a container beam, each with a variant chosen by tifContent or tifText.
    if (Flags & tifDropDown) return tckFieldDropDownBeam;
    if (!(Flags & tifLineBreaks)) return (Flags & tifContent) ? tckFieldElementsBeam : tckFieldBeam;
    return (Flags & tifText) ? tckContainerTextBeam : tckContainerBeam;
}

bool TTextorInteractive::InSelection(const TTextorPosition& pos)
{
    if (!HasSelection()) return false;
    TTextorRange selection;
    GetSelection(selection);
    const TTextorPosition p = TTextor::Normalize(pos);
    // Both ends count as inside, unlike the drop test in UpdateDrop, which allows a drop at either
    // end.
    return !TTextor::IsBefore(p, TTextor::Normalize(selection.StartPos)) &&
           !TTextor::IsBefore(TTextor::Normalize(selection.EndPos), p);
}

void TTextorInteractive::MouseDown(TPoint point, bool left, TShiftState shift, int clickCount)
{
    SetMouseMode(tmmNone);
    if (!textor_.IsLaidOut()) return;
    TTextorPosition pos;
    TRow* row = nullptr;
    if (!left) {
        // The context menu acts where the user clicked: outside the selection the caret
        // goes there first.
        if (!textor_.PositionAtPoint(point, true, true, pos, row)) return;
        TTextorPosition exact;
        TRow* exactRow = nullptr;
        // The exact position tests the selection, and the nearest one places the caret.
        const bool onSelection = textor_.PositionAtPoint(point, true, false, exact, exactRow) && InSelection(exact);
        if (!onSelection) MoveCaret(textor_.RowOfPosition(pos, true), pos, false, false);
        return;
    }
    DownPoint = MousePoint = point;
    if (clickCount == 2) {
        TTextorPosition link;
        // A double click on a link opens it instead of selecting a word.
        if ((Flags & tifLinks) && LinkAtPoint(point, link)) {
            Notify(tinLink, reinterpret_cast<intptr_t>(&link));
            return;
        }
        if (!textor_.PositionAtPoint(point, true, false, pos, row)) return;
        // The word that holds the character clicked (the trailing blanks included).
        TTextorPosition after, start;
        int code = 0;
        // The start is sought from just after the clicked character, so that character lies inside
        // the word; the start is never after the click.
        if (TTextor::CharAt(pos, after, code)) start = textor_.PrevWord(after);
        else start = textor_.PrevWord(pos);
        if (TTextor::IsBefore(pos, start)) start = pos;
        TTextorRange range{start, textor_.NextWord(pos)};
        // When no word is found, the single character at the click is selected.
        if (TTextor::Normalize(range.StartPos) == TTextor::Normalize(range.EndPos))
            range = {pos, textor_.NextPosition(pos)};
        SetSelection(range, false);
        return;
    }
    if (clickCount == 3 || clickCount == 4) {
        if (!textor_.PositionAtPoint(point, true, false, pos, row)) return;
        TParagraph* paragraph = pos.Paragraph;
        // Triple and quadruple clicks select the paragraph together with its break, up to the
        // start of the next paragraph; the last paragraph ends at its own end.
        const TTextorPosition end = paragraph->Next() ? paragraph->Next()->GetStart() : paragraph->GetEnd();
        SetSelection({paragraph->GetStart(), end}, false);
        return;
    }
    // A single press (and the fifth and later of a series).
    if ((shift & ssCtrl) && (Flags & tifLinks)) {
        TTextorPosition link;
        if (LinkAtPoint(point, link)) {
            Notify(tinLink, reinterpret_cast<intptr_t>(&link));
            return;
        }
    }
    // With Shift held, or when editing is not allowed, a press inside the selection places the
    // caret as usual.
    if (!(shift & ssShift) && CanEdit()) {
        TTextorPosition exact;
        if (textor_.PositionAtPoint(point, false, false, exact, row) && InSelection(exact)) {
            // The caret stays until the release: a press that does not move is a click.
            SetMouseMode(tmmPressedInSelection);
            SetCursorKind(tckArrow);
            return;
        }
    }
    if (!textor_.PositionAtPoint(point, true, true, pos, row)) return;
    // Shift extends the selection from the anchor, and later moves keep selecting until the
    // release.
    MoveCaret(textor_.RowOfPosition(pos, true), pos, (shift & ssShift) != 0, false);
    SetMouseMode(tmmSelecting);
    SetCursorKind(TextCursorKind());
}

void TTextorInteractive::UpdateDrop(TPoint point, TShiftState shift)
{
    TTextorPosition pos;
    TRow* row = nullptr;
    dropValid_ = textor_.PositionAtPoint(point, true, true, pos, row);
    if (dropValid_) {
        TTextorRange selection;
        GetSelection(selection);
        const TTextorPosition p = TTextor::Normalize(pos);
        // Strictly inside the selection there is nowhere to go.
        dropValid_ = !(TTextor::IsBefore(TTextor::Normalize(selection.StartPos), p) &&
                       TTextor::IsBefore(p, TTextor::Normalize(selection.EndPos)));
        dropPos_ = p;
        dropRow_ = row;
    }
    SetCursorKind(!dropValid_ ? tckNoDrop : (shift & ssCtrl) ? tckDragCopy : tckDragMove);
    Notify(tinCaret, 0);
}

bool TTextorInteractive::DropPosition(TTextorPosition& pos) const
{
    if (mouseMode_ != tmmDragging || !dropValid_) return false;
    pos = dropPos_;
    return true;
}

void TTextorInteractive::MouseMove(TPoint point, TShiftState shift)
{
    MousePoint = point;
    if (!textor_.IsLaidOut()) return;
    switch (mouseMode_) {
    case tmmSelecting: {
        TTextorPosition pos;
        TRow* row = nullptr;
        if (textor_.PositionAtPoint(point, true, true, pos, row, &DownPoint, &MousePoint))
            MoveCaret(textor_.RowOfPosition(pos, true), pos, true, false);
        return;
    }
    case tmmPressedInSelection:
        // The press stays a click until the mouse has moved DragThreshold or more on either axis.
        if (std::abs(point.X - DownPoint.X) < DragThreshold && std::abs(point.Y - DownPoint.Y) < DragThreshold) return;
        SetMouseMode(tmmDragging);
        UpdateDrop(point, shift);
        return;
    case tmmDragging:
        UpdateDrop(point, shift);
        return;
    default: {
        TTextorPosition link;
        // With no press, the cursor shows a hand over links when links are enabled.
        SetCursorKind((Flags & tifLinks) && LinkAtPoint(point, link) ? tckHand : TextCursorKind());
        return;
    }
    }
}

void TTextorInteractive::MouseUp(TPoint point, bool left, TShiftState shift)
{
    MousePoint = point;
    // Only a left release ends a press; the mode is saved before it is reset.
    if (!left || mouseMode_ == tmmNone) return;
    const uint8_t mode = mouseMode_;
    SetMouseMode(tmmNone);
    SetCursorKind(TextCursorKind());
    if (mode == tmmPressedInSelection) {
        // No drag: a plain click into the selection.
        TTextorPosition pos;
        TRow* row = nullptr;
        // Releasing after a press in the selection without a drag collapses the selection at the
        // release point.
        if (textor_.IsLaidOut() && textor_.PositionAtPoint(point, true, true, pos, row))
            MoveCaret(textor_.RowOfPosition(pos, true), pos, false, false);
    } else if (mode == tmmDragging) {
        // The drop caret is removed, then the drop is announced with its position and whether Ctrl
        // asks for a copy.
        Notify(tinCaret, 0);
        if (dropValid_ && textor_.IsLaidOut()) {
            const TTextorDrop drop{dropPos_, (shift & ssCtrl) != 0};
            dropValid_ = false;
            Notify(tinDropSelection, reinterpret_cast<intptr_t>(&drop));
        }
    }
    dropValid_ = false;
}

void TTextorInteractive::CancelPress()
{
    // Abandons a press without dropping; only a drag needs the caret redrawn.
    const bool dragging = mouseMode_ == tmmDragging;
    SetMouseMode(tmmNone);
    dropValid_ = false;
    SetCursorKind(TextCursorKind());
    if (dragging) Notify(tinCaret, 0);
}

// ---- caret and painting ----

TRect TTextorInteractive::CaretRect()
{
    Refresh();
    // During a valid drag the caret shows the drop place; without a caret row the rect is empty.
    if (mouseMode_ == tmmDragging && dropValid_ && dropRow_ && textor_.IsLaidOut())
        return textor_.CaretRect(dropRow_, dropPos_, caretWidth_);
    if (!caretRow_) return TRect{};
    return textor_.CaretRect(caretRow_, caret_, caretWidth_);
}

void TTextorInteractive::Paint(TSheetCanvas& canvas, TTextPaintState state, TTextDrawFlags flags)
{
    if (!textor_.IsLaidOut()) return;
    Refresh();
    // Backgrounds go first, so the text of every range paints over them.
    textor_.PaintBackgrounds(canvas, state);
    const TTextorRange whole = textor_.GetWholeRange();
    // Text before and after the selection paints without tdfSelected, and only the selected range
    // may mark paragraph ends as selected.
    if ((flags & tdfSelected) && HasSelection()) {
        TTextorRange selection;
        GetSelection(selection);
        const TTextDrawFlags plain = flags & ~tdfSelected;
        textor_.Paint(canvas, state, false, plain, {whole.StartPos, selection.StartPos});
        textor_.Paint(canvas, state, false, plain, {selection.EndPos, whole.EndPos});
        textor_.Paint(canvas, state, (Flags & tifParagraphEndSelected) != 0, flags, selection);
    } else {
        textor_.Paint(canvas, state, false, flags & ~tdfSelected, whole);
    }
}

void TTextorInteractive::SetCaretWidth(int width)
{
    // These setters notify only on a real change.
    if (width == caretWidth_) return;
    caretWidth_ = width;
    Notify(tinCaret, 0);
}

void TTextorInteractive::SetCursorKind(uint8_t kind)
{
    if (kind == cursorKind_) return;
    cursorKind_ = kind;
    Notify(tinCursor);
}

void TTextorInteractive::SetMouseMode(uint8_t mode)
{
    if (mode == mouseMode_) return;
    mouseMode_ = mode;
    Notify(tinMouseMode);
}

} // namespace quillora
