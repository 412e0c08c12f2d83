// The "Database" type's source (script folder popups and source list) when
// the newsroom database fails a read: during a run the operator is told in
// a box that takes none of the presenter's keys, the page keeps its rows,
// and a read the database could not reach is made again once it answers.
#include "control/controlwin.h"

#include "app/globals.h"
#include "control/answerretries.h"
#include "control/countingbox.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomids.h"
#include "platform/systemlog.h"
#include "widgets/label.h"

#include <utility>

bool Controlwin::sourceReadFailed(const std::shared_ptr<DatabaseCursor>& set, SourceRead level) {
    if (set) {
        // This read makes the reads inside it afresh too.
        if (m_unreadSources >= level)
            m_unreadSources = SourceRead::None;
        return false;
    }
    MySQLCommunityServer& db = newsroom::database();
    const bool unreachable = db.ConnectionLost();
    const QString reason = db.ErrorMessage();
    if (unreachable) {
        // Outside a run too: the box that waits for OK is gone long before
        // the database answers, and the page would stay as it was.
        if (m_unreadSources == SourceRead::None || level < m_unreadSources)
            m_unreadSources = level;
        onceAnswering(AnswerRetries::Kind::ScriptFolders, &Controlwin::rereadSources);
    }
    // Outside a run the usual box that waits for OK tells it.
    if (!Globals::mygoing)
        return false;
    const QString text =
        unreachable
            ? QStringLiteral("The script folders could not be read: the newsroom database did not answer "
                             "(%1). The source list and the folder popups keep their rows, and they are "
                             "read again once the database answers.")
                  .arg(reason)
            : QStringLiteral("Error: ") + reason;
    const int following = m_scriptFolderReadBox->report(text);
    platform::systemLog(
        CountingBox::logLine(QStringLiteral("Error reading the script folders"), following, reason));
    return true;
}

void Controlwin::rereadSources() {
    const SourceRead unread = std::exchange(m_unreadSources, SourceRead::None);
    switch (unread) {
    case SourceRead::None:
        break;
    case SourceRead::MasterFolders:
        domfolderlist();
        break;
    case SourceRead::SubFolders:
        Daypop_Change();
        break;
    case SourceRead::FolderScripts:
    case SourceRead::NewScripts:
        listdbfolder(mfolderid->text(), sfolderid->text(), unread);
        break;
    }
}
