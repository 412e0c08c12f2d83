#pragma once
// Shared set-up of the script tests and of the prompter window's loaders:
// fresh shared state, a known prompter style, scripted dialogs and the log
// lines written meanwhile.
#include "app/globals.h"
#include "capturedlog.h"
#include "platform/dialogs.h"
#include "rendersettings.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ScriptFixture : public testing::Test {
protected:
    void SetUp() override {
        Globals::resetToLoadValues();
        useTestRenderSettings();
        Globals::usenamedivider = false;
        platform::Dialogs::install(&dialogs);
    }
    void TearDown() override {
        platform::Dialogs::install(nullptr);
        Globals::resetToLoadValues();
    }

    QStringList logLines() const { return log.lines(); }
    bool logged(const QString& text) const { return log.contains(text); }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    zirtest::CapturedLog log;
    platform::ScriptedDialogs dialogs;
};
