#include "app/globals.h"
#include "platform/dialogs.h"
#include "prompter/promptwin.h"
#include "script/bufferrender.h"
#include "script/prompterrenderer.h"

namespace script {

namespace {

bool render(PromptWin& window, int buffer, const QString& text, const QString& name) {
    const QString index = QString::number(buffer);
    window.logit(QStringLiteral("Beginning wastetobuffer ") + index + u' ' + name);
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
    RenderedScript rendered;
    QString error;
    if (!renderPrompterText(text, name, window.Canvas1->size(), style, rendered, error)) {
        window.logit(error);
        platform::Dialogs::instance().messageBox(error);
        return false;
    }
    Globals::myframe[buffer] = std::move(rendered.frame);
    Globals::myflipframe[buffer] = std::move(rendered.flipframe);
    Globals::curheight = rendered.textBlockHeight;
    window.logit(QStringLiteral("Current Height ") + QString::number(rendered.textBlockHeight));
    return true;
}

} // namespace

bool renderIntoBuffer(PromptWin& window, int buffer, const QString& name) {
    Q_ASSERT(buffer == 0 || buffer == 1);
    if (buffer != 0 && buffer != 1)
        return false;
    if (Globals::myinbuffer.isEmpty()) {
        window.logit(QStringLiteral("Empty Text ") + QString::number(buffer));
        return false;
    }
    return render(window, buffer, Globals::myinbuffer, name);
}

bool renderEmptyIntoBuffer(PromptWin& window, int buffer, const QString& name) {
    Q_ASSERT(buffer == 0 || buffer == 1);
    if (buffer != 0 && buffer != 1)
        return false;
    return render(window, buffer, QString(), name);
}

} // namespace script

void PromptWin::wastetobuffer(int buffer, const QString& name) {
    script::renderIntoBuffer(*this, buffer, name);
}
