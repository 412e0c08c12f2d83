// placeholder
#pragma once
#include "app/asyncdragwindow.h"

#include <QPointer>

class Controlwin : public AsyncDragWindow {
    Q_OBJECT
public:
    static Controlwin* instance() {
        static QPointer<Controlwin> one;
        if (!one) {
            one = new Controlwin;
            one->show();
        }
        return one;
    }

private:
    Controlwin() { setGeometry(700, 80, 480, 600); }
};
