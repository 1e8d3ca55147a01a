/*
 * Runs the popup snippet list: a topmost window that does not take activation, opens at the caret
 * of the foreground window, takes key tokens from a hook library and paints each row from
 * LayoutSnippetRow. ShowList records the target window and caret, picks the caret's monitor for
 * scale and fonts, loads the hook if needed, places and fills the list, then hooks the keys and
 * starts the focus notifier. CloseList releases the hook and notifier and hides the window. Tokens
 * arrive as WM_NULL messages carrying a global atom and go to HandleToken, which may end in
 * ChooseItem handing the chosen paragraph to OnType.
 */
#include "typing/win32/DropDownForm.h"

#include <array>
#include <chrono>
#include <vector>

#include "elements/SchemeImages.h"
#include "elements/Sounds.h"
#include "foundation/ErrorHandler.h"
#include "foundation/Exceptions.h"
#include "foundation/FormPlace.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/StringIds.h"
#include "foundation/Utils.h"
#include "foundation/win32/DpiWin.h"
#include "foundation/win32/TimingTrace.h"
#include "foundation/win32/InputWin.h"
#include "foundation/win32/WinPaths.h"
#include "foundation/win32/WindowPlacementForm.h"
#include "render/Bitmap32.h"
#include "render/Color32.h"
#include "render/win32/Bitmap32Win.h"
#include "text/Paragraph.h"
#include "text/Portion.h"
#include "text/Textor.h"
#include "typing/MacroElements.h"
#include "typing/SendKeys.h"
#include "typing/SnippetRow.h"
#include "typing/win32/FocusedWindowNotifier.h"
#include "typing/win32/DropDownListWindow.h"
#include "typing/win32/HookLibrary.h"

namespace quillora {

namespace {
constexpr wchar_t DropDownWindowClass[] = L"TDropDownForm";
// The window's size in 96-dpi units, scaled in Create to the system dpi.
constexpr int DesignWidth = 267;
constexpr int DesignHeight = 216;

// Callback of EnumDisplayMonitors. data is the vector passed as the LPARAM. A monitor whose info
// cannot be read is skipped, and returning TRUE keeps the enumeration going.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<TMonitorArea>*>(data)->push_back(
            {ToRect(info.rcMonitor), ToRect(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0, MonitorDpi(monitor)});
    return TRUE;
}

// Every monitor of the desktop; the primary work area alone when they cannot be listed.
std::vector<TMonitorArea> Monitors()
{
    std::vector<TMonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) {
        RECT r {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        monitors.push_back({ToRect(r), ToRect(r), true, SystemDpi()});
    }
    return monitors;
}

} // namespace

TDropDownForm::TDropDownForm(const TTypingSettings& settings, TSessionFile* sessionFile)
    : settings_(settings), hook_(std::make_unique<THookLibrary>()), notifier_(std::make_unique<TFocusedWindowNotifier>()),
      sessionFile_(sessionFile), list_(std::make_unique<TDropDownListWindow>(model_))
{
    // Any change reported by the focus notifier closes the list.
    notifier_->OnChange = [this](TFocusedWindowNotifier&) { CloseList(); };
}

TDropDownForm::~TDropDownForm()
{
    // The notifier and hook go first, then the list window and this window, and the fonts last,
    // after the windows that drew with them.
    notifier_->Stop();
    hook_.reset();
    list_.reset();
    DestroyHandle();
    DeleteRowFonts();
}

bool TDropDownForm::Create(HINSTANCE instance)
{
    TWindowClass windowClass;
    windowClass.Name = DropDownWindowClass;
    windowClass.Style = CS_SAVEBITS;
    windowClass.Background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    TWindowParams params;
    // WS_EX_NOACTIVATE together with the MA_NOACTIVATE answer in WindowProc keeps activation with
    // the target application while the list shows.
    params.ExStyle = WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_STATICEDGE | WS_EX_TOOLWINDOW;
    params.Style = WS_POPUP | WS_THICKFRAME;
    params.X = 0;
    params.Y = 0;
    // The design size at the resolution of the primary monitor, where the window is made.
    sizeDpi_ = SystemDpi();
    params.Width = TDpiScale(sizeDpi_).Scale(DesignWidth);
    params.Height = TDpiScale(sizeDpi_).Scale(DesignHeight);
    params.Instance = instance;
    if (!CreateHandle(windowClass, params)) return false;
    RECT client;
    GetClientRect(Handle(), &client);
    list_->OnDrawItem = [this](HDC dc, int index, const RECT& r, bool selected) { DrawItem(dc, index, r, selected); };
    // A press is posted rather than handled at once, so ChooseItem runs after the list's own
    // message handling has returned.
    list_->OnPress = [this](int) { PostMessageW(Handle(), WM_APP + 1, 0, 0); };
    list_->OnPointerMove = [this](int x, int y) { ListMouseMove(x, y); };
    if (!list_->Create(Handle(), instance, client.right, client.bottom)) return false;
    list_->SetItemHeight(itemHeight_);
    if (sessionFile_) {
        placementForm_ = std::make_unique<TWindowPlacementForm>(*this);
        formPlace_ = std::make_unique<TFormPlace>(placementForm_.get(), u"DropDownForm", sessionFile_);
        formPlace_->FormCreated();
        // The kept size is in 96-dpi units, made pixels for the monitor it came back on.
        RECT placed {};
        GetWindowRect(Handle(), &placed);
        sizeDpi_ = RectDpi(ToRect(placed));
    }
    return true;
}

void TDropDownForm::DpiChanged(int dpi)
{
    UpdateFont();
    UpdateItemHeight();
    list_->SetDpi(dpi);
}

void TDropDownForm::TakeSuggestedRect(const TRect& rect)
{
    // The list places and sizes itself for the monitor of the caret it opens at.
}

void TDropDownForm::UpdateFont()
{
    const TFontData font = settings_.DropDownFont.CurrentFont();
    // Points at the resolution of the monitor the list shows on.
    int height = -MulDiv(font.Size, Dpi(), 72);
    // The list's font, and the variants of its rows: matched characters underlined,
    // comments in italics.
    std::array<HFONT, 4> made {};
    // The index follows TRowTextStyle: 0 Normal, 1 Matched, 2 Comment, 3 CommentMatched. Matched
    // styles add underline and styles 2 and 3 add italics, on top of the setting's own style.
    for (size_t style = 0; style < made.size(); ++style) {
        const bool matched = style == static_cast<size_t>(TRowTextStyle::Matched) ||
                             style == static_cast<size_t>(TRowTextStyle::CommentMatched);
        const bool comment = style >= static_cast<size_t>(TRowTextStyle::Comment);
        made[style] = CreateFontW(height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                                  comment || (font.Style & fsItalic) != 0, matched || (font.Style & fsUnderline) != 0,
                                  (font.Style & fsStrikeOut) != 0, font.Charset, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, WidePtr(font.Name));
    }
    // Without the Normal font nothing is replaced: the fonts made are freed and the previous set
    // stays in use.
    if (!made[0]) {
        for (HFONT f : made)
            if (f) DeleteObject(f);
        return;
    }
    // A variant that failed falls back to the Normal handle, so one handle may sit in several
    // entries.
    for (size_t style = 1; style < made.size(); ++style)
        if (!made[style]) made[style] = made[0];
    DeleteRowFonts();
    rowFonts_ = made;
    font_ = made[0];
}

void TDropDownForm::DeleteRowFonts()
{
    for (size_t style = 0; style < rowFonts_.size(); ++style) {
        bool shared = false;
        // A handle equal to an earlier entry was already deleted. For example, {A, A, B, A}
        // deletes A and B once each.
        for (size_t before = 0; before < style; ++before) shared = shared || rowFonts_[before] == rowFonts_[style];
        if (rowFonts_[style] && !shared) DeleteObject(rowFonts_[style]);
        rowFonts_[style] = nullptr;
    }
    font_ = nullptr;
}

void TDropDownForm::UpdateItemHeight()
{
    HDC dc = GetDC(nullptr);
    // Until UpdateFont has succeeded, the height comes from the stock GUI font.
    HGDIOBJ old = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm {};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The height derives from the font's tmHeight at the list's scale and is passed on to the list
    // window.
    itemHeight_ = DropDownItemHeight(tm.tmHeight, Scale());
    list_->SetItemHeight(itemHeight_);
}

int TDropDownForm::PageSize() const
{
    return list_->View().PageSize();
}

void TDropDownForm::ShowList()
{
    auto started = std::chrono::steady_clock::now();
    // The target and its caret are captured before the list shows, while the other application is
    // still in the foreground.
    targetWindow_ = GetForegroundWindow();
    GetCaretScreenRect(caretRect_);
    // The list takes the scale of the monitor it opens on.
    monitors_ = Monitors();
    const TMonitorArea* monitor = CaretMonitor(caretRect_, monitors_);
    // When no monitor is found for the caret, the system dpi is used.
    SetDpi(monitor ? monitor->Dpi : SystemDpi());
    // Fonts are rebuilt at each showing, so a changed font setting or dpi takes effect the next
    // time the list opens.
    UpdateFont();
    if (!hook_->Loaded()) {
        try {
            if (!hook_->Load()) return; // tried again at the next hotkey
        } catch (const Exception&) {
            // A missing library file: told by the application's error handler.
            HandleCurrentException();
            return;
        }
        // Only on the first successful load of this form is the window shown without activation
        // and hidden again at once.
        if (!shownOnce_) {
            shownOnce_ = true;
            ShowWindow(Handle(), SW_SHOWNOACTIVATE);
            ShowWindow(Handle(), SW_HIDE);
        }
    }
    FormShow();
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    hook_->HookKeys(reinterpret_cast<TWindowHandle>(Handle()), reinterpret_cast<TWindowHandle>(targetWindow_));
    // Backspace starts out disallowed; HandleToken allows it only while the filter holds text.
    hook_->SetAllowBackspace(false);
    notifier_->Start();
    TraceTiming("hotkey-to-list", started);
}

void TDropDownForm::FormShow()
{
    RECT bounds;
    GetWindowRect(Handle(), &bounds);
    // The size the list had, kept in 96-dpi units, on this monitor.
    const TPoint size =
        DropDownSizeOn({bounds.right - bounds.left, bounds.bottom - bounds.top}, TDpiScale(sizeDpi_), Scale());
    // The size is converted from the dpi it was last sized at. sizeDpi_ then records the current
    // dpi, so the next conversion starts from here.
    sizeDpi_ = Dpi();
    // The position uses the caretRect_ and monitors_ gathered in ShowList, so FormShow depends on
    // ShowList having run first.
    TPoint at = DropDownPositionOnMonitors(caretRect_, size.X, size.Y, monitors_);
    SetWindowPos(Handle(), nullptr, at.X, at.Y, size.X, size.Y, SWP_NOZORDER | SWP_NOACTIVATE);
    // The filter mode is read from the setting at every opening; without text the model is
    // emptied.
    if (text_) model_.Open(*text_, FilterModeOfIndex(settings_.FilterMode.Value()));
    else model_.Clear();
    FillList();
    UpdateItemHeight();
    if (targetWindow_) {
        DWORD thread = GetWindowThreadProcessId(targetWindow_, nullptr);
        // This process takes the keyboard layout of the target window's thread. FormHide later
        // asks the target to switch to the layout that is then current here.
        ActivateKeyboardLayout(GetKeyboardLayout(thread), KLF_SETFORPROCESS);
    }
}

void TDropDownForm::FillList()
{
    // The list window holds no data of its own: its rows are the model's items, drawn
    // later, from the message loop.
    list_->ItemsChanged();
}

void TDropDownForm::ReleaseHook()
{
    notifier_->Stop();
    hook_->UnhookKeys();
}

void TDropDownForm::CloseList()
{
    // A hidden list still has its hook and notifier released; only a visible one also saves its
    // place and hides.
    if (!Visible()) {
        ReleaseHook();
        return;
    }
    ReleaseHook();
    if (formPlace_) formPlace_->FormCloseQuery();
    ShowWindow(Handle(), SW_HIDE);
    FormHide();
}

void TDropDownForm::FormHide()
{
    if (targetWindow_)
        PostMessageW(targetWindow_, WM_INPUTLANGCHANGEREQUEST, 0, reinterpret_cast<LPARAM>(GetKeyboardLayout(0)));
}

void TDropDownForm::HandleToken(StringView token)
{
    auto started = std::chrono::steady_clock::now();
    // The page size of the visible rows is passed so that paging moves the selection by that many
    // rows.
    TTokenResult result = model_.HandleToken(token, PageSize());
    if (result == TTokenResult::FilterChanged) TraceTiming("filter-model", started);
    switch (result) {
    case TTokenResult::Choose:
        ChooseItem();
        break;
    case TTokenResult::Close:
        CloseList();
        break;
    case TTokenResult::Beep:
        MessageBeep(0);
        break;
    case TTokenResult::FilterChanged:
        hook_->SetAllowBackspace(!model_.Filter().empty());
        FillList();
        TraceTiming("filter-rebuild", started);
        if (TimingTraced()) {
            // For the measurement: the paint that the message loop would do next, now.
            UpdateWindow(list_->Handle());
            TraceFigure("filter-painted",
                        std::chrono::duration<double, std::milli>(list_->RowsShownAt() - started).count(), "ms");
            TraceTiming("filter-scrollbar", started);
        }
        break;
    case TTokenResult::SelectionMoved:
        list_->SelectionChanged();
        break;
    case TTokenResult::None:
        break;
    }
}

void TDropDownForm::ChooseItem()
{
    StartTimingSpan();
    // Without a recorded target, the current foreground window is used.
    HWND target = targetWindow_ ? targetWindow_ : GetForegroundWindow();
    const TParagraph* paragraph = model_.SelectedParagraph();
    // The filter's length is handed to OnType, e.g. 3 for the filter "sig".
    int filterLength = static_cast<int>(model_.Filter().size());
    CloseList();
    DWORD processId = 0;
    // Nothing is typed without a selected paragraph, or when the target's thread cannot be found.
    if (!paragraph || GetWindowThreadProcessId(target, &processId) == 0) return;
    // Input into a window of a process with higher rights is dropped without an error:
    // rather say so (once for each such process) than type into nothing.
    if (!Service<TFocusTarget>().AcceptsInput(reinterpret_cast<TWindowHandle>(target))) {
        // FirstRefusal answers true only once per process ID, so each refusing process is reported
        // a single time.
        if (refusedTargets_.FirstRefusal(processId)) {
            wchar_t caption[256] = {};
            // The caption is read into 256 units; n is the count actually copied.
            const int n = GetWindowTextW(target, caption, 256);
            ShowMessageBox(FormatString(sidTargetRefusesInput, {FromWide(caption, static_cast<size_t>(n))}), {},
                           mbIconWarning);
        }
        return;
    }
    PlaySchemeSound(u"diClassesValueSound");
    // OnType is optional; without it, choosing only closes the list and plays the sound.
    if (OnType) OnType(filterLength, *paragraph);
    TraceSinceSpanStart("typing-done");
}

void TDropDownForm::ListMouseMove(int x, int y)
{
    POINT now;
    GetCursorPos(&now);
    // Only moves that the model accepts, judged by screen position, change the selection.
    if (!model_.PointerMoved(ToPoint(now))) return;
    int count = model_.Count();
    if (count == 0) return;
    const TDropDownListView& view = list_->View();
    int hit = view.ItemAt(y);
    // A point outside the rows selects the last item when below the top and the first when above.
    // With 5 items, y beyond the rows selects index 4.
    int index = hit >= 0 ? hit : (y >= 0 ? count - 1 : 0);
    int top = view.Top();
    // In the top third of the first visible row, while rows are hidden above, the row just above
    // is selected. With an item height of 18 this applies for y < 6.
    if (y < itemHeight_ / 3 && top > 0) index = top - 1;
    model_.SetSelection(index);
    list_->SelectionChanged();
}

namespace {

// Measures the row's texts in the list's fonts (selected into the device context in turn).
class TGdiRowMeasure : public TRowTextMeasure {
public:
    // The measure keeps a reference to the fonts, so the array must outlive it; in DrawItem it is
    // a local copy.
    TGdiRowMeasure(HDC dc, const std::array<HFONT, 4>& fonts) : dc_(dc), fonts_(fonts) {}
    int TextWidth(StringView text, TRowTextStyle style) override
    {
        HGDIOBJ old = SelectObject(dc_, fonts_[static_cast<size_t>(style)]);
        SIZE size {};
        GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &size);
        SelectObject(dc_, old);
        return size.cx;
    }

private:
    HDC dc_;
    const std::array<HFONT, 4>& fonts_;
};

// The olive of comments in the list.
constexpr COLORREF CommentColor = RGB(0x80, 0x80, 0x00);

} // namespace

void TDropDownForm::DrawItem(HDC dc, int index, const RECT& r, bool selected)
{
    // Indexes out of range and empty rectangles draw nothing.
    if (index < 0 || index >= model_.Count()) return;
    int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF textColor = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    auto toColor32 = [](COLORREF c) { return Color32(GetRValue(c), GetGValue(c), GetBValue(c)); };

    // The fonts are copied so that missing entries can take the stock font without changing
    // rowFonts_.
    std::array<HFONT, 4> fonts = rowFonts_;
    for (HFONT& f : fonts)
        if (!f) f = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // Sizes designed at 96 dpi, at the list's scale.
    const TDpiScale scale = Scale();
    TRowMetrics metrics;
    // The height is the row's actual height; the other sizes are the 96-dpi defaults scaled to the
    // list.
    metrics.Height = height;
    metrics.Indent = scale.Scale(metrics.Indent);
    metrics.PictureSize = scale.Scale(metrics.PictureSize);
    metrics.CaretWidth = scale.Scale(metrics.CaretWidth);
    metrics.TextTop = scale.Scale(metrics.TextTop);
    TGdiRowMeasure measure(dc, fonts);
    const TSnippetRow layout =
        LayoutSnippetRow(*model_.Item(index).Paragraph, model_.Mode(), model_.Filter(), metrics, measure);

    // The row is composed in a bitmap (key images are blended), then the texts go on top.
    TBitmap32& row = rowBitmap_;
    // One bitmap is reused for all rows and is only resized when the row's size changes.
    if (row.Width() != width || row.Height() != height) row.SetSize(width, height);
    row.Clear(toColor32(back));
    for (const TRect& bar : layout.CaretBars) row.FillRect(bar, toColor32(textColor));
    for (const TRowPicture& picture : layout.Pictures)
        if (const TBitmap32* image = SchemeSmallImages().GetImage(picture.ImageIndex, metrics.PictureSize))
            row.Draw(picture.X, picture.Y, *image);
    // The bitmap goes onto the DC first; the texts are then drawn with a transparent background
    // over it.
    CopyBitmapToDC(row, dc, r.left, r.top);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, fonts[0]);
    for (const TRowText& text : layout.Texts) {
        const bool comment = text.Style == TRowTextStyle::Comment || text.Style == TRowTextStyle::CommentMatched;
        SelectObject(dc, fonts[static_cast<size_t>(text.Style)]);
        // Comments are olive only in unselected rows; a selected row uses the highlight text
        // colour throughout.
        SetTextColor(dc, comment && !selected ? CommentColor : textColor);
        TextOutW(dc, r.left + text.X, r.top + text.Y, reinterpret_cast<const wchar_t*>(text.Text.data()),
                 static_cast<int>(text.Text.size()));
    }
    SelectObject(dc, oldFont);
}

LRESULT TDropDownForm::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NULL: {
        // A token of the keyboard hook: its text is the name of a global atom.
        ATOM atom = static_cast<ATOM>(lParam & 0xFFFF);
        if (!atom) return 0;
        size_t length = static_cast<size_t>(wParam);
        if (length > 255) length = 255;
        wchar_t buffer[257] {};
        UINT n = GlobalGetAtomNameW(atom, buffer, static_cast<int>(length + 1));
        // The atom is deleted once read, so each token's atom is removed from the global table.
        GlobalDeleteAtom(atom);
        HandleToken(StringView(reinterpret_cast<const Char*>(buffer), n));
        return 0;
    }
    case WM_APP + 1:
        ChooseItem();
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ACTIVATE:
        // Losing activation while the list shows closes it.
        if (LOWORD(wParam) == WA_INACTIVE && Visible()) CloseList();
        break;
    case WM_SIZE:
        // The list window is resized to fill the form's new client area.
        if (list_->Handle()) MoveWindow(list_->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    default:
        break;
    }
    return TWindow::WindowProc(msg, wParam, lParam);
}

} // namespace quillora
