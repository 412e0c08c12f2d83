#pragma once
// Shared set-up of the script tests: fresh module state, a known prompter
// style, scripted dialogs and the log lines written meanwhile.
#include "app/globals.h"
#include "platform/dialogs.h"
#include "prompter/promptwin.h"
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
        logPath = dir.filePath(QStringLiteral("log.txt"));
        qputenv("ZIR_LOG_FILE", logPath.toLocal8Bit());
        window = PromptWin::instance();
        window->acktext.clear();
    }
    void TearDown() override {
        qunsetenv("ZIR_LOG_FILE");
        platform::Dialogs::install(nullptr);
        Globals::resetToLoadValues();
    }

    // The log lines so far, as written.
    QStringList logLines() const {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Whether a line with this text was logged, with or without a time of day before it.
    bool logged(const QString& text) const {
        for (const QString& line : logLines())
            if (line == text || (line.endsWith(text) && line.at(line.size() - text.size() - 1) == u' ' &&
                                 line.at(0).isDigit()))
                return true;
        return false;
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QString logPath;
    platform::ScriptedDialogs dialogs;
    PromptWin* window = nullptr;
};
