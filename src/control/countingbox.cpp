/*
 * report opens one box through the platform dialogs; while that box stays open, later reports only
 * raise a count. A single-shot timer then rewrites the box, at most every 250 ms, as the first
 * text plus the count line for that count. logLine turns the count that report returned into a
 * line for the log.
 */
#include "control/countingbox.h"

#include "platform/dialogs.h"

namespace {

// How often the count in an open box is brought up to date.
constexpr int kCountMillis = 250;

} // namespace

CountingBox::CountingBox(std::function<QString(int)> countLine) : m_countLine(std::move(countLine)) {
    m_countTimer.setInterval(kCountMillis);
    // The timer runs only when a report finds it idle, so a flood of reports gives one rewrite per
    // 250 ms.
    m_countTimer.setSingleShot(true);
    m_countTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_countTimer, &QTimer::timeout, [this] { showCount(); });
}

CountingBox::~CountingBox() = default;

int CountingBox::report(const QString& text) {
    if (m_box && m_box->isOpen()) {
        ++m_following;
        if (!m_countTimer.isActive())
            m_countTimer.start();
        return m_following;
    }
    // Once the box has closed, the next report starts afresh: its count is 0 and any pending
    // rewrite is dropped.
    m_following = 0;
    m_countTimer.stop();
    m_text = text;
    m_box = platform::Dialogs::instance().openBox(text);
    return 0;
}

// For example, ("X", 2, "d") gives "X (2 since the message): d", and a count of 0 gives "X: d".
QString CountingBox::logLine(const QString& what, int following, const QString& detail) {
    return following > 0 ? what + QStringLiteral(" (%1 since the message): ").arg(following) + detail
                         : what + QStringLiteral(": ") + detail;
}

void CountingBox::showCount() {
    if (!m_box || !m_box->isOpen())
        return;
    m_box->setText(m_text + QStringLiteral("\n\n") + m_countLine(m_following));
}
