#include "widgets/qtdialogs.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace widgets {
namespace {

class QtDialogs : public platform::Dialogs {
public:
    void messageBox(const QString& text) override {
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.exec();
    }

    int ask(const platform::DialogSpec& dialog) override {
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.setWindowTitle(dialog.title);
        box.setText(dialog.message);
        box.setInformativeText(dialog.explanation);
        std::vector<QPushButton*> buttons;
        for (int i = 0; i < dialog.buttons.size(); ++i) {
            auto role = i == dialog.cancelButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
            buttons.push_back(box.addButton(dialog.buttons[i], role));
        }
        if (dialog.defaultButton >= 0 && dialog.defaultButton < int(buttons.size()))
            box.setDefaultButton(buttons[dialog.defaultButton]);
        if (dialog.cancelButton >= 0 && dialog.cancelButton < int(buttons.size()))
            box.setEscapeButton(buttons[dialog.cancelButton]);
        box.exec();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i])
                return int(i);
        return dialog.cancelButton >= 0 ? dialog.cancelButton : dialog.defaultButton;
    }

    QString openFile(const QString& title, const QString& kind, const QString& startFolder) override {
        QString filter;
        if (kind == QLatin1String("text/promptlist"))
            filter = QStringLiteral("Prompt lists (*.pmt);;All files (*)");
        return QFileDialog::getOpenFileName(nullptr, title, startFolder, filter);
    }

    QString saveFile(const QString& title, const QString& defaultName, const QString& startFolder) override {
        const QString suggested =
            startFolder.isEmpty() ? defaultName : QDir(startFolder).filePath(defaultName);
        return QFileDialog::getSaveFileName(nullptr, title, suggested);
    }

    QString selectFolder(const QString& title, const QString& startFolder) override {
        return QFileDialog::getExistingDirectory(nullptr, title, startFolder);
    }

    QString clipboardText() override { return QGuiApplication::clipboard()->text(); }

    void beep() override { QApplication::beep(); }

    bool selectColor(const QString& prompt, std::uint32_t& rgb) override {
        const QColor chosen = QColorDialog::getColor(QColor(QRgb(rgb)), nullptr, prompt);
        if (!chosen.isValid())
            return false;
        rgb = chosen.rgb() & 0xFFFFFF;
        return true;
    }
};

} // namespace

void installQtDialogs() {
    static QtDialogs qtDialogs;
    platform::Dialogs::setProgramForm(&qtDialogs);
}

} // namespace widgets
