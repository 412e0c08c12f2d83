// The follow-up of a relay cell update: the page cell's colour after a new
// script id, and the skip toggle that tells the relay server and the
// newsroom database an item's new skip state.
#include "app/globals.h"
#include "control/controlwin.h"
#include "control/countingbox.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"
#include "newsroom/relaycommand.h"
#include "platform/dialogs.h"
#include "platform/systemlog.h"
#include "widgets/cgridsort.h"

#include <stdexcept>

namespace {

const QString kSkip = QStringLiteral("SKIP");

} // namespace

void Controlwin::showcelltrigger(int row, const QString& field) {
    if (relaySame(field, QStringLiteral("RDIScriptID"))) {
        const QString scriptId = rundown->CellText(relayColumn(QStringLiteral("RDIScriptID")), row);
        if (relayLeadingNumber(scriptId) != 0) {
            rundown->WritableCell(3, row).setStyle(Globals::style_green);
        } else {
            const QString state = rundown->CellText(relayColumn(QStringLiteral("RDIState")), row);
            if (!relaySame(state, QStringLiteral("BREAK")))
                rundown->WritableCell(3, row).setStyle(Globals::style_red);
        }
    } else if (relaySame(field, QStringLiteral("RDIState"))) {
        if (relaySame(rundown->CellText(relayColumn(QStringLiteral("RDIState")), row), kSkip))
            doskip();
    }
}

void Controlwin::doskip() {
    StyleGridSelection selection = rundown->Selection();
    if (selection.RowCount() == 0)
        return;
    const int row = selection.FirstSelectedRow();
    const QString itemId = rundown->CellText(1, row);
    const bool clearing = relaySame(rundown->CellText(mstatecol, row), kSkip);
    const QString state = clearing ? QStringLiteral(" ") : kSkip;

    relay(relaySkipLine(myrdparentid, itemId, !clearing));
    setskip(clearing);
    if (!Globals::nrs)
        throw std::runtime_error("no newsroom database connection");
    // The item id is bound, so nothing in it can change the statement.
    if (newsroom::writeItemState(*Globals::nrs, itemId, state))
        return;
    const QString report =
        Globals::nrs->ErrorMessage() + QLatin1Char(' ') + newsroom::itemStateStatementText(itemId, state);
    if (clearing)
        platform::systemLog(QStringLiteral("Clearing a skip failed: ") + report);
    else if (Globals::nrs->ConnectionLost() || Globals::mygoing)
        skipNotWritten(report);
    else
        platform::Dialogs::instance().messageBox(report);
}

void Controlwin::skipNotWritten(const QString& report) {
    // A box that waits for OK would take the presenter's keys.
    const int following = m_skipWriteBox->report(report);
    platform::systemLog((following > 0
                             ? QStringLiteral("Setting a skip failed (%1 since the message): ").arg(following)
                             : QStringLiteral("Setting a skip failed: ")) +
                        report);
}

// A hook for the skip state; nothing reacts to it.
void Controlwin::setskip(bool) {}
