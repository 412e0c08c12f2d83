/*
 * Builds the About window on the first request through a window getter. The constructor lays out
 * fixed pixel-placed labels and pictures on a black background, then fills the notice with the
 * year from the platform clock, a date from the program folder's last change, and the title from
 * the version numbers. A mouse press anywhere closes the window, and since it is deleted on close,
 * instance() builds a new one the next time.
 */
#include "program/splashwin.h"

#include "platform/clock.h"
#include "widgets/label.h"
#include "widgets/windowgetter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Holds the one About window; instance() and exists() go through it.
WindowGetter<Splashwin> g_about;

// Sizes are in pixels, as the form was laid out where a point is a pixel;
// a text too large for its label still shows whole in smaller type (Label).
QLabel* whiteLabel(QWidget* parent, const QRect& where, int pixelSize, bool wrap) {
    auto* label = new Label(parent);
    label->setGeometry(where);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    // Disabled labels show grey instead of white; the trademark text below is disabled to use this
    // colour.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(160, 160, 160));
    label->setPalette(pal);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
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
    // The picture is drawn for the well; one larger is shown whole, smaller.
    QPixmap splash(QStringLiteral(":/about/splashimage.png"));
    // The picture is only ever shrunk, keeping its shape: a 270 by 400 picture becomes 135 by 200,
    // while a smaller one is shown at its own size.
    if (splash.width() > ImageWell1->width() || splash.height() > ImageWell1->height())
        splash = splash.scaled(ImageWell1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ImageWell1->setPixmap(splash);

    StaticText1 = whiteLabel(this, QRect(196, 30, 202, 45), 24, false);
    // The title gets its own family at the same 24-pixel size, replacing the font whiteLabel set.
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(24);
    StaticText1->setFont(title);
    StaticText1->setText(QStringLiteral("ZIR-Prompter"));

    StaticText2 = whiteLabel(this, QRect(196, 77, 211, 85), 12, true);
    StaticText3 = whiteLabel(this, QRect(196, 165, 174, 20), 11, false);

    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(31, 270, 100, 63);
    Canvas1->setPixmap(QPixmap(QStringLiteral(":/about/platformbadge.png")));

    // Created after the badge, so it is drawn over it: a black strip 6 pixels wide across the
    // badge's middle, using the window's black palette.
    Rectangle1 = new QWidget(this);
    Rectangle1->setGeometry(76, 267, 6, 67);
    Rectangle1->setAutoFillBackground(true);
    Rectangle1->setPalette(pal);

    StaticText5 = whiteLabel(this, QRect(155, 281, 234, 39), 10, true);
    StaticText5->setText(trademarkNotice());
    StaticText5->setEnabled(false);

    // Both texts are filled while the window is built, so a new window always shows the current
    // year and date.
    StaticText2_Open();
    Event_Open();
}

QString Splashwin::notice(int year) {
    // The year replaces the %1 in the second line.
    return QStringLiteral("ZIR-Prompter newsroom teleprompter\n"
                          "Copyright %1 the ZIR Prompter developers\n"
                          "Web: https://zir.example.org\n"
                          "Mail: help@zir.example.org")
        .arg(year);
}

QString Splashwin::trademarkNotice() {
    return QStringLiteral("Linux is the registered trademark of Linus Torvalds in the U.S. ") +
           QLatin1Char('\n') + QStringLiteral("and other countries. ");
}

void Splashwin::StaticText2_Open() {
    StaticText2->setText(notice(platform::Clock::instance().now().date().year()));
}

void Splashwin::Event_Open() {
    // The date shown is when the folder holding the executable last changed, in the locale's long
    // form.
    const QFileInfo folder(QCoreApplication::applicationDirPath());
    StaticText3->setText(QLocale().toString(folder.lastModified().date(), QLocale::LongFormat));
    setWindowTitle(QStringLiteral("ZIR Prompter V%1.%2.%3")
                       .arg(ZIR_VERSION_MAJOR)
                       .arg(ZIR_VERSION_MINOR)
                       .arg(ZIR_VERSION_PATCH));
}

void Splashwin::mousePressEvent(QMouseEvent* event) {
    // With delete-on-close set, closing also deletes the window, so exists() stops finding it.
    close();
    event->ignore();
}

Splashwin* Splashwin::instance() {
    // The lambda builds the window only when none exists.
    return g_about.get([] { return new Splashwin; });
}

bool Splashwin::exists() {
    return g_about.exists();
}
