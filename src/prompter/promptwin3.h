#pragma once
// The third prompter window: the main window's layout without a read bar,
// hidden until the window placement puts it on a monitor.

#include "prompter/furtherpromptwin.h"

class Promptwin3 : public FurtherPromptWin {
public:
    // Creates the window, hidden, on first use.
    static Promptwin3* instance();
    static bool exists();

    void timefield_Open() override;
    bool Canvas1_MouseWheel(int x, int y, int deltaX, int deltaY);
    void Event_Resized();

protected:
    QColor outlineColour() const override;
    void controlsResized() override { Event_Resized(); }

private:
    Promptwin3();
};
