/*
 * Builds the settings tree out of property objects. Each group's constructor creates its leaf
 * properties with the group as their owner, giving each one its key, its default and, for numbers,
 * its range. TSettings creates its five groups the same way, with itself as owner. TModuleSettings
 * instead holds its five groups as members. It hangs them into a TSettings tree with AttachTo and
 * takes them out again with Detach, which its destructor also calls.
 */
#include "shell/Settings.h"

#include "foundation/Localization.h"

namespace quillora {

// ---- TGeneralSettings ----

TGeneralSettings::TGeneralSettings(TProperty* owner, const TSettingsPlatform& platform)
    : TProperty(owner, u"General"),
      language_(new TStringProperty(this, u"Language")),
      autoStart_(new TBooleanProperty(this, u"AutoStart", true)),
      showInTray_(new TBooleanProperty(this, u"ShowInTray", true)),
      showByHotKey_(new TBooleanProperty(this, u"ShowByHotKey", false)),
      hotKey_(new TStringProperty(this, u"HotKey", u"Ctrl+Shift+Y")),
      hideByEsc_(new TBooleanProperty(this, u"HideByEsc", true)),
      hideToTrayByMinimizeButton_(new TBooleanProperty(this, u"HideToTrayByMinimizeButton", false)),
      dataFileName_(new TStringProperty(this, u"DataFileName")),
      backupFileName_(new TStringProperty(this, u"BackupFileName")),
      dropDownHotKey_(new TStringProperty(this, u"DropDownHotKey", u"Ctrl+B")),
      dropDownFont_(new TFontProperty(this, u"DropDownFont", DefaultDropDownFont(platform))),
      method_(new TEnumProperty(this, u"Method", {u"Method1", u""})),
      interval_(new TIntegerProperty(this, u"Interval", 1, 1, 200)),
      filterMode_(new TEnumProperty(this, u"FilterMode", {u"", u"Words", u"Anywhere"})),
      versionDays_(new TIntegerProperty(this, u"VersionDays", DefaultVersionDays, 0, MaxVersionDays))
{
}

intptr_t TGeneralSettings::Notification(int notify, intptr_t param1, intptr_t param2)
{
    // The language is overwritten only on pnFirstRun, with the code that GetDefaultLanguageCode
    // gives for the title string. Every notification, this one included, then goes on to
    // TProperty.
    if (notify == pnFirstRun) language_->SetValue(GetDefaultLanguageCode(TitleStringId));
    return TProperty::Notification(notify, param1, param2);
}

TSearchSettings::TSearchSettings(TProperty* owner)
    : TProperty(owner, u"Search"),
      caseSensitiveByDefault_(new TBooleanProperty(this, u"CaseSensitiveByDefault", false)),
      visibleOnlyByDefault_(new TBooleanProperty(this, u"VisibleOnlyByDefault", false)),
      enabledOnlyByDefault_(new TBooleanProperty(this, u"EnabledOnlyByDefault", false))
{
}

TMiscSettings::TMiscSettings(TProperty* owner)
    : TProperty(owner, u"Misc"), backupOnSave_(new TBooleanProperty(this, u"BackupOnSave", true))
{
}

// ---- TSettings ----

TSettings::TSettings(const TSettingsPlatform& platform)
    : TProperty(nullptr, String()),
      general_(new TGeneralSettings(this, platform)),
      sheet_(new TSheetSettings(this, platform)),
      search_(new TSearchSettings(this)),
      print_(new TPrintSettings(this)),
      misc_(new TMiscSettings(this))
{
}

// ---- TModuleSettings ----

TModuleSettings::TModuleSettings()
{
    // The groups live inside this object rather than as heap children, so each one is flagged as
    // owned outside any tree it joins.
    for (TProperty* group : {static_cast<TProperty*>(&data_), static_cast<TProperty*>(&naming_),
                             static_cast<TProperty*>(&log_), static_cast<TProperty*>(&sheetForm_),
                             static_cast<TProperty*>(&paletteForm_)})
        group->SetExternallyOwned(true);
}

TModuleSettings::~TModuleSettings()
{
    // Detach runs before the member groups are destroyed, so a tree they were attached to no
    // longer points at them.
    Detach();
}

void TModuleSettings::AttachTo(TSettings& settings)
{
    data_.SetParent(&settings.Sheet());
    naming_.SetParent(&settings.Sheet());
    log_.SetParent(&settings.Sheet());
    sheetForm_.SetParent(&settings);
    paletteForm_.SetParent(&settings);
}

void TModuleSettings::Detach()
{
    // All five groups get a null parent on every call, whether or not AttachTo ran.
    for (TProperty* group : {static_cast<TProperty*>(&data_), static_cast<TProperty*>(&naming_),
                             static_cast<TProperty*>(&log_), static_cast<TProperty*>(&sheetForm_),
                             static_cast<TProperty*>(&paletteForm_)})
        group->SetParent(nullptr);
}

} // namespace quillora
