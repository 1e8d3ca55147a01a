/*
 * The main window on Windows, standing between the platform and controller_. It implements the
 * window, menu, notification-area, hotkey, dialog, timer and folder-watch services the controller
 * calls, and forwards the window's messages, keys, hotkeys, tray clicks and timers to it. Create
 * registers the window messages and makes the window and its child windows, and only then lets
 * controller_.Create run. ShowEditor attaches an editor's document view, log view and palette to
 * the child windows and wires its callbacks to LayoutEditor. LayoutEditor puts the palette on top
 * and splits the rest between the document, the log panel, its splitter and its button.
 */
#include "shell/win32/AppMainForm.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "editor/EditForm.h"
#include "editor/Sheet.h"
#include "editor/win32/DropDownWindow.h"
#include "editor/win32/FindDialogsWin.h"
#include "editor/win32/LogPanelWindows.h"
#include "editor/win32/PaletteWindow.h"
#include "foundation/Files.h"
#include "foundation/Service.h"
#include "foundation/win32/DpiWin.h"
#include "foundation/win32/InputWin.h"
#include "foundation/win32/OpenSaveDialog.h"
#include "foundation/win32/PopupMenuWin.h"
#include "foundation/win32/WinPaths.h"
#include "shell/Document.h"
#include "shell/MainMenus.h"
#include "shell/WebSupport.h"
#include "shell/win32/AboutForm.h"
#include "shell/win32/AppStartup.h"
#include "render/DeviceContextManager.h"
#include "shell/win32/FolderWatch.h"
#include "shell/win32/ListChoiceForm.h"
#include "shell/win32/SettingsDialog.h"
#include "typing/DropDownModel.h"
#include "typing/win32/DropDownForm.h"
#include "widgets/win32/RangeBoxWindow.h"

namespace quillora {

namespace {
constexpr wchar_t MainWindowClass[] = L"TAppMainForm";
constexpr UINT TrayIconId = 1;
constexpr UINT BalloonTimeout = 5000;
// The folder watch's message: something changed in the data file's folder.
constexpr UINT WM_DATAFOLDERCHANGED = WM_APP + 0x72;

// Copies `text` into a fixed field of the notification data, cut to fit with its
// terminator (tip 127, balloon title 63, balloon text 255 characters).
template <size_t N> void CopyField(wchar_t (&field)[N], const String& text)
{
    // A 300-character tip for the 128-character szTip keeps 127 characters. If the 127th is a high
    // surrogate, 126 are kept and the terminator goes at index 126.
    size_t n = std::min(text.size(), N - 1);
    // A surrogate pair is not cut in half.
    if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    std::memcpy(field, text.data(), n * sizeof(wchar_t));
    field[n] = 0;
}

NOTIFYICONDATAW TrayIconData(HWND window)
{
    // Only the window and the id 1 are set. They name the one icon, so every add, modify and
    // delete refers to the same entry.
    NOTIFYICONDATAW data {};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = TrayIconId;
    return data;
}

// The program's file dialogs hold one filter: "tpt", and all files.
bool AskFileName(HWND owner, bool save, String& fileName)
{
    TOpenSaveDialog dialog;
    dialog.FileName = fileName;
    dialog.FileFilters.Add(u"tpt");
    // fileName changes only when the dialog is confirmed.
    if (!(save ? dialog.ExecuteSave(owner) : dialog.ExecuteOpen(owner))) return false;
    fileName = dialog.FileName;
    return true;
}
} // namespace

TAppMainForm::TAppMainForm(TGlobal& global) : global_(global), placementForm_(*this), controller_(global, *this) {}

TAppMainForm::~TAppMainForm()
{
    // The window goes while the controller is still there to hear of it.
    DestroyHandle();
    // The icons are destroyed only after the window that showed them.
    if (smallIcon_) DestroyIcon(smallIcon_);
    if (largeIcon_) DestroyIcon(largeIcon_);
    folderWatch_.reset();
}

bool TAppMainForm::Create(HINSTANCE instance)
{
    // Named after the executable's base name.
    CreateAnnouncementMutexes(ProcessValues().ExeBaseName + u"Mutex");
    // A registration that fails returns 0. WindowProc tests each value against 0, so such a
    // message never captures WM_NULL.
    taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
    snippetCountMessage_ = RegisterWindowMessageW(L"QuilloraSnippetCount");
    menuCaptionMessage_ = RegisterWindowMessageW(L"QuilloraMenuCaption");

    TWindowClass windowClass;
    windowClass.Name = MainWindowClass;
    const int systemDpi = SystemDpi();
    windowClass.Icon = LoadIconForDpi(instance, MAKEINTRESOURCEW(1), false, systemDpi);
    windowClass.SmallIcon = LoadIconForDpi(instance, MAKEINTRESOURCEW(1), true, systemDpi);
    windowClass.Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    TWindowParams params;
    const TDpiScale scale(systemDpi);
    // 640 × 480 at 96 dpi, scaled to the system's resolution: 960 × 720 at 144 dpi.
    params.Width = scale.Scale(640);
    params.Height = scale.Scale(480);
    params.Instance = instance;
    if (!CreateHandle(windowClass, params)) return false;
    SetSnapToScreenEdges(true);
    // The document's fonts are made for the monitor the window is on.
    Service<TDeviceContextManager>().SetPixelsPerInch(Dpi());
    SetIcons();
    findDialogs_ = std::make_unique<TFindDialogsWin>(Handle());
    CreateViewport();
    // The controller is created last, once every window it calls through exists, and its result is
    // Create's.
    return controller_.Create();
}

void TAppMainForm::CreateViewport()
{
    RECT client {};
    GetClientRect(Handle(), &client);
    viewport_ = std::make_unique<TRangeBoxWindow>();
    // Without the document viewport, none of the log panel's windows are made either.
    if (!viewport_->Create(Handle(), Rect(0, 0, client.right, client.bottom))) return;
    TRangeBox& box = viewport_->Box();
    box.SetScrollBars(rsbBoth);
    box.SetClipping(rbcTopLeft);
    box.SetOptions(rboWantArrows | rboCtrlKeysMoveVert | rboNotBuffered | rboDisableNoScrollVert);

    // The log panel, hidden until the document has messages.
    logViewport_ = std::make_unique<TRangeBoxWindow>();
    if (logViewport_->Create(Handle(), Rect(0, 0, client.right, TLogPanel::DefaultHeight))) {
        ::ShowWindow(logViewport_->Handle(), SW_HIDE);
        TRangeBox& logBox = logViewport_->Box();
        logBox.SetScrollBars(rsbBoth);
        logBox.SetClipping(rbcTopLeft);
        logBox.SetOptions(rboWantArrows | rboCtrlKeysMoveVert | rboNotBuffered | rboDisableNoScrollVert);
    }
    splitter_ = std::make_unique<TLogSplitterWindow>();
    if (splitter_->Create(Handle())) {
        // The splitter's top is in client coordinates, but the editor measures below the palette,
        // so both values lose the palette's height. A palette of 40, a top of 300 and a client
        // bottom of 500 give SplitterMoved(260, 460).
        splitter_->OnMoved = [this](int top) {
            if (!editor_) return;
            RECT area {};
            GetClientRect(Handle(), &area);
            const int paletteHeight = editor_->PaletteHeight();
            editor_->SplitterMoved(top - paletteHeight, area.bottom - paletteHeight);
        };
    }
    logButton_ = std::make_unique<TLogButtonWindow>();
    if (logButton_->Create(Handle(), TLogPanel::ButtonWidth, TLogPanel::ButtonHeight)) {
        logButton_->SetHint(TLogPanel::ButtonHint());
        logButton_->OnClick = [this] {
            if (editor_) editor_->LogButtonClick();
        };
    }
}

void TAppMainForm::LayoutEditor()
{
    if (!viewport_ || !viewport_->Handle()) return;
    RECT client {};
    GetClientRect(Handle(), &client);
    if (!editor_) {
        // Without an editor, the document viewport fills the client area.
        MoveWindow(viewport_->Handle(), 0, 0, client.right, client.bottom, TRUE);
        return;
    }
    // The palette on top; the document and the log panel share the rest.
    const int paletteHeight = std::min<int>(editor_->PaletteHeight(), client.bottom);
    if (palette_ && palette_->Handle()) {
        if (paletteHeight > 0) MoveWindow(palette_->Handle(), 0, 0, client.right, paletteHeight, TRUE);
        ::ShowWindow(palette_->Handle(), paletteHeight > 0 ? SW_SHOWNA : SW_HIDE);
    }
    const TLogPanel& panel = editor_->LogPanel();
    TLogPanelLayout layout = panel.Layout(client.right, client.bottom - paletteHeight);
    // The panel's layout is computed for the area below the palette, so each non-empty rectangle
    // is moved down by the palette's height. Empty rectangles are left as they are.
    for (TRect* r : {&layout.Document, &layout.Splitter, &layout.Log, &layout.Button})
        if (!r->IsEmpty()) *r = Rect(r->Left, r->Top + paletteHeight, r->Right, r->Bottom + paletteHeight);
    auto place = [](TWindow* window, const TRect& r, bool shown) {
        if (!window || !window->Handle()) return;
        // A window that is not shown is only hidden, not moved.
        if (shown) MoveWindow(window->Handle(), r.Left, r.Top, r.Width(), r.Height(), TRUE);
        ::ShowWindow(window->Handle(), shown ? SW_SHOWNA : SW_HIDE);
    };
    const TRect& d = layout.Document;
    MoveWindow(viewport_->Handle(), d.Left, d.Top, d.Width(), d.Height(), TRUE);
    place(logViewport_.get(), layout.Log, panel.Shown());
    place(splitter_.get(), layout.Splitter, panel.Shown());
    if (logButton_ && logButton_->Handle()) {
        logButton_->SetGlyphPosition(layout.Glyph.X, layout.Glyph.Y);
        logButton_->SetGlyph(panel.Severity());
        place(logButton_.get(), layout.Button, panel.Shown());
        // Over the splitter and the edges of both viewports.
        if (panel.Shown()) SetWindowPos(logButton_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Repainted on every layout, since the glyph and the severity may change while the button
        // does not move.
        InvalidateRect(logButton_->Handle(), nullptr, FALSE);
    }
    // A hidden log that had the focus gives it back to the document.
    if (!panel.Shown() && logViewport_ && GetFocus() == logViewport_->Handle()) SetFocus(viewport_->Handle());
}

// ---- key preview ----

bool TAppMainForm::PreviewKey(const MSG& msg)
{
    // Only key presses count, and only for this window or a window whose root is this one; other
    // top-level windows keep their keys.
    if (msg.message != WM_KEYDOWN || !Handle()) return false;
    if (msg.hwnd != Handle() && GetAncestor(msg.hwnd, GA_ROOT) != Handle()) return false;
    TKeyEvent event = KeyEventOf(msg.message, msg.wParam, msg.lParam, static_cast<uint32_t>(msg.time));
    controller_.KeyDown(event);
    // True tells the caller that the controller consumed the key.
    return event.Consumed();
}

// False while the find dialogs are not made yet.
bool TAppMainForm::DialogMessage(MSG& msg) { return findDialogs_ && findDialogs_->DialogMessage(msg); }

// ---- TMainFormHost: the window ----

void TAppMainForm::SetCaption(const String& caption)
{
    SetWindowTextW(Handle(), WidePtr(caption));
    // Captions are renewed with the language; so is the log button's hint.
    if (logButton_ && logButton_->Handle()) logButton_->SetHint(TLogPanel::ButtonHint());
}

void TAppMainForm::SetMenuBar(const TMenu& menu)
{
    HMENU bar = BuildMenuBar(menu);
    // A menu that cannot be built leaves the old bar in place.
    if (!bar) return;
    HMENU old = GetMenu(Handle());
    if (!SetMenu(Handle(), bar)) {
        DestroyMenu(bar);
        return;
    }
    // The old bar is destroyed only after the new one is set, so the window never holds a
    // destroyed menu. If SetMenu fails, the new bar is destroyed and the old one stays.
    if (old) DestroyMenu(old);
    DrawMenuBar(Handle());
}

void TAppMainForm::ShowWindow()
{
    // A minimized window is restored first, so showing it also brings back its size.
    if (IsIconic(Handle())) ::ShowWindow(Handle(), SW_RESTORE);
    Show();
    SetForegroundWindow(Handle());
}

void TAppMainForm::HideWindow() { ::ShowWindow(Handle(), SW_HIDE); }

bool TAppMainForm::WindowVisible() const { return IsWindowVisible(Handle()) != FALSE; }

bool TAppMainForm::WindowMinimized() const { return IsIconic(Handle()) != FALSE; }

// A modal dialog over this window disables it, as TAboutForm's ShowModal does, so a disabled main
// window means one is open.
bool TAppMainForm::ModalDialogOpen() const { return !IsWindowEnabled(Handle()); }

// Posted, so the close runs later, through WM_CLOSE and the controller's CloseQuery, and not
// inside the caller.
void TAppMainForm::CloseWindow() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

void TAppMainForm::SetCloseItemEnabled(bool enabled)
{
    // FALSE gives the window's own copy of the system menu.
    if (HMENU system = GetSystemMenu(Handle(), FALSE))
        EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// The primary screen's size, from the system metrics.
TRect TAppMainForm::ScreenRect() const { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

TRect TAppMainForm::WorkArea() const
{
    RECT work {};
    // Falls back to the whole screen when the work area cannot be read.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return ScreenRect();
    return ToRect(work);
}

void TAppMainForm::ShowEditor(TEditForm* editor, TSheet* sheet)
{
    // The previous editor is cut loose first. The viewports drop its views and every callback into
    // this window is cleared, so it can no longer lay out or focus through this form.
    if (editor_) {
        if (viewport_) viewport_->Box().SetContent(nullptr);
        if (logViewport_) logViewport_->Box().SetContent(nullptr);
        editor_->DocumentView().PopupFactory = nullptr;
        editor_->OnLogPanelChanged = nullptr;
        editor_->OnFocusDocument = nullptr;
        editor_->OnPaletteVisibleChanged = nullptr;
        editor_->Palette().OnHeightChanged = nullptr;
        palette_.reset(); // the window goes before the form it shows
    }
    editor_ = editor;
    if (editor_ && Handle()) {
        editor_->LogPanel().SetScale(Scale());
        palette_ = std::make_unique<TPaletteWindow>(editor_->Palette());
        RECT client {};
        GetClientRect(Handle(), &client);
        // At least 1 pixel high, since the palette may have no height yet; LayoutEditor sizes or
        // hides it next. `sheet` must not be null when `editor` is given, because its canvas is
        // used here and below.
        if (palette_->Create(Handle(), Rect(0, 0, client.right, std::max(editor_->PaletteHeight(), 1))))
            palette_->SetCanvas(static_cast<TCustomSheetCanvas*>(sheet->GetCanvas()));
        editor_->OnPaletteVisibleChanged = [this] { LayoutEditor(); };
        editor_->Palette().OnHeightChanged = [this] { LayoutEditor(); };
    }
    LayoutEditor();
    // A null editor ends here, with nothing attached.
    if (!editor_ || !viewport_ || !viewport_->Handle()) return;
    editor_->DocumentView().PopupFactory =
        TDropDownWindow::Factory(static_cast<TCustomSheetCanvas*>(sheet->GetCanvas()), Handle());
    viewport_->Box().SetContent(&editor_->DocumentView());
    if (logViewport_ && logViewport_->Handle()) logViewport_->Box().SetContent(&editor_->LogView());
    editor_->OnLogPanelChanged = [this] { LayoutEditor(); };
    editor_->OnFocusDocument = [this] {
        if (viewport_ && viewport_->Handle()) SetFocus(viewport_->Handle());
    };
    SetFocus(viewport_->Handle());
}

// Valid only after Create has made the find dialogs.
TFindDialogs& TAppMainForm::FindDialogs() { return *findDialogs_; }

// ---- hotkeys ----

ATOM TAppMainForm::HotKeyAtom(THotKeyId id)
{
    // Any id other than hkMain gives the drop-down hotkey's atom.
    return id == hkMain ? ProcessValues().HotKeyAtom : ProcessValues().DropDownHotKeyAtom;
}

bool TAppMainForm::RegisterHotKey(THotKeyId id, unsigned modifiers, TKeyCode key)
{
    // The atom serves as the hotkey's id, which WM_HOTKEY hands back in wParam. Without a window
    // the result is false.
    return Handle() && ::RegisterHotKey(Handle(), HotKeyAtom(id), modifiers, static_cast<UINT>(key));
}

void TAppMainForm::UnregisterHotKey(THotKeyId id)
{
    if (Handle()) ::UnregisterHotKey(Handle(), HotKeyAtom(id));
}

// ---- the notification area ----

bool TAppMainForm::AddTrayIcon(const String& tip)
{
    NOTIFYICONDATAW data = TrayIconData(Handle());
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAYICON;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The notification area shows small icons at the resolution of the task bar (the
    // system's); the shell keeps a copy of the icon.
    data.hIcon = LoadIconForDpi(instance, L"TrayIcon", true, SystemDpi());
    // Falls back to the main icon when there is no "TrayIcon" resource.
    if (!data.hIcon) data.hIcon = LoadIconForDpi(instance, MAKEINTRESOURCEW(1), true, SystemDpi());
    // Cut to the tip field's 127 characters.
    CopyField(data.szTip, tip);
    const bool added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    if (data.hIcon) DestroyIcon(data.hIcon);
    return added;
}

void TAppMainForm::RemoveTrayIcon()
{
    NOTIFYICONDATAW data = TrayIconData(Handle());
    Shell_NotifyIconW(NIM_DELETE, &data);
}

void TAppMainForm::ShowBalloon(const String& title, const String& text)
{
    NOTIFYICONDATAW data = TrayIconData(Handle());
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_INFO;
    // In milliseconds.
    data.uTimeout = BalloonTimeout;
    CopyField(data.szInfoTitle, title);
    CopyField(data.szInfo, text);
    // Modifies the icon already added, so AddTrayIcon must have run first.
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

int TAppMainForm::ShowTrayMenu(const TMenu& menu)
{
    POINT p {};
    GetCursorPos(&p);
    // In front, or the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(Handle());
    int command = TrackMenu(Handle(), menu, ToPoint(p));
    // Menus opened from the notification area are known to need a message posted after they
    // return, so that the next opening behaves normally.
    PostMessageW(Handle(), WM_NULL, 0, 0);
    return command;
}

// ---- starting with the system ----

bool TAppMainForm::AutoStartShortcutExists() const { return FileExists(GetStartupShortcutPath()); }

void TAppMainForm::SetAutoStartShortcut(bool present) { ApplyAutoStart(present); }

// ---- file dialogs ----

bool TAppMainForm::AskOpenFileName(String& fileName) { return AskFileName(Handle(), false, fileName); }

bool TAppMainForm::AskSaveFileName(String& fileName) { return AskFileName(Handle(), true, fileName); }

bool TAppMainForm::AskImportFileName(const TFileFilters& filters, String& fileName, int& filterIndex)
{
    TOpenSaveDialog dialog;
    dialog.FileName = fileName;
    dialog.FileFilters = filters;
    if (!dialog.ExecuteOpen(Handle())) return false;
    fileName = dialog.FileName;
    // The entries of the filter text: one per description, then all files.
    std::vector<String> descriptions;
    // Filters sharing a description count once, in the order of first appearance.
    for (const TFileFilter& filter : filters)
        if (std::find(descriptions.begin(), descriptions.end(), filter.Description) == descriptions.end())
            descriptions.push_back(filter.Description);
    // An index at or past the number of distinct descriptions is the all-files entry and becomes
    // -1. With filters described "Text", "Text" and "Table", indices 0 and 1 stay and 2 gives -1.
    filterIndex = dialog.FilterIndex < static_cast<int>(descriptions.size()) ? dialog.FilterIndex : -1;
    return true;
}

// ---- the settings dialog ----

void TAppMainForm::ShowSettingsDialog(std::function<void()> getMoreThemes)
{
    TSettingsDialog::Execute(global_, Handle(), std::move(getMoreThemes));
}

// ---- the drop-down list ----

bool TAppMainForm::DropDownVisible() const { return dropDown_ && dropDown_->Visible(); }

void TAppMainForm::ShowDropDown()
{
    if (dropDown_) dropDown_->ShowList();
}

// ---- the data file's folder ----

void TAppMainForm::WatchFolder(const String& folder)
{
    // The watch is made lazily, on the first non-empty folder once the window exists. Later calls,
    // even with an empty folder, go to the existing watch.
    if (!folderWatch_) {
        if (folder.empty() || !Handle()) return;
        folderWatch_ = std::make_unique<TFolderWatch>(Handle(), WM_DATAFOLDERCHANGED);
    }
    folderWatch_->Watch(folder);
}

// ---- choosing from a list ----

int TAppMainForm::ChooseFromList(const String& caption, const String& prompt, const std::vector<String>& items)
{
    TListChoiceForm form(caption, prompt, items);
    // The form's own result is returned unchanged.
    return form.ShowModal(Handle());
}

// ---- timers ----

void TAppMainForm::StartTimer(int id, unsigned milliseconds) { TWindow::StartTimer(id, milliseconds); }

void TAppMainForm::StopTimer(int id) { TWindow::StopTimer(id); }

void TAppMainForm::Timer(int id) { controller_.Timer(id); }

// ---- the window's messages ----

void TAppMainForm::Resized(int width, int height)
{
    (void)width;
    (void)height;
    // LayoutEditor reads the size again from the client rectangle.
    LayoutEditor();
}

void TAppMainForm::FocusChanged(bool focused)
{
    // The focus the main window receives passes on to the document viewport.
    if (focused && viewport_ && viewport_->Handle()) SetFocus(viewport_->Handle());
}

void TAppMainForm::SetIcons()
{
    // The caption's and the task switcher's icons at the sizes the shell asks for here.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (bool small : {true, false}) {
        HICON& icon = small ? smallIcon_ : largeIcon_;
        HICON made = LoadIconForDpi(instance, MAKEINTRESOURCEW(1), small, Dpi());
        if (!made) continue;
        // The new icon is set before the old one is destroyed, since the window uses the old one
        // until WM_SETICON replaces it. A failed load keeps the old icon.
        SendMessageW(Handle(), WM_SETICON, small ? ICON_SMALL : ICON_BIG, reinterpret_cast<LPARAM>(made));
        if (icon) DestroyIcon(icon);
        icon = made;
    }
}

void TAppMainForm::DpiChanged(int dpi)
{
    // The fonts first: the sheets, the palette and the log panel measure with them.
    Service<TDeviceContextManager>().SetPixelsPerInch(dpi);
    SetIcons();
    for (TWindow* child : std::initializer_list<TWindow*> {viewport_.get(), logViewport_.get(), splitter_.get(),
                                                          logButton_.get(), palette_.get()})
        if (child && child->Handle()) child->SetDpi(dpi);
    if (editor_) editor_->DpiChanged(dpi);
    LayoutEditor();
    TWindow::DpiChanged(dpi);
}

LRESULT TAppMainForm::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Registered messages have no constant values, so they are tested before the switch.
    if (msg == snippetCountMessage_ && snippetCountMessage_) {
        // For probes of other programs (the end-to-end runs): how many snippets the
        // document holds now.
        TDropDownModel snippets;
        // The snippets are counted afresh from the document's text on each query.
        snippets.Open(controller_.Document().Text());
        return snippets.Count();
    }
    if (msg == menuCaptionMessage_ && menuCaptionMessage_) {
        // For probes of other programs (menus of another process cannot be read under
        // Wine): the caption of top-level menu wParam as a global atom that the asker
        // deletes; 0 past the last one.
        wchar_t caption[256] {};
        HMENU bar = GetMenu(Handle());
        // The buffer holds 256 characters, of which at most 255 are read. A missing bar or a
        // position past the last item gives 0.
        if (!bar || !GetMenuStringW(bar, static_cast<UINT>(wParam), caption, 255, MF_BYPOSITION)) return 0;
        return GlobalAddAtomW(caption);
    }
    // The shell sends this when its task bar is made again, for instance after the shell restarts,
    // and the notification area's icons must then be added anew. The message still goes on to the
    // base handler.
    if (msg == taskbarCreatedMessage_ && taskbarCreatedMessage_) {
        controller_.TaskbarCreated();
        return TWindow::WindowProc(msg, wParam, lParam);
    }
    switch (msg) {
    case WM_HOTKEY:
        // The atoms given in RegisterHotKey come back as wParam; any other value is ignored.
        if (wParam == ProcessValues().HotKeyAtom)
            controller_.HotKey(hkMain);
        else if (wParam == ProcessValues().DropDownHotKeyAtom)
            controller_.HotKey(hkDropDown);
        return 0;
    case WM_SHOWINSTANCE:
        controller_.ShowInstance();
        return 0;
    case WM_DATAFOLDERCHANGED:
        controller_.DataFolderChanged();
        return 0;
    case WM_TRAYICON:
        // The shell may send its callback rather than post it, and a sent message has no
        // time of its own (GetMessageTime tells the last posted one): the clock's time
        // now, as for the deactivation below.
        if (LOWORD(lParam) == WM_LBUTTONDOWN)
            controller_.TrayIconClick(static_cast<uint32_t>(GetTickCount()));
        else if (LOWORD(lParam) == WM_RBUTTONUP)
            controller_.TrayIconMenu();
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam, so they are masked off. A true answer from
        // the controller replaces the default close or minimize, and a false one lets it happen.
        if ((wParam & 0xFFF0) == SC_CLOSE && controller_.CloseCommand()) return 0;
        if ((wParam & 0xFFF0) == SC_MINIMIZE && controller_.MinimizeCommand()) return 0;
        break;
    case WM_NCACTIVATE:
        // Sent, so it has no message time of its own: the clock's time now.
        if (!wParam) controller_.Deactivated(static_cast<uint32_t>(GetTickCount()));
        break;
    case WM_COMMAND:
        // Menus only: notifications of controls carry their window.
        if (lParam == 0 && LOWORD(wParam) == mcHelpAbout) {
            // The About box is handled here, before the controller sees the command.
            ShowAboutBox(Handle(), AboutNotice(), AboutLinkUrl);
            return 0;
        }
        if (lParam == 0 && controller_.Command(LOWORD(wParam))) return 0;
        break;
    case WM_CLOSE:
        // The window is destroyed only when the controller agrees. Returning 0 keeps the default
        // handler from destroying it anyway.
        if (controller_.CloseQuery()) DestroyWindow(Handle());
        return 0;
    case WM_QUERYENDSESSION:
        // TRUE lets the session end.
        return controller_.QueryEndSession() ? TRUE : FALSE;
    case WM_ENDSESSION:
        controller_.EndSession(wParam != 0);
        return 0;
    case WM_DESTROY:
        controller_.Destroy();
        // Ends the program's message loop after the controller has been told.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return TWindow::WindowProc(msg, wParam, lParam);
}

} // namespace quillora
