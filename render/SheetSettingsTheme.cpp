/*
 * Maps the "FontSize" key to a point delta and a percentage, and keeps a lazily loaded theme in
 * step with the settings. GetTheme, the settings notification and Follow share `loadedName_`,
 * `appliedSize_` and `appliedDpi_`. A different name drops the theme so that the next GetTheme
 * reloads it. A different size or display resolution only rescales it. Both advance `generation_`.
 */
#include "render/SheetSettingsTheme.h"

#include "foundation/Service.h"
#include "render/DeviceContextManager.h"
#include "render/SheetSettings.h"
#include "render/Theme.h"
#include "render/ThemeValues.h"

namespace quillora {

void FontSizeScale(int fontSize, int& fontDelta, int& percent)
{
    // Any value other than Large or Great, including out-of-range ones, gets the normal scale.
    switch (fontSize) {
    case sfsLarge:
        fontDelta = 2;
        percent = 140;
        break;
    case sfsGreat:
        fontDelta = 4;
        percent = 180;
        break;
    default:
        fontDelta = 0;
        percent = 100;
        break;
    }
}

int ScaleByFontSize(int fontSize, int value)
{
    if (fontSize != sfsLarge && fontSize != sfsGreat) return value;
    int delta = 0;
    int percent = 100;
    FontSizeScale(fontSize, delta, percent);
    // The product is computed in 64 bits, so a large value times 180 cannot overflow. For example,
    // 10 gives 14 for Large and 18 for Great, and 7 gives 9 for Large (9.8 truncated).
    return static_cast<int>(int64_t{value} * percent / 100);
}

TSheetSettingsTheme::TSheetSettingsTheme(TSheetSettings& settings) : settings_(settings)
{
    settings_.AddNotifyEvent(BindNotify<&TSheetSettingsTheme::SettingsChanged>(this));
}

TSheetSettingsTheme::~TSheetSettingsTheme()
{
    settings_.RemoveNotifyEvent(BindNotify<&TSheetSettingsTheme::SettingsChanged>(this));
}

TSheetTheme& TSheetSettingsTheme::GetTheme()
{
    // Follow runs first, so a theme left over from an old name, size or resolution is dropped or
    // rescaled before it is returned.
    Follow();
    if (!theme_) {
        auto theme = std::make_unique<TSheetTheme>();
        const String name = settings_.Theme().Value();
        if (themesFolder_.empty())
            LoadTheme(*theme, name);
        else
            LoadTheme(*theme, name, themesFolder_);
        theme_ = std::move(theme);
        loadedName_ = name;
        // Called once `theme_` is set, so SetScale reaches the new theme and the applied size and
        // resolution are recorded.
        ApplyFontSize();
    }
    return *theme_;
}

int TSheetSettingsTheme::DisplayDpi()
{
    const TDeviceContextManager* fonts = FindService<TDeviceContextManager>();
    return fonts ? fonts->PixelsPerInch() : 96;
}

void TSheetSettingsTheme::ApplyFontSize()
{
    appliedSize_ = settings_.FontSize().Value();
    appliedDpi_ = DisplayDpi();
    if (!theme_) return;
    int delta = 0;
    int percent = 100;
    FontSizeScale(appliedSize_, delta, percent);
    theme_->SetScale(delta, percent, TDpiScale(appliedDpi_));
    ++generation_;
}

int TSheetSettingsTheme::ScaleByFontSize(int value) const
{
    const int dpi = DisplayDpi();
    // At 96 dpi only the percentage applies. Other resolutions go through ScaleThemeValue, which
    // takes the percentage and the dpi together.
    if (dpi == 96) return quillora::ScaleByFontSize(settings_.FontSize().Value(), value);
    int delta = 0;
    int percent = 100;
    FontSizeScale(settings_.FontSize().Value(), delta, percent);
    return ScaleThemeValue(value, percent, dpi);
}

void TSheetSettingsTheme::SetThemesFolder(String folder)
{
    // An unchanged folder keeps the loaded theme. A new one drops it, so the next GetTheme loads
    // from the new folder.
    if (folder == themesFolder_) return;
    themesFolder_ = std::move(folder);
    DropTheme();
}

void TSheetSettingsTheme::SettingsChanged(TItfObject* sender, int notify, intptr_t param1, intptr_t param2)
{
    Follow();
}

void TSheetSettingsTheme::Follow()
{
    if (!theme_) return;
    // A name change wins over a size change: the drop makes the next GetTheme reload, and that
    // reload applies the current size anyway.
    if (settings_.Theme().Value() != loadedName_)
        DropTheme();
    else if (settings_.FontSize().Value() != appliedSize_ || DisplayDpi() != appliedDpi_)
        ApplyFontSize();
}

void TSheetSettingsTheme::DropTheme()
{
    if (!theme_) return;
    theme_.reset();
    loadedName_.clear();
    ++generation_;
}

} // namespace quillora
