// Loading a newsroom rundown into the rundown grid, with the rundown's
// auto-page flag and roles.
#include "control/controlwin.h"

#include "app/globals.h"
#include "app/reportfailures.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomids.h"
#include "newsroom/newsroomqueries.h"
#include "newsroom/rundownmodel.h"
#include "platform/coop.h"
#include "platform/systemlog.h"
#include "widgets/cgridsort.h"

#include <QTimer>
#include <utility>

namespace {

bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A load that failed because the database could not be reached is tried
// again a little later, in the background, instead of leaving the grid
// empty: a server that restarts, or a lock that held the statement past its
// time-out, then delays the load without holding the operator for longer
// than one statement. Any newer load ends the wait.
constexpr int kLoadRetryMillis = 1500;
constexpr int kLoadRetries = 40;
int loadGeneration = 0;
int retryingAttempt = 0;

void retryLoadLater(Controlwin& w, int generation, const QString& id, int attempt) {
    QTimer::singleShot(kLoadRetryMillis, &w, [&w, generation, id, attempt] {
        if (generation != loadGeneration || w.myrdparentid != id || !Globals::isdbconnected)
            return;
        reportingFailures([&] {
            retryingAttempt = attempt;
            w.refreshrd();
            w.getroles();
        });
    });
}

} // namespace

void Controlwin::refreshrd() {
    if (!Globals::isdbconnected)
        return;
    const int attempt = std::exchange(retryingAttempt, 0) + 1;
    const int generation = ++loadGeneration;
    rundown->setRows(0);
    std::shared_ptr<DatabaseCursor> set = newsroom::selectRundownItems(newsroom::database(), myrdparentid);
    const QString failure = set ? QString() : newsroom::database().ErrorMessage();
    const bool unreachable = !set && newsroom::database().ConnectionLost();
    // The flag belongs to the rundown being loaded: a BREAK row labels the
    // pages while the rows come in, and must not use the previous rundown's.
    refreshautopage();
    if (!set) {
        rundown->setRows(0);
        rundown->setLockDrawing(false);
        // An empty grid alone would not tell the operator why.
        platform::systemLog(QStringLiteral("Error loading rundown ") + myrdparentid + QStringLiteral(": ") +
                            failure);
        if (unreachable && attempt <= kLoadRetries)
            retryLoadLater(*this, generation, myrdparentid, attempt);
    } else {
        struct Unlock {
            CGridSort& grid;
            ~Unlock() { grid.setLockDrawing(false); }
        } unlock{*rundown};
        rundown->setLockDrawing(true);
        const int scriptColumn = mycoldict->Value(QStringLiteral("RDISCriptID"));
        const int stateColumn = mycoldict->Value(QStringLiteral("RDIState"));
        for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) {
            rundown->AppendRow(QString::number(set->Field(QStringLiteral("RDrecID")).IntegerValue()));
            const int row = rundown->Rows();
            for (int i = 1; i < int(mycolumns.size()); ++i) {
                const QString field = mycolumns[i]->ColDBName;
                if (!field.isEmpty()) {
                    const DatabaseCursorField value = set->Field(field);
                    if (!value.IsNull()) {
                        if (same(field, "RDISlug")) {
                            rundown->setCellText(i, row, newsroom::itemSlug(*set));
                        } else {
                            const QString text = newsroom::cellTextOf(value.Value());
                            rundown->setCellText(i, row, text);
                            if (same(field, "RDIState")) {
                                dosetstate(row, text);
                                rundown->setLockDrawing(true); // the state lets go of the load's lock
                            }
                        }
                    }
                }
                platform::yieldNow();
            }
            if (newsroom::namesScript(rundown->CellText(scriptColumn, row)))
                rundown->WritableCell(newsroom::kPageColumn, row).setStyle(Globals::style_green);
            else if (newsroom::itemState(rundown->CellText(stateColumn, row)) != newsroom::ItemState::Break)
                rundown->WritableCell(newsroom::kPageColumn, row).setStyle(Globals::style_red);
            platform::yieldNow();
        }
    }
    doautopage(1);
}

void Controlwin::refreshautopage() {
    const std::shared_ptr<DatabaseCursor> set =
        newsroom::selectRundownAutoPage(newsroom::database(), myrdparentid);
    if (!set)
        return;
    set->MoveFirst();
    autopage = set->Field(QStringLiteral("rdautopage")).IntegerValue() != 0;
}

void Controlwin::getroles() {
    const std::shared_ptr<DatabaseCursor> set =
        newsroom::selectRundownRoles(newsroom::database(), myrdparentid);
    if (!set)
        return;
    set->MoveFirst();
    Globals::rolesdic = newsroom::parseRoles(set->Field(QStringLiteral("rdroles")).StringValue());
}
