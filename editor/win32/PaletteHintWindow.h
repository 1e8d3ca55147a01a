#pragma once
// The hint window of the palette's buttons: the layout of editor/PaletteHint.h drawn in
// the system's tooltip font (the caption bold) on the tooltip background of the visual
// style, or the system's info colours without one. It shows after the usual pause below
// the button, never takes the focus, and hides itself after 16 seconds.
#include "foundation/win32/WinInclude.h"

#include "editor/PaletteHint.h"
#include "foundation/Geometry.h"
#include "foundation/win32/Window.h"

namespace quillora {

class TPaletteHintWindow : public TWindow {
public:
    explicit TPaletteHintWindow(HWND owner);
    ~TPaletteHintWindow() override;

    // Shows `text` with its top-left corner at `screenPoint` (kept on the monitor), at most
    // `maxWidth` pixels wide (0: a third of the monitor's width), after `delay` ms; a
    // `captioned` text has its caption in bold and its further lines indented.
    void ShowText(const String& text, TPoint screenPoint, int maxWidth, unsigned delay, bool captioned = true);
    void HideText();
    bool Shown() const;
    // The laid-out hint (for tests).
    const TPaletteHintLayout& Layout() const { return layout_; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Timer(int id) override;

private:
    bool EnsureHandle();
    void PopUp();
    void Paint(HDC dc);
    void MakeFonts();

    HWND owner_;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    int rowHeight_ = 0;
    String text_;
    TPoint point_;
    int maxWidth_ = 0;
    bool captioned_ = true;
    TPaletteHintLayout layout_;
};

} // namespace quillora
