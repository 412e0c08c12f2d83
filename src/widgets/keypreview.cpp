#include "widgets/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, std::function<void(QKeyEvent*)> handler)
    : QObject(window), m_window(window), m_handler(std::move(handler)) {
    // Keys go to the focused control, and only those it ignores travel on to
    // the window; the application's filter sees them before either.
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_window)
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != m_window)
        return false;
    // A key ignored by the control travels up its parents as the same event;
    // only its first stop, the control with the window's focus, counts.
    QWidget* first = m_window->focusWidget() ? m_window->focusWidget() : m_window.data();
    if (receiver == first)
        m_handler(static_cast<QKeyEvent*>(event));
    return false;
}
