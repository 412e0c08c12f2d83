#pragma once
// placeholder: the application's menu bar model comes with the application core.
#include <QMenuBar>

class QAction;

// The program's one menu bar. Items are found by name, case ignored; the
// command of an item goes first to the active window's handler of that name.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    static MenuBar* Menu();

    // The item of that name; index picks a member of an item array.
    QAction* item(const QString& name, int index = 0) const;

    // Disables every item that does not enable itself, then lets the active
    // window enable its own (its Event_EnableMenuItems).
    void updateEnabling();

private:
    MenuBar();
    void addItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut,
                 bool autoEnable, int index = 0);
};
