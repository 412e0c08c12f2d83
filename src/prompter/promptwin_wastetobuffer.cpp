/*
 * Renders prompter text into one of the two frame buffers, either from the shared input text or
 * from a script already laid out, and stores the frame, its flipped copy and the text height in
 * the shared state. The public entry points check the buffer index, then hand over to one helper
 * that logs, renders and reports any failure in a message box.
 */
#include "app/globals.h"
#include "platform/dialogs.h"
#include "prompter/bufferrender.h"
#include "prompter/promptwin.h"
#include "script/prompterrenderer.h"

namespace prompter {

namespace {

bool render(PromptWin& window, int buffer, const QString& text, const QString& name,
            const std::shared_ptr<script::BandedScript>& laidOut) {
    const QString index = QString::number(buffer);
    window.logit(QStringLiteral("Beginning wastetobuffer ") + index + u' ' + name);
    script::RenderedScript rendered;
    QString error;
    // With a laid-out script the text argument is not read; otherwise the text is laid out for the
    // main window's current prompt field size and style.
    const bool done = laidOut ? script::renderLaidOut(laidOut, name, rendered, error)
                              : script::renderPrompterText(text, name, window.Canvas1->size(),
                                                           script::RenderStyle::current(), rendered, error);
    if (!done) {
        window.logit(error);
        platform::Dialogs::instance().messageBox(error);
        return false;
    }
    // The buffer's frames are replaced only on success, and curheight follows the last rendered
    // text, whichever buffer it went to.
    Globals::myframe[buffer] = std::move(rendered.frame);
    Globals::myflipframe[buffer] = std::move(rendered.flipframe);
    Globals::curheight = rendered.textBlockHeight;
    window.logit(QStringLiteral("Current Height ") + QString::number(rendered.textBlockHeight));
    return true;
}

} // namespace

bool renderIntoBuffer(PromptWin& window, int buffer, const QString& name,
                      const std::shared_ptr<script::BandedScript>& laidOut) {
    // Indexes other than 0 and 1 still fail with false once the assertion is compiled out.
    Q_ASSERT(buffer == 0 || buffer == 1);
    if (buffer != 0 && buffer != 1)
        return false;
    // An empty input text leaves the buffer as it was; renderEmptyIntoBuffer skips this check and
    // renders an empty string.
    if (Globals::myinbuffer.isEmpty()) {
        window.logit(QStringLiteral("Empty Text ") + QString::number(buffer));
        return false;
    }
    return render(window, buffer, Globals::myinbuffer, name, laidOut);
}

bool renderEmptyIntoBuffer(PromptWin& window, int buffer, const QString& name,
                           const std::shared_ptr<script::BandedScript>& laidOut) {
    Q_ASSERT(buffer == 0 || buffer == 1);
    if (buffer != 0 && buffer != 1)
        return false;
    return render(window, buffer, QString(), name, laidOut);
}

} // namespace prompter

void PromptWin::wastetobuffer(int buffer, const QString& name) {
    // The result is dropped; a failure has already been logged, and shown if rendering itself
    // failed.
    prompter::renderIntoBuffer(*this, buffer, name);
}
