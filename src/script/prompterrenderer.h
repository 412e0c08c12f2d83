#pragma once
// Draws prompter text once, in large type, into a picture as tall as the
// script, with its left-right mirrored copy. Scrolling only copies strips.

#include "app/basictypes.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace script {

struct RenderStyle {
    QString fontName;
    int fontSize = 0;
    Color textColor = 0xFFFFFF;
    Color backColor = 0x000000;
    bool nameDivider = false;
    QString divFontName;
    int divFontSize = 0;
    Color divBackColor = 0;
    Color divFontColor = 0;
};

struct RenderedScript {
    QImage frame;
    QImage flipframe;
    int textBlockHeight = 0; // band and text, without the rows added below
};

// The largest picture one render may make; a buffer holds two of them.
// Beyond it a script fails to load with a message instead of taking the
// machine's memory.
constexpr qint64 kMaxPictureBytes = qint64(512) << 20;

// Height of the text laid out in the font and size, wrapped at width.
int measureTextHeight(const QString& text, const QString& fontName, int fontSize, int width);

// Renders text under the display name for a prompt field of the given size.
// On failure returns false with a message for the operator; out is untouched.
bool renderPrompterText(const QString& text, const QString& name, QSize field, const RenderStyle& style,
                        RenderedScript& out, QString& error);

} // namespace script
