/*
 * Pins down the static menu description that menuModel returns, the enabling rule
 * isMenuItemEnabled applies to it, and the name-keyed dispatch of MenuHandlers. The expected table
 * lists every item of every menu in model order. The second test therefore flattens the menus into
 * one sequence and compares it row by row. The third test derives which items can be chosen, first
 * with the control window inactive and then with it active.
 */
#include "app/menumodel.h"

#include <gtest/gtest.h>

namespace {

// One expected item: the menu that owns it, then the MenuItemSpec fields in the order they are
// compared.
struct Row {
    const char* menu;
    const char* name;
    int index;
    const char* caption;
    const char* shortcut;
    bool autoEnable;
    MenuItemKind kind;
};

using K = MenuItemKind;

// Separators keep distinct names. blank4 and Blank4 differ only in case and carry indices 0 and 1;
// every other item has index -1. Captions keep their trailing spaces exactly as shown.
const Row kExpected[] = {
    {"UntitledMenu2", "Menuabout", -1, "About ZIR Prompter", "", true, K::About},
    {"UntitledMenu2", "FileQuit", -1, "Quit", "Ctrl+Q", true, K::Quit},
    {"UntitledMenu0", "EditUndo", -1, "Undo", "Ctrl+Z", false, K::Plain},
    {"UntitledMenu0", "UntitledMenu1", -1, "-", "", false, K::Separator},
    {"UntitledMenu0", "EditCut", -1, "Cut", "Ctrl+X", false, K::Plain},
    {"UntitledMenu0", "EditCopy", -1, "Copy", "Ctrl+C", false, K::Plain},
    {"UntitledMenu0", "EditPaste", -1, "Paste", "Ctrl+V", false, K::Plain},
    {"UntitledMenu0", "EditClear", -1, "Clear", "", false, K::Plain},
    {"MenuPrompter", "MenuStartPrompt", -1, "Start/Stop Prompting  ", "Ctrl+P", false, K::Plain},
    {"MenuPrompter", "Bnak4", -1, "-", "", false, K::Separator},
    {"MenuPrompter", "MenuOpen", -1, "Open List", "Ctrl+O", false, K::Plain},
    {"MenuPrompter", "MenuSave", -1, "Save List", "Ctrl+S", false, K::Plain},
    {"MenuPrompter", "MenuBreak", -1, "-", "", false, K::Separator},
    {"MenuPrompter", "MENUPGup", -1, "Page UP", "Ctrl+[", false, K::Plain},
    {"MenuPrompter", "menupgdwn", -1, "Page DWN", "Ctrl+]", false, K::Plain},
    {"MenuPrompter", "blank4", 0, "-", "", false, K::Separator},
    {"MenuPrompter", "MenuItemUp", -1, "Prompt Previous Script", "Ctrl+B", true, K::Plain},
    {"MenuPrompter", "MenuRestartItem", -1, "Restart Current Script", "Ctrl+M", true, K::Plain},
    {"MenuPrompter", "MenuItemDwn", -1, "Prompt Next Script", "Ctrl+N", false, K::Plain},
    {"MenuPrompter", "UntitledSeparator", -1, "-", "", true, K::Separator},
    {"MenuPrompter", "MenuHLUp", -1, "Move Up List ", "Ctrl+I", false, K::Plain},
    {"MenuPrompter", "MenuHLDwn", -1, "Move Down List ", "Ctrl+K", false, K::Plain},
    {"MenuPrompter", "Blank4", 1, "-", "", false, K::Separator},
    {"MenuPrompter", "MenuAddItem", -1, "Add Item", "Ctrl+A", false, K::Plain},
    {"MenuPrompter", "MenuAddEnd", -1, "Add To End ", "Ctrl+E", false, K::Plain},
    {"MenuPrompter", "MenuReplace", -1, "Replace", "Ctrl+R", false, K::Plain},
    {"MenuPrompter", "MenuAddAll", -1, "Add All ", "Ctrl+T", false, K::Plain},
    {"MenuPrompter", "MenuBlank2", -1, "-", "", false, K::Separator},
    {"MenuPrompter", "MenuPrefs", -1, "Preferences", "Ctrl+,", false, K::Prefs},
};

TEST(MenuModel, MenusInOrder) {
    const auto& model = menuModel();
    ASSERT_EQ(model.size(), 3u);
    EXPECT_EQ(model[0].name, "UntitledMenu2");
    EXPECT_EQ(model[0].caption, "File");
    EXPECT_EQ(model[1].name, "UntitledMenu0");
    EXPECT_EQ(model[1].caption, "Edit");
    EXPECT_EQ(model[2].name, "MenuPrompter");
    EXPECT_EQ(model[2].caption, "Prompter");
    // No menu auto-enables itself; only items carry that flag.
    for (const MenuSpec& menu : model)
        EXPECT_FALSE(menu.autoEnable) << menu.name.toStdString();
}

TEST(MenuModel, ItemsWithCaptionsShortcutsAndAutoEnableInOrder) {
    std::vector<std::pair<QString, MenuItemSpec>> items;
    for (const MenuSpec& menu : menuModel())
        for (const MenuItemSpec& item : menu.items)
            items.emplace_back(menu.name, item);
    // The count is checked first so the indexed loop cannot read past kExpected.
    ASSERT_EQ(items.size(), std::size(kExpected));
    for (size_t i = 0; i < items.size(); ++i) {
        const Row& want = kExpected[i];
        const auto& [menu, got] = items[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(menu, want.menu);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.index, want.index);
        EXPECT_EQ(got.caption, want.caption);
        EXPECT_EQ(got.shortcut, want.shortcut);
        EXPECT_EQ(got.autoEnable, want.autoEnable);
        EXPECT_EQ(got.kind, want.kind);
    }
}

// Which items can be chosen, with and without the control window active.
TEST(MenuModel, EnablingRules) {
    // Inactive, exactly the items with autoEnable true are enabled, separators included. Active,
    // the Prompter items are added, except its separators without autoEnable. The Edit menu stays
    // disabled in both states.
    QStringList alwaysOn, withControl;
    for (const MenuSpec& menu : menuModel())
        for (const MenuItemSpec& item : menu.items) {
            if (isMenuItemEnabled(item, false))
                alwaysOn << item.name;
            if (isMenuItemEnabled(item, true))
                withControl << item.name;
        }
    EXPECT_EQ(alwaysOn,
              QStringList({"Menuabout", "FileQuit", "MenuItemUp", "MenuRestartItem", "UntitledSeparator"}));
    EXPECT_EQ(withControl,
              QStringList({"Menuabout", "FileQuit", "MenuStartPrompt", "MenuOpen", "MenuSave", "MENUPGup",
                           "menupgdwn", "MenuItemUp", "MenuRestartItem", "MenuItemDwn", "UntitledSeparator",
                           "MenuHLUp", "MenuHLDwn", "MenuAddItem", "MenuAddEnd", "MenuReplace", "MenuAddAll",
                           "MenuPrefs"}));
}

// Binding and lookup fold case, so one handler answers MENUPGup, menupgup and MenuPgUp. dispatch
// returns the handler's own result, or false when nothing is bound.
TEST(MenuHandlers, DispatchByNameIgnoringCase) {
    MenuHandlers handlers;
    int calls = 0;
    handlers.bind("MENUPGup", [&] {
        ++calls;
        return true;
    });
    EXPECT_TRUE(handlers.isBound("menupgup"));
    EXPECT_TRUE(handlers.dispatch("MenuPgUp"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handlers.dispatch("MenuPrefs"));    // nothing bound
    handlers.bind("menupgup", [] { return false; }); // a later binding replaces the earlier
    EXPECT_FALSE(handlers.dispatch("MENUPGup"));
    // The replaced handler is not called again, so the count stays at one.
    EXPECT_EQ(calls, 1);
}

} // namespace
