#include "program/splashwin.h"

#include "platform/clock.h"
#include "widgets/windowgetter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>

namespace {

WindowGetter<Splashwin> g_about;

QLabel* whiteLabel(QWidget* parent, const QRect& where, int pointSize, bool wrap) {
    auto* label = new QLabel(parent);
    label->setGeometry(where);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(160, 160, 160));
    label->setPalette(pal);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    return label;
}

} // namespace

Splashwin::Splashwin()
    : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    // The pictures live in the core library; make sure the linker keeps them.
    Q_INIT_RESOURCE(about);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(409, 353);
    setMinimumSize(64, 64);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    ImageWell1 = new QLabel(this);
    ImageWell1->setGeometry(24, 15, 135, 200);
    ImageWell1->setAlignment(Qt::AlignCenter);
    ImageWell1->setPixmap(QPixmap(QStringLiteral(":/about/splashimage.png")));

    StaticText1 = whiteLabel(this, QRect(196, 30, 202, 45), 24, false);
    QFont title(QStringLiteral("Arial"), 24);
    StaticText1->setFont(title);
    StaticText1->setText(QStringLiteral("ZIR-Prompter"));

    StaticText2 = whiteLabel(this, QRect(196, 77, 211, 85), 12, true);
    StaticText3 = whiteLabel(this, QRect(196, 165, 174, 20), 11, false);

    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(31, 270, 100, 63);
    Canvas1->setPixmap(QPixmap(QStringLiteral(":/about/platformbadge.png")));

    Rectangle1 = new QWidget(this);
    Rectangle1->setGeometry(76, 267, 6, 67);
    Rectangle1->setAutoFillBackground(true);
    Rectangle1->setPalette(pal);

    StaticText5 = whiteLabel(this, QRect(155, 281, 234, 39), 10, true);
    StaticText5->setText(trademarkNotice());
    StaticText5->setEnabled(false);

    StaticText2_Open();
    Event_Open();
}

QString Splashwin::notice(int year) {
    return QStringLiteral("ZIR-Prompter, the newsroom teleprompter.\n"
                          "Copyright %1 the ZIR Prompter developers. All rights reserved.\n"
                          "Web: https://zir-prompter.example.org\n"
                          "E-mail: support@zir-prompter.example.org")
        .arg(year);
}

QString Splashwin::trademarkNotice() {
    return QStringLiteral("Linux is the registered trademark of Linus Torvalds in the U.S. ") +
           QLatin1Char('\n') +
           QStringLiteral("and other countries. Qt is a trademark of The Qt Company Ltd. ");
}

void Splashwin::StaticText2_Open() {
    StaticText2->setText(notice(platform::Clock::instance().now().date().year()));
}

void Splashwin::Event_Open() {
    const QFileInfo folder(QCoreApplication::applicationDirPath());
    StaticText3->setText(QLocale().toString(folder.lastModified().date(), QLocale::LongFormat));
    setWindowTitle(QStringLiteral("ZIR Prompter V%1.%2.%3")
                       .arg(ZIR_VERSION_MAJOR)
                       .arg(ZIR_VERSION_MINOR)
                       .arg(ZIR_VERSION_PATCH));
}

void Splashwin::mousePressEvent(QMouseEvent* event) {
    close();
    event->ignore();
}

Splashwin* Splashwin::instance() {
    return g_about.get([] { return new Splashwin; });
}

bool Splashwin::exists() {
    return g_about.exists();
}
