/*
 * Renders prompter text by laying it out as a BandedScript and wrapping it in two ScriptPicture
 * objects, one mirrored, that share that layout. renderPrompterText builds a fresh layout.
 * renderAgain reuses the old layout's source text and name, and only when the width, field height
 * or style changed. renderLaidOut rejects layouts taller than an int can hold and draws the top
 * rows before handing the pictures out.
 */
#include "script/prompterrenderer.h"

#include "app/globals.h"
#include "script/bandedscript.h"
#include "script/wrappedtext.h"

#include <limits>
#include <memory>

namespace script {

// The pixel size is at least 1, and a height above the int range is clamped to its maximum rather
// than wrapped.
int measureTextHeight(const QString& text, const QString& fontName, int fontSize, int width) {
    QFont font(fontName);
    font.setPixelSize(qMax(1, fontSize));
    return int(std::min<qint64>(WrappedText(text, font, width).height(), std::numeric_limits<int>::max()));
}

RenderStyle RenderStyle::current() {
    RenderStyle style;
    style.fontName = Globals::myfontname;
    style.fontSize = Globals::myfontsize;
    style.textColor = Globals::mytextcolor;
    style.backColor = Globals::mybackcolor;
    style.nameDivider = Globals::usenamedivider;
    style.divFontName = Globals::mydivfontname;
    style.divFontSize = Globals::mydivfontsize;
    style.divBackColor = Globals::mydivbkgndcolor;
    style.divFontColor = Globals::mydivfontcolor;
    return style;
}

bool renderPrompterText(const QString& text, const QString& name, QSize field, const RenderStyle& style,
                        RenderedScript& out, QString& error) {
    // The width is held to at least 1 and the height to at least 0, so an empty field still gives
    // a layout.
    const int width = qMax(1, field.width());
    return renderLaidOut(
        shareFreedLater(std::make_unique<BandedScript>(text, name, width, qMax(0, field.height()), style)),
        name, out, error);
}

bool renderAgain(const ScriptPicture& frame, QSize field, const RenderStyle& style, RenderedScript& out,
                 int& oldBlockHeight) {
    const auto* old = dynamic_cast<const BandedScript*>(frame.rows());
    if (!old)
        return false;
    const int width = qMax(1, field.width());
    const int height = qMax(0, field.height());
    if (old->width() == width && old->fieldHeight() == height && old->style() == style)
        return false;
    // Set before rendering, so it holds the old height even when the new render fails; that
    // failure's message is not passed on.
    oldBlockHeight = int(old->blockHeight());
    QString error;
    return renderPrompterText(old->sourceText(), old->name(), field, style, out, error);
}

bool renderLaidOut(const std::shared_ptr<BandedScript>& script, const QString& name, RenderedScript& out,
                   QString& error) {
    if (script->fullHeight() > std::numeric_limits<int>::max()) {
        error = QStringLiteral("Script \"%1\" is too long to show at this font size: it would be %2 pixels "
                               "tall, more than a picture can be.")
                    .arg(name)
                    .arg(script->fullHeight());
        return false;
    }
    script->prepareTop();
    out.frame = ScriptPicture(script, false);
    out.flipframe = ScriptPicture(script, true);
    out.textBlockHeight = int(script->blockHeight());
    return true;
}

} // namespace script
