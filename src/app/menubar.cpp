/*
 * Builds the menu bar widget from the shared menu model and keeps each item's enabled state in
 * step with which window is active. Each item spec is stored with its action in m_items in build
 * order, so `item` and `updateEnabledItems` walk that one list. Chosen items go by name to the
 * `MenuHandlers` table, except Quit, which asks the application to quit. Enabling follows
 * `isMenuItemEnabled`, using a replaceable test for whether the control window is active. It is
 * refreshed when focus moves, when the focus window changes and when a menu is about to open.
 */
#include "app/menubar.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace {

// Kept as a function-local static so `setControlWindowActiveTest` can replace it whether or not a
// Menu exists yet. The default matches the active window's class by its meta-object name.
std::function<bool()>& controlWindowActiveTest() {
    static std::function<bool()> test = [] {
        QWidget* active = QApplication::activeWindow();
        return active && active->inherits("Controlwin");
    };
    return test;
}

// Qt uses these roles on platforms with an application menu to move About, Quit and Preferences
// there.
QAction::MenuRole roleFor(MenuItemKind kind) {
    switch (kind) {
    case MenuItemKind::About:
        return QAction::AboutRole;
    case MenuItemKind::Quit:
        return QAction::QuitRole;
    case MenuItemKind::Prefs:
        return QAction::PreferencesRole;
    default:
        return QAction::NoRole;
    }
}

} // namespace

Menu* Menu::instance() {
    // The QPointer turns null if the menu bar is deleted, so the next call builds a new one.
    static QPointer<Menu> implicitInstance;
    if (!implicitInstance)
        implicitInstance = new Menu;
    return implicitInstance;
}

Menu::Menu() {
    setObjectName(QStringLiteral("Menu"));
    Constructor();
    connect(qApp, &QApplication::focusChanged, this, [this] { updateEnabledItems(); });
    // A window without a focusable widget changes no focus when activated.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { updateEnabledItems(); });
    updateEnabledItems();
}

// Appends model entries 0, 1 and 2 in turn, so the model must hold at least three menus.
void Menu::Constructor() {
    Untitled1();
    Untitled2();
    Untitled3();
}

void Menu::Untitled1() {
    appendMenu(menuModel()[0]);
}
void Menu::Untitled2() {
    appendMenu(menuModel()[1]);
}
void Menu::Untitled3() {
    appendMenu(menuModel()[2]);
}

void Menu::appendMenu(const MenuSpec& spec) {
    QMenu* menu = addMenu(spec.caption);
    menu->setObjectName(spec.name);
    connect(menu, &QMenu::aboutToShow, this, &Menu::updateEnabledItems);
    for (const MenuItemSpec& itemSpec : spec.items) {
        QAction* action = nullptr;
        if (itemSpec.kind == MenuItemKind::Separator) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(itemSpec.caption);
            action->setMenuRole(roleFor(itemSpec.kind));
            if (!itemSpec.shortcut.isEmpty()) {
                // PortableText reads text such as "Ctrl+N" the same way on every platform. The
                // application context lets the shortcut fire from any of the program's windows.
                action->setShortcut(QKeySequence(itemSpec.shortcut, QKeySequence::PortableText));
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            const QString name = itemSpec.name;
            if (itemSpec.kind == MenuItemKind::Quit)
                connect(action, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            else
                connect(action, &QAction::triggered, this,
                        [name] { MenuHandlers::instance().dispatch(name); });
        }
        action->setObjectName(itemSpec.name);
        // An index of -1 marks a lone item, and such an item gets no index property.
        if (itemSpec.index >= 0)
            action->setProperty("index", itemSpec.index);
        m_items.emplace_back(itemSpec, action);
    }
}

QAction* Menu::item(const QString& name, int index) const {
    for (const auto& [spec, action] : m_items)
        if (spec.name.compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || spec.index == index))
            return action;
    return nullptr;
}

void Menu::setControlWindowActiveTest(std::function<bool()> test) {
    controlWindowActiveTest() = std::move(test);
}

void Menu::updateEnabledItems() {
    // The test runs once per refresh, and every item is judged against that one answer.
    const bool controlActive = controlWindowActiveTest()();
    for (const auto& [spec, action] : m_items)
        action->setEnabled(isMenuItemEnabled(spec, controlActive));
}
