// The follow-up of a relay cell update: the page cell's colour after a new
// script id, and the skip toggle that tells the relay server and the
// newsroom database an item's new skip state.
#include "app/globals.h"
#include "control/answerretries.h"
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
    // A newer state for the item replaces one still waiting to be written.
    std::erase_if(m_waitingStates, [&](const WaitingState& waiting) { return waiting.itemId == itemId; });
    // The item id is bound, so nothing in it can change the statement.
    if (newsroom::writeItemState(*Globals::nrs, itemId, state))
        return;
    const QString reason = Globals::nrs->ErrorMessage();
    const QString report = reason + QLatin1Char(' ') + newsroom::itemStateStatementText(itemId, state);
    const QString failed =
        clearing ? QStringLiteral("Clearing a skip failed") : QStringLiteral("Setting a skip failed");
    if (Globals::nrs->ConnectionLost()) {
        // The relay server was told: the database learns it once it answers.
        const QString story =
            mycoldict ? rundown->CellText(mycoldict->Value(QStringLiteral("RDISlug")), row) : itemId;
        m_waitingStates.push_back({itemId, state, story});
        writeStatesOnceAnswering();
        skipNotWritten(
            QStringLiteral("%1 \"%2\" waits to be written: the newsroom database did not answer (%3). "
                           "It is written once the database answers.")
                .arg(clearing ? QStringLiteral("Clearing the skip of") : QStringLiteral("The skip of"), story,
                     reason),
            failed, report);
    } else if (clearing) {
        platform::systemLog(failed + QStringLiteral(": ") + report);
    } else if (Globals::mygoing) {
        skipNotWritten(report, failed, report);
    } else {
        platform::Dialogs::instance().messageBox(report);
    }
}

void Controlwin::writeStatesOnceAnswering() {
    onceAnswering(AnswerRetries::Kind::StateWrites, &Controlwin::writeWaitingStates);
}

void Controlwin::writeWaitingStates() {
    while (!m_waitingStates.empty() && Globals::nrs) {
        const WaitingState waiting = m_waitingStates.front();
        const bool written = newsroom::writeItemState(*Globals::nrs, waiting.itemId, waiting.state);
        const QString report = Globals::nrs->ErrorMessage() + QLatin1Char(' ') +
                               newsroom::itemStateStatementText(waiting.itemId, waiting.state);
        if (!written && Globals::nrs->ConnectionLost()) {
            // Gone again: every state waits for the next answer.
            writeStatesOnceAnswering();
            platform::systemLog(QStringLiteral("Item states still wait to be written: ") + report);
            return;
        }
        m_waitingStates.erase(m_waitingStates.begin());
        if (!written)
            // Refused by the server itself: writing it again would not help.
            platform::systemLog(QStringLiteral("Item state not written: ") + report);
        else if (relaySame(waiting.state, kSkip))
            platform::systemLog(QStringLiteral("Skip written to the newsroom database: ") + waiting.itemId);
        else
            platform::systemLog(QStringLiteral("Skip cleared in the newsroom database: ") + waiting.itemId);
    }
}

void Controlwin::skipNotWritten(const QString& text, const QString& failed, const QString& report) {
    // A box that waits for OK would take the presenter's keys.
    const int following = m_skipWriteBox->report(text);
    platform::systemLog(CountingBox::logLine(failed, following, report));
}

// A hook for the skip state; nothing reacts to it.
void Controlwin::setskip(bool) {}
