#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

// Shows a window every key typed into it before the control with the focus
// gets it, as a window's own key handler expects: a focused list or button
// would otherwise keep the keys to itself. The control still handles the key
// afterwards. Each key is shown once, however far it travels up to the window.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    KeyPreview(QWidget* window, std::function<void(QKeyEvent*)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::function<void(QKeyEvent*)> m_handler;
};
