// placeholder
#pragma once
#include "app/asyncdragwindow.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"

#include <QLabel>
#include <QPointer>

class Promptwin3 : public AsyncDragWindow {
    Q_OBJECT
public:
    static Promptwin3* instance() {
        static QPointer<Promptwin3> one;
        if (!one) {
            one = new Promptwin3;
        }
        return one;
    }
    int mymode = 0;
    int mymirror = 0;
    int myprompt = 0;
    mynamecanvas* curfile_dis = new mynamecanvas(this);
    myclockcanvas* timefield = new myclockcanvas(this);
    mynamecanvas* speedfield = new mynamecanvas(this);

private:
    Promptwin3() { setGeometry(40, 60, 620, 460); }
};
