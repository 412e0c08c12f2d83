// Filling a popup from a comma list.
#include "control/buildapop.h"
#include "app/globals.h"
#include "widgets/popupmenu.h"

namespace Globals {

void buildapop(QComboBox* popup, const QString& list) {
    if (!popup)
        return;
    // A PopupMenu is cleared and filled through its own row methods; any other combo box through
    // QComboBox's.
    auto* rows = qobject_cast<PopupMenu*>(popup);
    if (rows)
        rows->DeleteAllRows();
    else
        popup->clear();
    // An empty list hides the popup. Otherwise each comma field becomes a row, empty fields
    // included, and the popup is shown.
    if (list.isEmpty()) {
        popup->setVisible(false);
        return;
    }
    for (const QString& field : list.split(QLatin1Char(','))) {
        if (rows)
            rows->AddRow(field);
        else
            popup->addItem(field);
    }
    popup->setVisible(true);
}

} // namespace Globals
