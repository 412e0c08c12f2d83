#pragma once
// Window-placement tests need exact monitor geometry, which Qt's offscreen
// platform reads from a JSON file named in QT_QPA_PLATFORM. The application
// (and so the platform) is made once per test program, in main(), so a
// program picks its layout with a static initialiser that runs before main:
//
//   static const bool layout = zirtest::useMonitorLayout("three.json");
#include <QByteArray>
#include <QtGlobal>

namespace zirtest {

inline bool useMonitorLayout(const char* file) {
    return qputenv("QT_QPA_PLATFORM",
                   QByteArray("offscreen:configfile=") + ZIR_FIXTURES + "/screens/" + QByteArray(file));
}

} // namespace zirtest
