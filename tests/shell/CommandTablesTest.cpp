// The tables of commands of the main window, the edit form and the sheet form: which key
// runs what, that no key means two things where the tables act together, and that the
// menus show the keys that run their items.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor/EditForm.h"
#include "editor/SheetView.h"
#include "foundation/Commands.h"
#include "shell/MainMenus.h"
#include "support/FakeFindDialogs.h"

namespace quillora {
namespace {

TEST(CommandTables, EachKeyRunsOneCommandOfTheFormsThatSeeItTogether)
{
    struct Case {
        const TCommandTable* Table;
        TKeyCode Key;
        TShiftState Shift;
        int Command;
    };
    const TCommandTable& main = MainCommands();
    const TCommandTable& edit = TEditForm::Commands();
    const TCommandTable& sheet = TSheetView::Commands();
    const Case cases[] = {
        {&main, kcS, ssCtrl, mcFileSave},
        {&main, kcF1, 0, mcHelpOnlineHelp},
        {&main, kcF1, ssCtrl, 0},
        {&edit, kcF, ssCtrl, efcEditFind},
        {&edit, kcF3, 0, efcEditFindNext},
        {&edit, KeyOfChar('H'), ssCtrl, efcEditReplace},
        {&edit, KeyOfChar('R'), ssCtrl, efcEditReplace},
        {&edit, KeyOfChar('J'), ssCtrl | ssShift, efcToolsCollapseAll},
        {&edit, KeyOfChar('K'), ssCtrl | ssShift, efcToolsExpandedNotEmpty},
        {&edit, KeyOfChar('L'), ssCtrl | ssShift, efcToolsExpandAll},
        {&edit, kcF5, 0, efcToolsRefresh},
        {&edit, kcF5, ssCtrl, efcToolsClearLog},
        {&edit, kcF4, 0, efcViewPalette},
        {&edit, KeyOfChar('J'), ssCtrl, 0},
        {&sheet, kcZ, ssCtrl, scmUndo},
        {&sheet, kcY, ssCtrl, scmRedo},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Table->CommandOf(TKeyEvent::Down(c.Key, c.Shift)), c.Command) << c.Key << " " << c.Shift;

    // The main window sees its keys, then the edit form's, then the sheet form's (the
    // latter after the focused element): a key in two of them would run the wrong one.
    std::map<std::pair<int, int>, int> owner;
    for (const TCommandTable* table : {&main, &edit, &sheet})
        for (const TCommandEntry& entry : table->Entries())
            for (const TKeyChord& chord : entry.Keys) {
                const auto [it, added] = owner.emplace(std::make_pair(int(chord.Key), int(chord.Shift)), entry.Command);
                EXPECT_TRUE(added) << StringToUtf8(chord.Text()) << " runs " << it->second << " and " << entry.Command;
            }
}

TEST(CommandTables, TheMenusShowTheKeysOfTheirCommands)
{
    testing::FakeFindDialogs dialogs;
    TEditForm editor(dialogs);
    const TMenu bar = BuildMainMenu(editor);
    struct Case {
        int Command;
        const char16_t* ShortCut;
    };
    const Case cases[] = {
        {efcEditFind, u"Ctrl+F"},       {efcEditFindNext, u"F3"}, {efcEditReplace, u"Ctrl+H"},
        {efcViewPalette, u"F4"},        {scmUndo, u"Ctrl+Z"},     {scmRedo, u"Ctrl+Y"},
        {scmCut, u"Ctrl+X"},            {scmSelectAll, u"Ctrl+A"}, {mcHelpOnlineHelp, u"F1"},
        {mcFileImport, u""},
    };
    for (const Case& c : cases) {
        const TMenuItem* item = FindMenuItem(bar, c.Command);
        ASSERT_NE(item, nullptr) << c.Command;
        EXPECT_EQ(item->ShortCut, c.ShortCut) << c.Command;
        EXPECT_FALSE(item->Caption.empty()) << c.Command;
    }
}

} // namespace
} // namespace quillora
