#pragma once
#include <QDateTime>
#include <cstdint>

namespace platform {

// The one seam between the program and the wall clock, so tests never wait on
// real time. The real clock is installed by default.
class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time of day.
    virtual QDateTime now() const = 0;
    // A monotonic count of microseconds (only differences mean anything).
    virtual std::int64_t microseconds() const = 0;
    // Sixtieths of a second since an arbitrary start, on the same timebase.
    std::int64_t ticks() const { return microseconds() * 60 / 1000000; }

    static Clock& instance();
    // Installs a clock for tests; nullptr puts the real clock back.
    static void install(Clock* clock);
};

// A clock that only moves when told to.
class FakeClock : public Clock {
public:
    QDateTime now() const override { return m_now; }
    std::int64_t microseconds() const override { return m_micros; }
    void setNow(const QDateTime& t) { m_now = t; }
    void advanceMicros(std::int64_t us) { m_micros += us; }
    void setMicros(std::int64_t us) { m_micros = us; }

private:
    QDateTime m_now = QDateTime(QDate(2026, 1, 1), QTime(9, 0, 0));
    std::int64_t m_micros = 0;
};

} // namespace platform
