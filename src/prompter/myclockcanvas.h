// placeholder
#pragma once
#include <QWidget>

class myclockcanvas : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    int mode = 0;
    int mirror = 0;
};
