#include "widgets/popupmenu.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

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

void PopupMenu::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

// Only the keys that open the list reach the popup: F4, Alt+Up and Alt+Down.
// Arrows, Page keys, Home, End and typed text would change the row of a
// closed popup, starting its chain as a pick does.
void PopupMenu::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    if (key == Qt::Key_F4 || (alt && (key == Qt::Key_Up || key == Qt::Key_Down))) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->ignore();
}
