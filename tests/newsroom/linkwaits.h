#pragma once
// Waiting for a newsroom connection and its watch in the tests that hold,
// freeze or slow down a real server: deadlines a loaded machine meets, and
// how long one call took.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace zirtest {

// Calls `attempt` until it holds, for up to a minute: the server and the
// back-off take their time on a loaded machine.
template <typename F> bool eventually(F attempt) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        if (attempt())
            return true;
        QThread::msleep(200);
    }
    return false;
}

// The same, with the event loop turning meanwhile, as the program's does:
// the news that the server answers again comes through it.
template <typename F> bool eventuallyWithEvents(F attempt, int ms = 60000) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents();
        if (attempt())
            return true;
        QThread::msleep(50);
    }
    return false;
}

// How long a call takes, in milliseconds.
template <typename F> qint64 millisOf(F call) {
    QElapsedTimer took;
    took.start();
    call();
    return took.elapsed();
}

} // namespace zirtest
