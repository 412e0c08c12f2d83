#pragma once
// The operator's control window. For now it holds only what the prompter
// windows and the key map reach in it; it grows with the run control.

#include "app/asyncdragwindow.h"

#include <QLabel>

class Controlwin : public AsyncDragWindow {
public:
    // The one control window, created (hidden) on first use.
    static Controlwin* instance();
    static bool exists();
    ~Controlwin() override;

    QLabel* Statustext = nullptr; // run state
    QLabel* speeddis = nullptr;   // current speed step

    void gonextscript();
    void gonextnrsscript();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Controlwin();
};
