#include "widgets/popupmenu.h"

#include <QSignalBlocker>

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

void PopupMenu::AddRow(const QString& text) {
    const bool wasEmpty = count() == 0;
    const int keep = currentIndex();
    {
        QSignalBlocker quiet(this);
        addItem(text);
        if (wasEmpty)
            setCurrentIndex(keep);
    }
}

void PopupMenu::DeleteAllRows() {
    clear();
}

QString PopupMenu::RowTag(int row) const {
    return itemData(row).toString();
}

void PopupMenu::setRowTag(int row, const QString& tag) {
    setItemData(row, tag);
}
