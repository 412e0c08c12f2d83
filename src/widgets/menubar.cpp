/*
 * Builds the one menu bar from the first three menuModel entries. Each item's spec is kept beside
 * its QAction in m_items, which serves both lookup by name and enabling through isMenuItemEnabled.
 * Enabling is worked out again on every focus change, every focus-window change and before each
 * menu opens. It uses a replaceable test of whether the control window is active. A triggered item
 * calls MenuHandlers by its name, except Quit, which is queued to the application.
 */
#include "widgets/menubar.h"
#include "widgets/windowgetter.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWindow>

namespace {

std::function<bool()>& controlWindowActiveTest() {
    // A function-local static is made on first use and is shared by all checks, so
    // setControlWindowActiveTest replaces the test for every later update. The default compares
    // class names through inherits, which works for classes with Qt meta-object information.
    static std::function<bool()> test = [] {
        QWidget* active = QApplication::activeWindow();
        return active && active->inherits("Controlwin");
    };
    return test;
}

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
    static WindowGetter<Menu> implicitInstance;
    return implicitInstance.get([] { return new Menu; });
}

Menu::Menu() {
    setObjectName(QStringLiteral("Menu"));
    // The menus are appended in model order 0, 1, 2; the model is indexed without a check, so it
    // must hold at least three menus.
    Constructor();
    connect(qApp, &QApplication::focusChanged, this, [this] { updateEnabledItems(); });
    // A window without a focusable widget changes no focus when activated.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { updateEnabledItems(); });
    updateEnabledItems();
}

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

void Menu::appendMenu(const MenuSpec& entry) {
    QMenu* menu = addMenu(entry.caption);
    menu->setObjectName(entry.name);
    connect(menu, &QMenu::aboutToShow, this, &Menu::updateEnabledItems);
    for (const MenuItemSpec& itemEntry : entry.items) {
        QAction* action = nullptr;
        if (itemEntry.kind == MenuItemKind::Separator) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(itemEntry.caption);
            action->setMenuRole(roleFor(itemEntry.kind));
            if (!itemEntry.shortcut.isEmpty()) {
                // PortableText reads strings such as "Ctrl+S" the same way on every platform; the
                // application context lets the shortcut fire in any window.
                action->setShortcut(QKeySequence(itemEntry.shortcut, QKeySequence::PortableText));
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            // The name is copied into the lambda, so the handler is looked up by name at trigger
            // time and does not depend on the spec object staying alive.
            const QString name = itemEntry.name;
            if (itemEntry.kind == MenuItemKind::Quit)
                connect(action, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            else
                connect(action, &QAction::triggered, this,
                        [name] { MenuHandlers::instance().dispatch(name); });
        }
        action->setObjectName(itemEntry.name);
        // Only items of an item array carry an index, which item() matches.
        if (itemEntry.index >= 0)
            action->setProperty("index", itemEntry.index);
        m_items.emplace_back(itemEntry, action);
    }
}

QAction* Menu::item(const QString& name, int index) const {
    // Names match regardless of case. An index of -1 returns the first item with the name;
    // otherwise the index must match as well.
    for (const auto& [entry, action] : m_items)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || entry.index == index))
            return action;
    return nullptr;
}

void Menu::setControlWindowActiveTest(std::function<bool()> test) {
    controlWindowActiveTest() = std::move(test);
}

void Menu::updateEnabledItems() {
    // The test is evaluated once per pass, so every item is judged against the same answer.
    const bool controlActive = controlWindowActiveTest()();
    for (const auto& [entry, action] : m_items)
        action->setEnabled(isMenuItemEnabled(entry, controlActive));
}
