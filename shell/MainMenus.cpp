#include "shell/MainMenus.h"

#include "foundation/Localization.h"
#include "foundation/StringIds.h"

namespace quillora {

const TCommandTable& MainCommands()
{
    static const TCommandTable table {
        {mcFileImport, sidImport, {}},
        {mcFileExport, sidExport, {}},
        {mcFileRestoreVersion, sidRestoreVersionItem, {}},
        {mcFileSave, 0, {Chord(kcS, ssCtrl)}},
        {mcFileExit, sidExit, {}},
        {mcToolsSettings, sidSettingsItem, {}},
        {mcHelpOnlineHelp, sidOnlineHelp, {Chord(kcF1)}},
        {mcHelpCheckUpdates, sidCheckForUpdates, {}},
        {mcHelpProgramPage, sidProgramHomePage, {}},
        {mcHelpForum, sidProgramForum, {}},
        {mcHelpSendMessage, sidContactDevelopers, {}},
        {mcHelpAbout, sidAboutItem, {}},
        {mcTrayShow, TitleStringId, {}},
    };
    return table;
}

TMenu BuildMainMenu(const TEditForm& editor)
{
    const TCommandTable& commands = MainCommands();
    return {
        TMenuItem::Submenu(LoadString(sidFileMenu), {commands.MenuItem(mcFileImport), commands.MenuItem(mcFileExport),
                                                     commands.MenuItem(mcFileRestoreVersion), TMenuItem::Separator(),
                                                     commands.MenuItem(mcFileExit)}),
        editor.EditMenu(),
        editor.ViewMenu(),
        TMenuItem::Submenu(LoadString(sidServiceMenu), {commands.MenuItem(mcToolsSettings)}),
        BuildHelpMenu(),
    };
}

TMenuItem BuildHelpMenu()
{
    const TCommandTable& commands = MainCommands();
    return TMenuItem::Submenu(LoadString(sidHelpMenu), {commands.MenuItem(mcHelpOnlineHelp),
                                                        TMenuItem::Separator(),
                                                        commands.MenuItem(mcHelpCheckUpdates),
                                                        commands.MenuItem(mcHelpProgramPage),
                                                        commands.MenuItem(mcHelpForum),
                                                        commands.MenuItem(mcHelpSendMessage),
                                                        TMenuItem::Separator(),
                                                        commands.MenuItem(mcHelpAbout)});
}

TMenu BuildTrayMenu()
{
    TMenuItem show = MainCommands().MenuItem(mcTrayShow);
    show.Default = true;
    return {show, TMenuItem::Separator(), MainCommands().MenuItem(mcFileExit)};
}

} // namespace quillora
