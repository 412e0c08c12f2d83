#include "control/rundowngridrun.h"

#include "app/globals.h"
#include "control/controlwin.h"
#include "control/runshow.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/rundownmodel.h"
#include "platform/coop.h"
#include "prompter/bufferrender.h"
#include "prompter/pausesign.h"
#include "prompter/promptwin.h"
#include "script/prompttext.h"
#include "widgets/cgridsort.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"

#include <QCheckBox>

namespace {

using newsroom::kPageColumn;
constexpr int kMarkerColumn = newsroom::kPlayMarkerColumn;
constexpr int kNameColumn = 4;
constexpr int kOnAirIndent = 25;

} // namespace

RundownGridRun::RundownGridRun(Controlwin& w) : w(w), grid(*w.rundown) {}

int RundownGridRun::rows() {
    return grid.Rows();
}

QString RundownGridRun::marker(int row) {
    return grid.CellText(kMarkerColumn, row);
}

QString RundownGridRun::scriptId(int row) {
    return field("RDIScriptID", row);
}

QString RundownGridRun::state(int row) {
    return field("RDIState", row);
}

bool RundownGridRun::loopTicked() {
    return w.LoopBox2->isChecked();
}

bool RundownGridRun::running() {
    return Globals::myrunning;
}

void RundownGridRun::markPlayed(int row) {
    grid.Cell(kMarkerColumn, row).setImage(w.arrowdwn_p);
    grid.setCellText(kMarkerColumn, row, QString());
}

void RundownGridRun::markSkipped(int row) {
    grid.Cell(kMarkerColumn, row).setImage(w.redx_p);
}

// A rundown load may have begun while the step gave way: the step goes on
// with the whole rundown.
void RundownGridRun::yield() {
    platform::yieldNow();
    w.waitForRundownFill();
}

// Into the buffer that is not on screen, without a lead-in, so the next
// script follows the one on air directly.
bool RundownGridRun::load(int row, const QString& id) {
    const int idle = Globals::currentbuffer == 0 ? 1 : 0;
    const QString anchor = QString::fromUtf8(field("RDIAudiosrc", row).toUtf8());
    return PromptWin::instance()->superdbfile(id, idle, false, anchor);
}

void RundownGridRun::putOnAir(int row) {
    control::showControlName(w, field("RDISLUG", row), true);
    control::showPrompterName(grid.CellText(kNameColumn, row), grid.CellText(kPageColumn, row));
    StyleGridCell marker = grid.Cell(kMarkerColumn, row);
    marker.setLeftIndent(kOnAirIndent);
    marker.setImage(w.arrow_p);
    marker.setText(newsroom::kOnAirMark);
    grid.viewport()->update();
    // What follows the picture on air is cued; its hand-off leaves it there.
    Globals::nextcued = true;
}

void RundownGridRun::reportFailedLoad(int row) {
    PromptWin& prompt = *PromptWin::instance();
    prompt.logit(QStringLiteral("Error loading script from database ") + field("RDISLUG", row));
    m_lastReason = prompt.dbReadFailure;
    if (!m_lastReason.isEmpty() && m_unreadReason.isEmpty()) {
        m_unreadStory = field("RDISLUG", row);
        m_unreadReason = m_lastReason;
    }
}

// The band with the row's name over empty space: without a picture of its
// own the scroll thread would run on into whatever the idle buffer held and
// put an old script on air again. Its hand-off comes soon and tries the next
// row, by then perhaps on a link that is back. A row without a script lost
// nothing to the database: it is passed over as when the link is up.
bool RundownGridRun::putUnreadOnAir(int row) {
    if (m_lastReason.isEmpty() || !Globals::nrs || !Globals::nrs->ConnectionLost())
        return false;
    const int idle = Globals::currentbuffer == 0 ? 1 : 0;
    Globals::myinbuffer = QString(1, QChar(script::CR));
    prompter::renderIntoBuffer(*PromptWin::instance(), idle, field("RDISLUG", row));
    putOnAir(row);
    w.scriptNotRead(field("RDISLUG", row), m_lastReason, Controlwin::UnreadOutcome::OnAirEmpty);
    return true;
}

void RundownGridRun::relist() {
    w.refreshdir();
}

// The marks, the row number and the names on display stay as they are.
void RundownGridRun::stopAtEnd() {
    Globals::mygoing = false;
    Globals::myrunning = false;
    w.runlistbt2->setText(Globals::getname(QStringLiteral("Start Prompting")));
    w.Statustext->setText(Globals::getname(QStringLiteral("Paused")));
    w.Statustext->setTextColor(control::kStoppedRed);
    pausesign::showWhilePaused();
    // Stopped short of the end because the stories left could not be read:
    // nothing of them is on air to name.
    if (!m_unreadReason.isEmpty()) {
        control::showNothingOnAir(w);
        w.scriptNotRead(m_unreadStory, m_unreadReason, Controlwin::UnreadOutcome::RunStopped);
        return;
    }
    control::showRunStopped(w);
}

void RundownGridRun::restartAt(int row) {
    grid.Selection().Set(1, row);
    Globals::myrunning = false;
    Globals::mygoing = false;
    w.startprompting();
}

QString RundownGridRun::field(const char* name, int row) {
    const int column = w.mycoldict ? w.mycoldict->Value(QLatin1String(name)) : 0;
    return grid.CellText(column, row);
}
