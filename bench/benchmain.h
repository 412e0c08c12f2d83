#pragma once
// The main of the benchmarks that run windows: offscreen unless DISPLAY names
// an X server (Xvfb) to draw on, optionally with every dialog answered at once.

#include "program/windowhooks.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench {

inline int runWithWindows(int argc, char** argv, bool answerDialogs) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (answerDialogs)
        qputenv("ZIR_DIALOGS", "auto");
    QApplication app(argc, argv);
    program::wireWindowHooks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
