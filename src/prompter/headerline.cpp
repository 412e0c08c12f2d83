/*
 * Keeps the line's end points in window coordinates and sizes the widget to their bounding box.
 */
#include "prompter/headerline.h"

#include <QPainter>

HeaderLine::HeaderLine(QWidget* window, int x1, int y1, int x2, int y2, QColor color)
    : QWidget(window), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_color(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setPoints(x1, y1, x2, y2);
}

void HeaderLine::setPoints(int x1, int y1, int x2, int y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // For (0,43) to (659,43) the box runs from x 0 to 659 and is one row high.
    setGeometry(
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))));
    update();
}

void HeaderLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(m_color, 1));
    const QPoint origin = geometry().topLeft();
    // Subtracting the box's corner turns the window coordinates into widget coordinates.
    p.drawLine(QPoint(m_x1, m_y1) - origin, QPoint(m_x2, m_y2) - origin);
}
