/*
 * Shows a modal list of strings in a window of its own, with a prompt above and OK and Cancel
 * buttons below, and returns the chosen index. ShowModal creates the window centred on its owner,
 * builds the controls with CreateControls, disables the owner and runs a local message loop. The
 * loop ends when WindowProc, through Close, sets closed_. Close reads the selection into choice_
 * while the list still exists, and the window is destroyed only afterwards.
 */
#include "shell/win32/ListChoiceForm.h"

#include "foundation/Localization.h"
#include "foundation/win32/WinPaths.h"

namespace quillora {

namespace {

// Resource string ids of the two buttons' captions.
constexpr int OkStringId = 2023;
constexpr int CancelStringId = 2024;
// Client size in pixels, not scaled for DPI. ShowModal adds the frame with AdjustWindowRectEx.
constexpr int ClientWidth = 480;
constexpr int ClientHeight = 320;
constexpr int ListId = 100;
constexpr int Margin = 12;
constexpr int ButtonWidth = 88;
constexpr int ButtonHeight = 26;
constexpr int PromptHeight = 40;

HFONT MessageFont()
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The caller owns the returned font; the destructor deletes it after the controls are gone.
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

} // namespace

TListChoiceForm::TListChoiceForm(String caption, String prompt, std::vector<String> items)
    : caption_(std::move(caption)), prompt_(std::move(prompt)), items_(std::move(items))
{
}

TListChoiceForm::~TListChoiceForm()
{
    // The window and its controls are destroyed before the font they were given is deleted.
    DestroyHandle();
    if (font_) DeleteObject(font_);
}

void TListChoiceForm::CreateControls()
{
    HWND window = Handle();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    font_ = MessageFont();
    SetWindowTextW(window, WidePtr(caption_));
    auto make = [&](DWORD exStyle, const wchar_t* cls, const String& text, DWORD style, int x, int y, int w, int h,
                    int id) {
        HWND control = CreateWindowExW(exStyle, cls, WidePtr(text), WS_CHILD | WS_VISIBLE | style, x, y, w, h, window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    };
    make(0, L"STATIC", prompt_, 0, Margin, Margin, ClientWidth - 2 * Margin, PromptHeight, -1);
    // Traced with the constants: the buttons sit at y 282, and the list starts at y 56 with height
    // 214. OK is at x 280 and Cancel at x 380, which leaves one margin between them and one at the
    // right edge.
    const int buttonsTop = ClientHeight - Margin - ButtonHeight;
    const int listTop = Margin + PromptHeight + 4;
    list_ = make(WS_EX_CLIENTEDGE, L"LISTBOX", {}, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, Margin,
                 listTop, ClientWidth - 2 * Margin, buttonsTop - Margin - listTop, ListId);
    for (const String& item : items_) SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WidePtr(item)));
    // Selects the first item so that OK without a click still chooses something. With no items,
    // nothing is selected.
    SendMessageW(list_, LB_SETCURSEL, 0, 0);
    // BS_DEFPUSHBUTTON lets Enter in the list send IDOK through IsDialogMessageW.
    make(0, L"BUTTON", LoadString(OkStringId), WS_TABSTOP | BS_DEFPUSHBUTTON, ClientWidth - 2 * (Margin + ButtonWidth),
         buttonsTop, ButtonWidth, ButtonHeight, IDOK);
    make(0, L"BUTTON", LoadString(CancelStringId), WS_TABSTOP, ClientWidth - Margin - ButtonWidth, buttonsTop,
         ButtonWidth, ButtonHeight, IDCANCEL);
}

void TListChoiceForm::Close(bool chosen)
{
    // LB_GETCURSEL returns LB_ERR (-1) when nothing is selected. The range check below turns that,
    // and any index outside items_, into -1, the same result as Cancel.
    choice_ = chosen ? static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)) : -1;
    if (choice_ < 0 || choice_ >= static_cast<int>(items_.size())) choice_ = -1;
    // Only ends the loop in ShowModal; the window is destroyed there, after the owner is enabled
    // again.
    closed_ = true;
}

int TListChoiceForm::ShowModal(HWND owner)
{
    RECT frame = {0, 0, ClientWidth, ClientHeight};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT area {};
    // Centred on the owner's window rectangle when the owner is visible, otherwise on the work
    // area.
    if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &area))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    TWindowClass windowClass;
    windowClass.Name = L"TListChoiceForm";
    windowClass.Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    TWindowParams params;
    params.Style = style;
    params.ExStyle = exStyle;
    params.X = area.left + (area.right - area.left - width) / 2;
    params.Y = area.top + (area.bottom - area.top - height) / 2;
    params.Width = width;
    params.Height = height;
    params.Parent = owner;
    // Returns -1, as Cancel does, when the window cannot be made; the owner has not been disabled
    // yet.
    if (!CreateHandle(windowClass, params)) return -1;
    CreateControls();
    const bool ownerEnabled = owner && IsWindowEnabled(owner);
    // Only an owner that was enabled is disabled here and enabled again later, so an owner that
    // was already disabled stays disabled.
    if (ownerEnabled) EnableWindow(owner, FALSE);
    ::ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    SetFocus(list_);
    MSG msg;
    while (!closed_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT and -1 for an error; only the quit is posted again.
        if (got <= 0) {
            // The program is ending: the main loop is to see the quit too.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Gives Tab, Enter and Escape their dialog meaning; Escape arrives as IDCANCEL.
        if (IsDialogMessageW(Handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner is enabled again before the window is destroyed, so activation can return to it
    // instead of to another program.
    if (ownerEnabled) EnableWindow(owner, TRUE);
    if (owner) SetActiveWindow(owner);
    DestroyHandle();
    return choice_;
}

LRESULT TListChoiceForm::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            Close(true);
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            Close(false);
            return 0;
        }
        // Double-clicking an item chooses it like OK. LBN_DBLCLK arrives only because the list has
        // LBS_NOTIFY.
        if (LOWORD(wParam) == ListId && HIWORD(wParam) == LBN_DBLCLK) {
            Close(true);
            return 0;
        }
        break;
    // The title bar's close box counts as Cancel. The window is not destroyed here but by
    // ShowModal.
    case WM_CLOSE: Close(false); return 0;
    default: break;
    }
    return TWindow::WindowProc(msg, wParam, lParam);
}

} // namespace quillora
