/*
 * Builds the Windows settings dialog around a TSettingsForm, which calls the Add methods during
 * Create to fill a page tree and the page controls. Each Add method wraps one or more child
 * windows in a TPageControl subclass that records the page being built, and the dialog owns these
 * in controls_. Layout stacks the wanted controls of each page from the top in 96-dpi units, and
 * PlaceChild scales them to the dialog's monitor. ShowPage shows only the selected page's
 * controls. WM_COMMAND is routed to the control owning the sender, and RunModal loops until OK,
 * Cancel, the close box or a language-changing Apply sets done_.
 */
#include "shell/win32/SettingsDialog.h"

#include <commdlg.h>

#include <algorithm>

#include "foundation/Colors.h"
#include "foundation/Localization.h"
#include "foundation/NumberParse.h"
#include "foundation/ShortCut.h"
#include "foundation/Utils.h"
#include "foundation/win32/DpiWin.h"
#include "foundation/win32/FontDataWin.h"
#include "foundation/win32/OpenSaveDialog.h"
#include "foundation/win32/WinPaths.h"
#include "render/Theme.h"
#include "shell/Global.h"

namespace quillora {

namespace {
// Window class name registered for the dialog's top-level window.
constexpr wchar_t DialogClass[] = L"TSettingsForm";
// Command id of the Apply button; the page controls get ids from 1000 up and the tree gets 100, so
// these ids do not collide with it, IDOK or IDCANCEL.
constexpr int ApplyId = 3;
// The layout, in pixels at 96 dpi (scaled to the monitor the dialog is on).
constexpr int ClientWidth = 600;
constexpr int ClientHeight = 390;
constexpr int Margin = 10;
constexpr int TreeWidth = 160;
// The page area begins right of the tree: 10 + 160 + 10 = 180, so PageWidth is 600 - 180 - 10 =
// 410.
constexpr int PageLeft = Margin + TreeWidth + Margin;
constexpr int PageWidth = ClientWidth - PageLeft - Margin;
constexpr int RowHeight = 22;
constexpr int LabelWidth = 170;
constexpr int ButtonWidth = 84;
constexpr int ButtonHeight = 25;

// Copies a window's text into a String of exactly its length.
String WindowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    // One extra character leaves room for the terminator that GetWindowTextW writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    // Trims the buffer to the reported length, so the terminator is not part of the String.
    text.resize(static_cast<size_t>(std::max(0, length)));
    return String(reinterpret_cast<const Char*>(text.c_str()), text.size());
}

// Turns the settings' font description into the LOGFONTW that the font dialog starts from.
LOGFONTW LogFontOf(const TFontData& font)
{
    LOGFONTW lf {};
    // A negative height asks for a character height rather than a cell height; 10 points at 96
    // pixels per inch gives MulDiv(10, 96, 72) = 13, so lfHeight is -13.
    lf.lfHeight = -MulDiv(font.Size, ScreenPixelsPerInch(), 72);
    lf.lfWeight = font.Style & fsBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font.Style & fsItalic) != 0;
    lf.lfUnderline = (font.Style & fsUnderline) != 0;
    lf.lfStrikeOut = (font.Style & fsStrikeOut) != 0;
    lf.lfCharSet = font.Charset;
    // The face name is cut to LF_FACESIZE - 1 characters; lf was zero-filled, so the copy stays
    // terminated.
    size_t n = std::min<size_t>(font.Name.size(), LF_FACESIZE - 1);
    std::copy_n(reinterpret_cast<const wchar_t*>(font.Name.data()), n, lf.lfFaceName);
    return lf;
}

// Turns what the font dialog returned back into TFontData, keeping the previous colour value when
// its RGB is unchanged.
TFontData FontDataOf(const LOGFONTW& lf, int pointSize10, COLORREF color, TColor oldColor)
{
    TFontData font = FontDataFromLogFont(lf);
    // The font dialog reports tenths of a point; adding 5 rounds to the nearest point (105 gives
    // 11, 104 gives 10). When it reports nothing, the size taken from lf is kept.
    if (pointSize10 > 0) font.Size = (pointSize10 + 5) / 10;
    // The colour stays a system colour while the user keeps it.
    font.Color = ColorToRGB(oldColor) == static_cast<TColor>(color) ? oldColor : static_cast<TColor>(color);
    return font;
}

// Hotkey control flags and the hotkey modifiers of the settings differ in their bits.
unsigned ModifiersOfHotKeyFlags(unsigned flags)
{
    return (flags & HOTKEYF_SHIFT ? ModShift : 0) | (flags & HOTKEYF_CONTROL ? ModControl : 0) |
           (flags & HOTKEYF_ALT ? ModAlt : 0);
}

// Inverse of ModifiersOfHotKeyFlags, used when loading a hotkey into the control.
unsigned HotKeyFlagsOfModifiers(unsigned modifiers)
{
    return (modifiers & ModShift ? HOTKEYF_SHIFT : 0) | (modifiers & ModControl ? HOTKEYF_CONTROL : 0) |
           (modifiers & ModAlt ? HOTKEYF_ALT : 0);
}

// The height of `text` wrapped into `width` pixels in `font`.
int TextHeight(HFONT font, const String& text, int width)
{
    // Measures on a screen DC; the previous font is selected back before the DC is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r {0, 0, width, 0};
    // DT_CALCRECT only measures; with the width fixed and DT_WORDBREAK, the rectangle's bottom
    // becomes the wrapped height.
    DrawTextW(dc, WidePtr(text), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return r.bottom;
}
} // namespace

// ---- the controls ----

class TSettingsDialog::TPageControl : public virtual IPropertyControl {
public:
    // page is the dialog's buildingPage_ when the control is made, that is, the page last added.
    TPageControl(TSettingsDialog& dialog, int page) : dialog_(dialog), page_(page) {}
    int Page() const { return page_; }
    // Hidden controls are skipped by Layout and never shown, so the controls after them close the
    // gap.
    bool Wanted() const { return visible_; }
    // Lays the control out at `y` of the page area; the height it took.
    virtual int Place(int y) = 0;
    // WM_COMMAND from one of its windows.
    virtual void Command(HWND from, WORD code) {}
    // Whether `window` is one of this control's notes (drawn in the shadow colour).
    virtual bool IsNote(HWND window) const { return false; }
    void Show(bool pageShown)
    {
        // SW_SHOWNA shows without activating; a window appears only when its page is shown and the
        // control is visible.
        for (HWND w : windows_) ::ShowWindow(w, pageShown && visible_ ? SW_SHOWNA : SW_HIDE);
    }
    bool Owns(HWND window) const { return std::find(windows_.begin(), windows_.end(), window) != windows_.end(); }

    void SetCaption(const String& caption) override
    {
        // The first window made is the label, or the box or button itself for controls made of one
        // window.
        if (!windows_.empty()) SetWindowTextW(windows_.front(), WidePtr(caption));
    }
    void SetVisible(bool visible) override
    {
        visible_ = visible;
        // Relays all pages at once, so setting visibility while building re-runs Layout for every
        // control made so far.
        dialog_.Layout();
    }
    void SetEnabled(bool enabled) override
    {
        for (HWND w : windows_) EnableWindow(w, enabled);
    }

protected:
    HWND Make(const wchar_t* className, const String& text, DWORD style, DWORD exStyle = 0)
    {
        // Every window of every control gets the next id, counting up from 1000.
        HWND w = dialog_.MakeChild(className, text, style, dialog_.nextId_++, exStyle);
        windows_.push_back(w);
        return w;
    }
    // Lets a control that adds windows after construction, such as the radio group, be placed
    // again.
    void Relayout() { dialog_.Layout(); }
    // Places `w` at a place of the 96-dpi layout, scaled to the dialog's monitor.
    void Move(HWND w, int x, int y, int width, int height) { dialog_.PlaceChild(w, x, y, width, height); }

    TSettingsDialog& dialog_;
    int page_;
    bool visible_ = true;
    // All windows of the control, in order of creation; Show, Owns and SetEnabled act on each of
    // them.
    std::vector<HWND> windows_;
};

namespace {

using TPageControl = TSettingsDialog::TPageControl;

class TLabel : public TPageControl {
public:
    // note selects between a wrapped explanation and a one-line group caption.
    TLabel(TSettingsDialog& dialog, int page, const String& text, bool note)
        : TPageControl(dialog, page), note_(note), text_(text)
    {
        label_ = Make(L"STATIC", text, SS_LEFT | SS_NOPREFIX);
    }
    int Place(int y) override
    {
        // A note wraps in the dialog's font at the dialog's scale: its height in pixels
        // back to the layout's units.
        const TDpiScale scale = dialog_.Scale();
        // A note is measured at device pixels and converted back: at 144 dpi the 410-unit width is
        // 615 pixels; three 18-pixel lines give 54 pixels, which unscale to 36, plus 4 gives 40. A
        // group caption takes RowHeight (22).
        int height = note_ ? scale.Unscale(TextHeight(dialog_.Font(), text_, scale.Scale(PageWidth))) + 4 : RowHeight;
        // A caption is moved down 4 units to line up with the controls' text; a note starts at y.
        Move(label_, PageLeft, y + (note_ ? 0 : 4), PageWidth, height);
        // A note reserves 6 more units below it; with the example above, 46 in all.
        return height + (note_ ? 6 : 0);
    }
    bool IsNote(HWND window) const override { return note_ && window == label_; }

private:
    bool note_;
    String text_;
    HWND label_;
};

class TCheckBox : public TPageControl, public ICheckBoxControl {
public:
    TCheckBox(TSettingsDialog& dialog, int page) : TPageControl(dialog, page)
    {
        box_ = Make(L"BUTTON", {}, BS_AUTOCHECKBOX | WS_TABSTOP);
    }
    int Place(int y) override
    {
        Move(box_, PageLeft, y, PageWidth, RowHeight);
        return RowHeight + 2;
    }
    // Reads the state from the window, so it reflects the user's clicks without any stored copy.
    bool Checked() const override { return SendMessageW(box_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(bool checked) override { SendMessageW(box_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }
    void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }
    void Command(HWND from, WORD code) override
    {
        // The box is the only window, so any BN_CLICKED is a change of its state.
        if (code == BN_CLICKED && onChange_) onChange_();
    }

private:
    HWND box_;
    std::function<void()> onChange_;
};

class TComboBox : public TPageControl, public IComboBoxControl {
public:
    TComboBox(TSettingsDialog& dialog, int page, const String& label) : TPageControl(dialog, page)
    {
        label_ = Make(L"STATIC", label, SS_LEFT);
        combo_ = Make(L"COMBOBOX", {}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    }
    int Place(int y) override
    {
        Move(label_, PageLeft, y + 4, LabelWidth, RowHeight);
        // A drop-down list's window height includes its dropped list, so 200 gives the list room,
        // not the closed box.
        Move(combo_, PageLeft + LabelWidth, y, PageWidth - LabelWidth, 200);
        return RowHeight + 8;
    }
    void SetCaption(const String& caption) override { SetWindowTextW(label_, WidePtr(caption)); }
    void SetItems(const std::vector<String>& items) override
    {
        SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
        // Items are added with CB_ADDSTRING, so their order and indexes depend on the combo box's
        // style.
        for (const String& item : items) SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WidePtr(item)));
    }
    int ItemCount() const override { return static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0)); }
    int ItemIndex() const override { return static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0)); }
    void SetItemIndex(int index) override { SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    String Text() const override { return WindowText(combo_); }
    void SetText(const String& text) override
    {
        // Searching from -1 covers the whole list; when nothing matches, CB_ERR (-1) is passed on,
        // and CB_SETCURSEL with -1 clears the selection.
        int index = static_cast<int>(SendMessageW(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(WidePtr(text))));
        SetItemIndex(index);
    }

private:
    HWND label_;
    HWND combo_;
};

class TRadioGroup : public TPageControl, public IRadioGroupControl {
public:
    using TPageControl::TPageControl;
    // Each button takes RowHeight + 2; three buttons return 3 × 24 + 6 = 78, and an empty group
    // returns 6.
    int Place(int y) override
    {
        int top = y;
        for (HWND b : buttons_) {
            // Buttons are indented 8 units from the page's left edge.
            Move(b, PageLeft + 8, y, PageWidth - 8, RowHeight);
            y += RowHeight + 2;
        }
        return y - top + 6;
    }
    void SetItems(const std::vector<String>& items) override
    {
        // Only the first button starts a group and takes a tab stop, so Tab enters the group once
        // and the arrow keys move inside it. Each call appends buttons to those made before.
        for (size_t i = 0; i < items.size(); ++i)
            buttons_.push_back(Make(L"BUTTON", items[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0)));
        Relayout();
    }
    int ItemIndex() const override
    {
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (SendMessageW(buttons_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<int>(i);
        // -1 when no button is checked.
        return -1;
    }
    void SetItemIndex(int index) override
    {
        for (size_t i = 0; i < buttons_.size(); ++i)
            SendMessageW(buttons_[i], BM_SETCHECK, static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }

private:
    std::vector<HWND> buttons_;
};

class TIntegerEdit : public TPageControl, public IIntegerEditControl {
public:
    TIntegerEdit(TSettingsDialog& dialog, int page, const String& label) : TPageControl(dialog, page)
    {
        label_ = Make(L"STATIC", label, SS_LEFT);
        // ES_NUMBER lets only digits be typed; UDS_SETBUDDYINT makes the up-down write its
        // position into this edit.
        edit_ = Make(L"EDIT", {}, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
        upDown_ = Make(UPDOWN_CLASSW, {}, UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_SETBUDDYINT);
        SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
    }
    int Place(int y) override
    {
        Move(label_, PageLeft, y + 4, LabelWidth, RowHeight);
        // The edit is 80 units wide; the up-down sits at its right edge.
        Move(edit_, PageLeft + LabelWidth, y, 80, RowHeight + 2);
        // Setting the buddy again after the move makes the UDS_ALIGNRIGHT up-down reattach to the
        // edit's new place.
        SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
        return RowHeight + 8;
    }
    void SetRange(int minValue, int maxValue) override { SendMessageW(upDown_, UDM_SETRANGE32, minValue, maxValue); }
    // Parses the edit's text rather than asking the up-down; false when the text is not a valid
    // integer.
    bool Value(int& value) const override { return TryParseInt32(WindowText(edit_), value); }
    void SetValue(int value) override
    {
        // Both are set, so the up-down's position and the shown text agree.
        SendMessageW(upDown_, UDM_SETPOS32, 0, value);
        SetWindowTextW(edit_, WidePtr(IntToString(value)));
    }

private:
    HWND label_, edit_, upDown_;
};

class THotKeyEdit : public TPageControl, public IHotKeyControl {
public:
    THotKeyEdit(TSettingsDialog& dialog, int page, const String& label) : TPageControl(dialog, page)
    {
        label_ = Make(L"STATIC", label, SS_LEFT);
        hotKey_ = Make(HOTKEY_CLASSW, {}, WS_TABSTOP, WS_EX_CLIENTEDGE);
    }
    int Place(int y) override
    {
        Move(label_, PageLeft, y + 4, LabelWidth, RowHeight);
        Move(hotKey_, PageLeft + LabelWidth, y, PageWidth - LabelWidth, RowHeight + 2);
        return RowHeight + 8;
    }
    void HotKey(unsigned& modifiers, unsigned& key) const override
    {
        // The control returns the virtual key in the low byte and its HOTKEYF flags in the high
        // byte.
        auto value = static_cast<WORD>(SendMessageW(hotKey_, HKM_GETHOTKEY, 0, 0));
        key = LOBYTE(value);
        modifiers = ModifiersOfHotKeyFlags(HIBYTE(value));
    }
    void SetHotKey(unsigned modifiers, unsigned key) override
    {
        // Packs the key and the translated flags back into the same word layout.
        SendMessageW(hotKey_, HKM_SETHOTKEY, MAKEWORD(key, HotKeyFlagsOfModifiers(modifiers)), 0);
    }

private:
    HWND label_, hotKey_;
};

class TFontButton : public TPageControl, public IFontButtonControl {
public:
    TFontButton(TSettingsDialog& dialog, int page, const String& note) : TPageControl(dialog, page)
    {
        note_ = Make(L"STATIC", note, SS_LEFT);
        button_ = Make(L"BUTTON", {}, BS_PUSHBUTTON | WS_TABSTOP);
    }
    int Place(int y) override
    {
        Move(note_, PageLeft, y + 4, LabelWidth, RowHeight);
        Move(button_, PageLeft + LabelWidth, y, PageWidth - LabelWidth, ButtonHeight);
        return ButtonHeight + 8;
    }
    void SetCaption(const String& caption) override { SetWindowTextW(note_, WidePtr(caption)); }
    // The stored font, including its colour, is what the form reads; the button text shows only
    // the name and size.
    TFontData Font() const override { return font_; }
    void SetFont(const TFontData& font) override
    {
        font_ = font;
        // The button shows, for example, "Consolas, 10".
        SetWindowTextW(button_, WidePtr(font.Name + u", " + IntToString(font.Size)));
    }
    void Command(HWND from, WORD code) override
    {
        if (from != button_ || code != BN_CLICKED) return;
        // CF_INITTOLOGFONTSTRUCT opens the dialog on the current font, CF_EFFECTS adds colour,
        // underline and strike-out, and rgbColors preselects the current colour.
        LOGFONTW lf = LogFontOf(font_);
        CHOOSEFONTW choose {};
        choose.lStructSize = sizeof(choose);
        choose.hwndOwner = dialog_.Handle();
        choose.lpLogFont = &lf;
        choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
        choose.rgbColors = static_cast<COLORREF>(ColorToRGB(font_.Color));
        // When the user cancels, nothing changes; on OK, lf holds the choice and iPointSize holds
        // the size in tenths.
        if (ChooseFontW(&choose)) SetFont(FontDataOf(lf, choose.iPointSize, choose.rgbColors, font_.Color));
    }

private:
    HWND note_, button_;
    TFontData font_;
};

class TFileEdit : public TPageControl, public ITextEditControl {
public:
    TFileEdit(TSettingsDialog& dialog, int page, const String& browse, std::function<void()> click)
        : TPageControl(dialog, page), click_(std::move(click))
    {
        edit_ = Make(L"EDIT", {}, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
        button_ = Make(L"BUTTON", browse, BS_PUSHBUTTON | WS_TABSTOP);
    }
    int Place(int y) override
    {
        // The edit takes the page width less the button and a 6-unit gap: 410 - 84 - 6 = 320.
        Move(edit_, PageLeft, y, PageWidth - ButtonWidth - 6, RowHeight + 2);
        // The 25-unit button sits one unit higher than the 24-unit edit so both are centred on the
        // same row.
        Move(button_, PageLeft + PageWidth - ButtonWidth, y - 1, ButtonWidth, ButtonHeight);
        return ButtonHeight + 6;
    }
    void SetCaption(const String& caption) override { SetWindowTextW(button_, WidePtr(caption)); }
    String Text() const override { return WindowText(edit_); }
    void SetText(const String& text) override { SetWindowTextW(edit_, WidePtr(text)); }
    void Command(HWND from, WORD code) override
    {
        // Only the button's clicks run the handler, not notifications from the edit.
        if (from == button_ && code == BN_CLICKED && click_) click_();
    }

private:
    HWND edit_, button_;
    std::function<void()> click_;
};

class TPushButton : public TPageControl {
public:
    TPushButton(TSettingsDialog& dialog, int page, const String& caption, std::function<void()> click)
        : TPageControl(dialog, page), click_(std::move(click))
    {
        button_ = Make(L"BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP);
    }
    int Place(int y) override
    {
        // Aligned with the second column, under the controls that follow their labels.
        Move(button_, PageLeft + LabelWidth, y, PageWidth - LabelWidth, ButtonHeight);
        return ButtonHeight + 8;
    }
    void Command(HWND from, WORD code) override
    {
        if (code == BN_CLICKED && click_) click_();
    }

private:
    HWND button_;
    std::function<void()> click_;
};

} // namespace

// ---- the dialog ----

TSettingsDialog::TSettingsDialog(TGlobal& global, HWND owner)
    : global_(global), owner_(owner), placementForm_(*this), formPlace_(&placementForm_, u"SettingsForm", &global.SessionFile())
{
}

// The child windows go with the dialog window, so it is destroyed before the controls that hold
// their handles. The font is deleted only when MakeFont created it, never the stock one.
TSettingsDialog::~TSettingsDialog()
{
    // The controls refer to windows that go with the dialog.
    DestroyHandle();
    controls_.clear();
    if (ownsFont_ && font_) DeleteObject(font_);
}

// Each pass builds a fresh dialog, so a language change made by Apply takes effect in all texts;
// if creating the window fails, it returns at once.
void TSettingsDialog::Execute(TGlobal& global, HWND owner, std::function<void()> getMoreThemes)
{
    bool again = true;
    while (again) {
        TSettingsDialog dialog(global, owner);
        if (!dialog.Create()) return;
        // Set after Create, so the form has this handler only once it is built.
        dialog.form_->OnGetMoreThemes = getMoreThemes;
        // RunModal returns true only when Apply asked for the dialog to be made again.
        again = dialog.RunModal();
    }
}

HWND TSettingsDialog::MakeChild(const wchar_t* className, const String& text, DWORD style, int id, DWORD exStyle)
{
    // Children start at 10 × 10 at the origin and hidden unless the style says WS_VISIBLE; Layout
    // and PlaceFixedControls give them their places.
    HWND w = CreateWindowExW(exStyle, className, WidePtr(text), WS_CHILD | style, 0, 0, 10, 10, Handle(),
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (w) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return w;
}

// Makes the message font for the given resolution and takes ownership of it.
void TSettingsDialog::MakeFont(int dpi)
{
    HFONT made = CreateDialogFont(MessageFontForDpi(dpi), dpi);
    // If creation fails, the current font stays; the stock GUI font is used only when there is no
    // font yet, and is not owned.
    if (!made) {
        if (!font_) font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        return;
    }
    // The old font is deleted only after the new one exists; DpiChanged then hands the new one to
    // every child.
    if (ownsFont_ && font_) DeleteObject(font_);
    font_ = made;
    ownsFont_ = true;
}

void TSettingsDialog::PlaceChild(HWND child, int x, int y, int width, int height)
{
    const TDpiScale scale = Scale();
    const TRect r = scale.Scale(Bounds(x, y, width, height));
    // FALSE skips repainting each move; ShowPage invalidates the whole dialog afterwards.
    MoveWindow(child, r.Left, r.Top, r.Width(), r.Height(), FALSE);
}

void TSettingsDialog::PlaceFixedControls()
{
    // The tree spans from the top margin to above the buttons: 390 - 20 - 25 - 10 = 335 units.
    PlaceChild(tree_, Margin, Margin, TreeWidth, ClientHeight - 2 * Margin - ButtonHeight - Margin);
    // Three buttons with 6-unit gaps, right-aligned: x = 600 - 10 - 252 - 12 = 326, and y = 390 -
    // 10 - 25 = 355, so the last button ends at 590.
    int x = ClientWidth - Margin - 3 * ButtonWidth - 2 * 6, y = ClientHeight - Margin - ButtonHeight;
    for (HWND button : {ok_, cancel_, apply_}) {
        PlaceChild(button, x, y, ButtonWidth, ButtonHeight);
        x += ButtonWidth + 6;
    }
}

void TSettingsDialog::DpiChanged(int dpi)
{
    // The text at the new size, the controls at their places at the new scale; the
    // window then takes the rectangle the system suggests.
    MakeFont(dpi);
    // Walks every direct child, tree and buttons included, not only the page controls.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    PlaceFixedControls();
    Layout();
    // The base class runs last, once the contents already fit the new scale.
    TWindow::DpiChanged(dpi);
}

bool TSettingsDialog::Create()
{
    // Registers the tree, up-down and hotkey classes before any of those controls is created.
    INITCOMMONCONTROLSEX init {sizeof(init), ICC_TREEVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_HOTKEY_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    // The dialog opens on the owner's monitor, at its scale.
    const int dpi = owner_ ? WindowDpi(owner_) : SystemDpi();
    MakeFont(dpi);

    // A fixed dialog border, centred on the owner.
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    const TDpiScale scale(dpi);
    RECT frame {0, 0, scale.Scale(ClientWidth), scale.Scale(ClientHeight)};
    // Grows the client size (900 × 585 at 144 dpi) to the outer window size for this style at this
    // dpi.
    AdjustWindowRectForDpi(frame, style, exStyle, dpi);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT ownerRect {};
    // With no visible owner, the dialog is centred on the work area instead.
    if (!owner_ || !IsWindowVisible(owner_) || !GetWindowRect(owner_, &ownerRect)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &ownerRect, 0);
    }
    TWindowClass windowClass;
    windowClass.Name = DialogClass;
    windowClass.Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    TWindowParams params;
    String caption = TSettingsForm::Caption();
    params.Caption = WidePtr(caption);
    params.Style = style;
    params.ExStyle = exStyle;
    // Centred on the owner, but whole on the work area.
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centring can put the window off-screen: with an owner 400 wide at the left edge and a dialog
    // 900 wide, left becomes -250.
    int left = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
    int top = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;
    // The clamp is applied only when the work-area query gave a non-empty rectangle; it brings the
    // example above back to work.left.
    if (work.right > work.left) {
        left = std::max<int>(work.left, std::min<int>(left, work.right - width));
        top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
    }
    params.X = left;
    params.Y = top;
    params.Width = width;
    params.Height = height;
    params.Parent = owner_;
    if (!CreateHandle(windowClass, params)) return false;
    // The system may place the window on a monitor with another resolution than the owner's; the
    // font and size then follow that monitor, keeping the position.
    if (Dpi() != dpi) {
        // Centred on a monitor of another resolution than the owner's.
        MakeFont(Dpi());
        RECT client {0, 0, Scale().Scale(ClientWidth), Scale().Scale(ClientHeight)};
        AdjustWindowRectForDpi(client, style, exStyle, Dpi());
        SetWindowPos(Handle(), nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The tree must exist before Build, because AddPage inserts into it.
    tree_ = MakeChild(WC_TREEVIEWW, {}, WS_VISIBLE | WS_TABSTOP | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT, 100, WS_EX_CLIENTEDGE);

    form_ = std::make_unique<TSettingsForm>(global_.Settings(), global_.ModuleSettings(), *this);
    form_->SetThemeNames(GetThemeNames());
    // Build calls AddPage and the Add methods; each control is tagged with the page last added.
    form_->Build();
    // Reset after building, so controls made later belong to no page and are skipped by Layout.
    buildingPage_ = -1;

    // Made after the page controls, so in creation and tab order they follow the tree and the
    // pages.
    ok_ = MakeChild(L"BUTTON", LoadString(sidSfOk), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    cancel_ = MakeChild(L"BUTTON", LoadString(sidSfCancel), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL);
    apply_ = MakeChild(L"BUTTON", LoadString(sidSfApply), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, ApplyId);
    PlaceFixedControls();

    // Places every control and shows the selected page, since the controls were made hidden.
    Layout();
    formPlace_.FormCreated();
    int page = form_->SelectedPage();
    // Selecting the tree item sends TVN_SELCHANGED, which also selects and shows the page; the
    // explicit ShowPage below also covers a page with no tree item.
    if (page < static_cast<int>(pageItems_.size())) SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(pageItems_[page]));
    ShowPage(page);
    return true;
}

template <class T, class... Args> T& TSettingsDialog::AddControl(Args&&... args)
{
    // The vector holds unique_ptrs, so the returned reference stays valid as more controls are
    // added.
    auto control = std::make_unique<T>(*this, buildingPage_, std::forward<Args>(args)...);
    T& result = *control;
    controls_.push_back(std::move(control));
    return result;
}

void TSettingsDialog::AddPage(const String& caption)
{
    TVINSERTSTRUCTW insert {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(WidePtr(caption));
    // The item stores its page index, which TVN_SELCHANGED reads back.
    insert.item.lParam = static_cast<LPARAM>(pageItems_.size());
    pageItems_.push_back(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
    // Controls added from now on belong to this page.
    buildingPage_ = static_cast<int>(pageItems_.size()) - 1;
}

void TSettingsDialog::AddGroup(const String& caption) { AddControl<TLabel>(caption, false); }

void TSettingsDialog::AddExplanation(const String& text) { AddControl<TLabel>(text, true); }

ICheckBoxControl& TSettingsDialog::AddCheckBox(bool visible)
{
    TCheckBox& box = AddControl<TCheckBox>();
    // Hiding goes through SetVisible, which relays the pages.
    if (!visible) box.SetVisible(false);
    return box;
}

IComboBoxControl& TSettingsDialog::AddComboBox(const String& label) { return AddControl<TComboBox>(label); }

IRadioGroupControl& TSettingsDialog::AddRadioGroup() { return AddControl<TRadioGroup>(); }

IIntegerEditControl& TSettingsDialog::AddIntegerEdit(const String& label) { return AddControl<TIntegerEdit>(label); }

IHotKeyControl& TSettingsDialog::AddHotKey(const String& label) { return AddControl<THotKeyEdit>(label); }

IFontButtonControl& TSettingsDialog::AddFontButton(const String& note) { return AddControl<TFontButton>(note); }

ITextEditControl& TSettingsDialog::AddFileEdit(const String& browseCaption, std::function<void()> browse)
{
    return AddControl<TFileEdit>(browseCaption, std::move(browse));
}

void TSettingsDialog::AddButton(const String& caption, std::function<void()> click)
{
    AddControl<TPushButton>(caption, std::move(click));
}

bool TSettingsDialog::AskSaveFileName(String& fileName)
{
    TOpenSaveDialog dialog;
    dialog.FileName = fileName;
    // Limits the save dialog to the "tpt" extension.
    dialog.FileFilters.Add(u"tpt");
    // A file that exists is asked about by the main window, which offers to open it too.
    dialog.OverwritePrompt = false;
    if (!dialog.ExecuteSave(Handle())) return false;
    fileName = dialog.FileName;
    return true;
}

void TSettingsDialog::Layout()
{
    // One running top per page, each starting at the 10-unit margin.
    std::vector<int> y(pageItems_.size(), Margin);
    for (auto& control : controls_) {
        if (!control->Wanted() || control->Page() < 0) continue;
        int& top = y[static_cast<size_t>(control->Page())];
        // Each control is placed at its page's current top, which then grows by the height
        // returned; a caption (22), a check box (24) and a combo box (30) sit at 10, 32 and 56,
        // and the next control at 86.
        top += control->Place(top);
    }
    // Guarded because SetVisible can call Layout while the form is still being built.
    if (form_) ShowPage(form_->SelectedPage());
}

void TSettingsDialog::ShowPage(int page)
{
    // Each control's windows are shown or hidden; hidden controls stay hidden on their page.
    for (auto& control : controls_) control->Show(control->Page() == page);
    // Erasing the whole client clears what the previous page left behind.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TSettingsDialog::Close(bool ok)
{
    formPlace_.FormCloseQuery();
    form_->Closed();
    // Ends RunModal's loop; the window stays alive until the dialog object is destroyed.
    done_ = true;
}

bool TSettingsDialog::RunModal()
{
    HWND owner = owner_;
    // The owner is disabled only if it was enabled, and only then enabled again.
    bool ownerEnabled = owner && IsWindowEnabled(owner);
    if (ownerEnabled) EnableWindow(owner, FALSE);
    Show();
    SetFocus(tree_);
    MSG msg;
    while (!done_) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returned 0 for WM_QUIT; posting it again lets the program's own loop receive
        // it and end.
        if (got == 0) {
            // The program ends: the loop above gets the quit again.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        // IsDialogMessageW provides Tab navigation, and turns Enter into IDOK and Escape into
        // IDCANCEL.
        if (Handle() && IsDialogMessageW(Handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (ownerEnabled) EnableWindow(owner, TRUE);
    // The owner is activated before the dialog is hidden, so activation goes back to it rather
    // than to another window.
    if (owner && IsWindowVisible(owner)) SetActiveWindow(owner);
    ::ShowWindow(Handle(), SW_HIDE);
    return reopen_;
}

LRESULT TSettingsDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND: {
        HWND from = reinterpret_cast<HWND>(lParam);
        WORD id = LOWORD(wParam), code = HIWORD(wParam);
        // OK applies the form's values before closing; Cancel and the close box only close.
        if (id == IDOK) {
            form_->Ok();
            Close(true);
            return 0;
        }
        if (id == IDCANCEL) {
            Close(false);
            return 0;
        }
        if (id == ApplyId) {
            // When Apply returns false, the dialog stays open.
            if (form_->Apply()) {
                // Made again in the new language, once this one has closed.
                reopen_ = true;
                Close(true);
            }
            return 0;
        }
        // Any other command goes to the control that owns the sending window; a command without a
        // window matches none.
        for (auto& control : controls_)
            if (control->Owns(from)) {
                control->Command(from, code);
                break;
            }
        return 0;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom == tree_ && header->code == TVN_SELCHANGEDW) {
            auto* change = reinterpret_cast<NMTREEVIEWW*>(lParam);
            // The new item's lParam is the page index that AddPage stored.
            int page = static_cast<int>(change->itemNew.lParam);
            form_->SelectPage(page);
            ShowPage(page);
            return 0;
        }
        // The pages cannot be collapsed.
        if (header->hwndFrom == tree_ && header->code == TVN_ITEMEXPANDINGW)
            return reinterpret_cast<NMTREEVIEWW*>(lParam)->action == TVE_COLLAPSE ? TRUE : FALSE;
        break;
    }
    case WM_CTLCOLORSTATIC: {
        HWND from = reinterpret_cast<HWND>(lParam);
        auto dc = reinterpret_cast<HDC>(wParam);
        for (auto& control : controls_)
            if (control->IsNote(from)) {
                // Notes are drawn in the dark shadow colour on the button-face background; other
                // static controls fall through to the default colours.
                SetTextColor(dc, GetSysColor(COLOR_3DDKSHADOW));
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
        break;
    }
    case WM_CLOSE:
        // The close box acts like Cancel and leaves the window for the destructor to destroy.
        Close(false);
        return 0;
    default:
        break;
    }
    return TWindow::WindowProc(msg, wParam, lParam);
}

} // namespace quillora
