#include "prefs/prefscontrols.h"

#include "platform/dialogs.h"

#include <QKeyEvent>
#include <QPainter>

KDcolorPicker::KDcolorPicker(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void KDcolorPicker::setcolor(Color c) {
    mycolor = c;
    update();
}

void KDcolorPicker::pickcolor(const QString& prompt) {
    Color chosen = mycolor;
    if (platform::Dialogs::instance().selectColor(prompt, chosen))
        setcolor(chosen);
}

void KDcolorPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(QRgb(mycolor)));
}

void KDcolorPicker::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (MouseDown && MouseDown(at.x(), at.y()))
        return;
    QWidget::mousePressEvent(event);
}

void PositionField::keyPressEvent(QKeyEvent* event) {
    if (KeyDown && KeyDown(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PositionField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (LostFocus)
        LostFocus();
}

void MouseDownCheckBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (MouseDown && MouseDown(at.x(), at.y()))
        return;
    QCheckBox::mousePressEvent(event);
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
    if (!Paint)
        return;
    QPainter p(this);
    Paint(p);
}
