#pragma once
// Turns prompter text, in large type, into a picture as tall as the script
// and its left-right mirrored copy. The text is laid out at once; its rows
// are drawn as they come into view, so neither the time nor the memory of a
// render grows with the script's pixels.

#include "app/basictypes.h"
#include "app/scriptpicture.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace script {

class BandedScript;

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
    bool operator==(const RenderStyle&) const = default;

    // The style the preferences give now. GUI thread only.
    static RenderStyle current();
};

struct RenderedScript {
    ScriptPicture frame;
    ScriptPicture flipframe; // the same rows, mirrored left to right
    int textBlockHeight = 0; // band and text, without the rows added below
};

// Height of the text laid out in the font and size, wrapped at width.
int measureTextHeight(const QString& text, const QString& fontName, int fontSize, int width);

// Renders text under the display name for a prompt field of the given size.
// On failure returns false with a message for the operator; out is untouched.
bool renderPrompterText(const QString& text, const QString& name, QSize field, const RenderStyle& style,
                        RenderedScript& out, QString& error);

// Lays the script of `frame` out again when the field's size or the style
// differ from what it was made for: true with the new picture in `out` and
// the old text height in `oldBlockHeight`; false when nothing changed or
// `frame` is no rendered script.
bool renderAgain(const ScriptPicture& frame, QSize field, const RenderStyle& style, RenderedScript& out,
                 int& oldBlockHeight);

// The same for a script laid out ahead of time: its first rows are drawn
// and it becomes the picture of `out`.
bool renderLaidOut(const std::shared_ptr<BandedScript>& script, const QString& name, RenderedScript& out,
                   QString& error);

} // namespace script
