/*
 * Implements the editor's main form. It connects a document's scheme and sheet, and the log's
 * scheme and sheet, to the two sheet views, the palette and the find commands. The log panel is
 * kept in step with the log root's messages, so it shows while there are any. Commands flow
 * through IsCommand, Action and Execute. The form's own commands run here; the sheet commands are
 * passed on to the document view. The constructor and SetLog hand out callbacks that capture
 * `this`, and the destructor clears every one of them before it detaches the document and the log.
 */
#include "editor/EditForm.h"

#include "library/Log.h"

#include "editor/Sheet.h"
#include "elements/Scheme.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/ShortCut.h"
#include "foundation/StringIds.h"
#include "text/TextElement.h"

namespace quillora {

// The document view hands each sheet key event to the palette. This lets the palette see a Ctrl
// press or release and start or finish its accelerator mode before the sheet acts on the key.
TEditForm::TEditForm(TFindDialogs& dialogs) : find_(dialogs)
{
    documentView_.OnActionsChanged = [this] { ActionsChanged(); };
    documentView_.OnSheetKeyDown = [this](TKeyEvent& event) { palette_.SheetKeyDown(event); };
    documentView_.OnSheetKeyPress = [this](TKeyEvent& event) { palette_.SheetKeyPress(event); };
    documentView_.OnSheetKeyUp = [this](TKeyEvent& event) { palette_.SheetKeyUp(event); };
}

// The outward callbacks are cleared first. This way the ActionsChanged calls made by the
// SetDocument(nullptr, nullptr) below reach no listener while the form is being destroyed.
TEditForm::~TEditForm()
{
    // Nobody hears of the form's end.
    OnActionsChanged = nullptr;
    OnPaletteVisibleChanged = nullptr;
    documentView_.OnActionsChanged = nullptr;
    // Detaching the log clears the callbacks on the log root, which capture `this`, so the root
    // cannot call into a destroyed form.
    SetLog(nullptr, nullptr);
    documentView_.OnSheetKeyDown = nullptr;
    documentView_.OnSheetKeyPress = nullptr;
    documentView_.OnSheetKeyUp = nullptr;
    SetDocument(nullptr, nullptr);
}

void TEditForm::SetDocument(TScheme* scheme, TSheet* sheet)
{
    // A scheme is only kept together with a sheet. A null scheme_ makes UpdateLogPanel pass no
    // messages, which hides the log panel.
    if (!sheet) scheme = nullptr;
    scheme_ = scheme;
    sheet_ = sheet;
    documentView_.SetSheet(scheme, sheet);
    palette_.SetSheet(sheet);
    find_.SetSheet(sheet, sheet ? sheet->Document() : nullptr);
    // The views, the palette and the find commands switch first, so the panel and the action
    // states are worked out for the new document.
    UpdateLogPanel();
    ActionsChanged();
}

TLogRoot* TEditForm::LogRoot() const
{
    // Null when no log is connected, or when the log scheme's root is not a TLogRoot.
    return logScheme_ ? dynamic_cast<TLogRoot*>(logScheme_->Root()) : nullptr;
}

void TEditForm::SetLog(TScheme* logScheme, TSheet* logSheet)
{
    // The old root's callbacks are cleared before it is replaced, because they capture this form.
    if (TLogRoot* old = LogRoot()) {
        old->OnChange = nullptr;
        old->OnShowElements = nullptr;
        old->OnOpenFile = nullptr;
    }
    if (!logSheet) logScheme = nullptr;
    logScheme_ = logScheme;
    logSheet_ = logSheet;
    logView_.SetSheet(logScheme, logSheet);
    if (TLogRoot* root = LogRoot()) {
        root->OnChange = [this] {
            // New lines start at the left edge.
            if (logSheet_) logSheet_->SetScrollPos({0, logSheet_->ScrollPos().Y});
            UpdateLogPanel();
        };
        root->OnShowElements = [this](const std::vector<int32_t>& ids) { ShowElements(ids); };
        root->OnOpenFile = [this](const String& fileName) {
            if (OnOpenFile) OnOpenFile(fileName);
        };
    }
    UpdateLogPanel();
}

void TEditForm::UpdateLogPanel()
{
    TLogRoot* root = LogRoot();
    const bool wasShown = logPanel_.Shown();
    // Messages are passed only when both a document scheme and a log root exist. Otherwise Update
    // gets null and the panel hides.
    const int change = logPanel_.Update(scheme_ && root ? &root->DocumentMessages() : nullptr);
    if (change != TLogPanel::lpcNone && OnLogPanelChanged) OnLogPanelChanged();
    // Whether the panel shows decides CanClear, and with it whether efcToolsClearLog is enabled.
    // So listeners hear of the change.
    if (logPanel_.Shown() != wasShown) ActionsChanged();
}

void TEditForm::ClearLog()
{
    if (TLogRoot* root = LogRoot()) root->DocumentMessages().Clear();
}

void TEditForm::SplitterMoved(int splitterTop, int formHeight)
{
    if (logPanel_.SplitterMoved(splitterTop, formHeight) && OnLogPanelChanged) OnLogPanelChanged();
}

void TEditForm::ShowElements(const std::vector<int32_t>& ids)
{
    documentView_.ShowElements(ids);
    if (OnFocusDocument) OnFocusDocument();
}

void TEditForm::ActionsChanged()
{
    if (OnActionsChanged) OnActionsChanged();
}

bool TEditForm::IsCommand(int command) const
{
    // Two ranges: the form's own contiguous commands, from efcEditFind (0x5201) to efcViewPalette,
    // and the sheet commands handled by the document view.
    return (command >= efcEditFind && command <= efcViewPalette) ||
           (command >= scmUndo && command <= scmNonPrintingCharacters);
}

TSheetActionState TEditForm::Action(int command) const
{
    if (command >= scmUndo && command <= scmNonPrintingCharacters) return documentView_.Action(command);
    TSheetActionState state;
    switch (command) {
    case efcEditFind:
    case efcEditFindNext:
    case efcEditReplace:
    case efcToolsCollapseAll:
    case efcToolsExpandedNotEmpty:
    // The find and expand commands work on the document, so they are enabled only while a sheet is
    // connected.
    case efcToolsExpandAll: state.Enabled = sheet_ != nullptr; break;
    case efcToolsRefresh: state.Enabled = true; break;
    case efcToolsClearLog: state.Enabled = logPanel_.CanClear(); break;
    case efcViewPalette:
        state.Enabled = true;
        state.Checked = paletteVisible_;
        break;
    default: break;
    }
    return state;
}

void TEditForm::BeforeCommand()
{
    if (!sheet_) return;
    // A text element with a change waiting for the focus to leave commits it first. That way find,
    // replace and expand see the committed text. Any press or drag on the sheet is then cancelled.
    if (auto* text = dynamic_cast<TTextorElement*>(sheet_->GetFocused()); text && text->CommitPending())
        text->CommitChange();
    sheet_->CancelMode();
}

bool TEditForm::Execute(int command)
{
    // A disabled or unknown command returns false without touching the sheet. ShortCut then leaves
    // the key unconsumed.
    if (!IsCommand(command) || !Action(command).Enabled) return false;
    BeforeCommand();
    switch (command) {
    case efcEditFind: find_.Find(); break;
    case efcEditFindNext: find_.FindNext(); break;
    case efcEditReplace: find_.Replace(); break;
    case efcToolsCollapseAll: ExpandButtons(eamCollapseAll); break;
    case efcToolsExpandedNotEmpty: ExpandButtons(eamExpandedNotEmpty); break;
    case efcToolsExpandAll: ExpandButtons(eamExpandAll); break;
    case efcToolsRefresh: Refresh(); break;
    case efcToolsClearLog: ClearLog(); break;
    case efcViewPalette: SetPaletteVisible(!paletteVisible_); break;
    // A sheet command returns the document view's own result, and this function does not call
    // ActionsChanged for it.
    default: return documentView_.Execute(command);
    }
    ActionsChanged();
    return true;
}

void TEditForm::ShortCut(TKeyEvent& event)
{
    // Each shortcut needs its own modifier set. For example, plain F5 maps to refresh and Ctrl+F5
    // to clearing the log, while both Ctrl+H and Ctrl+R map to replace.
    const bool plain = event.Modifiers(0);
    const bool ctrl = event.Modifiers(ssCtrl);
    const bool ctrlShift = event.Modifiers(ssCtrl | ssShift);
    const TKeyCode key = event.Key;
    int command = 0;
    if (ctrl && key == kcF) command = efcEditFind;
    else if (plain && key == kcF3) command = efcEditFindNext;
    else if (ctrl && (key == KeyOfChar('H') || key == KeyOfChar('R'))) command = efcEditReplace;
    else if (ctrlShift && key == KeyOfChar('J')) command = efcToolsCollapseAll;
    else if (ctrlShift && key == KeyOfChar('K')) command = efcToolsExpandedNotEmpty;
    else if (ctrlShift && key == KeyOfChar('L')) command = efcToolsExpandAll;
    else if (plain && key == kcF5) command = efcToolsRefresh;
    else if (ctrl && key == kcF5) command = efcToolsClearLog;
    else if (plain && key == kcF4) command = efcViewPalette;
    // The key is consumed only when the command ran. A disabled command's key goes on to the
    // focused element.
    if (command && Execute(command)) event.Consume();
}

TMenuItem TEditForm::EditMenu() const
{
    // Builds an item for one of the form's own commands, with its enabled state taken from Action.
    // The Replace item shows Ctrl+H only, although Ctrl+R works too.
    auto item = [this](int command, String caption, String shortCut) {
        TMenuItem menuItem = TMenuItem::Item(command, std::move(caption), std::move(shortCut));
        menuItem.Enabled = Action(command).Enabled;
        return menuItem;
    };
    const TSheetView& view = documentView_;
    return TMenuItem::Submenu(
        LoadString(sidEditMenu),
        {view.MenuItem(scmUndo),
         view.MenuItem(scmRedo),
         TMenuItem::Separator(),
         view.MenuItem(scmCut),
         view.MenuItem(scmCopy),
         view.MenuItem(scmCopyText),
         view.MenuItem(scmPaste),
         view.MenuItem(scmDelete),
         TMenuItem::Separator(),
         item(efcEditFind, LoadString(sidFind), HotKeyToShortCut(ModControl, kcF)),
         item(efcEditFindNext, LoadString(sidFindNext), HotKeyToShortCut(0, kcF3)),
         item(efcEditReplace, LoadString(sidReplace), HotKeyToShortCut(ModControl, KeyOfChar('H'))),
         TMenuItem::Separator(),
         view.MenuItem(scmSelectAll)});
}

TMenuItem TEditForm::ViewMenu() const
{
    TMenuItem palette = TMenuItem::Item(efcViewPalette, LoadString(sidViewPalette), HotKeyToShortCut(0, kcF4));
    palette.Checked = paletteVisible_;
    return TMenuItem::Submenu(LoadString(sidViewMenu), {palette, documentView_.MenuItem(scmNonPrintingCharacters)});
}

void TEditForm::ExpandButtons(TExpandAllMode mode)
{
    if (sheet_ && sheet_->Document()) quillora::ExpandButtons(*sheet_->Document(), mode);
}

void TEditForm::Refresh() { documentView_.Refresh(); }

void TEditForm::DpiChanged(int dpi)
{
    logPanel_.SetScale(TDpiScale(dpi));
    // Each sheet that exists lays out its elements again at the new scale.
    if (sheet_) sheet_->DisplayChanged();
    if (logSheet_) logSheet_->DisplayChanged();
    palette_.DpiChanged(dpi);
}

void TEditForm::SetPaletteVisible(bool visible)
{
    // Nothing happens when the value is unchanged, so the callbacks fire only on a real change.
    if (paletteVisible_ == visible) return;
    paletteVisible_ = visible;
    // Hiding the palette ends its Ctrl accelerator mode and drops a pressed button.
    if (!visible) palette_.CancelMode();
    if (OnPaletteVisibleChanged) OnPaletteVisibleChanged();
    ActionsChanged();
}

void TEditForm::LoadSession(TKnot& node, int parentHeight)
{
    // A missing "Palette" node keeps the current visibility. A node without "Visible" shows the
    // palette.
    if (TKnot* palette = node.FindKnot(u"Palette")) SetPaletteVisible(palette->ReadBool(u"Visible", true));
    logPanel_.LoadSession(node, parentHeight);
}

void TEditForm::SaveSession(TKnot& node) const
{
    node.GetKnot(u"Palette")->WriteBool(u"Visible", paletteVisible_);
    logPanel_.SaveSession(node);
}

} // namespace quillora
