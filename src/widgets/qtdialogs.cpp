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
#include <QScreen>
#include <algorithm>
#include <memory>

namespace widgets {
namespace {

// Marks the windows of the boxes that stay open while the program goes on.
constexpr char kOpenBoxMark[] = "zirOpenBox";

// Boxes that stay open come up where the system puts a box, in the middle
// of the screen, and would cover one another exactly. A new one goes beside
// the boxes already open, or above or below them with room for the lines a
// box counting further failures gains; where none of that fits the screen,
// it is stepped down and to the right of one of them, so both show an edge.
void placeClearOfOpenBoxes(QMessageBox& box) {
    QList<QRect> taken;
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &box && other->isVisible() && other->property(kOpenBoxMark).toBool())
            taken.push_back(other->frameGeometry());
    if (taken.isEmpty())
        return;
    const QRect own = box.frameGeometry();
    const QRect area = box.screen() ? box.screen()->availableGeometry() : QRect();
    const int gap = box.fontMetrics().lineSpacing();
    const int growth = 4 * gap;
    QList<QPoint> candidates{own.topLeft()};
    for (const QRect& t : taken)
        candidates +=
            {QPoint(t.right() + 1 + gap, own.y()), QPoint(t.left() - gap - own.width(), own.y()),
             QPoint(own.x(), t.bottom() + 1 + growth), QPoint(own.x(), t.top() - growth - own.height())};
    for (const QPoint& at : candidates) {
        const QRect there(at, own.size());
        const bool clear = std::none_of(taken.begin(), taken.end(), [&](const QRect& t) {
            return t.adjusted(0, 0, 0, growth).intersects(there);
        });
        if (clear && (area.isEmpty() || area.contains(there))) {
            box.move(at);
            return;
        }
    }
    box.move(taken.back().topLeft() + QPoint(2 * gap, 2 * gap));
}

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
        m_box->setProperty(kOpenBoxMark, true);
        m_box->show();
        placeClearOfOpenBoxes(*m_box);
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
