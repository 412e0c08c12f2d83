#pragma once
// placeholder: the real control window replaces this file at merge.
#include <QCheckBox>
#include <QLabel>
#include <QWidget>

class Controlwin : public QWidget {
public:
    static Controlwin* instance();
    QLabel* curdirdis = nullptr;
    QCheckBox* syscntrl_cb = nullptr;
    void gonextscript();
    void gonextnrsscript();
    void setsystemdisplay();
    void refreshdir();

private:
    Controlwin();
};
