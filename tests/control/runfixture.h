#pragma once
// A control window with a prompting order of small script files, scripted
// dialogs, a fixed clock and a captured log. The scroll thread is started
// but never stepped: the tests call the hand-off themselves.
#include "app/globals.h"
#include "control/controlwin.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "prompter/myscroll.h"
#include "prompter/promptwin.h"
#include "prompter/setupspeeds.h"
#include "rendersettings.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "windowteardown.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

class RunTest : public testing::Test {
protected:
    void SetUp() override {
        Globals::resetToLoadValues();
        useTestRenderSettings();
        Globals::usenamedivider = true;
        Globals::systemtype = QStringLiteral("Standard");
        Globals::mymoves = "0,1,1,1,1,2,3,4,5,6,7";
        Globals::mydelays = "0,10000,5000,2500,0,0,0,0,0,0,0";
        Globals::setupspeeds();
        platform::Clock::install(&clock);
        platform::Dialogs::install(&dialogs);
        qputenv("ZIR_LOG_FILE", dir.filePath("log.txt").toLocal8Bit());
        win = Controlwin::instance();
        PromptWin::instance();
    }

    void TearDown() override {
        Globals::newscroll = {};
        zirtest::destroyWindows();
        qunsetenv("ZIR_LOG_FILE");
        platform::Dialogs::install(nullptr);
        platform::Clock::install(nullptr);
        Globals::resetToLoadValues();
    }

    QString folder() const { return QDir(dir.path()).absolutePath() + '/'; }

    // Adds one order row per name, each with a short script file of its own.
    void addScripts(const QStringList& names) {
        for (const QString& name : names) {
            QFile file(folder() + name);
            file.open(QIODevice::WriteOnly);
            file.write("Line one of " + name.toUtf8() + "\nLine two\n");
            win->rundownlist->AddRow({QString(), name, folder()});
        }
    }

    QStringList markers() const {
        QStringList out;
        for (int r = 0; r < win->rundownlist->ListCount(); ++r)
            out << win->rundownlist->Cell(r, 0);
        return out;
    }

    void setMarkers(const QStringList& cells) {
        for (int r = 0; r < cells.size(); ++r)
            win->rundownlist->setCell(r, 0, cells[r]);
    }

    bool logged(const QString& text) const {
        QFile file(dir.filePath("log.txt"));
        file.open(QIODevice::ReadOnly);
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (line == text || line.endsWith(' ' + text))
                return true;
        return false;
    }

    bool scrolling() const { return Globals::newscroll && Globals::newscroll->isRunning(); }

    // Lets queued notifications arrive without running the scroll thread.
    static void deliverQueued() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    static inline const QString kOnAir = QStringLiteral("\u2022");

    QTemporaryDir dir;
    platform::FakeClock clock;
    platform::ScriptedDialogs dialogs;
    Controlwin* win = nullptr;
};
