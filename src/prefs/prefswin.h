#pragma once
// placeholder: the real preferences window replaces this file at merge.
#include <QWidget>

class Prefswin : public QWidget {
public:
    static Prefswin* instance();
    void setspeedlist();
};
