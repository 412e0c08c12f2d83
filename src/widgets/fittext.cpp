/*
 * Measures captions against their controls and shrinks the type of those that overflow.
 * captionRoom finds a control's text, font and usable box. textFits does the measuring, and
 * fittedFont steps the pixel size down until the text fits. fitCaptions marks each overflowing
 * button with a CaptionFitter. The fitter's flag makes captionRoom report the fitted font, and its
 * paint filter draws the button in that font. clippedCaptions goes through the same captionRoom,
 * so a fitted button counts as clipped only if even the smallest size overflows.
 */
#include "widgets/fittext.h"

#include "widgets/formcontrols.h"
#include "widgets/label.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kSmallestPixels = 8;

QSize labelBox(const QLabel* label) {
    // The indent is counted once and the margin on both sides: contents of 100×20 with margin 2
    // and indent 4 leave 92×16.
    const int inset = 2 * label->margin() + (label->indent() > 0 ? label->indent() : 0);
    return label->contentsRect().size() - QSize(inset, 2 * label->margin());
}

// The part of a check box or radio button beside its indicator.
QSize buttonTextBox(const QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(contents, &option, button);
    // The style draws the caption inset by its focus frame on either side.
    const int frame = button->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, button);
    // A contents rect 80 wide with a 1-pixel focus margin leaves 79; the height is the button's
    // whole height.
    return QSize(room.width() - frame, button->height());
}

QSize pushTextBox(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return room.size();
}

// Paints a button's caption in the fitted font in place of its own painting,
// with the same style elements the button would draw.
class CaptionFitter : public QObject {
public:
    // The filter has the button as its parent, so it is deleted with the button; the property
    // marks the button for on() and captionRoom.
    explicit CaptionFitter(QAbstractButton* button) : QObject(button) { button->setProperty(kFitted, true); }

    static bool on(const QWidget* control) { return control->property(kFitted).toBool(); }

private:
    static constexpr const char* kFitted = "zirFittedCaption";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        const CaptionRoom room = captionRoom(button);
        // When the fitted font equals the button's own, because the caption fits its current box,
        // the button's normal painting runs.
        if (room.font == button->font())
            return false;
        // The option is rebuilt with the states the button's own painting would set, since
        // returning true below suppresses that painting.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        option.fontMetrics = QFontMetrics(room.font);
        if (button->isDown())
            option.state |= QStyle::State_Sunken;
        QStyle::ControlElement element = QStyle::CE_PushButton;
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            element = qobject_cast<QCheckBox*>(button) ? QStyle::CE_CheckBox : QStyle::CE_RadioButton;
            const auto* box = qobject_cast<QCheckBox*>(button);
            if (box && box->checkState() == Qt::PartiallyChecked)
                option.state |= QStyle::State_NoChange;
            else
                option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
        } else {
            const auto* push = static_cast<QPushButton*>(button);
            if (!button->isDown())
                option.state |= QStyle::State_Raised;
            if (button->isChecked())
                option.state |= QStyle::State_On;
            if (push->isFlat())
                option.features |= QStyleOptionButton::Flat;
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        QStylePainter painter(button);
        painter.setFont(room.font);
        painter.drawControl(element, option);
        return true;
    }
};

} // namespace

bool textFits(const QFont& font, const QString& text, const QSize& box, bool wrap) {
    const QFontMetrics metrics(font);
    if (!wrap) {
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // Without wrapping, each line must fit the width, and the line count times the font height
        // must fit the box height: "A\nB" at height 15 needs 30.
        return widest <= box.width() &&
               metrics.height() * int(text.count(QLatin1Char('\n')) + 1) <= box.height();
    }
    // A word wider than the box would be broken inside itself or cut off.
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(word) > box.width())
                return false;
    // The text is laid out in a box far taller than any caption, so only the width limits the
    // wrapping.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap | Qt::AlignLeft, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

QFont fittedFont(const QFont& font, const QString& text, const QSize& box, bool wrap) {
    if (text.isEmpty() || textFits(font, text, box, wrap))
        return font;
    QFont sized = font;
    // Steps down one pixel at a time from one below the current size: a 13-pixel font that first
    // fits at 11 tries 12, then 11. If nothing fits down to kSmallestPixels, the 8-pixel font
    // comes back. A font already at 8 pixels or smaller comes back unchanged.
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= kSmallestPixels; --pixels) {
        sized.setPixelSize(pixels);
        if (textFits(sized, text, box, wrap))
            return sized;
    }
    return sized;
}

CaptionRoom captionRoom(const QWidget* control) {
    if (const auto* label = qobject_cast<const Label*>(control))
        return {label->text(), label->shownFont(), labelBox(label), label->wordWrap()};
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // Rich text is not measured; the control reports an empty text and is left alone.
        if (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text()))
            return {};
        return {label->text(), label->font(), labelBox(label), label->wordWrap()};
    }
    // BevelButton derives from QPushButton, so it is tested before the push-button branch would
    // claim it.
    CaptionRoom room;
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        room = {box->text(), box->font(), buttonTextBox(box, QStyle::SE_CheckBoxContents), false};
    else if (const auto* radio = qobject_cast<const QRadioButton*>(control))
        room = {radio->text(), radio->font(), buttonTextBox(radio, QStyle::SE_RadioButtonContents), false};
    // Bevel buttons fit their captions as they paint them.
    else if (qobject_cast<const BevelButton*>(control))
        return {};
    else if (const auto* push = qobject_cast<const QPushButton*>(control); push && push->icon().isNull())
        room = {push->text(), push->font(), pushTextBox(push), false};
    // Other controls, and push buttons with an icon, reach this point with an empty text, for
    // which fittedFont returns the font untouched.
    if (CaptionFitter::on(control))
        room.font = fittedFont(room.font, room.text, room.box, room.wrap);
    return room;
}

void fitCaptions(QWidget* root) {
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        // Buttons that already have a filter are skipped, so calling this again adds no second
        // filter.
        if (CaptionFitter::on(button))
            continue;
        const CaptionRoom room = captionRoom(button);
        if (room.text.isEmpty() || textFits(room.font, room.text, room.box, room.wrap))
            continue;
        button->installEventFilter(new CaptionFitter(button));
    }
}

QStringList clippedCaptions(const QWidget* root) {
    QStringList clipped;
    // findChildren covers hidden controls and every widget kind, so labels are checked alongside
    // buttons.
    for (const QWidget* control : root->findChildren<QWidget*>()) {
        const CaptionRoom room = captionRoom(control);
        if (!room.text.isEmpty() && !textFits(room.font, room.text, room.box, room.wrap))
            clipped << control->objectName() + QStringLiteral(": ") + room.text;
    }
    return clipped;
}
