/*
 * Implements the form's small control kinds. BevelButton paints its bevel without a caption, then
 * draws the caption itself in whatever fitCaption returns for the face. fitCaption tries one line,
 * then a greedy word wrap, at each pixel size from the font's own down to seven. The other classes
 * are thin Qt widgets: a rule, a stack of blank pages, a lamp painted from two colours and a pair
 * of auto-repeating arrows.
 */
#include "widgets/formcontrols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

BevelButton::BevelButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

namespace {

// What the bevel leaves of the button for the caption, on each side.
constexpr int kBevelMargin = 2;
constexpr int kSmallestCaptionPixels = 7;

// The caption broken at blanks into lines no wider than width; empty when a
// single word is wider.
QStringList wrapped(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Wrapping is greedy. With width 50 and the words "Stop", "All", "Now", "Stop All" is
        // joined if it measures at most 50, and "Now" starts a new line when the joined line would
        // be wider.
        const QString longer = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= width)
            lines.last() = longer;
        else if (metrics.horizontalAdvance(word) <= width)
            lines << word;
        else
            return {};
    }
    return lines;
}

} // namespace

FittedCaption fitCaption(const QString& caption, const QFont& font, const QSize& face) {
    QFont sized = font;
    // Unlike fittedFont, the first try is at the font's own size. If nothing fits even at 7
    // pixels, the unwrapped caption comes back at that size.
    for (int pixels = QFontInfo(font).pixelSize(); pixels >= kSmallestCaptionPixels; --pixels) {
        sized.setPixelSize(pixels);
        const QFontMetrics metrics(sized);
        if (metrics.horizontalAdvance(caption) <= face.width())
            return {sized, caption};
        const QStringList lines = wrapped(caption, metrics, face.width());
        // The lines must stack within the face: with line spacing 14, a face 30 high takes two
        // lines (28) but not three (42).
        if (!lines.isEmpty() && lines.size() * metrics.lineSpacing() <= face.height())
            return {sized, lines.join(QLatin1Char('\n'))};
    }
    return {sized, caption};
}

void BevelButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text is cleared so the bevel is drawn alone. A button of 80×24 leaves a 76×20 face for
    // the caption.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect face = rect().adjusted(kBevelMargin, kBevelMargin, -kBevelMargin, -kBevelMargin);
    const FittedCaption caption = fitCaption(text(), font(), face.size());
    painter.setFont(caption.font);
    style()->drawItemText(&painter, face, Qt::AlignCenter, option.palette, isEnabled(), caption.text,
                          QPalette::ButtonText);
}

Separator::Separator(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

PagePanel::PagePanel(int pages, QWidget* parent) : QStackedWidget(parent) {
    for (int i = 0; i < pages; ++i)
        addWidget(new QWidget(this));
    setCurrentIndex(0);
}

RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) {}

void RectangleShape::setFillColor(Color color) {
    m_fill = color;
    update();
}

void RectangleShape::setBorderColor(Color color) {
    m_border = color;
    update();
}

void RectangleShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(m_fill));
    p.setPen(QColor::fromRgb(m_border));
    // The rectangle is shrunk by one pixel on the right and bottom so the one-pixel border lies
    // inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(new QPushButton(this)), m_down(new QPushButton(this)) {
    setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    m_up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // Holding an arrow repeats its click, so Up or Down fires again and again.
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    connect(m_up, &QPushButton::clicked, this, &UpDownArrows::Up);
    connect(m_down, &QPushButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: at height 21 the arrows are 10 and 11 high.
    m_down->setGeometry(0, half, width(), height() - half);
}
