#pragma once
// The base of the control window and the three prompter windows. It turns the
// window system's move and resize notifications into drag events for its
// subclasses and reads and sets the window's position on the screen.

#include "app/basictypes.h"

#include <QHash>
#include <QWidget>
#include <cstdint>

class AsyncDragWindow : public QWidget {
public:
    // The notification kinds, as the window system numbers them.
    static constexpr std::uint32_t kWindowEventClass = 0x77696E64; // 'wind'
    static constexpr int kResizeStarted = 28;
    static constexpr int kResizeCompleted = 29;
    static constexpr int kDragStarted = 30;
    static constexpr int kDragCompleted = 31;
    static constexpr int kNotHandled = -9874;

    explicit AsyncDragWindow(QWidget* parent = nullptr);
    ~AsyncDragWindow() override;

    // Called once by each window's getter when the window has been built;
    // registers the window for drag notifications and raises Open.
    virtual void Event_Open();
    // Runs when the window closes; unregisters it and raises Close.
    virtual void Event_Close();

    // The content area's edges in global screen coordinates.
    virtual int Top() const;
    virtual int Left() const;
    virtual void setLeft(int left);
    virtual void setTop(int top);

    // Dispatch of one notification to the window registered under userData.
    static int HandleEvents(std::uint32_t eventClass, int eventKind, int userData);
    int RaiseAsyncEvent(int eventKind);

    // Background colour of the window (0xRRGGBB).
    Color BackColor() const;
    void setBackColor(Color color);

    int handlerID() const { return m_handlerID; }
    int lastTop() const { return m_lastTop; }
    int lastLeft() const { return m_lastLeft; }
    static int winID() { return s_winID; }
    static int registeredWindows() { return int(s_winRefs.size()); }

protected:
    // Events for subclasses; none takes an argument.
    virtual void Open() {}
    virtual void Close() {}
    virtual void MoveStarted() {}
    virtual void ResizeStarted() {}
    virtual void Moved() {}
    virtual void MoveCompleted() {}
    virtual void ResizeCompleted() {}
    // The window's own moved notification stops here, so that moves the
    // program makes reach no subclass.
    virtual void Event_Moved() {}

    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InstallEventHandler();
    void CleanUp();

    int m_handlerID = 0;
    int m_lastTop = 0;
    int m_lastLeft = 0;
    bool m_opened = false;

    static int s_winID;
    static QHash<int, AsyncDragWindow*> s_winRefs;
};
