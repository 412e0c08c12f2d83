#pragma once
// The implicit instance of a window: created the first time it is asked
// for, and created afresh after it was closed and deleted.

#include <QPointer>

template <class Window> class WindowGetter {
public:
    // `create` makes the window (it may call a private constructor);
    // `opened` runs once on each new window, before it is handed out.
    template <class Create, class Opened> Window* get(Create create, Opened opened) {
        if (!m_window) {
            m_window = create();
            opened(*m_window);
        }
        return m_window;
    }

    template <class Create> Window* get(Create create) {
        return get(create, [](Window&) {});
    }

    bool exists() const { return !m_window.isNull(); }

private:
    QPointer<Window> m_window;
};
