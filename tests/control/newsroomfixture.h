#pragma once
// A fresh control window whose database settings point at the sample
// newsroom on the test server, with scripted dialogs.
#include "app/easyprefs.h"
#include "controlwin_fixture.h"
#include "newsroom/database.h"
#include "newsroomdb.h"
#include "platform/dialogs.h"
#include "widgets/cgridsort.h"
#include "widgets/popupmenu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

class NewsroomTest : public ControlwinTest {
protected:
    void SetUp() override {
        platform::Dialogs::install(&dialogs);
        ControlwinTest::SetUp();
        EasyPrefs::resetToLoadValues();
        zirtest::requireTestServer();
        Globals::systemtype = QStringLiteral("ZIR NCS");
        Globals::mysqlip = QStringLiteral("127.0.0.1");
        Globals::mysqlport = zirtest::testMysqlPort();
        Globals::myrelayip.clear();
        // Start-up always has a scripts root; the day popup's handler looks there.
        Globals::rootfolder = scratch.path();
    }
    void TearDown() override {
        ControlwinTest::TearDown();
        Globals::nrs.reset();
        EasyPrefs::resetToLoadValues();
        platform::Dialogs::install(nullptr);
    }

    static QStringList rows(const PopupMenu* popup) {
        QStringList out;
        for (int r = 0; r < popup->ListCount(); ++r)
            out << popup->List(r);
        return out;
    }
    static QStringList tags(const PopupMenu* popup) {
        QStringList out;
        for (int r = 0; r < popup->ListCount(); ++r)
            out << popup->RowTag(r);
        return out;
    }
    QStringList gridColumn(int c) const {
        QStringList out;
        for (int r = 1; r <= win->rundown->Rows(); ++r)
            out << win->rundown->CellText(c, r);
        return out;
    }

    // Turns the event loop, where the news that the server answers again
    // arrives, until `done` holds; false after a minute.
    static bool eventually(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 60000)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        return true;
    }

    platform::ScriptedDialogs dialogs;
    QTemporaryDir scratch;
};
