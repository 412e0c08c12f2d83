#include "control/controlwin.h"

#include <QCloseEvent>

namespace {
Controlwin* g_controlwin = nullptr;
}

Controlwin::Controlwin() {
    setAttribute(Qt::WA_DeleteOnClose);
    Statustext = new QLabel(this);
    Statustext->setTextFormat(Qt::PlainText);
    speeddis = new QLabel(this);
    speeddis->setTextFormat(Qt::PlainText);
}

Controlwin* Controlwin::instance() {
    if (!g_controlwin) {
        g_controlwin = new Controlwin;
        g_controlwin->Event_Open();
    }
    return g_controlwin;
}

Controlwin::~Controlwin() {
    if (g_controlwin == this)
        g_controlwin = nullptr;
}

bool Controlwin::exists() {
    return g_controlwin != nullptr;
}

void Controlwin::closeEvent(QCloseEvent* event) {
    AsyncDragWindow::closeEvent(event);
    if (event->isAccepted() && g_controlwin == this)
        g_controlwin = nullptr;
}

// The hand-off to the next row belongs to the prompting order, which is not
// part of this window yet.
void Controlwin::gonextscript() {}
void Controlwin::gonextnrsscript() {}
