// The rundown popups while the newsroom database cannot be reached, or
// fails during a run: the operator is told in a box that takes none of the
// presenter's keys, the popups keep their rows, and a refill the database
// could not serve is made again once it answers.
#include "control/controlwin.h"

#include "app/globals.h"
#include "control/answerretries.h"
#include "control/countingbox.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomids.h"
#include "platform/systemlog.h"

#include <utility>

bool Controlwin::popupReadFailed(const std::shared_ptr<DatabaseCursor>& set, PopupRead popup) {
    if (set) {
        // This refill reads the popups inside it afresh too.
        if (m_unreadPopups >= popup)
            m_unreadPopups = PopupRead::None;
        return false;
    }
    MySQLCommunityServer& db = newsroom::database();
    const bool unreachable = db.ConnectionLost();
    // A box that waits for OK would take the presenter's keys.
    if (!unreachable && !Globals::mygoing)
        return false;
    const QString reason = db.ErrorMessage();
    QString text = QStringLiteral("Error: ") + reason;
    if (unreachable) {
        text = QStringLiteral("The rundown folders could not be read: the newsroom database did not answer "
                              "(%1). The popups keep their rows, and they are read again once the database "
                              "answers.")
                   .arg(reason);
        if (m_unreadPopups == PopupRead::None || popup < m_unreadPopups)
            m_unreadPopups = popup;
        // A relay command asks for a retry of its own, which makes its
        // choice as well.
        if (!Globals::systemchoosing)
            onceAnswering(AnswerRetries::Kind::Popups, &Controlwin::rereadPopups);
    }
    const int following = m_folderReadBox->report(text);
    platform::systemLog(
        CountingBox::logLine(QStringLiteral("Error reading the rundown folders"), following, reason));
    return true;
}

void Controlwin::rereadPopups() {
    switch (std::exchange(m_unreadPopups, PopupRead::None)) {
    case PopupRead::None:
        break;
    case PopupRead::MasterFolders:
        dordmfolderlist();
        break;
    case PopupRead::SubFolders:
        RDMpop_Change();
        break;
    case PopupRead::Rundowns:
        rdspop_Change();
        break;
    }
}
