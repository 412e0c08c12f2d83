#pragma once
// placeholder: the bundle pictures come with the application core.
#include <QImage>

QImage arrowblack();
QImage redx();
QImage arrowdwn();
