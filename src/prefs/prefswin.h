#pragma once
// The preferences window is not built yet: this is the least that the
// start-up sequence and the calibration run call on it.
#include <QWidget>

class Prefswin : public QWidget {
public:
    static Prefswin* instance();
    void setspeedlist();
};
