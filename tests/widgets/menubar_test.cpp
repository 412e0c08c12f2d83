/*
 * Tests the single Menu bar. It checks that instance() returns one bar built with its menus,
 * items, shortcuts and menu roles, and that updateEnabledItems() follows a replaceable
 * control-window-active test. It also checks that triggering an item runs the handler bound to its
 * name in MenuHandlers. Both the active test and the handlers are shared, so TearDown resets them
 * for the next test.
 */
#include "widgets/menubar.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class MenuBarTest : public testing::Test {
protected:
    void TearDown() override {
        Menu::setControlWindowActiveTest([] { return false; });
        MenuHandlers::instance().clear();
    }
};

// Fixed indexes pin the Prompter menu's layout: 21 actions with a separator at 7, so adding or
// moving an item there changes these numbers.
TEST_F(MenuBarTest, BuiltOnceFromTheModel) {
    Menu* bar = Menu::instance();
    EXPECT_EQ(bar, Menu::instance());
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "File");
    EXPECT_EQ(menus[2]->menu()->objectName(), "MenuPrompter");

    const QList<QAction*> prompter = menus[2]->menu()->actions();
    ASSERT_EQ(prompter.size(), 21);
    EXPECT_EQ(prompter[0]->text(), "Start/Stop Prompting  ");
    EXPECT_EQ(prompter[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(prompter[5]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    EXPECT_EQ(prompter[20]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(prompter[20]->menuRole(), QAction::PreferencesRole);
    EXPECT_TRUE(prompter[7]->isSeparator());
    EXPECT_EQ(bar->item("BLANK4", 1), prompter[14]);
    EXPECT_EQ(bar->item("FileQuit")->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar->item("Menuabout")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar->item("MenuAddAll")->shortcutContext(), Qt::ApplicationShortcut);
}

// With the control window inactive, MenuRestartItem and MenuItemUp are enabled while MenuItemDwn
// and MenuPrefs are off. Activating it turns those two on, and EditCopy stays off either way.
TEST_F(MenuBarTest, EnabledItemsFollowTheActiveWindow) {
    Menu* bar = Menu::instance();
    bool controlActive = false;
    Menu::setControlWindowActiveTest([&] { return controlActive; });

    bar->updateEnabledItems();
    EXPECT_TRUE(bar->item("MenuRestartItem")->isEnabled());
    EXPECT_TRUE(bar->item("MenuItemUp")->isEnabled());
    EXPECT_FALSE(bar->item("MenuItemDwn")->isEnabled());
    EXPECT_FALSE(bar->item("MenuPrefs")->isEnabled());
    EXPECT_FALSE(bar->item("EditCopy")->isEnabled());

    controlActive = true;
    bar->updateEnabledItems();
    EXPECT_TRUE(bar->item("MenuItemDwn")->isEnabled());
    EXPECT_TRUE(bar->item("MenuPrefs")->isEnabled());
    EXPECT_FALSE(bar->item("EditCopy")->isEnabled());
}

TEST_F(MenuBarTest, ChoosingAnItemRunsTheHandlerBoundToItsName) {
    // Items are enabled first with the control window active, since a disabled QAction ignores
    // trigger().
    Menu::setControlWindowActiveTest([] { return true; });
    Menu::instance()->updateEnabledItems();
    QStringList ran;
    for (const char* name : {"MenuRestartItem", "MenuHLDwn"})
        MenuHandlers::instance().bind(name, [&ran, name] {
            ran << name;
            return true;
        });
    Menu::instance()->item("MenuRestartItem")->trigger();
    Menu::instance()->item("MenuHLDwn")->trigger();
    Menu::instance()->item("MenuSave")->trigger(); // unbound: nothing happens
    EXPECT_EQ(ran, QStringList({"MenuRestartItem", "MenuHLDwn"}));
}

} // namespace
