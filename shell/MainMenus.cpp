/*
 * Builds the main window's menu bar, its Help submenu and the tray icon's menu as TMenu and
 * TMenuItem values, with every caption loaded through LoadString when the builder runs.
 * BuildMainMenu uses BuildHelpMenu as its last top-level entry. It takes the Edit and View
 * submenus ready-made from the editor, so their items and states are the editor's own.
 */
#include "shell/MainMenus.h"

#include "foundation/Localization.h"
#include "foundation/ShortCut.h"
#include "foundation/StringIds.h"

namespace quillora {

TMenu BuildMainMenu(const TEditForm& editor)
{
    return {
        TMenuItem::Submenu(LoadString(sidFileMenu), {TMenuItem::Item(mcFileImport, LoadString(sidImport)),
                                                     TMenuItem::Item(mcFileExport, LoadString(sidExport)),
                                                     TMenuItem::Item(mcFileRestoreVersion, LoadString(sidRestoreVersionItem)),
                                                     TMenuItem::Separator(),
                                                     TMenuItem::Item(mcFileExit, LoadString(sidExit))}),
        editor.EditMenu(),
        editor.ViewMenu(),
        TMenuItem::Submenu(LoadString(sidServiceMenu), {TMenuItem::Item(mcToolsSettings, LoadString(sidSettingsItem))}),
        BuildHelpMenu(),
    };
}

TMenuItem BuildHelpMenu()
{
    TMenuItem onlineHelp = TMenuItem::Item(mcHelpOnlineHelp, LoadString(sidOnlineHelp));
    // The shortcut text is set on the built item after Item() returns, because Item() takes only
    // the command and the caption.
    onlineHelp.ShortCut = u"F1";
    return TMenuItem::Submenu(LoadString(sidHelpMenu), {onlineHelp,
                                                        TMenuItem::Separator(),
                                                        TMenuItem::Item(mcHelpCheckUpdates, LoadString(sidCheckForUpdates)),
                                                        TMenuItem::Item(mcHelpProgramPage, LoadString(sidProgramHomePage)),
                                                        TMenuItem::Item(mcHelpForum, LoadString(sidProgramForum)),
                                                        TMenuItem::Item(mcHelpSendMessage, LoadString(sidContactDevelopers)),
                                                        TMenuItem::Separator(),
                                                        TMenuItem::Item(mcHelpAbout, LoadString(sidAboutItem))});
}

TMenu BuildTrayMenu()
{
    // The item is captioned with the program's title string, and marking it Default makes it the
    // tray menu's default item.
    TMenuItem show = TMenuItem::Item(mcTrayShow, LoadString(TitleStringId));
    show.Default = true;
    // Exit carries mcFileExit, the same command id as the File menu's Exit item.
    return {show, TMenuItem::Separator(), TMenuItem::Item(mcFileExit, LoadString(sidExit))};
}

} // namespace quillora
