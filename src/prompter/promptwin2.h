#pragma once
// The second prompter window: the main window's layout with a read bar,
// hidden until the window placement puts it on a monitor.

#include "prompter/furtherpromptwin.h"

#include <QLabel>

class Promptwin2 : public FurtherPromptWin {
public:
    // Creates the window, hidden, on first use.
    static Promptwin2* instance();
    static bool exists();

    PromptCanvas* readbar = nullptr;
    QLabel* barlabel = nullptr;

    void timefield_Open() override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);

protected:
    void addOwnControls() override;
    QColor outlineColour() const override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Promptwin2();

    QPoint m_wheelRest;
};
