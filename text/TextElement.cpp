// The text element: creation and destruction, options, value and emptiness, embedded
// elements as children, selection, size limits and the hooks of its text.
#include "text/TextElement.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "elements/ClassesGroups.h"
#include "elements/CustomSheet.h"
#include "elements/Scheme.h"
#include "elements/Sounds.h"
#include "render/Canvas.h"
#include "render/SheetSettings.h"
#include "render/SheetSettingsTheme.h"
#include "text/DefaultAttributes.h"
#include "text/ThemeTextAttributes.h"
#include "text/TextorInteractive.h"
#include "text/TextorRow.h"

namespace quillora {

// The option sets, bit for bit as the element's defaults and reactions are defined.
static_assert(toTextMask == 0x4F && toAnyText == 0x7F && toNoChecks == 127);
// These asserts pin the option masks that the element's defaults, inheritance, layout and frame
// reactions rely on, so any change to the option bits fails to compile instead of changing
// behaviour silently.
static_assert(TextElementVisualOptions == 0x81E);
static_assert(teoLayoutOptions == 0x3BFDFE01);
static_assert(teoFrames == 0x3800);
static_assert(teoInheritable == 0x1C024);
static_assert(teoInheritableByDelegate == 0x7DC067);
static_assert(teoParentSizeOptions == 0x44000080);

TTextorElement::TTextorElement() = default;

TTextorElement::~TTextorElement()
{
    // Destruction starts before anything is dropped, and the text loses its owner before it is
    // freed.
    BeginDestroy();
    DropInteractive();
    if (!text_) return;
    text_->SetOwner(nullptr);
    // Freeing the text frees the element portions and with them the embedded elements.
    text_.reset();
}

void TTextorElement::MakeText()
{
    // The full text object is made only on demand; until then any value lives in plainText_.
    text_ = std::make_unique<TSchemeTextor>(this);
    if (plainText_.empty()) return;
    {
        // The copied text is set under tesReparsing and inside an update of the text.
        TScopedBits quiet(textState_, tesReparsing);
        TTextorUpdate update(*text_);
        text_->SetText(plainText_);
    }
    // Swapping with an empty string releases the plain buffer, not just clears it.
    String().swap(plainText_);
    // Flagged so the next AfterRelayout treats the stored selection as possibly invalid.
    contentChangedSinceLayout_ = true;
}

bool TTextorElement::KeepsAsPlainText(StringView value) const
{
    // Plain storage is kept only before the text object exists and outside content mode, and only
    // when the value has no character below U+0020, such as a tab or line break.
    if (text_ || IsContentMode()) return false;
    for (Char c : value)
        if (c < u' ') return false;
    return true;
}

void TTextorElement::Create()
{
    TCustomDropDownElement::Create();
    flags_ |= efValue;
    SetVisualOptions(static_cast<TVisualOptions>(VisualOptions() | TextElementVisualOptions));
}

// ---- options ----

void TTextorElement::SetOptions(uint32_t options)
{
    // XOR yields the bits that differ: with old options 0x5 and new 0x4, changed is 0x1.
    const uint32_t changed = options ^ options_;
    if (!changed) return;
    options_ = options;
    // A layout change takes precedence; frame bits only repaint when no layout bit changed.
    if (changed & teoLayoutOptions) {
        if (text_) text_->InvalidateLayout();
    }
    else if (changed & teoFrames) Invalidate();
    // The parent is told whenever the new options hold any parent-size bit, even if those bits did
    // not change.
    if (options & teoParentSizeOptions)
        if (TElement* parent = ParentElement()) parent->ChildEvent(this, TextElementSizeOptionsEvent, 0);
}

void TTextorElement::FlagsChanged(TElementFlags oldFlags)
{
    TCustomDropDownElement::FlagsChanged(oldFlags);
    // With teoPartFrame the frame kind depends on efPart (see GetFrameKind), so toggling efPart
    // needs a new layout.
    if (text_ && HasOption(teoPartFrame) && ((oldFlags ^ Flags()) & efPart)) text_->InvalidateLayout();
}

void TTextorElement::SetTextOptions(uint32_t options)
{
    const uint32_t changed = options ^ textOptions_;
    if (!changed) return;
    textOptions_ = options;
    // Only tabs and line breaks change how the text is parsed; every text option change still
    // rechecks.
    if ((changed & (toTabs | toLineBreaks)) && text_) {
        TScopedBits reparsing(textState_, tesReparsing);
        text_->Reparse();
    }
    Recheck();
}

void TTextorElement::InheritOptions()
{
    // A delegate inherits the wider mask. With a parent text, the masked bits come from the parent
    // and the rest stay its own; without one, the masked bits are cleared and the text options
    // fall back to toNoChecks.
    const uint32_t mask = HasOption(teoDelegate) ? teoInheritableByDelegate : teoInheritable;
    if (TTextorElement* parent = GetParentText()) {
        SetOptions((parent->Options() & mask) | (options_ & ~mask));
        SetTextOptions(parent->TextOptions());
    } else {
        SetOptions(options_ & ~mask);
        SetTextOptions(toNoChecks);
    }
}

// ---- text ----

String TTextorElement::GetText() { return text_ ? text_->GetText() : plainText_; }

void TTextorElement::SetTextIfChanged(StringView text)
{
    // With any visual child present, the text is written without comparing.
    if (FirstVisual() || GetText() != text) Text().SetText(text);
}

// ---- value and emptiness ----

bool TTextorElement::HasValue() { return text_ ? !text_->IsEmpty() : !plainText_.empty(); }

bool TTextorElement::IsEmpty()
{
    // Any child holding a portion makes the element non-empty. With defaultValue_ set, text equal
    // to that default counts as empty.
    for (TVisualElement* child = FirstVisual(); child; child = child->NextVisual())
        if (child->Portion()) return false;
    if (!defaultValue_) return text_ ? text_->IsEmpty() : plainText_.empty();
    return GetText() == defaultValue_;
}

// ---- embedded elements ----

TElement* TTextorElement::ElementAfter(const TTextorPosition& pos)
{
    TParagraph* paragraph = pos.Paragraph;
    TPortion* portion = pos.Portion;
    // A nonzero offset means the position is inside or past the start of its portion, so the
    // search starts at the next one.
    if (portion && pos.Offset > 0) portion = portion->Next();
    // Scans forward across paragraphs and returns the first element portion that still holds an
    // element, or null when none is left.
    while (paragraph) {
        for (; portion; portion = portion->Next())
            if (portion->IsElement())
                if (TVisualElement* element = static_cast<TElementPortion*>(portion)->Element()) return element;
        paragraph = paragraph->Next();
        portion = paragraph ? paragraph->FirstPortion() : nullptr;
    }
    return nullptr;
}

void TTextorElement::InsertVisualChild(TVisualElement* child, TVisualElement* before)
{
    // Every change to the child list clears this flag.
    freeChildrenValid_ = false;
    TCustomDropDownElement::InsertVisualChild(child, before);
}

void TTextorElement::MoveVisualChild(TVisualElement* child, TVisualElement* before)
{
    freeChildrenValid_ = false;
    TCustomDropDownElement::MoveVisualChild(child, before);
}

void TTextorElement::RemoveVisualChild(TVisualElement* child)
{
    freeChildrenValid_ = false;
    // An embedded element that leaves (destroyed or moved elsewhere) takes its portion
    // out of the text.
    if (TElementPortion* portion = child->Portion(); portion && text_ && !HasState(esDestroying)) {
        // The portion lets go of its element first, then is deleted inside an update of the text.
        portion->ReleaseElement();
        TTextorUpdate update(*text_);
        // The paragraph is read before the delete, which ends any use of the portion.
        TParagraph* paragraph = portion->Paragraph();
        delete portion;
        if (paragraph) paragraph->InvalidateContent();
    }
    TVisualElement::RemoveVisualChild(child);
}

void TTextorElement::ChildrenChanged()
{
    TVisualElement::ChildrenChanged();
    // Own edits run inside an update of the text and keep tree and text in step; a
    // child taken out of the tree from outside leaves the text here.
    if (HasState(esDestroying) || !text_ || text_->UpdateCount() > 0) return;
    for (TVisualElement* child = FirstVisual(); child;) {
        TVisualElement* next = child->NextVisual();
        // Only children that hold a portion but whose logical parent is now elsewhere are
        // detached.
        if (child->Portion() && child->Parent() != this) child->SetVisualParent(nullptr, nullptr);
        child = next;
    }
}

int TTextorElement::CountEmbeddedElements()
{
    int count = 0;
    // Counting stops at 2, so the result is 0, 1 or 2; disabled children and those flagged
    // efComment are skipped.
    for (TVisualElement* child = FirstVisual(); child && count < 2; child = child->NextVisual()) {
        if (!child->Portion() || child->IsEffectivelyDisabled() || child->HasFlag(efComment)) continue;
        ++count;
    }
    return count;
}

void TTextorElement::GetAcceptedClasses(TElementClassList& list)
{
    // Outside content mode nothing is accepted; a delegate hands the whole question to its parent
    // text.
    if (!IsContentMode()) return;
    if (HasOption(teoDelegate))
        if (TTextorElement* parent = GetParentText()) {
            parent->GetAcceptedClasses(list);
            return;
        }
    AddGroupClasses(list, cgTextContent);
    if (textOptions_ & toLetters) AddGroupClasses(list, cgExtendedTextContent);
}

// ---- plain text ----

String TTextorElement::GetRangePlainText(const TTextorRange& range)
{
    String text;
    // A null portion marks a paragraph end and becomes CRLF. An element adds its own text. A text
    // portion is read twice: first with a null buffer for its length, then into the resized
    // string. Returning true keeps the walk going.
    Text().ForEachPart(range, false, [&](TParagraph*, TPortion* portion, int offset, int count) {
        if (!portion) {
            text += u"\r\n";
        } else if (portion->IsElement()) {
            if (TVisualElement* element = static_cast<TElementPortion*>(portion)->Element()) element->GetText(text);
        } else {
            const size_t size = text.size();
            text.resize(size + static_cast<size_t>(portion->GetText(offset, count, nullptr)));
            portion->GetText(offset, count, text.data() + size);
        }
        return true;
    });
    return text;
}

void TTextorElement::GetText(String& builder)
{
    TVisualElement::GetText(builder);
    // Appends after the base text and ends with CRLF, even when the element is empty.
    builder += text_ ? GetRangePlainText(text_->GetWholeRange()) : plainText_;
    builder += u"\r\n";
}

// ---- selection ----

bool TTextorElement::SetSelection(const TTextorLocationRange& range, bool caretAtStart)
{
    TTextorRange positions;
    // Locations that do not resolve return false and leave the stored selection unchanged.
    if (!Text().LocationsToRange(range, positions)) return false;
    // A reversed range is stored with start and end swapped, so selection_ is always in text
    // order.
    if (TTextor::IsBefore(positions.EndPos, positions.StartPos)) {
        selection_ = {range.EndParagraph, range.EndChar, range.StartParagraph, range.StartChar};
        std::swap(positions.StartPos, positions.EndPos);
    } else {
        selection_ = range;
    }
    // Caret-at-start only matters for a non-empty range.
    caretAtStart_ = caretAtStart && !positions.IsEmpty();
    if (interactive_) {
        if (positions.IsEmpty()) interactive_->SetCaret(positions.StartPos);
        else interactive_->SetSelection(positions, caretAtStart_);
    }
    return true;
}

TTextorRange TTextorElement::GetSelectionRange()
{
    TTextorRange range;
    // A stored selection that no longer resolves is reset to an empty range at the text start.
    if (!Text().LocationsToRange(selection_, range)) {
        selection_ = {};
        range = {Text().GetStart(), Text().GetStart()};
    }
    return range;
}

bool TTextorElement::HasSelection()
{
    // Compares stored locations only, without resolving them against the text.
    return selection_.Start() != selection_.End();
}

String TTextorElement::GetSelectionText() const
{
    char buffer[64];
    // Four comma-separated integers; 64 bytes is ample for four ints.
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d", selection_.StartParagraph, selection_.StartChar,
                  selection_.EndParagraph, selection_.EndChar);
    return AsciiToString(buffer);
}

bool TTextorElement::SetSelectionText(StringView text)
{
    int values[4] = {0, 0, 0, 0};
    size_t pos = 0;
    // Each field may have spaces, one sign and digits, then spaces. Digits clamp at INT_MAX, so
    // 99999999999 reads as 2147483647. Missing fields stay 0: "1,2" gives 1,2,0,0. Fields after
    // the fourth are ignored, and an empty string fails at the first field.
    for (int i = 0; i < 4 && pos <= text.size(); ++i) {
        size_t end = text.find(u',', pos);
        if (end == StringView::npos) end = text.size();
        long long value = 0;
        bool negative = false;
        size_t k = pos;
        while (k < end && text[k] == u' ') ++k;
        if (k < end && (text[k] == u'-' || text[k] == u'+')) negative = text[k++] == u'-';
        bool digits = false;
        while (k < end && text[k] >= u'0' && text[k] <= u'9') {
            value = std::min<long long>(value * 10 + (text[k] - u'0'), INT_MAX);
            ++k;
            digits = true;
        }
        while (k < end && text[k] == u' ') ++k;
        if (!digits || k != end) return false;
        values[i] = static_cast<int>(negative ? -value : value);
        pos = end + 1;
    }
    return SetSelection({values[0], values[1], values[2], values[3]});
}

void TTextorElement::GetFocusData(String& text) { text = GetSelectionText(); }

void TTextorElement::SetFocus(bool horizontal, bool forward, std::optional<TPoint> point, TVisualElement* from,
                              const String& focusData)
{
    TCustomDropDownElement::SetFocus(horizontal, forward, point, from, focusData);
    if (!IsFocused() || point) return; // a press places the caret itself
    TElementPortion* portion = from ? from->Portion() : nullptr;
    // Coming back from an embedded child places the caret after it when moving forward and before
    // it when moving back.
    if (portion && portion->Paragraph() && from->VisualParent() == this) {
        const TTextorPosition at {portion->Paragraph(), portion, forward ? portion->Length() : 0};
        const TTextorLocation location = Text().PositionToLocation(at);
        SetSelection({location.ParagraphIndex, location.CharIndex, location.ParagraphIndex, location.CharIndex});
    } else if (!focusData.empty()) {
        // Saved focus data that does not parse falls back to an empty selection.
        if (!SetSelectionText(focusData)) SetSelection({});
    } else if (horizontal) {
        // Entering sideways without data puts the caret at the start going forward and at the end
        // going back.
        if (forward) {
            SetSelection({});
        } else {
            const TTextorLocationRange whole = Text().RangeToLocations(Text().GetWholeRange());
            SetSelection({whole.EndParagraph, whole.EndChar, whole.EndParagraph, whole.EndChar});
        }
    }
}

void TTextorElement::SelectAll() { SetSelection(Text().RangeToLocations(Text().GetWholeRange())); }

void TTextorElement::SetPendingSelection(const TTextorLocationRange& range)
{
    pendingSelection_ = range;
    hasPendingSelection_ = true;
}

void TTextorElement::ApplyPendingSelection()
{
    if (!hasPendingSelection_) return;
    hasPendingSelection_ = false;
    // Applied once; a range that no longer resolves falls back to the start.
    if (!SetSelection(pendingSelection_)) SetSelection({});
}

// ---- the text's hooks ----

void TTextorElement::TextChanged()
{
    contentChangedSinceLayout_ = true;
    ContentChanged();
}

void TTextorElement::AfterRelayout(bool contentChanged)
{
    TScopedBits relayout(textState_, tesInAfterRelayout | tesApplyingSelection);
    // Read before ApplyPendingSelection clears the flag, so it still tells whether this layout
    // follows an edit.
    const bool edited = hasPendingSelection_;
    if (hasPendingSelection_) {
        ApplyPendingSelection();
    } else if (contentChanged || contentChangedSinceLayout_) {
        // A change made from outside the element's edits: the old places may not
        // exist any more.
        if (interactive_) SetSelection({});
        else GetSelectionRange();
    } else if (interactive_) {
        // Same places, new rows.
        bool atStart = false;
        // Rereads the interactive part's locations and sets them again, so positions are rebuilt
        // against the new rows.
        SetSelection(interactive_->GetSelectionLocations(atStart), atStart);
    }
    // Reset so a later layout with no content change keeps the selection.
    contentChangedSinceLayout_ = false;
    UpdateSize();
    if (Sheet()) {
        Invalidate();
        if (interactive_ && IsFocused()) {
            Sheet()->UpdateCaret();
            // After an edit (or its undo) the caret is where the user looks next, also
            // when it landed outside the window.
            if (edited) Sheet()->ShowFocused();
        }
    }
}

void TTextorElement::ContentChanged()
{
    NotifyParentContentChanged();
    // With commit-on-leave, Changed waits while focused and fires from CommitChange when focus
    // leaves.
    if (HasOption(teoCommitOnLeave) && IsFocused()) commitPending_ = true;
    else Changed();
}

void TTextorElement::CommitChange()
{
    // Fires once per pending change.
    if (!commitPending_) return;
    commitPending_ = false;
    PlaySchemeSound(u"diClassesValueSound");
    Changed();
}

void TTextorElement::FocusChanging()
{
    // replacing_ is set to 1 before EndReplacing, whatever depth it had reached.
    if (IsFocused() && replacing_ > 0) {
        replacing_ = 1;
        EndReplacing();
    }
    TCustomDropDownElement::FocusChanging();
}

void TTextorElement::FocusChanged()
{
    if (!IsFocused() && replacing_ > 0) {
        replacing_ = 1;
        EndReplacing();
    }
    TCustomDropDownElement::FocusChanged();
    // Gaining focus creates the interactive part; losing it drops the part first and then commits
    // any pending change.
    if (IsFocused()) {
        CreateInteractive();
    } else {
        DropInteractive();
        CommitChange();
    }
}

void TTextorElement::NotifyParentContentChanged()
{
    // Only the parent is notified; the call climbs while each text up the chain is a delegate.
    if (HasOption(teoDelegate))
        if (TTextorElement* parent = GetParentText()) parent->NotifyParentContentChanged();
}

// ---- virtual operations ----

void TTextorElement::InitInteractive(TSchemeTextorInteractive& interactive)
{
    if (TSheetSettings* settings = SheetSettings()) interactive.SetCaretWidth(settings->CaretSize().Value());
    uint16_t flags = tifParagraphEndSelected | tifLinks | tifCtrlEnterLinks;
    // Any text-mask or tab option enables plain text typing.
    if (textOptions_ & (toTextMask | toTabs)) flags |= tifText;
    if (IsContentMode()) flags |= tifContent;
    if (HasDropDown()) flags |= tifDropDown;
    if (textOptions_ & toLineBreaks) flags |= tifLineBreaks;
    interactive.Flags = flags;
}

void TTextorElement::BeforeLayoutParagraph(TParagraph& paragraph)
{
    if (HasOption(teoDelegate))
        if (TTextorElement* parent = GetParentText()) parent->BeforeLayoutParagraph(paragraph);
    // Links are detected only inside a sheet and on non-empty paragraphs, after a delegate's
    // parent has run its hook.
    if (HasOption(teoHyperlinks) && Sheet() && !paragraph.IsEmpty()) DetectLinks(paragraph);
}

TTextAttributes* TTextorElement::GetAttributesForKnot(TKnot* node)
{
    if (HasOption(teoDelegate))
        if (TTextorElement* parent = GetParentText()) return parent->GetAttributesForKnot(node);
    return nullptr;
}

TTextAttributes* TTextorElement::GetDefaultTextAttributes()
{
    // The theme's fonts in a sheet; outside one the shared defaults.
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    // Without a canvas the shared defaults are used; otherwise art, fixed, comment and code fonts
    // are tried in that order.
    if (!canvas) return DefaultTextAttributes();
    if (HasOption(teoArtFont)) return GetArtAttributes(*canvas);
    if (HasOption(teoFixedFont)) return GetFixedAttributes(*canvas);
    if (HasOption(teoCommentFont)) return GetCommentAttributes(*canvas);
    return GetCodeAttributes(*canvas);
}

TTextorElement* TTextorElement::GetParentText()
{
    TElement* parent = ParentElement();
    // A part's direct parent is the owning element, so one extra level is skipped.
    if (HasFlag(efPart) && parent) parent = parent->ParentElement();
    return dynamic_cast<TTextorElement*>(parent);
}

bool TTextorElement::GetFrameKind(TSheetThemeElement& kind)
{
    const bool part = HasFlag(efPart);
    // The field frame is checked first and wins when both the field and container options are set.
    if (HasOption(teoFieldFrame) || (HasOption(teoPartFrame) && !part)) {
        kind = steField;
        return true;
    }
    if (HasOption(teoContainerFrame) || (HasOption(teoPartFrame) && part)) {
        kind = steContainer;
        return true;
    }
    return false;
}

void TTextorElement::GetSizeLimits(int& minWidth, int& maxWidth, int& minHeight)
{
    // Stays INT_MAX in both directions when there is no visual parent.
    int availableWidth = INT_MAX, availableHeight = INT_MAX;
    if (TVisualElement* parent = VisualParent()) parent->GetAvailableSize(this, availableWidth, availableHeight);
    const int lineHeight = DefaultLineHeight();
    if (HasOption(teoNoMaxWidth)) maxWidth = INT_MAX;
    else if (HasOption(teoMaxWidth960)) maxWidth = 960;
    else if (HasOption(teoMaxWidth720)) maxWidth = 720;
    else if (HasOption(teoMaxWidth480)) maxWidth = 480;
    else if (HasOption(teoMaxWidth240)) maxWidth = 240;
    else maxWidth = std::max(availableWidth, lineHeight);
    // Filling an unknown width falls back to one line height.
    if (HasOption(teoFillWidth)) minWidth = std::max(lineHeight, availableWidth == INT_MAX ? 0 : availableWidth);
    else if (HasOption(teoMinWidth480)) minWidth = 480;
    else if (HasOption(teoMinWidth240)) minWidth = 240;
    else if (HasOption(teoMinWidth30)) minWidth = 30;
    else minWidth = lineHeight;
    if (HasOption(teoFillHeight)) minHeight = std::max(0, availableHeight == INT_MAX ? 0 : availableHeight);
    else if (HasOption(teoMinHeight240)) minHeight = 240;
    else if (HasOption(teoMinHeight120)) minHeight = 120;
    else if (HasOption(teoMinHeight60)) minHeight = 60;
    else minHeight = 0;
}

int TTextorElement::DefaultLineHeight()
{
    TSheetThemeElement kind;
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    // Without a canvas or a frame kind, the line height defaults to 10.
    if (!canvas || !GetFrameKind(kind)) return 10;
    return HasOption(teoFixedFont) ? canvas->GetFixedLineHeight() : canvas->GetCodeLineHeight();
}

bool TTextorElement::DelegatesEvent(int code)
{
    // These event codes are passed to the parent text.
    return code == tenDataElementClass || code == tenAdjustDataElement || code == tenReserved200 ||
           code == tenReserved250;
}

void TTextorElement::PaintFrame(TSheetCanvas& canvas)
{
    TSheetThemeElement kind;
    if (GetFrameKind(kind)) canvas.DrawThemeFrame(kind, GetLocalRect());
}

void TTextorElement::GetPadding(TRect& rect)
{
    TSheetThemeElement kind;
    TSheetCanvas* canvas = Sheet() ? Sheet()->GetCanvas() : nullptr;
    if (canvas && GetFrameKind(kind)) rect = canvas->GetThemePadding(kind);
    else TVisualElement::GetPadding(rect);
    if (HasOption(teoExtraLeftPadding))
        if (TSheetSettings* settings = SheetSettings())
            rect.Left += ScaleByFontSize(settings->FontSize().Value(), TextElementExtraLeftPadding);
}

void TTextorElement::ComputeSize(int& width, int& height, int& descent)
{
    TRect padding;
    GetPadding(padding);
    int minWidth = 0, maxWidth = 0, minHeight = 0;
    GetSizeLimits(minWidth, maxWidth, minHeight);
    int contentWidth = Text().GetContentWidth();
    int contentHeight = Text().GetHeight();
    // An empty field is kept at least two thirds as wide as it is tall: height 15 gives width 10.
    if ((HasOption(teoEmptyMinWidth) || HasFlag(efValueRequired)) && Text().IsEmpty())
        contentWidth = std::max(contentWidth, contentHeight * 2 / 3);
    const TRow* lastRow = Text().LastRow();
    if (HasOption(teoWorkspaceHeight) && lastRow)
        if (TSheetSettings* settings = SheetSettings(); settings && settings->IncreaseWorkspaceHeight().Value()) {
            // With minHeight 240, a last row of 20 and padding 4 and 4, extra is 212 and is added
            // to the content height; a negative extra adds nothing.
            const int extra = minHeight - lastRow->Height() - padding.Top - padding.Bottom;
            if (extra >= 0) contentHeight += extra;
        }
    width = std::max(minWidth, contentWidth + padding.Left + padding.Right);
    height = std::max(minHeight, contentHeight + padding.Top + padding.Bottom);
    // Descent is the bottom padding plus the last row's descent.
    descent = padding.Bottom + (lastRow ? lastRow->Descent : 0);
}

void TTextorElement::UpdateSize()
{
    // Skipped outside a sheet or while the layout is locked, so sizes are never taken from a
    // half-built layout.
    if (!Sheet() || Text().LayoutLockCount() > 0) return;
    int width = 0, height = 0, descent = 0;
    ComputeSize(width, height, descent);
    SetBounds(Left(), Top(), width, height, descent);
    if (const TRow* first = Text().FirstRow()) {
        TRect padding;
        GetPadding(padding);
        const int firstHeight = first->Height() + padding.Top + padding.Bottom;
        // The parent hears only when the first row's padded height really changes.
        if (firstHeight != firstRowHeight_) {
            firstRowHeight_ = firstHeight;
            if (TElement* parent = ParentElement()) parent->ChildEvent(this, TextElementFirstRowEvent, 0);
        }
    }
}

void TTextorElement::GetAvailableSize(TVisualElement* child, int& width, int& height)
{
    // The base call is made for this element, not for the child.
    TVisualElement::GetAvailableSize(this, width, height);
    TRect padding;
    GetPadding(padding);
    // Two further pixels are taken off the width, clamped at 0; INT_MAX stays unbounded.
    if (width != INT_MAX) width = std::max(0, width - padding.Left - padding.Right - 2);
    if (height != INT_MAX) height = std::max(0, height - padding.Top - padding.Bottom);
}

void TTextorElement::Paint(TSheetCanvas& canvas, int paintFlags)
{
    // Nothing is painted while locked; the frame is painted even before the text is laid out.
    if (Text().LayoutLockCount() > 0) return;
    PaintFrame(canvas);
    if (!Text().IsLaidOut()) return;
    TRect padding;
    GetPadding(padding);
    TTextDrawFlags flags = 0;
    if (!HasOption(teoNoNonPrinting))
        if (TSheetSettings* settings = SheetSettings(); settings && settings->NonPrintingCharacters().Value())
            flags |= tdfNonPrinting;
    TTextPaintState state = 0;
    // An inactive paint both drops focus drawing and dims the selection.
    if (paintFlags & pfInactive) {
        state |= tpsNoFocus;
        flags |= tdfInactive;
    }
    TMovedOrigin origin(canvas, padding.Left, padding.Top);
    // The interactive part paints its own selection.
    if (interactive_) {
        interactive_->Paint(canvas, state, flags | tdfSelected);
    } else {
        Text().PaintBackgrounds(canvas, state);
        Text().Paint(canvas, state, false, flags, Text().GetWholeRange());
    }
}

void TTextorElement::UpdateLayout(bool attached, bool styleChanged, bool widthChanged, bool heightChanged)
{
    // The embedded elements size themselves below; the text is laid out once, after them.
    Text().LockLayout();
    // Unlocks on every exit, balancing the lock just taken.
    TAtScopeEnd unlock([this] { Text().UnlockLayout(); });
    // While detached from a sheet, the element holds one extra lock; attaching releases it and
    // detaching takes it again.
    if (Sheet() && !layoutAttached_) {
        layoutAttached_ = true;
        Text().UnlockLayout();
    } else if (!Sheet() && layoutAttached_) {
        layoutAttached_ = false;
        Text().LockLayout();
    }
    // Width changes do not relayout with teoNoMaxWidth.
    if (Sheet() && (attached || styleChanged || (widthChanged && !HasOption(teoNoMaxWidth))))
        Text().InvalidateLayout();
    TVisualElement::UpdateLayout(attached, styleChanged, widthChanged, heightChanged);
}

void TTextorElement::ChildBoundsChanged(TVisualElement* child, const TRect& oldRect, int oldDescent)
{
    TVisualElement::ChildBoundsChanged(child, oldRect, oldDescent);
    // Bounds changes during loading do not touch the layout.
    if (loading_ > 0) return;
    TElementPortion* portion = child->Portion();
    if (!portion || !portion->Paragraph()) return;
    // Only a change in width, height or descent relays out, and only the paragraph holding the
    // child.
    if (child->Width() != oldRect.Width() || child->Height() != oldRect.Height() || child->Descent() != oldDescent)
        portion->Paragraph()->InvalidateLayout();
}

} // namespace quillora
