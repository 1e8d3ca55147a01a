/*
 * Computes where the program's files live and runs the data module. The constructor builds the
 * settings from the platform service and attaches the module groups. DataModuleCreate must run
 * before SaveSettings. It sets the file names and defaults, loads both side files, reads or
 * initialises the settings, and subscribes to language changes. The destructor removes that
 * subscription only when DataModuleCreate made it.
 */
#include "shell/Global.h"

#include "foundation/Files.h"
#include "foundation/Localization.h"
#include "foundation/Service.h"
#include "foundation/Utils.h"

namespace quillora {

TFilePaths ComputeFilePaths(const String& dataFolder, const String& docFolder, const String& exeBaseName)
{
    TFilePaths paths;
    // Plain concatenation, so both folders need their trailing delimiter. With base name "Q", the
    // files are "Q.settings", "Q.session", "Q.tpt" and "QBackup.tpt".
    paths.SettingsFile = dataFolder + exeBaseName + u".settings";
    paths.SessionFile = dataFolder + exeBaseName + u".session";
    paths.DataFile = docFolder + exeBaseName + u".tpt";
    paths.BackupFile = docFolder + exeBaseName + u"Backup.tpt";
    paths.EditingFolder = dataFolder + u"Editing" + String(1, PathDelimiter());
    return paths;
}

TGlobal::TGlobal() : settings_(std::make_unique<TSettings>(Service<TSettingsPlatform>()))
{
    // Attached here, so the module groups are part of the settings tree before it is loaded or
    // saved.
    moduleSettings_.AttachTo(*settings_);
}

TGlobal::~TGlobal()
{
    // Only removed when DataModuleCreate added it, so an object whose start-up never ran removes
    // nothing.
    if (languageSubscribed_) settings_->General().Language().RemoveNotifyEvent(BindNotify<&TGlobal::LanguageChanged>(this));
    moduleSettings_.Detach();
}

namespace {
// An empty file name takes its default; the file's folder is created.
void CompleteFileName(TStringProperty& property)
{
    if (property.Value().empty()) property.SetValue(property.DefaultValue());
    String folder = ExtractFilePath(property.Value());
    // A bare file name has no folder, so no folder is created for it.
    if (!folder.empty()) ForceFolders(folder);
}
} // namespace

void TGlobal::DataModuleCreate(const TFilePaths& paths)
{
    TGeneralSettings& general = settings_->General();
    settingsFile_.SetFileName(paths.SettingsFile);
    if (!paths.EditingFolder.empty()) editFiles_.SetFolder(paths.EditingFolder);
    sessionFile_.SetFileName(paths.SessionFile);
    general.DataFileName().SetDefaultValue(paths.DataFile);
    // The default is set before Reset so that Reset takes the new default; values loaded later can
    // still override it.
    general.DataFileName().Reset();
    general.BackupFileName().SetDefaultValue(paths.BackupFile);
    general.BackupFileName().Reset();

    settingsFile_.Load();
    sessionFile_.Load();
    if (settingsFile_.LoadState() == lsMissing) {
        settings_->NotifyTree(pnFirstRun, 0, true, 0);
        settingsDirty_ = true;
    } else {
        settings_->LoadChildren(settingsFile_.Knot());
        // A file moved aside unread is written anew with the defaults.
        if (!settingsFile_.MovedAsideName().empty()) settingsDirty_ = true;
    }
    // Runs after loading, so an empty name that came from the file also gets its default.
    CompleteFileName(general.DataFileName());
    CompleteFileName(general.BackupFileName());
    settingsFile_.Knot().Clear();

    general.Language().AddNotifyEvent(BindNotify<&TGlobal::LanguageChanged>(this));
    languageSubscribed_ = true;
    // Applied once now, because the handler reacts only to later changes.
    ApplyLanguage(general.Language().Value());
}

void TGlobal::LanguageChanged(TItfObject*, int notify, intptr_t, intptr_t)
{
    // Notifications other than pnChanged are ignored.
    if (notify == pnChanged) ApplyLanguage(settings_->General().Language().Value());
}

void TGlobal::SaveSettings()
{
    // Cleared first so that nothing left from loading is written back.
    settingsFile_.Knot().Clear();
    settings_->SaveChildren(settingsFile_.Knot());
    settingsFile_.Save();
    settingsFile_.Knot().Clear();
    settingsDirty_ = false;
}

} // namespace quillora
