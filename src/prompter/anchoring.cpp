/*
 * Moves or stretches each control registered by add() by the size change since the last call;
 * m_size starts at the design size, and each resized() call replaces it.
 */
#include "prompter/anchoring.h"

void Anchoring::add(QWidget* control, int edges) {
    m_items.push_back({control, edges});
}

bool Anchoring::resized(QSize newSize) {
    const int dw = newSize.width() - m_size.width();
    const int dh = newSize.height() - m_size.height();
    // Storing the new size first makes every call apply only the difference: going from 800 to 820
    // wide gives dw = 20.
    m_size = newSize;
    if (dw == 0 && dh == 0)
        return false;
    for (const Item& item : m_items) {
        // A control deleted since add() leaves its QPointer null and is skipped.
        if (!item.control)
            continue;
        QRect r = item.control->geometry();
        if (item.edges & Right) {
            if (item.edges & Left)
                r.setWidth(r.width() + dw);
            else
                r.translate(dw, 0);
        }
        if (item.edges & Bottom) {
            if (item.edges & Top)
                r.setHeight(r.height() + dh);
            else
                r.translate(0, dh);
        }
        item.control->setGeometry(r);
    }
    return true;
}
