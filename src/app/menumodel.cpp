/*
 * Describes the three menus as plain data, decides whether an item may be enabled, and keeps the
 * table of command handlers keyed by item name. The model is built once, on the first call to
 * `menuModel`. Handlers are stored under a lower-cased key, so binding, checking and dispatching
 * all ignore case.
 */
#include "app/menumodel.h"

namespace {

using K = MenuItemKind;

// A separator defaults to index -1 and no auto-enable; the two same-named separators "blank4" and
// "Blank4" pass 0 and 1.
MenuItemSpec separator(const QString& name, bool autoEnable = false, int index = -1) {
    return {name, index, QStringLiteral("-"), QString(), autoEnable, K::Separator};
}

// The menus are listed in the order they are appended to the bar, as entries 0, 1 and 2.
std::vector<MenuSpec> buildModel() {
    return {
        {"UntitledMenu2",
         "File",
         false,
         {
             {"Menuabout", -1, "About ZIR Prompter", "", true, K::About},
             {"FileQuit", -1, "Quit", "Ctrl+Q", true, K::Quit},
         }},
        {"UntitledMenu0",
         "Edit",
         false,
         {
             {"EditUndo", -1, "Undo", "Ctrl+Z", false, K::Plain},
             separator("UntitledMenu1"),
             {"EditCut", -1, "Cut", "Ctrl+X", false, K::Plain},
             {"EditCopy", -1, "Copy", "Ctrl+C", false, K::Plain},
             {"EditPaste", -1, "Paste", "Ctrl+V", false, K::Plain},
             {"EditClear", -1, "Clear", "", false, K::Plain},
         }},
        {"MenuPrompter",
         "Prompter",
         false,
         {
             {"MenuStartPrompt", -1, "Start/Stop Prompting  ", "Ctrl+P", false, K::Plain},
             separator("Bnak4"),
             {"MenuOpen", -1, "Open List", "Ctrl+O", false, K::Plain},
             {"MenuSave", -1, "Save List", "Ctrl+S", false, K::Plain},
             separator("MenuBreak"),
             {"MENUPGup", -1, "Page UP", "Ctrl+[", false, K::Plain},
             {"menupgdwn", -1, "Page DWN", "Ctrl+]", false, K::Plain},
             separator("blank4", false, 0),
             {"MenuItemUp", -1, "Prompt Previous Script", "Ctrl+B", true, K::Plain},
             {"MenuRestartItem", -1, "Restart Current Script", "Ctrl+M", true, K::Plain},
             {"MenuItemDwn", -1, "Prompt Next Script", "Ctrl+N", false, K::Plain},
             separator("UntitledSeparator", true),
             {"MenuHLUp", -1, "Move Up List ", "Ctrl+I", false, K::Plain},
             {"MenuHLDwn", -1, "Move Down List ", "Ctrl+K", false, K::Plain},
             separator("Blank4", false, 1),
             {"MenuAddItem", -1, "Add Item", "Ctrl+A", false, K::Plain},
             {"MenuAddEnd", -1, "Add To End ", "Ctrl+E", false, K::Plain},
             {"MenuReplace", -1, "Replace", "Ctrl+R", false, K::Plain},
             {"MenuAddAll", -1, "Add All ", "Ctrl+T", false, K::Plain},
             separator("MenuBlank2"),
             {"MenuPrefs", -1, "Preferences", "Ctrl+,", false, K::Prefs},
         }},
    };
}

// Lower-casing is the only change to the name. "MENUPGup" and "menupgup" share one slot, so a
// later bind replaces an earlier one.
QString key(const QString& itemName) {
    return itemName.toLower();
}

} // namespace

const std::vector<MenuSpec>& menuModel() {
    static const std::vector<MenuSpec> model = buildModel();
    return model;
}

const QStringList& controlWindowEnabledItems() {
    static const QStringList items{"MenuPrefs",   "MenuAddAll",      "MenuAddEnd", "MenuAddItem", "MenuOpen",
                                   "MenuReplace", "MenuSave",        "MENUPGup",   "menupgdwn",   "MenuHLDwn",
                                   "MenuHLUp",    "MenuStartPrompt", "MenuItemDwn"};
    return items;
}

// Auto-enable wins whatever window is active. For example, "MenuItemUp" is always enabled, while
// "MenuItemDwn" is enabled only while the control window is active, because only it is on that
// list.
bool isMenuItemEnabled(const MenuItemSpec& item, bool controlWindowActive) {
    if (item.autoEnable)
        return true;
    return controlWindowActive && controlWindowEnabledItems().contains(item.name, Qt::CaseInsensitive);
}

MenuHandlers& MenuHandlers::instance() {
    static MenuHandlers handlers;
    return handlers;
}

void MenuHandlers::bind(const QString& itemName, Handler handler) {
    // Binding a name that is already bound replaces the old handler.
    m_handlers[key(itemName)] = std::move(handler);
}

bool MenuHandlers::isBound(const QString& itemName) const {
    return m_handlers.count(key(itemName)) > 0;
}

bool MenuHandlers::dispatch(const QString& itemName) const {
    const auto it = m_handlers.find(key(itemName));
    // An empty handler counts as not handled instead of being called; otherwise the handler's own
    // result is returned.
    return it != m_handlers.end() && it->second && it->second();
}

void MenuHandlers::clear() {
    m_handlers.clear();
}
