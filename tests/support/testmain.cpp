// The main of every test program of the windows: a headless QApplication,
// the hooks the program fills between its windows, then GoogleTest.
#include "app/filetypes.h"
#include "program/windowhooks.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    FileTypes::_Initialize();
    program::wireWindowHooks();
    return RUN_ALL_TESTS();
}
