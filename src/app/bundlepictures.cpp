// placeholder: the bundle pictures come with the application core.
#include "app/bundlepictures.h"

QImage arrowblack() {
    return QImage();
}
QImage redx() {
    return QImage();
}
QImage arrowdwn() {
    return QImage();
}
