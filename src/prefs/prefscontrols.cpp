/*
 * Implements the custom preferences controls, each of which hands events to the window through an
 * optional std::function member and falls back to the stock Qt behaviour when that member is unset
 * or declines.
 */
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
    // The dialog edits a copy, so a cancelled chooser leaves the colour as it was.
    if (platform::Dialogs::instance().selectColor(prompt, chosen))
        setcolor(chosen);
}

void KDcolorPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(QRgb(mycolor)));
}

void KDcolorPicker::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // An unset handler, or one that returns false, lets the widget's normal press handling run.
    if (MouseDown && MouseDown(at.x(), at.y()))
        return;
    QWidget::mousePressEvent(event);
}

namespace {

bool movesOrSelects(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        // Ctrl+A and Ctrl+C are matched through the platform's key sequences rather than fixed
        // keys.
        return event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy);
    }
}

} // namespace

void PositionField::keyPressEvent(QKeyEvent* event) {
    if (movesOrSelects(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // event->text() is empty for keys that type nothing, and the handler receives it as it is.
    if (KeyDown && KeyDown(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PositionField::focusOutEvent(QFocusEvent* event) {
    // The base class runs first, so the field's own focus handling is complete before the window
    // reacts.
    QLineEdit::focusOutEvent(event);
    if (LostFocus)
        LostFocus();
}

void MouseDownCheckBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (MouseDown && MouseDown(at.x(), at.y()))
        return;
    // Only a left press can lead to a click, so other buttons leave the flag clear.
    m_pressShown = event->button() == Qt::LeftButton;
    QCheckBox::mousePressEvent(event);
}

// A press released off the box clicks nothing: the next click is new.
void MouseDownCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    QCheckBox::mouseReleaseEvent(event);
    m_pressShown = false;
}

// Every click, by mouse or keyboard, changes the box here.
void MouseDownCheckBox::nextCheckState() {
    // A click with no press shown, such as Space, is reported at (-1, -1). Its return value is
    // ignored, so the box always toggles.
    if (!m_pressShown && MouseDown)
        MouseDown(-1, -1);
    m_pressShown = false;
    QCheckBox::nextCheckState();
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
    // Without a painter function the canvas stays unpainted.
    if (!Paint)
        return;
    QPainter p(this);
    Paint(p);
}
