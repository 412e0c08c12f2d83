#pragma once
// A message for the operator that holds nothing up: the first report opens a
// box that stays on screen while the program goes on, and the reports that
// follow while it is open are counted in it, its text brought up to date a
// few times a second. A flood of failures gives one box and costs no time.

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace platform {
class OpenBox;
}

class CountingBox {
public:
    // `countLine` is what stands under the first message once `n` more
    // reports have come.
    explicit CountingBox(std::function<QString(int n)> countLine);
    ~CountingBox();
    CountingBox(const CountingBox&) = delete;
    CountingBox& operator=(const CountingBox&) = delete;

    // Opens the box with `text`, or counts one more in the box that is open.
    // How many reports came since the box opened: 0 when this one opened it.
    int report(const QString& text);
    // The log line of a report: "<what>: <detail>", the reports since the
    // box opened counted after `what` when this one did not open it.
    static QString logLine(const QString& what, int following, const QString& detail);

private:
    void showCount();

    std::shared_ptr<platform::OpenBox> m_box;
    QString m_text;
    int m_following = 0;
    std::function<QString(int)> m_countLine;
    QTimer m_countTimer;
};
