// Telling the operator that a story or a rundown could not be read from the
// newsroom database: its name and the database's reason, in a box that holds
// nothing up and takes none of the presenter's keys. While the database is
// down a run goes on over one story after another; they are counted in the
// one box.
#include "control/controlwin.h"
#include "control/countingbox.h"
#include "platform/systemlog.h"

namespace {

QString unreadText(const QString& story, const QString& reason, Controlwin::UnreadOutcome outcome) {
    if (outcome == Controlwin::UnreadOutcome::OnAirEmpty)
        return QStringLiteral(
                   "\"%1\" went on air empty: the newsroom database could not give its script (%2).")
            .arg(story, reason);
    return QStringLiteral("The run stopped: the newsroom database could not give the script of \"%1\" (%2).")
        .arg(story, reason);
}

} // namespace

void Controlwin::scriptNotRead(const QString& story, const QString& reason, UnreadOutcome outcome) {
    if (outcome == UnreadOutcome::OnAirEmpty)
        onAirUnread = true;
    const int following = m_unreadScriptBox->report(unreadText(story, reason, outcome));
    if (following > 0)
        platform::systemLog(
            CountingBox::logLine(QStringLiteral("Story not read from the database"), following, story));
}

void Controlwin::rundownNotLoaded(const QString& rundown, const QString& reason) {
    const int following = m_rundownLoadBox->report(
        QStringLiteral("Rundown %1 could not be loaded: the newsroom database did not answer (%2). The grid "
                       "keeps what it showed, and the rundown is loaded once the database answers.")
            .arg(rundown, reason));
    if (following > 0)
        platform::systemLog(
            CountingBox::logLine(QStringLiteral("Rundown not loaded from the database"), following, rundown));
}
