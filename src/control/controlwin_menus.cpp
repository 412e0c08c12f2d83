// The control window's side of the shared menu bar: the item accessors, the
// eight items it binds, the thirteen it enables while active and its actions.
#include "control/controlwin.h"

#include "app/globals.h"
#include "control/listfile.h"
#include "widgets/listbox.h"
#include "widgets/menubar.h"

#include <QAction>

// Defines one accessor per menu item. Each looks up the item on the shared menu bar by the
// accessor's own name as a string, so the accessor name and the menu item name must match exactly.
#define ZIR_MENU_ITEM(Name)                                                                                  \
    QAction* Controlwin::Name() const {                                                                      \
        return Menu::instance()->item(QStringLiteral(#Name));                                                \
    }
ZIR_MENU_ITEM(MenuPrompter)
ZIR_MENU_ITEM(MenuPrefs)
ZIR_MENU_ITEM(MenuBlank2)
ZIR_MENU_ITEM(MenuAddAll)
ZIR_MENU_ITEM(MenuReplace)
ZIR_MENU_ITEM(MenuAddEnd)
ZIR_MENU_ITEM(MenuAddItem)
ZIR_MENU_ITEM(MenuHLDwn)
ZIR_MENU_ITEM(MenuHLUp)
ZIR_MENU_ITEM(UntitledSeparator)
ZIR_MENU_ITEM(MenuItemDwn)
ZIR_MENU_ITEM(MenuRestartItem)
ZIR_MENU_ITEM(MenuItemUp)
ZIR_MENU_ITEM(menupgdwn)
ZIR_MENU_ITEM(MENUPGup)
ZIR_MENU_ITEM(MenuBreak)
ZIR_MENU_ITEM(MenuSave)
ZIR_MENU_ITEM(MenuOpen)
ZIR_MENU_ITEM(Bnak4)
ZIR_MENU_ITEM(MenuStartPrompt)
ZIR_MENU_ITEM(UntitledMenu0)
ZIR_MENU_ITEM(EditClear)
ZIR_MENU_ITEM(EditPaste)
ZIR_MENU_ITEM(EditCopy)
ZIR_MENU_ITEM(EditCut)
ZIR_MENU_ITEM(UntitledMenu1)
ZIR_MENU_ITEM(EditUndo)
ZIR_MENU_ITEM(UntitledMenu2)
ZIR_MENU_ITEM(FileQuit)
ZIR_MENU_ITEM(Menuabout)
ZIR_MENU_ITEM(UntitledMenu3)
#undef ZIR_MENU_ITEM

QAction* Controlwin::Blank4(int index) const {
    // The index picks one of several menu items that share the name Blank4.
    return Menu::instance()->item(QStringLiteral("Blank4"), index);
}

// Registers each action twice: in the window's own table under the case-folded name, which
// menuAction searches, and with the shared MenuHandlers under the name as written.
void Controlwin::AddMenuHandlers(Controlwin* window) {
    auto bind = [window](const char* name, bool (Controlwin::*action)()) {
        // Folding the case of the key lets menuAction match a name given as menuopen or MENUOPEN
        // to the MenuOpen handler.
        window->m_menuHandlers[QString::fromLatin1(name).toCaseFolded()] = [window, action] {
            return (window->*action)();
        };
        MenuHandlers::instance().bind(QString::fromLatin1(name),
                                      [window, action] { return (window->*action)(); });
    };
    bind("MenuOpen", &Controlwin::_MenuOpen_Action);
    bind("MenuSave", &Controlwin::_MenuSave_Action);
    bind("MenuAddItem", &Controlwin::_MenuAddItem_Action);
    bind("MenuAddEnd", &Controlwin::_MenuAddEnd_Action);
    bind("MenuAddAll", &Controlwin::_MenuAddAll_Action);
    bind("MenuReplace", &Controlwin::_MenuReplace_Action);
    bind("MenuHLUp", &Controlwin::_MenuHLUp_Action);
    bind("MenuHLDwn", &Controlwin::_MenuHLDwn_Action);
}

// An unknown name gives false. A known name gives whatever its action returns, and each action
// bound here returns false.
bool Controlwin::menuAction(const QString& name) {
    const auto it = m_menuHandlers.find(name.toCaseFolded());
    return it != m_menuHandlers.end() && it->second();
}

// Enables the thirteen items this window serves and never disables any. An item missing from the
// menu bar comes back null and is skipped.
void Controlwin::Event_EnableMenuItems() {
    for (QAction* item :
         {MenuPrefs(), MenuAddAll(), MenuAddEnd(), MenuAddItem(), MenuOpen(), MenuReplace(), MenuSave(),
          MENUPGup(), menupgdwn(), MenuHLDwn(), MenuHLUp(), MenuStartPrompt(), MenuItemDwn()})
        if (item)
            item->setEnabled(true);
}

bool Controlwin::_MenuOpen_Action() {
    Globals::openlist();
    return false;
}

bool Controlwin::_MenuSave_Action() {
    Globals::savelist();
    return false;
}

bool Controlwin::_MenuAddItem_Action() {
    addtorundown();
    return false;
}

bool Controlwin::_MenuAddEnd_Action() {
    addtoend();
    return false;
}

bool Controlwin::_MenuAddAll_Action() {
    rdaddall();
    return false;
}

bool Controlwin::_MenuReplace_Action() {
    rdreplace();
    return false;
}

bool Controlwin::_MenuHLUp_Action() {
    // With no selection the index is -1, so nothing moves. On the first row the index is 0 and the
    // selection also stays.
    const int index = rundownlist->ListIndex();
    if (index > 0)
        rundownlist->setListIndex(index - 1);
    return false;
}

bool Controlwin::_MenuHLDwn_Action() {
    // With no selection (-1) and at least one row, the index becomes 0 and the first row is
    // selected. On the last row nothing changes.
    const int index = rundownlist->ListIndex();
    if (index < rundownlist->ListCount() - 1)
        rundownlist->setListIndex(index + 1);
    return false;
}
