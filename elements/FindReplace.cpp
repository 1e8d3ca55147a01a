#include "elements/FindReplace.h"

#include <exception>

#include "elements/CustomSheet.h"
#include "elements/EditCommands.h"
#include "elements/Scheme.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/TextCompare.h"
#include "foundation/UndoRedo.h"
#include "foundation/Utils.h"

namespace quillora {

namespace {

constexpr int sidCouldNotFind = 2334;   // Could not find "%1"
constexpr int sidReplacements = 2944;   // The program has made %1 replacements

// The visual elements of a subtree, for the bound of the search loop.
int CountVisual(TVisualElement* element)
{
    int count = 1;
    for (TVisualElement* c = element->FirstVisual(); c; c = c->NextVisual()) count += CountVisual(c);
    return count;
}

TScheme* SchemeOf(TCustomSheet& sheet, TFindData& findData)
{
    if (TVisualElement* focused = sheet.GetFocused())
        if (focused->Scheme()) return focused->Scheme();
    if (findData.SearchRoot && findData.SearchRoot->Scheme()) return findData.SearchRoot->Scheme();
    return sheet.GetRoot() ? sheet.GetRoot()->Scheme() : nullptr;
}

// The focused element made visible (expanding what hides it) and scrolled into view.
void ShowFocused(TCustomSheet& sheet)
{
    if (TVisualElement* focused = sheet.GetFocused()) focused->MakeVisible();
    sheet.ShowFocused();
}

} // namespace

// ---- TFindData ----

bool TFindData::Matches(TVisualElement*, StringView candidate)
{
    if (MatchCase) return SameText(candidate, Text);
    return SameTextIgnoreCase(candidate, Text);
}

void TFindData::NotFound() { ShowMessageBox(FormatString(sidCouldNotFind, {Text})); }

// ---- the search loop ----

bool SearchSheet(TCustomSheet& sheet, TFindData& findData, TFindMode mode, bool forward)
{
    if (findData.Text.empty()) return false;
    TVisualElement* element = sheet.GetFocused();
    TVisualElement* scope = findData.SearchRoot ? findData.SearchRoot : sheet.GetRoot();
    if (!scope) return false;
    if (!element || (findData.SearchRoot && element != scope && !scope->IsFocusAncestorOf(element))) {
        // Nothing focused inside the search root: begin at its first element in the
        // direction.
        if (!scope->FindFocusable(true, forward, findData.VisibleOnly, findData.EnabledOnly, element)) return false;
        element->SetFocus(true, forward, std::nullopt, nullptr, String());
        findData.Entered = element;
    } else {
        findData.Entered = nullptr;
    }
    // Each element is asked once, and a text element once more after each element
    // embedded in it: a search that asks more often than that has lost its way (an
    // element that names one already searched) and ends without a match. The bound is
    // counted only when a search gets that far.
    constexpr int quickSteps = 64;
    int bound = quickSteps;
    TVisualElement* from = nullptr;
    for (int steps = 0;; ++steps) {
        if (steps == quickSteps) bound = 2 * CountVisual(scope) + 2;
        if (steps >= bound) break;
        TVisualElement* next = nullptr;
        if (element->FindNext(mode, &findData, forward, next, from)) {
            findData.Entered = nullptr;
            return true;
        }
        if (!next) {
            findData.Entered = nullptr;
            return false;
        }
        next->SetFocus(true, forward, std::nullopt, from, String());
        element = next;
        findData.Entered = element;
    }
    return false;
}

TFindResult SheetFindNext(TCustomSheet& sheet, TFindData& findData, bool forward)
{
    TFindResult result;
    {
        TBusyCursor busy;
        TSheetUpdate update(&sheet);
        TUndoGroup group(SchemeOf(sheet, findData));
        {
            // The elements the search passes stay as they are (collapsed frames closed);
            // only where it stops is shown.
            TScopedFlag passing(sheet.AutoShowFocused, false);
            result.Found = SearchSheet(sheet, findData, fmFind, forward);
        }
        ShowFocused(sheet);
    }
    if (!result.Found) findData.NotFound();
    return result;
}

namespace {

// The text element in which a replace-all is replacing: its replacements are laid out
// once, when the search leaves it (the element ends the batch when it loses the focus)
// or when the replacing is over.
class TReplacingBatch {
public:
    explicit TReplacingBatch(TCustomSheet& sheet) : sheet_(sheet) {}
    ~TReplacingBatch()
    {
        try {
            End();
        } catch (...) {
        }
    }
    TReplacingBatch(const TReplacingBatch&) = delete;
    TReplacingBatch& operator=(const TReplacingBatch&) = delete;

    // The focused element takes the replacements that follow in one batch.
    void Enter(TVisualElement* focused, ITextElement* text)
    {
        if (focused == element_) return;
        End();
        text->BeginReplacing();
        element_ = focused;
        text_ = text;
    }
    void End()
    {
        TVisualElement* element = element_;
        element_ = nullptr;
        // An element that lost the focus has ended its batch itself (and may be gone).
        if (element && sheet_.GetFocused() == element) text_->EndReplacing();
    }

private:
    TCustomSheet& sheet_;
    TVisualElement* element_ = nullptr;
    ITextElement* text_ = nullptr;
};

// Replaces the match selected in the focused element; false when that element cannot
// take it (no text interface, or read-only). With a batch, the element joins it first.
bool ReplaceFocused(TCustomSheet& sheet, const String& replacement, TReplacingBatch* batch = nullptr)
{
    TVisualElement* focused = sheet.GetFocused();
    auto* text = dynamic_cast<ITextElement*>(focused);
    if (!text || focused->IsReadOnly()) return false;
    if (batch) batch->Enter(focused, text);
    text->ReplaceSelectedText(replacement);
    return true;
}

} // namespace

TFindResult SheetReplace(TCustomSheet& sheet, TFindData& findData, const String& replacement, bool all,
                         bool forward)
{
    TFindResult result;
    if (sheet.GetReadOnly()) {
        Service<TBeeper>().Beep();
        result.Refused = true;
        return result;
    }
    bool reportNotFound = false;
    {
        TBusyCursor busy;
        TScheme* scheme = SchemeOf(sheet, findData);
        TUndoRedo* undo = scheme ? scheme->UndoRedo() : nullptr;
        // Only a group of its own can be taken back as a whole.
        const bool ownStep = undo && undo->GroupDepth() == 0 && undo->Running().empty();
        TSheetUpdate update(&sheet);
        TUndoGroup group(scheme);
        TReplacingBatch batch(sheet);
        try {
            TScopedFlag passing(sheet.AutoShowFocused, false);
            result.Found = SearchSheet(sheet, findData, fmFindAtSelection, forward);
            if (!result.Found) {
                reportNotFound = true;
            } else if (all) {
                bool found = true;
                while (found) {
                    if (ReplaceFocused(sheet, replacement, &batch)) ++result.Replacements;
                    found = SearchSheet(sheet, findData, fmFindAfter, forward);
                }
                batch.End();
            } else {
                if (ReplaceFocused(sheet, replacement)) ++result.Replacements;
                else Service<TBeeper>().Beep();
                result.Found = SearchSheet(sheet, findData, fmFindAfter, forward);
                reportNotFound = !result.Found;
            }
            ShowFocused(sheet);
        } catch (...) {
            // Whatever this call replaced goes back, so that the document is as before.
            std::exception_ptr failure = std::current_exception();
            try {
                batch.End();
            } catch (...) {
            }
            try {
                if (group.Close() && ownStep) {
                    undo->Undo();
                    undo->ClearRedo();
                }
            } catch (...) {
            }
            std::rethrow_exception(failure);
        }
    }
    if (reportNotFound) findData.NotFound();
    if (all && result.Replacements > 0)
        ShowMessageBox(FormatString(sidReplacements, {IntToString(result.Replacements)}));
    return result;
}

} // namespace quillora
