/*
 * Builds and runs the palette of buttons above the document. Rebuild asks the focused element of
 * the active sheet for its applicable items and groups them into panels, one per item group. It
 * gives each button a Ctrl key, and Layout places the buttons in columns. When the palette is
 * wider than the form, Shrink trims it. UpdateStates sets the enabled and checked states. A click,
 * a sub-menu choice or a Ctrl accelerator ends in RunItem. Rebuild runs again on a settings
 * change, a focus change, a dpi change or a width change. Sizes are designed at 96 dpi and scaled
 * with S.
 */
#include "editor/PaletteForm.h"

#include <algorithm>

#include "editor/PalettePictures.h"
#include "editor/Sheet.h"
#include "editor/SheetFormSettings.h"
#include "elements/EditCommands.h"
#include "elements/PaletteRules.h"
#include "elements/Scheme.h"
#include "elements/SchemeImages.h"
#include "elements/VisualElement.h"
#include "foundation/Colors.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "render/Canvas.h"
#include "render/SheetCanvas.h"

namespace quillora {

namespace {

constexpr int PanelPadding = 3;    // left of the first column, right of the last
constexpr int ButtonPadding = 2;   // inside a button, around its image
constexpr int HeadingGap = 3;
constexpr int TrimmedSlack = 6;    // after the last buttons of a trimmed panel
constexpr int FoldedArrowSize = 8; // the corner that opens the menu of a folded button

bool IsAcceleratorKey(TKeyCode key)
{
    // The key codes that can extend an accelerator prefix: Space, the ten digits and the 26
    // letters.
    return key == kcSpace || (key >= kc0 && key <= kc0 + 9) || (key >= kcA && key <= kcA + 25);
}

bool IsAcceleratorChar(Char c)
{
    return c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Uppercases ASCII letters only and leaves every other character unchanged. Keys compare in
// uppercase, so a tune key "b" matches a typed "B".
Char UpperChar(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - u'a' + u'A') : c; }

String Upper(StringView text)
{
    String result(text);
    for (Char& c : result) c = UpperChar(c);
    return result;
}

bool StartsWith(const String& text, const String& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// A space key is shown as "Space" in hints and key badges.
String KeyName(const String& key) { return key == u" " ? String(u"Space") : key; }

} // namespace

// settings_ starts null so that SetSettings sees a change and subscribes. With a null argument, it
// returns at once and nothing is built yet.
TPaletteForm::TPaletteForm(TPaletteFormSettings* settings) : settings_(nullptr) { SetSettings(settings); }

TPaletteForm::~TPaletteForm()
{
    // Cleared first so the rebuilds caused by detaching below report no height change to the
    // owner. The detach calls then drop the notification subscriptions and stop the host's timers.
    OnHeightChanged = nullptr;
    SetSettings(nullptr);
    SetSheet(nullptr);
    SetHost(nullptr);
}

void TPaletteForm::SetSettings(TPaletteFormSettings* settings)
{
    if (settings_ == settings) return;
    // The subscription moves from the old settings to the new ones, so the form never listens to
    // both.
    if (settings_) settings_->RemoveNotifyEvent(BindNotify<&TPaletteForm::SettingsNotify>(this));
    settings_ = settings;
    if (settings_) settings_->AddNotifyEvent(BindNotify<&TPaletteForm::SettingsNotify>(this));
    measured_ = false;
    Rebuild();
}

void TPaletteForm::SettingsNotify(TItfObject*, int notify, intptr_t, intptr_t)
{
    if (notify != pnChanged) return;
    // Headings change the form's height, captions the buttons' widths, hints their texts.
    HideHint();
    measured_ = false;
    Rebuild();
    Repaint();
}

void TPaletteForm::HideHint()
{
    hintButton_ = -1;
    if (host_) host_->HideHint();
}

void TPaletteForm::SetHost(TViewHost* host)
{
    if (host_ == host) return;
    // The timer ids belong to the old host, so they are stopped there, and any accelerator mode
    // ends with it.
    if (host_) {
        host_->StopTimer(PollTimerId);
        host_->StopTimer(KeyHintTimerId);
    }
    mode_ = false;
    host_ = host;
    const TDpiScale scale(host_ ? host_->Dpi() : DesignDpi);
    // Without a host, DesignDpi is used. DpiChanged runs only when the scale really differs.
    if (scale != scale_) DpiChanged(scale.Dpi());
}

void TPaletteForm::DpiChanged(int dpi)
{
    scale_ = TDpiScale(dpi);
    measured_ = false;
    Rebuild();
}

void TPaletteForm::SetSheet(TSheet* sheet)
{
    if (sheet_ == sheet) return;
    if (sheet_) sheet_->RemoveNotifyEvent(BindNotify<&TPaletteForm::SheetNotify>(this));
    sheet_ = sheet;
    if (sheet_) sheet_->AddNotifyEvent(BindNotify<&TPaletteForm::SheetNotify>(this));
    measured_ = false;
    Rebuild();
}

void TPaletteForm::SheetNotify(TItfObject*, int notify, intptr_t, intptr_t)
{
    switch (notify) {
    case shnFocusChanged:
    case shnFocusedContentChanged:
    // Focus, content and activity change which items apply, so these need a full rebuild. Value
    // and read-only changes only alter states.
    case shnActiveChanged: Rebuild(); break;
    case shnFocusedValueChanged:
    case shnReadOnlyChanged: UpdateStates(); break;
    default: break;
    }
}

// Without settings, headings, captions and hints are all shown.
bool TPaletteForm::ShowHeaders() const { return !settings_ || settings_->ShowHeaders().Value(); }
bool TPaletteForm::ShowCaptions() const { return !settings_ || settings_->ShowCaptions().Value(); }
bool TPaletteForm::ShowHints() const { return !settings_ || settings_->ShowHints().Value(); }

void TPaletteForm::Repaint()
{
    if (host_) host_->Invalidate(nullptr);
}

TVisualElement* TPaletteForm::Target() const
{
    // The palette acts on the focused element only while the sheet is active.
    if (!sheet_ || !sheet_->GetActive()) return nullptr;
    return sheet_->GetFocused();
}

// ---- measuring and building ----

void TPaletteForm::Measure()
{
    TSheetCanvas* canvas = sheet_ ? sheet_->GetCanvas() : nullptr;
    // The text height comes from the sheet canvas, with S(13) when there is no canvas.
    textHeight_ = canvas ? canvas->GetElementLineHeight() : S(13);
    smallHeight_ = std::max(textHeight_, S(SmallImageSize)) + 2 * S(ButtonPadding);
    // A large button is at least as tall as three small ones. This lets Layout stack three small
    // buttons in the height of one large button.
    largeHeight_ = std::max(3 * smallHeight_, textHeight_ + S(4 + LargeImageSize + 2 + 4));
    measured_ = true;
    // The owner hears only when the height differs from the last one reported.
    if (FormHeight() != reportedHeight_) {
        reportedHeight_ = FormHeight();
        if (OnHeightChanged) OnHeightChanged();
    }
}

int TPaletteForm::FormHeight() const
{
    // Before the first Measure, largeHeight_ is 0 and the form takes no height.
    if (!largeHeight_) return 0;
    return (ShowHeaders() ? textHeight_ + S(5) : S(2)) + largeHeight_ + S(4);
}

void TPaletteForm::Rebuild()
{
    // A re-entrant Rebuild, for example from a notification or OnHeightChanged during a rebuild,
    // is dropped. Done clears the flag on every exit.
    if (rebuilding_) return;
    rebuilding_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{rebuilding_};

    // Button indices and keys are about to change, so the accelerator mode, the hint, and the hot
    // and pressed indices are reset.
    EndMode();
    HideHint();
    hot_ = pressed_ = -1;
    buttons_.clear();
    panels_.clear();
    applyToSelection_ = false;
    if (!measured_) Measure();

    TPaletteItemList items;
    if (TVisualElement* element = Target())
        GetApplicablePaletteItems(*element, items, applyToSelection_,
                                  [](TPaletteItem* item) { return (item->Flags & pifSingleMask) != 0; });
    // Higher Order comes first, and items with equal Order keep their order. unique then drops
    // adjacent duplicate pointers.
    std::stable_sort(items.begin(), items.end(),
                     [](TPaletteItem* a, TPaletteItem* b) { return a->Order > b->Order; });
    items.erase(std::unique(items.begin(), items.end()), items.end());

    std::vector<TPaletteGroup*> groups;
    // Groups are collected in first-seen order and then sorted by Order. An item without a group
    // belongs to no panel and gets no button.
    for (TPaletteItem* item : items)
        if (TPaletteGroup* group = item->Group(); group && std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    std::stable_sort(groups.begin(), groups.end(),
                     [](TPaletteGroup* a, TPaletteGroup* b) { return a->Order > b->Order; });

    int keys = 0;
    for (TPaletteGroup* group : groups) {
        TPalettePanel panel;
        panel.Group = group;
        if (ShowHeaders() && group->CaptionId) panel.Heading = LoadString(group->CaptionId);
        panels_.push_back(panel);
        for (TPaletteItem* item : items) {
            if (item->Group() != group) continue;
            TPaletteButton button;
            button.Tune = TPaletteItemTune::Of(*item);
            button.Panel = static_cast<int>(panels_.size()) - 1;
            button.Large = (button.Tune.Flags & pifLargeButton) != 0;
            // The counter advances for every button, across panels. Example: A without a key, B
            // with key "x" and C without a key get "1", "X" and "3". From the tenth numbered
            // button on, keys take two digits.
            button.Key = button.Tune.Key.empty() ? IntToString(++keys) : Upper(button.Tune.Key);
            if (!button.Tune.Key.empty()) ++keys;
            if (ShowCaptions() && !(button.Tune.Flags & pifNoCaption)) button.Text = button.Tune.Caption;
            if (ShowHints()) {
                button.Hint = button.Tune.Caption;
                // A hint reads, for example, "Caption (Ctrl+3)", followed by a second line from
                // HintId when there is one.
                if (!button.Key.empty()) button.Hint += u" (Ctrl+" + KeyName(button.Key) + u")";
                if (item->HintId) button.Hint += u"\r\n" + LoadString(item->HintId);
            }
            buttons_.push_back(std::move(button));
        }
    }
    Layout();
    UpdateStates();
    Repaint();
}

void TPaletteForm::Layout()
{
    TSheetCanvas* canvas = sheet_ ? sheet_->GetCanvas() : nullptr;
    auto textWidth = [this, canvas](const String& text) {
        if (text.empty()) return 0;
        return canvas ? canvas->ElementTextWidth(text) : static_cast<int>(text.size()) * S(7);
    };
    // Buttons start below the heading strip when headings show.
    const int top0 = ShowHeaders() ? textHeight_ + S(HeadingGap + 2) : S(2);
    int left = 0;
    for (size_t p = 0; p < panels_.size(); ++p) {
        TPalettePanel& panel = panels_[p];
        // x is relative to the panel's left edge. Rects add `left` to it.
        int x = S(PanelPadding);   // left of the current column
        int column = 0;
        int columnWidth = 0;
        int inColumn = 0;          // small buttons in the current column
        bool columnLarge = false;
        auto newColumn = [&] {
            x += columnWidth;
            columnWidth = 0;
            inColumn = 0;
            columnLarge = false;
            ++column;
        };
        // The right edges of the panel's last three buttons.
        std::vector<int> rights;
        for (TPaletteButton& button : buttons_) {
            if (button.Panel != static_cast<int>(p)) continue;
            // A button with a menu gets an arrow strip at its right, unless Shrink has folded it
            // into a corner.
            const int arrow = button.HasMenu() && !button.ArrowFolded ? S(ArrowWidth) : 0;
            if (button.Large) {
                // A large button fills a column by itself. A new column starts unless the current
                // one is empty.
                if (inColumn || columnLarge) newColumn();
                const int width = std::max({textWidth(button.Text) + S(8), S(LargeImageSize + 8), largeHeight_ * 4 / 5}) + arrow;
                button.Rect = Rect(left + x, top0, left + x + width, top0 + largeHeight_);
                columnWidth = width;
                columnLarge = true;
            } else {
                // Small buttons stack up to three per column. A large column, a full column, or
                // pifNewColumn on a non-empty column starts a new one.
                if (columnLarge || inColumn >= 3 || ((button.Tune.Flags & pifNewColumn) && inColumn)) newColumn();
                const int text = textWidth(button.Text);
                const int width = S(ButtonPadding * 2 + SmallImageSize) + (text ? text + S(4) : 0) + arrow;
                // Small rows are spaced a third of the large height apart.
                const int y = top0 + inColumn * (largeHeight_ / 3);
                button.Rect = Rect(left + x, y, left + x + width, y + smallHeight_);
                ++inColumn;
                // The column is as wide as its widest button.
                columnWidth = std::max(columnWidth, width);
            }
            button.Column = column;
            if (arrow) {
                button.ArrowRect = Rect(button.Rect.Right - arrow, button.Rect.Top, button.Rect.Right, button.Rect.Bottom);
            } else if (button.HasMenu()) {
                // Folded: a small corner of the button opens the menu.
                button.ArrowRect = Rect(button.Rect.Right - S(FoldedArrowSize), button.Rect.Bottom - S(FoldedArrowSize),
                                        button.Rect.Right, button.Rect.Bottom);
            } else {
                button.ArrowRect = TRect();
            }
            rights.push_back(button.Rect.Right);
        }
        // The panel reaches past its last column by padding plus 3, and is widened to fit its
        // heading.
        int width = x + columnWidth + S(PanelPadding + 3);
        if (!panel.Heading.empty()) width = std::max(width, textWidth(panel.Heading) + S(10));
        // A trimmed panel ends TrimmedSlack after the rightmost of its last three buttons. min
        // means trimming only ever narrows the panel.
        if (panel.Trimmed && !rights.empty()) {
            const size_t from = rights.size() > 3 ? rights.size() - 3 : 0;
            const int right = *std::max_element(rights.begin() + static_cast<long>(from), rights.end());
            width = std::min(width, right - left + S(TrimmedSlack));
        }
        panel.Rect = Rect(left, 0, left + width, FormHeight());
        panel.HeadingRect =
            panel.Heading.empty() ? TRect() : Rect(left + S(2), S(1), left + width - S(3), S(1) + textHeight_ + S(2));
        left += width;
    }
    // Shrinking needs a known width. Before the first Resized, width_ is 0 and nothing is shrunk.
    if (width_ > 0 && left > width_) Shrink();
}

void TPaletteForm::Shrink()
{
    // Up to four passes, each from the last panel backwards, until the palette fits; what
    // a panel loses moves the later panels left: the empty space after the buttons, the
    // captions of small buttons (a column at a time), those of large buttons, and the
    // arrow strips of the buttons with a menu.
    auto fits = [this] { return panels_.empty() || panels_.back().Rect.Right <= width_; };
    // Zeroing width_ keeps the nested Layout from calling Shrink again.
    auto relayout = [this] {
        const int saved = width_;
        width_ = 0;
        Layout();
        width_ = saved;
    };
    auto inPanel = [this](int p, auto&& each) {
        bool changed = false;
        for (TPaletteButton& button : buttons_)
            if (button.Panel == p) changed |= each(button);
        return changed;
    };
    const int last = static_cast<int>(panels_.size()) - 1;
    // The first pass trims panels from the last one back, until the palette fits.
    for (int p = last; p >= 0 && !fits(); --p) {
        panels_[static_cast<size_t>(p)].Trimmed = true;
        relayout();
    }
    for (int p = last; p >= 0 && !fits(); --p) {
        int columns = 0;
        // The panel's column count is one more than the highest Column of its buttons.
        inPanel(p, [&](TPaletteButton& b) { columns = std::max(columns, b.Column + 1); return false; });
        // Small captions are cleared a column at a time, from the last column of each panel back,
        // relaying out after each column.
        for (int column = columns - 1; column >= 0 && !fits(); --column)
            if (inPanel(p, [&](TPaletteButton& b) {
                    if (b.Large || b.Column != column || b.Text.empty()) return false;
                    b.Text.clear();
                    return true;
                }))
                relayout();
    }
    for (int p = last; p >= 0 && !fits(); --p)
        if (inPanel(p, [](TPaletteButton& b) {
                if (!b.Large || b.Text.empty()) return false;
                b.Text.clear();
                return true;
            }))
            relayout();
    for (int p = last; p >= 0 && !fits(); --p)
        if (inPanel(p, [](TPaletteButton& b) {
                if (!b.HasMenu() || b.ArrowFolded) return false;
                b.ArrowFolded = true;
                return true;
            }))
            relayout();
}

void TPaletteForm::UpdateStates()
{
    TVisualElement* element = Target();
    TVisualElement* asked = element;
    // On a selection, the first selected child answers the states. With nothing selected, every
    // button is disabled.
    if (element && applyToSelection_) {
        const std::vector<TVisualElement*> selected = SelectedVisualChildren(*element);
        asked = selected.empty() ? nullptr : selected.front();
    }
    // Read-only covers the element itself or the whole sheet.
    const bool readOnly = element && (element->IsReadOnly() || (sheet_ && sheet_->GetReadOnly()));
    for (TPaletteButton& button : buttons_) {
        TPaletteItemState state;
        if (asked) asked->GetPaletteItemState(button.Tune.Item, state);
        else state.Enabled = false;
        // A flag set on either the tune or the item counts.
        const uint16_t flags = button.Tune.Flags | button.Tune.Item->Flags;
        button.Enabled = state.Enabled && !(flags & pifAlwaysDisabled) && !((flags & pifDisabledReadOnly) && readOnly);
        button.Checked = state.Checked;
    }
    Repaint();
}

int TPaletteForm::FindKey(StringView key) const
{
    // The first button whose key equals the uppercased text wins. -1 when none does.
    const String wanted = Upper(key);
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].Key == wanted) return static_cast<int>(i);
    return -1;
}

// ---- running ----

bool TPaletteForm::Click(int index, const String& value)
{
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return false;
    const TPaletteButton& button = buttons_[static_cast<size_t>(index)];
    if (!button.Enabled) {
        // A disabled button beeps, when a beeper service exists, and runs nothing.
        if (auto* beeper = FindService<TBeeper>()) beeper->Beep();
        return false;
    }
    bool checked = button.Checked;
    // A toggle runs with its state inverted, and a radio button always runs checked. Any other
    // button passes its current state.
    if (button.Tune.Flags & pifToggle) checked = !button.Checked;
    else if (button.Tune.Flags & pifRadio) checked = true;
    return RunItem(button.Tune.Item, checked, value);
}

bool TPaletteForm::RunItem(TPaletteItem* item, bool checked, const String& value)
{
    TVisualElement* element = Target();
    if (!element || !item) return false;
    // The focused state is reported and any press or drag cancelled before the item runs.
    sheet_->ReportFocusedState();
    sheet_->CancelMode();
    // An item with pifNoUndoGroup runs outside any undo group and without BeginUpdate.
    const bool grouped = !(item->Flags & pifNoUndoGroup);
    TScheme* scheme = element->Scheme();
    // Rebuilds that the run causes wait for its end.
    TSheet* sheet = sheet_;
    if (grouped) {
        sheet->BeginUpdate();
        if (scheme) scheme->BeginGroup(false, item->CaptionId ? LoadString(item->CaptionId) : String());
    }
    // End closes the undo group and ends the sheet update on every return path, pairing with the
    // Begin calls above.
    struct End {
        bool grouped;
        TSheet* sheet;
        TScheme* scheme;
        ~End()
        {
            if (!grouped) return;
            if (scheme) scheme->EndGroup();
            sheet->EndUpdate();
        }
    } end{grouped, sheet, scheme};
    const String sound = item->GetSound();
    if (!sound.empty()) sheet->PlaySheetSound(sound);
    // On a selection, the run counts as done when ExecuteOnList returns more than zero.
    if (applyToSelection_) return item->ExecuteOnList(SelectedVisualChildren(*element), checked, value) > 0;
    return item->Execute(*element, checked, value);
}

// ---- accelerators ----

void TPaletteForm::EndMode()
{
    // A repaint is needed only when key badges were on screen.
    const bool repaint = mode_ && keyHintsShown_;
    mode_ = false;
    prefix_.clear();
    keyHintsShown_ = false;
    if (host_) {
        host_->StopTimer(PollTimerId);
        host_->StopTimer(KeyHintTimerId);
    }
    if (repaint) Repaint();
}

void TPaletteForm::FinishMode()
{
    if (!mode_) return;
    // The prefix is copied because EndMode clears prefix_.
    const String prefix = prefix_;
    EndMode();
    // Ctrl pressed and released with no accelerator typed does nothing.
    if (prefix.empty()) return;
    const int index = FindKey(prefix);
    if (index < 0) {
        if (auto* beeper = FindService<TBeeper>()) beeper->Beep();
        return;
    }
    // Example with keys "1" to "12": Ctrl+1 matches "1", "10", "11" and "12", so the prefix "1" is
    // kept, and releasing Ctrl clicks button "1". Typing 2 after it matches "12" alone and clicks
    // at once.
    Click(index);
}

void TPaletteForm::SheetKeyDown(TKeyEvent& event)
{
    if (!mode_) {
        // The mode starts on a lone Ctrl press while there are buttons. The poll timer and the
        // key-hint timer start with it.
        if (event.Key == kcControl && event.Modifiers(ssCtrl) && !buttons_.empty()) {
            mode_ = true;
            prefix_.clear();
            keyHintsShown_ = false;
            if (host_) {
                host_->StartTimer(PollTimerId, PollInterval);
                host_->StartTimer(KeyHintTimerId, KeyHintInterval);
            }
        }
        return;
    }
    // Auto-repeat of the held Ctrl leaves the mode and the prefix as they are.
    if (event.Key == kcControl) return; // held: the key repeats
    // Shift, Alt and the arrow keys end the mode without running anything.
    if (event.Key == kcShift || event.Key == kcMenu || (event.Key >= kcLeft && event.Key <= kcDown)) {
        EndMode();
        return;
    }
    // Keys that cannot be accelerators, or that arrive without Ctrl, pass on to the sheet.
    if (!IsAcceleratorKey(event.Key) || !event.Modifiers(ssCtrl)) return;
    const String prefix = prefix_ + Char(event.Key);
    int matches = 0;
    int match = -1;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (StartsWith(buttons_[i].Key, prefix)) {
            ++matches;
            match = static_cast<int>(i);
        }
    // With no match, the key is not consumed and goes on to the sheet, and the prefix stays as it
    // was.
    if (matches == 0) return;
    event.Consume();
    if (matches == 1) {
        EndMode();
        Click(match);
        return;
    }
    prefix_ = prefix;
    if (keyHintsShown_) Repaint();
}

void TPaletteForm::SheetKeyPress(TKeyEvent& event)
{
    // While the mode is on, the character an accelerator key produces is consumed, so it does not
    // reach the focused element.
    if (mode_ && IsAcceleratorChar(event.Ch)) event.Consume();
}

void TPaletteForm::SheetKeyUp(TKeyEvent& event)
{
    if (event.Key == kcControl) FinishMode();
}

void TPaletteForm::Timer(int id)
{
    if (id == KeyHintTimerId) {
        if (host_) host_->StopTimer(KeyHintTimerId);
        // The key-hint timer fires once: it is stopped at its first tick, then the badges show.
        if (mode_ && !keyHintsShown_) {
            keyHintsShown_ = true;
            Repaint();
        }
    } else if (id == PollTimerId) {
        // The mode finishes as soon as CtrlHeld says Ctrl is up, and also when no CtrlHeld is set.
        if (mode_ && !(CtrlHeld && CtrlHeld())) FinishMode();
    }
}

// ---- pointer ----

int TPaletteForm::ButtonAt(TPoint point) const
{
    // The first button containing the point wins.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].Rect.Contains(point)) return static_cast<int>(i);
    return -1;
}

String TPaletteForm::HintAt(TPoint point) const
{
    const int index = ButtonAt(point);
    return index < 0 ? String() : buttons_[static_cast<size_t>(index)].Hint;
}

void TPaletteForm::PointerDown(const TPointerEvent& event)
{
    HideHint();
    if (event.Button != pbLeft) return;
    pressed_ = ButtonAt(event.Point);
    if (pressed_ < 0) return;
    const TPaletteButton& button = buttons_[static_cast<size_t>(pressed_)];
    // A press on the arrow area, or anywhere on a menu-only button, opens the menu at once instead
    // of pressing the button.
    pressedArrow_ = button.HasMenu() && (button.ArrowRect.Contains(event.Point) || (button.Tune.Flags & pifMenuOnly));
    if (pressedArrow_) {
        const int index = pressed_;
        pressed_ = -1;
        OpenMenu(index);
        return;
    }
    // Capture delivers the release even outside the palette, so PointerUp can clear the press.
    if (host_) host_->CapturePointer();
    Repaint();
}

void TPaletteForm::PointerMove(const TPointerEvent& event)
{
    const int hot = ButtonAt(event.Point);
    if (hot != hot_) {
        hot_ = hot;
        Repaint();
    }
    UpdateHint(hot);
}

void TPaletteForm::UpdateHint(int index)
{
    if (index == hintButton_) return;
    HideHint();
    // No hint shows while a button is held down.
    if (index < 0 || pressed_ >= 0 || !host_) return;
    const TPaletteButton& button = buttons_[static_cast<size_t>(index)];
    if (button.Hint.empty()) return;
    hintButton_ = index;
    // Below the button, so that the hint does not cover it.
    host_->ShowHint(button.Hint, host_->ClientToScreen({button.Rect.Left, button.Rect.Bottom + S(2)}), 0);
}

void TPaletteForm::PointerUp(const TPointerEvent& event)
{
    if (event.Button != pbLeft || pressed_ < 0) return;
    const int index = pressed_;
    pressed_ = -1;
    if (host_) host_->ReleasePointer();
    Repaint();
    // The click happens only when the release is over the button that was pressed.
    if (ButtonAt(event.Point) == index) Click(index);
}

void TPaletteForm::PointerLeave()
{
    HideHint();
    if (hot_ >= 0) {
        hot_ = -1;
        Repaint();
    }
}

void TPaletteForm::CancelMode()
{
    pressed_ = -1;
    EndMode();
}

void TPaletteForm::Resized(int width, int height)
{
    // Only the width affects the layout. Height changes are ignored.
    if (width == width_) return;
    width_ = width;
    Rebuild();
}

void TPaletteForm::OpenMenu(int index)
{
    if (!host_ || index < 0) return;
    const TPaletteButton& button = buttons_[static_cast<size_t>(index)];
    if (!button.Enabled) return;
    TMenu menu;
    // Menu ids are sub-item indices plus one. Any other result, such as a dismissed menu, runs
    // nothing.
    const std::vector<TPaletteSubItem> subItems = button.Tune.Item->SubItems;
    for (size_t i = 0; i < subItems.size(); ++i)
        menu.push_back(TMenuItem::Item(static_cast<int>(i) + 1, subItems[i].Caption));
    const int chosen =
        host_->ShowPopupMenu(menu, host_->ClientToScreen({button.Rect.Left, button.Rect.Bottom}));
    if (chosen > 0 && chosen <= static_cast<int>(subItems.size()))
        RunItem(button.Tune.Item, false, subItems[static_cast<size_t>(chosen) - 1].Value);
}

// ---- painting ----

void TPaletteForm::Paint(TSheetCanvas& canvas)
{
    const TPalettePictures& pictures = PalettePictures();
    // A nine-part picture of the palette; false when it is not there.
    auto picture = [&](TPalettePictureKind kind, const TRect& rect) {
        const TBitmap32* bitmap = pictures.Get(kind);
        if (bitmap) canvas.DrawNinePartBitmap(*bitmap, rect, TPalettePictures::Zone(kind));
        return bitmap != nullptr;
    };
    // Captions in the element font, in the colours of button text (the element font's own
    // colour is made for the elements' dark boxes).
    auto* bitmapCanvas = dynamic_cast<TCustomSheetCanvas*>(&canvas);
    auto caption = [&](int x, int y, const String& text, bool enabled) {
        if (!bitmapCanvas) {
            canvas.DrawElementText(x, y, text);
            return;
        }
        canvas.DrawFontText(bitmapCanvas->ThemeFont(stfStone), x, y, enabled ? clBtnText : clGrayText, text.data(),
                            static_cast<int>(text.size()));
    };
    // At least one pixel each way, so painting before any layout still has a rectangle.
    const int height = std::max(FormHeight(), 1);
    const TRect whole = Rect(0, 0, std::max(width_, 1), height);
    // Without a background picture, a flat face is drawn with a shadow line along the bottom.
    if (!picture(ppBackground, whole)) {
        canvas.DrawRectangle(whole, 0, clBtnFace, clNone);
        canvas.DrawRectangle(Rect(0, height - 1, whole.Right, height), 0, clBtnShadow, clNone);
    }
    for (const TPalettePanel& panel : panels_) {
        // The panel's face with the separator at its right edge.
        if (!picture(ppGroup, Rect(panel.Rect.Left, 0, panel.Rect.Right, height - 1)))
            canvas.DrawRectangle(
                Rect(panel.Rect.Right - S(2), S(3), panel.Rect.Right - S(2) + std::max(1, S(1)), height - S(4)), 0,
                clBtnShadow, clNone);
        if (!panel.Heading.empty()) {
            canvas.DrawRectangle(panel.HeadingRect, 0, clBtnShadow, clNone);
            canvas.DrawElementText(panel.HeadingRect.Left + S(3), panel.HeadingRect.Top + S(1), panel.Heading);
        }
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const TPaletteButton& button = buttons_[i];
        const bool hot = static_cast<int>(i) == hot_ && button.Enabled;
        // A pressed or checked button draws down. Hot drawing applies only to enabled buttons.
        const bool down = static_cast<int>(i) == pressed_ || button.Checked;
        if (down) {
            if (!picture(ppButtonPressed, button.Rect)) canvas.DrawRectangle(button.Rect, S(3), 0xE0C8A0, clHighlight);
        } else if (hot) {
            if (!picture(ppButtonHot, button.Rect)) canvas.DrawRectangle(button.Rect, S(3), 0xF8E8C8, 0xE0B070);
        }
        const TRect& r = button.Rect;
        const int image = button.Image();
        // The strip of the menu's arrow, beside the picture and the caption.
        const int arrowStrip = button.ArrowFolded ? 0 : button.ArrowRect.Width();
        if (button.Large) {
            const int x = r.Left + (r.Width() - arrowStrip - S(LargeImageSize)) / 2;
            const TSchemeImages& list = button.Enabled ? SchemeLargeImages() : GreyedImages(SchemeLargeImages());
            if (const TBitmap32* bitmap = list.GetImage(image, scale_)) canvas.DrawBitmap(x, r.Top + S(4), *bitmap);
            if (!button.Text.empty()) {
                const int tx = r.Left + (r.Width() - arrowStrip - canvas.ElementTextWidth(button.Text)) / 2;
                caption(tx, r.Top + S(4 + LargeImageSize + 2), button.Text, button.Enabled);
            }
        } else {
            const TSchemeImages& list = button.Enabled ? SchemeSmallImages() : GreyedImages(SchemeSmallImages());
            if (const TBitmap32* bitmap = list.GetImage(image, scale_))
                canvas.DrawBitmap(r.Left + S(ButtonPadding), r.Top + (r.Height() - S(SmallImageSize)) / 2, *bitmap);
            if (!button.Text.empty())
                caption(r.Left + S(ButtonPadding + SmallImageSize + 3), r.Top + (r.Height() - textHeight_) / 2,
                        button.Text, button.Enabled);
        }
        if (button.HasMenu()) {
            // A small triangle pointing down (two rows when folded into the corner).
            const TRect& a = button.ArrowRect;
            const int cx = a.Left + a.Width() / 2;
            const int cy = a.Top + a.Height() / 2;
            const int rows = S(3);
            // Each row narrows by one pixel on each side. At 96 dpi, rows is 3 and the widths are
            // 7, 5 and 3. A folded arrow starts at row 1 and draws widths 5 and 3.
            for (int row = button.ArrowFolded ? rows / 3 : 0; row < rows; ++row)
                canvas.DrawRectangle(Rect(cx - rows + row, cy - rows / 3 + row, cx + rows + 1 - row, cy - rows / 3 + row + 1), 0,
                                     button.Enabled ? clBtnText : clGrayText, clNone);
        }
        // Badges show on buttons whose key starts with the typed prefix. With an empty prefix,
        // every button shows one.
        if (keyHintsShown_ && StartsWith(button.Key, prefix_)) {
            const String key = KeyName(button.Key);
            const int w = canvas.ElementTextWidth(key) + S(6);
            const TRect box = Rect(r.Left + r.Width() / 2 - w / 2, r.Bottom - textHeight_ - S(1), r.Left + r.Width() / 2 - w / 2 + w,
                                   r.Bottom + S(1));
            canvas.DrawRectangle(box, S(2), clBtnShadow, clGray); // the element text is light
            canvas.DrawElementText(box.Left + S(3), box.Top, key);
        }
    }
}

} // namespace quillora
