/*
 * Wraps the platform's modeless find and replace dialogs. Show builds a FINDREPLACEW record and
 * the text buffers inside a TDialog slot, then opens the dialog with the hidden THost window as
 * its owner. The dialog reports through the registered FINDMSGSTRING message, which THost passes
 * to Notice. Notice matches the record's address to a slot and turns the flags into a
 * TFindDialogRequest for OnRequest. Because the record and buffers live in dialogs_ for as long as
 * the dialog runs, the object cannot be copied.
 */
#include "editor/win32/FindDialogsWin.h"

#include <algorithm>

#include "foundation/Exceptions.h"
#include "foundation/win32/Window.h"

namespace quillora {

namespace {

UINT FindMessage()
{
    // Registered once, on the first call; RegisterWindowMessageW yields 0 on failure, which
    // WindowProc guards against.
    static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
    return message;
}

void CopyText(wchar_t (&buffer)[256], const String& text)
{
    // At most 255 characters, so the terminator always fits: a 300-character text keeps its first
    // 255.
    const size_t count = std::min<size_t>(text.size(), 255);
    std::copy_n(reinterpret_cast<const wchar_t*>(text.data()), count, buffer);
    buffer[count] = 0;
}

String TextOf(const wchar_t* buffer) { return String(reinterpret_cast<const Char*>(buffer)); }

} // namespace

// The hidden window that owns the dialogs and hears them.
class TFindDialogsWin::THost : public TWindow {
public:
    explicit THost(TFindDialogsWin& owner) : owner_(owner) {}

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // The `msg != 0` test keeps a failed registration from capturing messages numbered 0.
        if (msg == FindMessage() && msg != 0) {
            owner_.Notice(reinterpret_cast<FINDREPLACEW*>(lParam));
            return 0;
        }
        return TWindow::WindowProc(msg, wParam, lParam);
    }

private:
    TFindDialogsWin& owner_;
};

TFindDialogsWin::TFindDialogsWin(HWND owner) : host_(std::make_unique<THost>(*this))
{
    TWindowParams params;
    params.Caption = L"";
    params.Style = WS_POPUP;
    params.Parent = owner;
    params.X = params.Y = 0;
    params.Width = params.Height = 0;
    // The host exists only as the dialogs' owner and the receiver of their message, so it is a
    // zero-sized popup that is never shown.
    host_->CreateHandle({L"QuilloraFindDialogsHost"}, params);
}

TFindDialogsWin::~TFindDialogsWin()
{
    Close(fdkFind);
    Close(fdkReplace);
}

HWND TFindDialogsWin::DialogHandle(TFindDialogKind kind) const { return dialogs_[kind].Handle; }

bool TFindDialogsWin::IsOpen(TFindDialogKind kind) const
{
    HWND handle = dialogs_[kind].Handle;
    return handle && IsWindow(handle);
}

void TFindDialogsWin::Show(TFindDialogKind kind, const TFindDialogState& state)
{
    TDialog& dialog = dialogs_[kind];
    // An open dialog is only brought back and activated; its fields keep what the user typed, and
    // `state` is ignored.
    if (IsOpen(kind)) {
        dialog.HiddenWithOwner = false;
        ShowWindow(dialog.Handle, SW_SHOW);
        SetActiveWindow(dialog.Handle);
        return;
    }
    dialog.Handle = nullptr;
    CopyText(dialog.FindWhat, state.FindWhat);
    CopyText(dialog.ReplaceWith, state.ReplaceWith);
    // The record is rebuilt from scratch for each new dialog; the dialog writes back into
    // FindWhat, ReplaceWith and Flags while it runs.
    dialog.Data = {};
    dialog.Data.lStructSize = sizeof(FINDREPLACEW);
    dialog.Data.hwndOwner = host_->Handle();
    dialog.Data.Flags = FR_HIDEWHOLEWORD | (state.Down ? FR_DOWN : 0) | (state.MatchCase ? FR_MATCHCASE : 0);
    dialog.Data.lpstrFindWhat = dialog.FindWhat;
    dialog.Data.wFindWhatLen = 256;
    if (kind == fdkReplace) {
        dialog.Data.lpstrReplaceWith = dialog.ReplaceWith;
        dialog.Data.wReplaceWithLen = 256;
    }
    dialog.Handle = kind == fdkFind ? FindTextW(&dialog.Data) : ReplaceTextW(&dialog.Data);
    // The handle stays null here, so IsOpen reports the dialog as closed.
    if (!dialog.Handle) throw Exception(u"The find dialog cannot be shown");
}

void TFindDialogsWin::Close(TFindDialogKind kind)
{
    HWND handle = dialogs_[kind].Handle;
    // The slot is cleared before the window goes, so it reads as closed whatever the destruction
    // triggers.
    dialogs_[kind].Handle = nullptr;
    if (handle && IsWindow(handle)) DestroyWindow(handle);
}

bool TFindDialogsWin::DialogMessage(MSG& msg)
{
    for (const TDialog& dialog : dialogs_)
        if (dialog.Handle && IsWindow(dialog.Handle) && IsDialogMessageW(dialog.Handle, &msg)) return true;
    return false;
}

void TFindDialogsWin::OwnerHidden()
{
    for (TDialog& dialog : dialogs_) {
        if (!dialog.Handle || !IsWindow(dialog.Handle) || !IsWindowVisible(dialog.Handle)) continue;
        ShowWindow(dialog.Handle, SW_HIDE);
        dialog.HiddenWithOwner = true;
    }
}

void TFindDialogsWin::OwnerShown()
{
    for (TDialog& dialog : dialogs_) {
        // SW_SHOWNA brings the dialog back without activating it. The flag is reset for every
        // slot, including slots whose dialog has closed since.
        if (dialog.HiddenWithOwner && dialog.Handle && IsWindow(dialog.Handle)) ShowWindow(dialog.Handle, SW_SHOWNA);
        dialog.HiddenWithOwner = false;
    }
}

void TFindDialogsWin::Notice(FINDREPLACEW* data)
{
    if (!data) return;
    TFindDialogKind kind;
    // The record's address identifies the dialog, because each slot hands its own Data to the
    // system.
    if (data == &dialogs_[fdkFind].Data) kind = fdkFind;
    else if (data == &dialogs_[fdkReplace].Data) kind = fdkReplace;
    else return;
    TFindDialogRequest request;
    request.Dialog = kind;
    request.State.FindWhat = TextOf(dialogs_[kind].FindWhat);
    request.State.ReplaceWith = kind == fdkReplace ? TextOf(dialogs_[kind].ReplaceWith) : String();
    request.State.Down = (data->Flags & FR_DOWN) != 0;
    request.State.MatchCase = (data->Flags & FR_MATCHCASE) != 0;
    // FR_DIALOGTERM is tested first because the dialog is closing and destroys itself, so only the
    // slot is cleared. ReplaceAll is checked before Replace, and Replace before FindNext.
    if (data->Flags & FR_DIALOGTERM) {
        request.Action = fdaClosed;
        dialogs_[kind].Handle = nullptr;
    } else if (data->Flags & FR_REPLACEALL) {
        request.Action = fdaReplaceAll;
    } else if (data->Flags & FR_REPLACE) {
        request.Action = fdaReplace;
    } else if (data->Flags & FR_FINDNEXT) {
        request.Action = fdaFindNext;
    } else {
        // Flags that name no action produce no request.
        return;
    }
    if (OnRequest) OnRequest(request);
}

} // namespace quillora
