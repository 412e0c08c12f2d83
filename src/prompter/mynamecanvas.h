// placeholder
#pragma once
#include <QWidget>

class mynamecanvas : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    int mirror = 0;
    int mode = 1;
};
