/*
 * Keeps the label's colour as one RGB value mirrored into the palette's WindowText. Mouse presses
 * are reported as MouseDown before QLabel's own handling. The text is painted by hand only when
 * shownFont differs from the label's font.
 */
#include "widgets/label.h"

#include "widgets/fittext.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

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

QFont Label::shownFont() const {
    // The box leaves out the margin on every side and the indent on the width only, with a
    // negative indent counted as 0: contents 200x20, margin 2, indent 4 give 192x16.
    const QSize box = contentsRect().size() - QSize(2 * margin() + std::max(indent(), 0), 2 * margin());
    return fittedFont(font(), text(), box, wordWrap());
}

void Label::paintEvent(QPaintEvent* event) {
    const QFont shown = shownFont();
    // Text that fits keeps QLabel's painting unchanged.
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel::paintEvent is bypassed here, so the frame must be drawn before the text.
    drawFrame(&painter);
    painter.setFont(shown);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&painter, room, flags, palette(), isEnabled(), text(), foregroundRole());
}
