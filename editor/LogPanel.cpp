/*
 * Holds the log panel's state and arithmetic. Update tracks whether messages exist and how severe
 * the worst one is, and reports what changed as bit flags. Layout splits the form into the
 * document, the splitter, the log and the close button. HeightForSplitterTop and SplitterMoved
 * turn a splitter drag into a clamped log height in 96-dpi units, and the session methods load and
 * save that height.
 */
#include "editor/LogPanel.h"

#include <algorithm>

#include "elements/Messages.h"
#include "foundation/Input.h"
#include "foundation/Knot.h"
#include "foundation/Localization.h"
#include "foundation/ShortCut.h"
#include "foundation/StringIds.h"

namespace quillora {

int TLogPanel::Update(const TElementMessages* messages)
{
    // The result is a bitmask. For example, moving from no messages to messages of severity 2,
    // with severity_ at 0, returns lpcShown | lpcSeverity = 3.
    int change = lpcNone;
    const bool hasMessages = messages && messages->Count() > 0;
    if (hasMessages != shown_) {
        shown_ = hasMessages;
        change |= lpcShown;
    }
    // Severity is only tracked while shown. When the panel hides, severity_ keeps its last value.
    if (shown_) {
        const int severity = messages->GetSeverity();
        if (severity != severity_) {
            severity_ = severity;
            change |= lpcSeverity;
        }
    }
    return change;
}

TLogPanelLayout TLogPanel::Layout(int width, int height) const
{
    TLogPanelLayout layout;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (!shown_) {
        layout.Document = {0, 0, width, height};
        return layout;
    }
    const int splitterHeight = scale_.Scale(SplitterHeight);
    const int buttonWidth = scale_.Scale(ButtonWidth);
    const int buttonHeight = scale_.Scale(ButtonHeight);
    // Worked at 96 dpi, with a form 500 high and height_ 130: logTop is 370 and splitterTop is
    // 362, so the document takes 0 to 362. The button top is 362 + (8 − 18) / 2 = 357, so the
    // button straddles the splitter.
    const int logTop = height - scale_.Scale(height_);
    const int splitterTop = logTop - splitterHeight;
    layout.Log = {0, logTop, width, height};
    layout.Splitter = {0, splitterTop, width, logTop};
    // The document's height never goes below zero, even when the log is taller than the form.
    layout.Document = {0, 0, width, std::max(splitterTop, 0)};
    const int buttonLeft = (width - buttonWidth) / 2;
    const int buttonTop = splitterTop + (splitterHeight - buttonHeight) / 2;
    layout.Button = {buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + buttonHeight};
    // The glyph is relative to the button. At 96 dpi it sits at ((58 − 14) / 2, (18 − 13) / 2) =
    // (22, 2).
    layout.Glyph = {(buttonWidth - scale_.Scale(GlyphWidth)) / 2, (buttonHeight - scale_.Scale(GlyphHeight)) / 2};
    return layout;
}

int TLogPanel::HeightForSplitterTop(int splitterTop, int formHeight)
{
    // Example: in a form 400 high, a splitter top of 200 gives 192. A top of 395 wants −3 and gets
    // MinHeight 10. In a form 40 high, the most is 2, but MinHeight 10 wins, so the document
    // yields.
    const int wanted = formHeight - splitterTop - SplitterHeight;
    const int most = formHeight - SplitterHeight - MinDocumentHeight;
    return std::max(MinHeight, std::min(wanted, most));
}

bool TLogPanel::SplitterMoved(int splitterTop, int formHeight)
{
    // The log's height is kept in 96-dpi units.
    const int height = HeightForSplitterTop(scale_.Unscale(splitterTop), scale_.Unscale(formHeight));
    if (height == height_) return false;
    height_ = height;
    return true;
}

void TLogPanel::LoadSession(TKnot& node, int parentHeight)
{
    TKnot* log = node.FindKnot(u"Log");
    if (!log) return;
    // A missing value reads as the current height, which then passes through the same checks.
    const int32_t height = log->ReadInteger(u"Height", height_);
    if (height < MinHeight) return;
    // parentHeight is in pixels, so it is unscaled before it is compared with the height in 96-dpi
    // units.
    if (parentHeight > 0 && height > scale_.Unscale(parentHeight) / 2) return;
    height_ = height;
}

void TLogPanel::SaveSession(TKnot& node) const { node.GetKnot(u"Log")->WriteInteger(u"Height", height_); }

String TLogPanel::ButtonHint() { return LoadString(sidClearAndCloseLog) + u" (" + HotKeyToShortCut(ModControl, kcF5) + u")"; }

} // namespace quillora
