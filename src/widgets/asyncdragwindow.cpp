/*
 * Keeps a static table from handler id to window, so that a notification carrying only an integer
 * reaches the right window. Event_Open registers a window under the next id. Event_Close or the
 * destructor removes it, and an accepted close goes through Event_Close. Spontaneous Qt move and
 * resize events are replayed as started/completed pairs through HandleEvents. RaiseAsyncEvent
 * turns them into the subclass hooks and raises Moved only when the position really changed.
 */
#include "widgets/asyncdragwindow.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>

int AsyncDragWindow::s_winID = 0;
QHash<int, AsyncDragWindow*> AsyncDragWindow::s_winRefs;

AsyncDragWindow::AsyncDragWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAutoFillBackground(true);
}

AsyncDragWindow::~AsyncDragWindow() {
    // A window destroyed without closing must not stay behind as a dangling
    // entry that a later notification would dispatch to.
    CleanUp();
}

// Only the first call has any effect. The position recorded here is what the first drag is
// compared with.
void AsyncDragWindow::Event_Open() {
    if (m_opened)
        return;
    m_opened = true;
    InstallEventHandler();
    m_lastLeft = geometry().x();
    m_lastTop = geometry().y();
    Open();
}

void AsyncDragWindow::Event_Close() {
    CleanUp();
    Close();
}

// Ids count up, so two open windows never share one.
void AsyncDragWindow::InstallEventHandler() {
    ++s_winID;
    m_handlerID = s_winID;
    s_winRefs.insert(m_handlerID, this);
}

void AsyncDragWindow::CleanUp() {
    // The entry is removed only if it still points at this window. Clearing the id stops the move
    // and resize events from dispatching.
    if (m_handlerID != 0 && s_winRefs.value(m_handlerID) == this)
        s_winRefs.remove(m_handlerID);
    m_handlerID = 0;
    // The next window to open starts again from handler id 1.
    if (s_winRefs.isEmpty())
        s_winID = 0;
}

int AsyncDragWindow::HandleEvents(std::uint32_t eventClass, int eventKind, int userData) {
    if (eventClass != kWindowEventClass)
        return kNotHandled;
    // An id that was never registered, including 0, finds no window and gives kNotHandled.
    AsyncDragWindow* window = s_winRefs.value(userData, nullptr);
    if (!window)
        return kNotHandled;
    return window->RaiseAsyncEvent(eventKind);
}

int AsyncDragWindow::RaiseAsyncEvent(int eventKind) {
    switch (eventKind) {
    case kDragStarted:
        MoveStarted();
        return 0;
    case kDragCompleted: {
        MoveCompleted();
        const int left = Left();
        const int top = Top();
        // Example: after a drag from left 100 to 150, Left() differs from m_lastLeft, so the new
        // position is stored and Moved fires. A drag that ends where it began fires only
        // MoveCompleted.
        if (left != m_lastLeft || top != m_lastTop) {
            m_lastLeft = left;
            m_lastTop = top;
            Moved();
        }
        return 0;
    }
    case kResizeStarted:
        ResizeStarted();
        return 0;
    case kResizeCompleted:
        ResizeCompleted();
        return 0;
    default:
        return kNotHandled;
    }
}

int AsyncDragWindow::Top() const {
    return geometry().y();
}

int AsyncDragWindow::Left() const {
    return geometry().x();
}

void AsyncDragWindow::setLeft(int left) {
    QRect r = geometry();
    r.moveLeft(left);
    setGeometry(r);
    // Keeping m_lastLeft in step means a move made by the program is not reported as Moved by the
    // next drag.
    m_lastLeft = left;
}

void AsyncDragWindow::setTop(int top) {
    QRect r = geometry();
    r.moveTop(top);
    setGeometry(r);
    m_lastTop = top;
}

Color AsyncDragWindow::BackColor() const {
    // QRgb holds alpha in its top byte; masking it leaves 0xRRGGBB, so opaque white reads
    // 0xFFFFFF.
    return Color(palette().color(QPalette::Window).rgb() & 0xFFFFFF);
}

void AsyncDragWindow::setBackColor(Color color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(QRgb(color)));
    setPalette(p);
}

void AsyncDragWindow::moveEvent(QMoveEvent* event) {
    // Only a move the window system reports on its own is a drag by the
    // user; the moves the program makes end in Event_Moved.
    if (event->spontaneous() && m_handlerID != 0) {
        HandleEvents(kWindowEventClass, kDragStarted, m_handlerID);
        HandleEvents(kWindowEventClass, kDragCompleted, m_handlerID);
    } else {
        Event_Moved();
    }
    QWidget::moveEvent(event);
}

void AsyncDragWindow::resizeEvent(QResizeEvent* event) {
    if (event->spontaneous() && m_handlerID != 0) {
        HandleEvents(kWindowEventClass, kResizeStarted, m_handlerID);
        HandleEvents(kWindowEventClass, kResizeCompleted, m_handlerID);
    }
    QWidget::resizeEvent(event);
}

void AsyncDragWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Event_Close();
}
