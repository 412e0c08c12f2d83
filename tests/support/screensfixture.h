/*
 * Gives each window-placement test a clean start. Before the test, every prompter window and the
 * control window are deleted, shared settings reloaded and monitor descriptors rebuilt; after it,
 * the windows are deleted again. Tests set per-monitor settings with configure(), locate monitors
 * with monitor() and below(), and check a window's mode and mirroring with expectLook().
 */
#pragma once
// Shared set-up of the window-placement tests: fresh windows and fresh
// monitor descriptors for every test.
#include "app/globals.h"
#include "control/controlwin.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "screens/ascreen.h"
#include "screens/initscreens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace zirtest {

// One monitor's settings as the preferences window would leave them.
struct Monitor {
    int prompt = 0;
    int control = 0;
    int mode = 0;
    int mirror = 0;
};

class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAll();
        Globals::resetToLoadValues();
        Globals::initscreens();
    }
    void TearDown() override { closeAll(); }

    // processEvents() handles whatever the deletions posted before the next step runs.
    static void closeAll() {
        delete PromptWin::instance();
        delete Promptwin2::instance();
        delete Promptwin3::instance();
        delete Controlwin::instance();
        QApplication::processEvents();
    }

    // Fills Globals::myscreens in order, the first Monitor going to descriptor 0. The list must
    // not hold more monitors than initscreens() made descriptors, and descriptors past its end
    // keep their values.
    static void configure(std::initializer_list<Monitor> monitors) {
        int i = 0;
        for (const Monitor& m : monitors) {
            ascreen& d = *Globals::myscreens.at(i++);
            d.prompt = m.prompt;
            d.control = m.control;
            d.mode = m.mode;
            d.mirror = m.mirror;
        }
    }

    static QRect monitor(int i) { return QGuiApplication::screens().at(i)->geometry(); }
    // A point pixels down from monitor i's top-left corner: below(1) is 50 px under monitor 1's
    // corner.
    static QPoint below(int i, int pixels = 50) { return monitor(i).topLeft() + QPoint(0, pixels); }

    static bool fullScreen(const QWidget& w) { return w.windowState().testFlag(Qt::WindowFullScreen); }
    static QColor back(const QWidget& w) { return w.palette().color(QPalette::Window); }

    // Mode and mirroring as the window and its three header canvases hold them.
    template <class W> static void expectLook(const W& w, int mode, int mirror) {
        EXPECT_EQ(w.mymode, mode);
        EXPECT_EQ(w.mymirror, mirror);
        EXPECT_EQ(w.curfile_dis->mirror, mirror);
        EXPECT_EQ(w.timefield->mirror, mirror);
        EXPECT_EQ(w.speedfield->mirror, mirror);
        // Background and speed-field mode are checked only for modes 0 and 1. Mode 1 expects a
        // white window with speed-field mode 0; mode 0 expects black with speed-field mode 1.
        if (mode == 0 || mode == 1) {
            EXPECT_EQ(back(w), mode == 1 ? QColor(Qt::white) : QColor(Qt::black));
            EXPECT_EQ(w.speedfield->mode, mode == 1 ? 0 : 1);
        }
    }
};

} // namespace zirtest
