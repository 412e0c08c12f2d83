/*
 * Decides which Dialogs object answers the program: an installed one first, then the program form,
 * and otherwise a built-in form that answers each dialog with its default button and logs its
 * text. Dialogs::instance works this out again on every call, so install and setProgramForm take
 * effect at the next call. The base openBox shows its text through messageBox and returns a box
 * that is already closed.
 */
#include "platform/dialogs.h"

#include "platform/systemlog.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {
namespace {

// A box that reports itself closed from the start and drops text changes, so a caller polling
// isOpen sees it closed at once.
class ClosedBox : public OpenBox {
public:
    bool isOpen() const override { return false; }
    void setText(const QString&) override {}
};

// ZIR_DIALOGS=auto, and any process that has no dialogs of its own (the
// logic layer's tests): every dialog is answered with its default button at
// once and what was shown is left in the log.
class AutoDialogs : public Dialogs {
public:
    void messageBox(const QString& text) override { systemLog(QStringLiteral("Dialog: ") + text); }
    int ask(const DialogSpec& dialog) override {
        systemLog(QStringLiteral("Dialog: ") + dialog.title + QLatin1String(" | ") + dialog.message +
                  QLatin1String(" | ") + dialog.explanation);
        return dialog.defaultButton;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString selectFolder(const QString&, const QString&) override { return {}; }
    QString clipboardText() override {
        // Without a QGuiApplication instance there is no clipboard to ask, so the answer is empty.
        return QGuiApplication::instance() ? QGuiApplication::clipboard()->text() : QString();
    }
    void beep() override {}
    bool selectColor(const QString& prompt, std::uint32_t&) override {
        systemLog(QStringLiteral("Dialog: ") + prompt);
        // Returning false counts as a cancelled chooser, so the caller's colour stays as it was.
        return false;
    }
};

Dialogs* g_installed = nullptr;
Dialogs* g_programForm = nullptr;

Dialogs& programDialogs() {
    static AutoDialogs autoDialogs;
    // The environment is read on every call, so ZIR_DIALOGS=auto wins even over a program form
    // that is already set.
    if (!g_programForm || qgetenv("ZIR_DIALOGS") == "auto")
        return autoDialogs;
    return *g_programForm;
}

} // namespace

std::shared_ptr<OpenBox> Dialogs::openBox(const QString& text) {
    messageBox(text);
    return std::make_shared<ClosedBox>();
}

Dialogs& Dialogs::instance() {
    return g_installed ? *g_installed : programDialogs();
}

void Dialogs::install(Dialogs* dialogs) {
    g_installed = dialogs;
}

void Dialogs::setProgramForm(Dialogs* form) {
    g_programForm = form;
}

} // namespace platform
