#pragma once
// A fresh control window over a scratch folder, with scripted dialogs, the
// system log mirrored to a file, and the folder-scan threads stepped by hand.
#include "app/easyprefs.h"
#include "app/globals.h"
#include "control/controlwin.h"
#include "control/myrefresh.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "widgets/listbox.h"
#include "windowteardown.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zirtest {

inline QStringList column(const ListBox* list, int col) {
    QStringList out;
    for (int r = 0; r < list->ListCount(); ++r)
        out << list->Cell(r, col);
    return out;
}

class SourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A pass another test left behind may still report to a dialog.
        platform::Dialogs::install(&dialogs);
        drain();
        closeWindow();
        Globals::resetToLoadValues();
        EasyPrefs::resetToLoadValues();
        qputenv("ZIR_LOG_FILE", QFile::encodeName(logFile()));
        Globals::systemtype = QStringLiteral("Standard");
        Globals::filelist = std::make_shared<Dictionary>();
        Globals::curdir = scratch.path();
        win = Controlwin::instance();
    }
    void TearDown() override {
        drain();
        closeWindow();
        Globals::fwatch.reset();
        qunsetenv("ZIR_LOG_FILE");
        platform::Dialogs::install(nullptr);
    }

    static void closeWindow() { zirtest::closeWindow<Controlwin>(); }

    // Runs the folder-scan threads until every pass has ended.
    static void drain() {
        for (int pass = 0; pass < 100000 && myrefresh::busy(); ++pass)
            platform::runDueThreads();
        ASSERT_FALSE(myrefresh::busy()) << "a folder scan never ended";
    }

    QString path(const QString& relative) const { return QDir(scratch.path()).filePath(relative); }

    // Creates the file (and the folders above it); a name ending in "/" is a
    // folder.
    void make(const QString& relative) const {
        const QString full = path(relative);
        if (relative.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(full));
            return;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).absolutePath()));
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("script\n");
    }

    QString logFile() const { return QDir(logDir.path()).filePath(QStringLiteral("log.txt")); }
    QStringList logLines() const {
        QFile f(logFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList listed() const { return column(win->dirlist, 0); }

    platform::ScriptedDialogs dialogs;
    QTemporaryDir scratch;
    QTemporaryDir logDir;
    Controlwin* win = nullptr;
};

} // namespace zirtest
