/*
 * Turns Qt key and wheel events into what the handlers take: a one-character string for a key and
 * a signed count of notches.
 */
#include "widgets/frameworkkeys.h"

#include <QKeyEvent>
#include <QWheelEvent>

QString frameworkKeyText(int qtKey, const QString& text) {
    auto ch = [](int code) { return QString(QChar(code)); };
    switch (qtKey) {
    case Qt::Key_Home:
        return ch(1);
    case Qt::Key_Enter:
        return ch(3);
    case Qt::Key_End:
        return ch(4);
    case Qt::Key_Backspace:
        return ch(8);
    case Qt::Key_Tab:
        return ch(9);
    case Qt::Key_PageUp:
        return ch(11);
    case Qt::Key_PageDown:
        return ch(12);
    case Qt::Key_Return:
        return ch(13);
    case Qt::Key_Escape:
        return ch(27);
    case Qt::Key_Left:
        return ch(28);
    case Qt::Key_Right:
        return ch(29);
    case Qt::Key_Up:
        return ch(30);
    case Qt::Key_Down:
        return ch(31);
    case Qt::Key_Delete:
        return ch(127);
    default:
        // Any other key gives the first character of its text, or an empty string for keys such as
        // Shift that produce none.
        return text.left(1);
    }
}

QString frameworkKeyText(const QKeyEvent* event) {
    return frameworkKeyText(event->key(), event->text());
}

// Integer division truncates: a touchpad step of 60 gives 0, and -240 gives 2.
int frameworkWheelDeltaY(const QWheelEvent* event) {
    // Qt counts eighths of a degree, 120 to a notch, positive away from the
    // operator; the handlers count notches the other way round.
    return -event->angleDelta().y() / 120;
}
