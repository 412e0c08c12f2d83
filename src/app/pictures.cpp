/*
 * Gives each fixed picture a getter that builds its resource path and holds a function-local
 * static BundlePicture, so a picture is loaded on the first call only. The resource set is
 * registered once, before the first path is built.
 */
#include "app/pictures.h"

#include "app/bundlepicture.h"

#include <QString>

// The resources live in a static library, so nothing would pull their
// registration into the program unless it is asked for by name.
static QString picturePath(const char* file) {
    // The static lambda makes `Q_INIT_RESOURCE` run exactly once, on the first call of any getter.
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
    // Paths are under the ":/pictures/" prefix of Qt's resource system.
    return QStringLiteral(":/pictures/") + QLatin1String(file);
}

const QImage* MacOSX_Universal_60px() {
    static BundlePicture picture(picturePath("MacOSX_Universal_60px.png"), false);
    return picture.get();
}

const QImage* splashimage() {
    static BundlePicture picture(picturePath("splashimage.png"), false);
    return picture.get();
}

const QImage* arrowyel() {
    static BundlePicture picture(picturePath("arrowyel.png"), true);
    return picture.get();
}

const QImage* arrowblack() {
    static BundlePicture picture(picturePath("arrowblack.png"), true);
    return picture.get();
}

const QImage* arrowdwn() {
    static BundlePicture picture(picturePath("arrowdwn.png"), true);
    return picture.get();
}

const QImage* redx() {
    static BundlePicture picture(picturePath("redx.png"), true);
    return picture.get();
}

const QImage* smcontrol() {
    static BundlePicture picture(picturePath("smcontrol.png"), false);
    return picture.get();
}
