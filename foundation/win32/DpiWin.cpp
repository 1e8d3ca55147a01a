/*
 * Answers resolution questions through the per-monitor functions of user32 and shcore when they
 * can be found at run time, and otherwise falls back to the system's single resolution and the
 * plain system calls. The function pointers are looked up once, on the first use of Functions(),
 * and every later call shares them. Each resolution handed to a per-resolution system function
 * first goes through Valid, so zero or a negative value becomes DesignDpi. Fonts come from the
 * non-client metrics and are rescaled from the system's resolution when only the plain call
 * answered.
 */
#include "foundation/win32/DpiWin.h"

#include "foundation/win32/InputWin.h"

namespace quillora {

namespace {

// Uses the module if it is already loaded and loads it otherwise; it is never freed here, so the
// returned pointer stays usable. A missing module or function gives null, and each caller tests
// for null before calling. The cast passes through void* to turn the FARPROC into the wanted
// function type.
template <class F> F Lookup(const wchar_t* module, const char* name)
{
    HMODULE handle = GetModuleHandleW(module);
    if (!handle) handle = LoadLibraryW(module);
    return handle ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(handle, name))) : nullptr;
}

// The functions of the systems that know each monitor's resolution (Windows 8.1 and 10).
struct TDpiFunctions {
    using TForWindow = UINT(WINAPI*)(HWND);
    using TForSystem = UINT(WINAPI*)();
    using TForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    using TMetrics = int(WINAPI*)(int, UINT);
    using TParameters = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    using TAdjust = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    TForWindow ForWindow = Lookup<TForWindow>(L"user32.dll", "GetDpiForWindow");
    TForSystem ForSystem = Lookup<TForSystem>(L"user32.dll", "GetDpiForSystem");
    TForMonitor ForMonitor = Lookup<TForMonitor>(L"shcore.dll", "GetDpiForMonitor");
    TMetrics Metrics = Lookup<TMetrics>(L"user32.dll", "GetSystemMetricsForDpi");
    TParameters Parameters = Lookup<TParameters>(L"user32.dll", "SystemParametersInfoForDpi");
    TAdjust Adjust = Lookup<TAdjust>(L"user32.dll", "AdjustWindowRectExForDpi");
};

const TDpiFunctions& Functions()
{
    // A function-local static is built once, on the first call, and C++ makes that first
    // construction thread-safe, so the lookups are never repeated.
    static const TDpiFunctions functions;
    return functions;
}

int Valid(int dpi) { return dpi > 0 ? dpi : DesignDpi; }

NONCLIENTMETRICSW NonClientMetrics(int dpi)
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof(metrics);
    // The per-resolution call fills the metrics already at `dpi`, so its result is returned
    // without any rescaling.
    if (Functions().Parameters &&
        Functions().Parameters(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(Valid(dpi))))
        return metrics;
    // The failed call may have left the structure partly filled, so it is cleared before the plain
    // call.
    metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        metrics = {};
        metrics.cbSize = sizeof(metrics);
        // Last resort: the stock GUI font serves as both the message font and the status font, and
        // every other field stays zero.
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTW), &metrics.lfMessageFont);
        metrics.lfStatusFont = metrics.lfMessageFont;
    }
    // The system's metrics are for its own resolution.
    const TDpiScale system(SystemDpi());
    metrics.lfMessageFont.lfHeight = system.Convert(metrics.lfMessageFont.lfHeight, TDpiScale(dpi));
    metrics.lfStatusFont.lfHeight = system.Convert(metrics.lfStatusFont.lfHeight, TDpiScale(dpi));
    return metrics;
}

} // namespace

int SystemDpi()
{
    // GetDpiForSystem when it exists; otherwise the screen's LOGPIXELSY, and DesignDpi if no
    // screen context could be had.
    if (Functions().ForSystem) return Valid(static_cast<int>(Functions().ForSystem()));
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : DesignDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return Valid(dpi);
}

int WindowDpi(HWND window)
{
    if (window && Functions().ForWindow) {
        const UINT dpi = Functions().ForWindow(window);
        // A zero answer, as for a window that is not valid, falls back to the system's resolution.
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

int MonitorDpi(HMONITOR monitor)
{
    if (monitor && Functions().ForMonitor) {
        UINT x = 0, y = 0;
        // The vertical value is used; a failure or a zero value falls back to the system's
        // resolution.
        if (SUCCEEDED(Functions().ForMonitor(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && y > 0)
            return static_cast<int>(y);
    }
    return SystemDpi();
}

// MONITOR_DEFAULTTONEAREST always yields a monitor, even for a point off every screen.
int PointDpi(TPoint point) { return MonitorDpi(MonitorFromPoint(ToPOINT(point), MONITOR_DEFAULTTONEAREST)); }

int RectDpi(const TRect& rect)
{
    RECT r = ToRECT(rect);
    return MonitorDpi(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
}

int SystemMetricForDpi(int index, int dpi)
{
    if (Functions().Metrics) return Functions().Metrics(index, static_cast<UINT>(Valid(dpi)));
    // The plain metric is for the system's resolution, so it is rescaled to `dpi`.
    return TDpiScale(SystemDpi()).Convert(GetSystemMetrics(index), TDpiScale(dpi));
}

void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi)
{
    if (Functions().Adjust && Functions().Adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(Valid(dpi)))) return;
    // Without the per-resolution function, or when it fails, the frame sizes are the system's and
    // are not rescaled to `dpi`.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

LOGFONTW MessageFontForDpi(int dpi) { return NonClientMetrics(dpi).lfMessageFont; }

LOGFONTW StatusFontForDpi(int dpi) { return NonClientMetrics(dpi).lfStatusFont; }

HFONT CreateDialogFont(const LOGFONTW& font, int dpi, int extraPoints)
{
    LOGFONTW made = font;
    if (extraPoints) {
        // The height is turned into points and back. For example, lfHeight -16 at 96 dpi with 2
        // extra points gives 16*72/96 = 12 points, then -MulDiv(14, 96, 72) = -19, because MulDiv
        // rounds 18.67 up.
        const int points = MulDiv(made.lfHeight < 0 ? -made.lfHeight : made.lfHeight, 72, Valid(dpi));
        made.lfHeight = -MulDiv(points + extraPoints, Valid(dpi), 72);
    }
    return CreateFontIndirectW(&made);
}

HICON LoadIconForDpi(HINSTANCE instance, LPCWSTR name, bool small, int dpi)
{
    const int width = SystemMetricForDpi(small ? SM_CXSMICON : SM_CXICON, dpi);
    const int height = SystemMetricForDpi(small ? SM_CYSMICON : SM_CYICON, dpi);
    // Asks for the exact icon size of that resolution, so the resource's nearest image is chosen
    // or scaled. No sharing flag is passed, so each call makes its own icon.
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, width, height, 0));
}

} // namespace quillora
