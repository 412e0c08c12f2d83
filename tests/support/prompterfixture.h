#pragma once
// Fresh shared state, a fixed clock, no windows and a captured system log
// for every test of the prompter windows. What the windows give the control
// window's speed display is recorded in `shownSpeed` instead.
#include "app/globals.h"
#include "capturedlog.h"
#include "platform/clock.h"
#include "prompter/prompterhooks.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "prompter/setupspeeds.h"
#include "windowteardown.h"

#include <gtest/gtest.h>

class PrompterTest : public testing::Test {
protected:
    void SetUp() override {
        Globals::resetToLoadValues();
        platform::Clock::install(&clock);
        wiredHooks = prompter::hooks();
        prompter::hooks().showSpeed = [this](const QString& text) { shownSpeed = text; };
    }

    void TearDown() override {
        zirtest::destroyWindows();
        prompter::hooks() = wiredHooks;
        platform::Clock::install(nullptr);
        Globals::resetToLoadValues();
    }

    QStringList logLines() const { return log.lines(); }

    static void useDefaultSpeedTable() {
        Globals::mymoves = "0,1,1,1,1,2,3,4,5,6,7";
        Globals::mydelays = "0,10000,5000,2500,0,0,0,0,0,0,0";
        Globals::setupspeeds();
    }

    platform::FakeClock clock;
    zirtest::CapturedLog log;
    prompter::Hooks wiredHooks;
    QString shownSpeed;
};
