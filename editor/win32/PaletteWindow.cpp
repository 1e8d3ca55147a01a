/*
 * Hosts the palette form in a child window: it paints the form through the sheet canvas, keeps the
 * keyboard focus off itself, and shows the buttons' hints in a TPaletteHintWindow made on first
 * use. The constructor links the form to the window and gives it a Control-key query, and Create
 * makes the handle, sets the form's host and size. The destructor unlinks the form before the
 * window goes. A registered message lets another program ask for a button's centre or state by its
 * caption.
 */
#include "editor/win32/PaletteWindow.h"

#include "render/Canvas.h"
#include "render/win32/CanvasWin.h"

namespace quillora {

TPaletteWindow::TPaletteWindow(TPaletteForm& form) : form_(form)
{
    buttonMessage_ = RegisterWindowMessageW(L"QuilloraPaletteButton");
    SetView(&form_);
    // The Control key counts as held while the high bit of its key state is set, which makes the
    // value negative.
    form_.CtrlHeld = [] { return GetKeyState(VK_CONTROL) < 0; };
}

TPaletteWindow::~TPaletteWindow()
{
    form_.SetHost(nullptr);
    form_.CtrlHeld = nullptr;
    // The hint window, which is owned by this window's handle, goes before the handle.
    hint_.reset();
    // The window goes before the form it shows.
    DestroyHandle();
}

bool TPaletteWindow::Create(HWND parent, const TRect& bounds)
{
    TWindowParams params;
    params.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    params.Parent = parent;
    params.X = bounds.Left;
    params.Y = bounds.Top;
    params.Width = bounds.Width();
    params.Height = bounds.Height();
    TWindowClass windowClass;
    windowClass.Name = L"TPaletteForm";
    if (!CreateHandle(windowClass, params)) return false;
    form_.SetHost(this);
    form_.Resized(bounds.Width(), bounds.Height());
    return true;
}

void TPaletteWindow::ShowHint(const String& text, TPoint screenPoint, int maxWidth)
{
    HideHint();
    if (!Handle() || text.empty()) return;
    if (!hint_) hint_ = std::make_unique<TPaletteHintWindow>(Handle());
    // A hint that follows within a second of the last one shows after 165 ms instead of the
    // double-click time. The unsigned subtraction stays right when the tick count wraps around.
    const bool soon = hintHiddenAt_ != 0 && GetTickCount() - hintHiddenAt_ < 1000;
    hint_->ShowText(text, screenPoint, maxWidth, soon ? 165 : GetDoubleClickTime());
}

void TPaletteWindow::HideHint()
{
    if (!hint_) return;
    // The `| 1` keeps a real time from being 0, which means that no hint has gone yet.
    if (hint_->Shown()) hintHiddenAt_ = GetTickCount() | 1;
    hint_->HideText();
}

void TPaletteWindow::SetCanvas(TCustomSheetCanvas* canvas)
{
    canvas_ = canvas;
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT TPaletteWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == buttonMessage_ && buttonMessage_) {
        // For probes of other programs (the end-to-end runs): the button whose caption is
        // the global atom wParam; with lParam 0 its centre (client coordinates, x in the
        // low word), with lParam 1 its state (1 enabled, 2 checked); 0 when none shows.
        wchar_t caption[256] {};
        // At most 255 characters are read, and n gives the exact length of the caption to compare.
        const UINT n = GlobalGetAtomNameW(static_cast<ATOM>(wParam), caption, 255);
        for (const TPaletteButton& button : form_.Buttons()) {
            if (button.Tune.Caption != String(reinterpret_cast<const Char*>(caption), n)) continue;
            // Bit 4 is always set, so a disabled and unchecked button returns 4, which stays apart
            // from 0 for "no such button".
            if (lParam == 1) return (button.Enabled ? 1 : 0) | (button.Checked ? 2 : 0) | 4;
            const TRect& r = button.Rect;
            // For a button at (100, 20) of size 40 by 16, the centre is x 120 in the low word and
            // y 28 in the high word.
            return MAKELRESULT(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
        }
        return 0;
    }
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // the form paints every pixel
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // the document keeps the keyboard focus
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        try {
            RECT client {};
            GetClientRect(Handle(), &client);
            // Painting is skipped without a canvas, while the canvas is already painting, or on an
            // empty client area.
            if (canvas_ && !canvas_->IsPainting() && client.right > 0 && client.bottom > 0) {
                canvas_->BeginPaint(Rect(0, 0, client.right, client.bottom));
                form_.Paint(*canvas_);
                TDCPaintTarget target(dc);
                canvas_->EndPaint(&target);
            }
        } catch (...) {
            // EndPaint is called on the way out too, so the paint cycle always ends before the
            // exception goes on.
            EndPaint(Handle(), &paint);
            throw;
        }
        EndPaint(Handle(), &paint);
        return 0;
    }
    default:
        return TWindow::WindowProc(msg, wParam, lParam);
    }
}

} // namespace quillora
