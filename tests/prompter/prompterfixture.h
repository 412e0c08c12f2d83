/*
 * Base fixture for prompter tests. SetUp resets the globals, installs a fake clock and sends the
 * system log to a file in a temporary directory. TearDown deletes whichever prompter and control
 * windows exist, then undoes those steps. logLines reads that file back, so tests can check what
 * was logged.
 */
#pragma once
// Fresh shared state, a fixed clock, no windows and a captured system log
// for every prompter test.

#include "app/globals.h"
#include "control/controlwin.h"
#include "platform/clock.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "prompter/setupspeeds.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PrompterTest : public testing::Test {
protected:
    void SetUp() override {
        Globals::resetToLoadValues();
        platform::Clock::install(&clock);
        // The program's log goes to this path; logLines reads the same file.
        qputenv("ZIR_LOG_FILE", logDir.filePath("log.txt").toLocal8Bit());
    }

    // Windows are deleted before the clock is removed and the globals are reset.
    void TearDown() override {
        if (PromptWin::exists())
            delete PromptWin::instance();
        if (Promptwin2::exists())
            delete Promptwin2::instance();
        if (Promptwin3::exists())
            delete Promptwin3::instance();
        if (Controlwin::exists())
            delete Controlwin::instance();
        qunsetenv("ZIR_LOG_FILE");
        platform::Clock::install(nullptr);
        Globals::resetToLoadValues();
    }

    QStringList logLines() const {
        QFile file(logDir.filePath("log.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline.
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    static void useDefaultSpeedTable() {
        Globals::mymoves = "0,1,1,1,1,2,3,4,5,6,7";
        Globals::mydelays = "0,10000,5000,2500,0,0,0,0,0,0,0";
        // setupspeeds is called after both strings are set, so it works from the new tables.
        Globals::setupspeeds();
    }

    platform::FakeClock clock;
    QTemporaryDir logDir;
};
