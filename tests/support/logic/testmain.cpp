// The main of the test programs of the logic layer: a headless
// QGuiApplication (fonts and pictures need one, no widget does), then
// GoogleTest. They link the logic library and what is below it, nothing more.
#include "app/filetypes.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    FileTypes::_Initialize();
    return RUN_ALL_TESTS();
}
