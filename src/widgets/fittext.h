#pragma once
// Captions measured against the room their control gives them. The forms
// were laid out for a narrower system font than this platform's, so a
// caption that does not fit its control is shown in smaller type instead of
// being cut off; the control keeps its place and size.

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// Whether the text fits the box in the font: on one line, or (wrap) broken
// at blanks into lines, each no wider than the box, all within its height.
bool textFits(const QFont& font, const QString& text, const QSize& box, bool wrap);

// The largest font no larger than `font` in which the text fits the box;
// below a still readable size it stops trying and gives the smallest.
QFont fittedFont(const QFont& font, const QString& text, const QSize& box, bool wrap);

// What a control gives its caption, and the font it shows the caption in
// (smaller than its own where the caption is fitted); an empty text for a
// control without a caption of its own.
struct CaptionRoom {
    QString text;
    QFont font;
    QSize box;
    bool wrap = false;
};
CaptionRoom captionRoom(const QWidget* control);

// Every check box, radio button and push button under root whose caption
// does not fit shows it in a fitted font from then on; the control's own
// font stays the form's. Call it once the form's controls exist.
void fitCaptions(QWidget* root);

// The controls under root, visible or not, whose caption is cut off, as
// "objectName: caption" (for the checks that no caption is clipped).
QStringList clippedCaptions(const QWidget* root);
