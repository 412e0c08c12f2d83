// placeholder: the real control window replaces this file at merge.
#include "control/controlwin.h"

#include <QPointer>

namespace {
QPointer<Controlwin> g_control;
}

Controlwin::Controlwin() {
    curdirdis = new QLabel(this);
    syscntrl_cb = new QCheckBox(this);
}

Controlwin* Controlwin::instance() {
    if (!g_control)
        g_control = new Controlwin;
    return g_control;
}

void Controlwin::gonextscript() {}
void Controlwin::gonextnrsscript() {}
void Controlwin::setsystemdisplay() {}
void Controlwin::refreshdir() {}
