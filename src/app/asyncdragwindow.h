#pragma once
// placeholder: the real window base class comes with the prompter windows.
#include <QWidget>

// Base of the control and prompter windows. Raises Event_Open once, the
// first time the window is shown, and Event_Close when it closes.
class AsyncDragWindow : public QWidget {
    Q_OBJECT
public:
    explicit AsyncDragWindow(QWidget* parent = nullptr);

    int Top() const;
    int Left() const;
    void setLeft(int value);
    void setTop(int value);

protected:
    virtual void Event_Open() {}
    virtual void Event_Close() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_opened = false;
    int lastTop = 0;
    int lastLeft = 0;
};
