// Bringing the prompter windows in line with the settings after the window
// placement ran again (the preferences window's OK): nothing is left as the
// settings before had it until the next script loads.
#include "app/globals.h"
#include "prompter/myscroll.h"
#include "prompter/pausesign.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "script/prompterrenderer.h"

namespace {

template <class W> void redrawHeader(W& w) {
    w.curfile_dis->redraw();
    w.speedfield->redraw();
    w.timefield->redraw();
}

// Lays the scripts in the buffers out again where the field or the style
// changed; the position on air stays at the same place in its text.
void renderBuffersAgain(QSize field) {
    const script::RenderStyle style = script::RenderStyle::current();
    const int onAir = Globals::currentbuffer;
    for (const int b : {onAir, 1 - onAir}) {
        if (b != 0 && b != 1)
            continue;
        script::RenderedScript out;
        int oldBlock = 0;
        if (!script::renderAgain(Globals::myframe[std::size_t(b)], field, style, out, oldBlock))
            continue;
        if (b == onAir && oldBlock > 0)
            Globals::curpos = int(qint64(Globals::curpos) * out.textBlockHeight / oldBlock);
        if (Globals::curheight == oldBlock)
            Globals::curheight = out.textBlockHeight;
        Globals::myframe[std::size_t(b)] = std::move(out.frame);
        Globals::myflipframe[std::size_t(b)] = std::move(out.flipframe);
    }
    // The scroll thread draws its strips at the field's new size from its
    // next cycle on; a paused one shows the change at once.
    if (Globals::newscroll)
        Globals::newscroll->takeFieldSize();
}

} // namespace

void PromptWin::applysettings() {
    // As at start-up, the prompt text's colours follow this window's mode.
    if (mymode == 1) {
        Globals::mybackcolor = 0xFFFFFF;
        Globals::mytextcolor = 0x000000;
    } else if (mymode == 0) {
        Globals::mybackcolor = 0x000000;
        Globals::mytextcolor = 0xFFFFFF;
    }
    const QRect field = Canvas1->geometry();
    redrawHeader(*this);
    if (Promptwin2::exists() && Promptwin2::instance()->isVisible()) {
        Promptwin2::instance()->Canvas1->setGeometry(field);
        redrawHeader(*Promptwin2::instance());
    }
    if (Promptwin3::exists() && Promptwin3::instance()->isVisible()) {
        Promptwin3::instance()->Canvas1->setGeometry(field);
        redrawHeader(*Promptwin3::instance());
    }
    renderBuffersAgain(field.size());
    // A run's scroll thread draws the fields in the new settings itself;
    // with none going the fields would keep the old colours and mirror.
    if (!Globals::mygoing && Globals::newscroll)
        Globals::newscroll->showStillNow();
    pausesign::showWhilePaused();
}
