#pragma once
#include "app/menumodel.h"

#include <QMenuBar>
#include <functional>

class QAction;

// The program's one menu bar (File, Edit, Prompter), built from the menu
// model on first use. The control window shows it; its shortcuts work in
// every window of the program, as a menu bar shared by the whole
// application would. Each command goes to the handler bound to the item's
// name in MenuHandlers; Quit is the toolkit's own.
class Menu : public QMenuBar {
    Q_OBJECT
public:
    static Menu* instance();

    // The item's action (the first member for an item array), or nullptr.
    QAction* item(const QString& name, int index = -1) const;

    // Decides whether the control window is the active window; by default the
    // active window is checked for being a Controlwin.
    static void setControlWindowActiveTest(std::function<bool()> test);

    // Applies the enabling rules for the current active window. Runs before a
    // menu opens and whenever the active window changes, so shortcuts follow
    // the same rules as the open menu.
    void updateEnabledItems();

private:
    Menu();
    void Constructor();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void appendMenu(const MenuSpec& entry);

    std::vector<std::pair<MenuItemSpec, QAction*>> m_items;
};
