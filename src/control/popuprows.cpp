#include "control/popuprows.h"

#include "newsroom/databasecursor.h"
#include "platform/coop.h"
#include "widgets/popupmenu.h"

void fillRows(PopupMenu& popup, DatabaseCursor& set, const QString& nameField, const QString& idField) {
    // A long folder table must not hold the scroll thread: yield once a row.
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
        popup.AddRow(set.Field(nameField).StringValue());
        popup.setRowTag(popup.ListCount() - 1, QString::number(set.Field(idField).IntegerValue()));
        platform::yieldNow();
    }
}
