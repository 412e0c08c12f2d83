#include "widgets/label.h"

#include <QMouseEvent>

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void Label::setTextColor(Color color) {
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(color));
    setPalette(pal);
}

void Label::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(int(event->position().x()), int(event->position().y()));
    QLabel::mousePressEvent(event);
}
