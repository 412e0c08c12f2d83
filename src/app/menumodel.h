#pragma once
// The menu bar's contents and enabling rules, and the table of command
// handlers bound by item name. Nothing here needs widgets; the menu bar
// widget is built from this model.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

enum class MenuItemKind { Plain, Separator, About, Quit, Prefs };

struct MenuItemSpec {
    QString name;     // the key handlers are bound by (case ignored)
    int index = -1;   // member index within an item array, -1 for a lone item
    QString caption;  // "-" makes a separator
    QString shortcut; // portable key sequence text such as "Ctrl+N", "" for none
    bool autoEnable = false;
    MenuItemKind kind = MenuItemKind::Plain;
};

struct MenuSpec {
    QString name;
    QString caption;
    bool autoEnable = false;
    std::vector<MenuItemSpec> items;
};

// File, Edit and Prompter, with their items in order.
const std::vector<MenuSpec>& menuModel();

// The items the control window enables while it is the active window.
const QStringList& controlWindowEnabledItems();

// Whether an item can be chosen before a menu opens: AutoEnable items always,
// the control window's items while it is active, nothing else.
bool isMenuItemEnabled(const MenuItemSpec& item, bool controlWindowActive);

// Command handlers keyed by item name, compared without regard to case.
// A handler returns true when it handled the command.
class MenuHandlers {
public:
    using Handler = std::function<bool()>;

    static MenuHandlers& instance();

    void bind(const QString& itemName, Handler handler);
    bool isBound(const QString& itemName) const;
    // Runs the handler bound to the item; false when none is bound.
    bool dispatch(const QString& itemName) const;
    void clear();

private:
    std::map<QString, Handler> m_handlers;
};
