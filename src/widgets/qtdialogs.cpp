#include "widgets/qtdialogs.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace widgets {
namespace {

// A box of its own window: it neither blocks the other windows nor takes
// their keys when it comes up, so the operator's keys keep reaching the
// prompter while it is shown.
class QtOpenBox : public platform::OpenBox {
public:
    explicit QtOpenBox(const QString& text) : m_box(new QMessageBox) {
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        m_box->setAttribute(Qt::WA_ShowWithoutActivating);
        m_box->setWindowModality(Qt::NonModal);
        m_box->setTextFormat(Qt::PlainText);
        m_box->setText(text);
        m_box->show();
    }
    // The box goes with its handle (its owner went), at once: a deferred
    // delete might never run when the program is ending.
    ~QtOpenBox() override { delete m_box.data(); }
    bool isOpen() const override { return m_box && m_box->isVisible(); }
    void setText(const QString& text) override {
        if (m_box)
            m_box->setText(text);
    }

private:
    QPointer<QMessageBox> m_box;
};

class QtDialogs : public platform::Dialogs {
public:
    void messageBox(const QString& text) override {
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.exec();
    }

    std::shared_ptr<platform::OpenBox> openBox(const QString& text) override {
        return std::make_shared<QtOpenBox>(text);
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
