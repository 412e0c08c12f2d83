#pragma once
// Shared by the benchmarks that watch the GUI thread: how long it was held at
// once while the event loop ran.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace bench {

// Runs the event loop until `done` holds, telling the longest time between
// two turns of the loop meanwhile, in milliseconds: what the GUI thread (and
// with it the scroll thread) was held at once.
template <class Done> double longestHold(Done done) {
    QElapsedTimer gap;
    gap.start();
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.nsecsElapsed());
        gap.restart();
    });
    tick.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    longest = std::max(longest, gap.nsecsElapsed());
    return double(longest) / 1e6;
}

} // namespace bench
