// placeholder: the real window base class comes with the prompter windows.
#include "app/asyncdragwindow.h"

#include <QCloseEvent>
#include <QShowEvent>

// The window starts at 0,0 in lastLeft and lastTop until it is first shown or moved through
// setLeft or setTop.
AsyncDragWindow::AsyncDragWindow(QWidget* parent) : QWidget(parent) {}

int AsyncDragWindow::Top() const {
    return geometry().top();
}
int AsyncDragWindow::Left() const {
    return geometry().left();
}

// Keeps the current y and records the new left edge; setTop does the same for the top edge.
void AsyncDragWindow::setLeft(int value) {
    move(value, y());
    lastLeft = value;
}

void AsyncDragWindow::setTop(int value) {
    move(x(), value);
    lastTop = value;
}

// Only the first show records the starting position and calls Event_Open. A later show after a
// hide runs only the base handling.
void AsyncDragWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    lastLeft = Left();
    lastTop = Top();
    Event_Open();
}

// Runs Event_Close on every close, after the base handling.
void AsyncDragWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Event_Close();
}
