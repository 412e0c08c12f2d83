// placeholder: the application's menu bar model comes with the application core.
#include "app/menu.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>

namespace {
// Property names stored on each action: the auto-enable flag that `updateEnabling` resets every
// item to, and the member index that tells apart items whose names are equal once case is ignored.
constexpr const char* kAutoEnable = "zirAutoEnable";
constexpr const char* kIndex = "zirIndex";

// Windows that take no part in the menus simply lack the method.
bool hasMethod(QWidget* w, const char* signature) {
    // `indexOfMethod` needs the normalized signature with its argument list. A null window gives
    // false, so a command with no active window does nothing.
    return w && w->metaObject()->indexOfMethod(signature) >= 0;
}
} // namespace

// Created on first call and never deleted, so it lasts for the whole process.
MenuBar* MenuBar::Menu() {
    static MenuBar* bar = new MenuBar;
    return bar;
}

// Menus and items are added in this fixed order, which is also the order `item` and
// `updateEnabling` walk them in.
MenuBar::MenuBar() {
    QMenu* file = addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("UntitledMenu2"));
    addItem(file, "Menuabout", "About ZIR Prompter", "", true);
    addItem(file, "FileQuit", "Quit", "Ctrl+Q", true);
    QMenu* edit = addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("UntitledMenu0"));
    addItem(edit, "EditUndo", "Undo", "Ctrl+Z", false);
    addItem(edit, "UntitledMenu1", "-", "", false);
    addItem(edit, "EditCut", "Cut", "Ctrl+X", false);
    addItem(edit, "EditCopy", "Copy", "Ctrl+C", false);
    addItem(edit, "EditPaste", "Paste", "Ctrl+V", false);
    addItem(edit, "EditClear", "Clear", "", false);
    QMenu* p = addMenu(QStringLiteral("Prompter"));
    p->setObjectName(QStringLiteral("MenuPrompter"));
    addItem(p, "MenuStartPrompt", "Start/Stop Prompting  ", "Ctrl+P", false);
    addItem(p, "Bnak4", "-", "", false);
    addItem(p, "MenuOpen", "Open List", "Ctrl+O", false);
    addItem(p, "MenuSave", "Save List", "Ctrl+S", false);
    addItem(p, "MenuBreak", "-", "", false);
    addItem(p, "MENUPGup", "Page UP", "Ctrl+[", false);
    addItem(p, "menupgdwn", "Page DWN", "Ctrl+]", false);
    addItem(p, "blank4", "-", "", false, 0);
    addItem(p, "MenuItemUp", "Prompt Previous Script", "Ctrl+B", true);
    addItem(p, "MenuRestartItem", "Restart Current Script", "Ctrl+M", true);
    addItem(p, "MenuItemDwn", "Prompt Next Script", "Ctrl+N", false);
    addItem(p, "UntitledSeparator", "-", "", true);
    addItem(p, "MenuHLUp", "Move Up List ", "Ctrl+I", false);
    addItem(p, "MenuHLDwn", "Move Down List ", "Ctrl+K", false);
    // "Blank4" and the earlier "blank4" are the same name once case is ignored, so only their
    // index values 1 and 0 let `item("Blank4", 1)` find this one.
    addItem(p, "Blank4", "-", "", false, 1);
    addItem(p, "MenuAddItem", "Add Item", "Ctrl+A", false);
    addItem(p, "MenuAddEnd", "Add To End ", "Ctrl+E", false);
    addItem(p, "MenuReplace", "Replace", "Ctrl+R", false);
    addItem(p, "MenuAddAll", "Add All ", "Ctrl+T", false);
    addItem(p, "MenuBlank2", "-", "", false);
    addItem(p, "MenuPrefs", "Preferences", "Ctrl+,", false);
    // Enabling is redone just before any menu opens and whenever the focus window changes; the
    // call below sets the first state.
    for (QMenu* m : {file, edit, p})
        connect(m, &QMenu::aboutToShow, this, &MenuBar::updateEnabling);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MenuBar::updateEnabling);
    updateEnabling();
}

void MenuBar::addItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut,
                      bool autoEnable, int index) {
    // A separator is also a QAction, so it gets the same name and properties and can be found
    // through `item`.
    QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    a->setProperty(kAutoEnable, autoEnable);
    a->setProperty(kIndex, index);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    // The target window is looked up when the item fires, not when it is built, so the command
    // goes to whichever window is active then.
    connect(a, &QAction::triggered, this, [name] {
        QWidget* w = QApplication::activeWindow();
        if (hasMethod(w, "menuAction(QString)"))
            QMetaObject::invokeMethod(w, "menuAction", Q_ARG(QString, name));
    });
}

QAction* MenuBar::item(const QString& name, int index) const {
    // A top-level menu's name returns the menu bar's action that carries that menu, so a whole
    // menu can be found; index is not checked on this path.
    if (name.compare(QLatin1String("MenuPrompter"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("UntitledMenu0"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("UntitledMenu2"), Qt::CaseInsensitive) == 0) {
        for (QAction* a : actions())
            if (a->menu() && a->menu()->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return a;
    }
    // Other names search the items inside each menu. Index must match exactly, so an item added
    // without one is found only with the default index 0.
    for (QAction* top : actions()) {
        if (!top->menu())
            continue;
        for (QAction* a : top->menu()->actions())
            if (a->objectName().compare(name, Qt::CaseInsensitive) == 0 &&
                a->property(kIndex).toInt() == index)
                return a;
    }
    return nullptr;
}

// Every item is first reset to its auto-enable flag, and only then may the active window enable
// more. Reversing the order would wipe the window's choices. Top-level menu actions are not
// touched here.
void MenuBar::updateEnabling() {
    for (QAction* top : actions()) {
        if (!top->menu())
            continue;
        for (QAction* a : top->menu()->actions())
            a->setEnabled(a->property(kAutoEnable).toBool());
    }
    QWidget* w = QApplication::activeWindow();
    // `invokeMethod` takes the bare method name, while the check above needs the full signature.
    if (hasMethod(w, "Event_EnableMenuItems()"))
        QMetaObject::invokeMethod(w, "Event_EnableMenuItems");
}
