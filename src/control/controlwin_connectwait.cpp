// A connect to the newsroom database that could not be made, and the work
// that waited for the database while it could not be reached: on air the
// operator is told in a box that takes none of the presenter's keys and the
// connect is made once the server answers; what waited runs on the link
// that connect makes.
#include "control/connectdb.h"
#include "control/controlwin.h"

#include "app/globals.h"
#include "app/reportfailures.h"
#include "app/systemtype.h"
#include "control/answerretries.h"
#include "control/countingbox.h"
#include "newsroom/mysqlcommunityserver.h"
#include "platform/dialogs.h"
#include "platform/systemlog.h"

#include <QPointer>
#include <QTimer>

void Controlwin::connectNotMade(const QString& text) {
    if (!Globals::mygoing) {
        platform::Dialogs::instance().messageBox(text);
        // What waited for the old link waits for this one.
        m_answerRetries->askAgain(Globals::nrs);
        return;
    }
    const int following = m_connectBox->report(text);
    platform::systemLog(following > 0 ? text + QStringLiteral(" (%1 since the message)").arg(following)
                                      : text);
    QPointer<Controlwin> window(this);
    m_answerRetries->add(Globals::nrs, AnswerRetries::Kind::Connect, [window] {
        // Run from the link's own news, which the connect lets go of: the
        // connect waits until that news is delivered.
        if (window)
            QTimer::singleShot(0, window.data(), [window] {
                if (window)
                    reportingFailures([&] { window->connectOnceAnswered(); });
            });
    });
}

void Controlwin::onceAnswering(AnswerRetries::Kind kind, void (Controlwin::*work)()) {
    QPointer<Controlwin> window(this);
    m_answerRetries->add(Globals::nrs, kind, [window, work] {
        if (window)
            reportingFailures([&] { (window.data()->*work)(); });
    });
}

void Controlwin::connectOnceAnswered() {
    // Another system type chosen meanwhile connects as it needs.
    const SystemType type = systemtypes::current();
    if ((type != SystemType::Database && !systemtypes::isNewsroom(type)) || Globals::mysqlip.isEmpty())
        return;
    Globals::connectdb();
    if (!Globals::isdbconnected || !Globals::nrs || !Globals::nrs->IsConnected())
        return;
    platform::systemLog(QStringLiteral("Newsroom database connected once it answered"));
    if (type == SystemType::Database)
        GetEdLevels();
}

void Controlwin::connectMade() {
    m_answerRetries->drop(AnswerRetries::Kind::Connect);
    m_answerRetries->runNow();
}
