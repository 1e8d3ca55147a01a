#pragma once
// The display resolution of windows and monitors on Windows, and the system's sizes and
// fonts for a resolution. The program is aware of the resolution of each monitor (its
// manifest): these calls tell the real one, through the functions of the systems that
// have them (looked up at run time) and the system's resolution on older ones.
#include "foundation/win32/WinInclude.h"

#include "foundation/DpiScale.h"
#include "foundation/Geometry.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif

namespace quillora {

// The resolution of the system (the primary monitor at logon), in pixels per inch.
int SystemDpi();
// The resolution of the monitor a window is on (the system's for a window of a process
// that is not aware of monitors' resolutions).
int WindowDpi(HWND window);
int MonitorDpi(HMONITOR monitor);
// The resolution of the monitor that holds `point`, or the most of `rect` (the nearest
// monitor when none does).
int PointDpi(TPoint point);
int RectDpi(const TRect& rect);

// GetSystemMetrics for a resolution.
int SystemMetricForDpi(int index, int dpi);
// AdjustWindowRectEx (no menu) with the frame sizes of a resolution.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);
// The message-box font of the system (the font of dialogs) at a resolution.
LOGFONTW MessageFontForDpi(int dpi);
// The status font (tooltips) at a resolution.
LOGFONTW StatusFontForDpi(int dpi);
// A font made from `font` (see MessageFontForDpi) with `extraPoints` points more; the
// caller deletes it.
HFONT CreateDialogFont(const LOGFONTW& font, int dpi, int extraPoints = 0);

// The icon resource `name` of `instance` at the size the system asks for at `dpi`:
// small (the caption, the notification area) or large (Alt+Tab). The caller destroys it.
HICON LoadIconForDpi(HINSTANCE instance, LPCWSTR name, bool small, int dpi);

} // namespace quillora
