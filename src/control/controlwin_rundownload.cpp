// Loading a newsroom rundown into the rundown grid, with the rundown's
// auto-page flag and roles.
#include "control/controlwin.h"

#include "app/globals.h"
#include "control/answerretries.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomids.h"
#include "newsroom/newsroomqueries.h"
#include "newsroom/rundownmodel.h"
#include "platform/coop.h"
#include "platform/systemlog.h"
#include "widgets/cgridsort.h"
#include "widgets/label.h"

namespace {

bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

void Controlwin::refreshrd() {
    loadRundown(myrdparentid);
}

void Controlwin::loadRundown(const QString& id, bool chosenInPopup) {
    loadRundown(AskedRundown{id, chosenInPopup, {}});
}

// A load that failed because the database could not be reached leaves the
// grid, the rundown id and the run going through the grid as they were. The
// rundown stays asked for, across a new link and any number of failed tries,
// and is loaded once the server is seen answering, however long that takes:
// a server that restarts, freezes or sits behind a table lock then delays
// the load, and the run on air goes on meanwhile. A newer load replaces it.
void Controlwin::loadRundown(const AskedRundown& asked) {
    const QString& id = asked.id;
    // The rundown the relay lines and the skips address.
    const auto takeId = [this, &asked] {
        m_askedRundown.reset();
        myrdparentid = asked.id;
        if (asked.chosenInPopup)
            rdid->setText(asked.id);
    };
    if (!Globals::isdbconnected) {
        takeId();
        return;
    }
    // The grid keeps its rows until the new ones are in hand: the run on
    // air goes through them.
    std::shared_ptr<DatabaseCursor> set = newsroom::selectRundownItems(newsroom::database(), id);
    if (!set) {
        // An unchanged grid alone would not tell the operator why.
        platform::systemLog(QStringLiteral("Error loading rundown ") + id + QStringLiteral(": ") +
                            newsroom::database().ErrorMessage());
        if (newsroom::database().ConnectionLost()) {
            // The grid still shows the rundown it showed, so the program
            // goes on working with that one until the asked one is loaded.
            rundownNotLoaded(id, newsroom::database().ErrorMessage());
            m_askedRundown = asked;
            onceAnswering(AnswerRetries::Kind::RundownLoad, &Controlwin::loadAskedRundown);
            return;
        }
        // The server answered, with no rows to show.
        takeId();
        m_gridRundown = id;
        rundown->setRows(0);
        rundown->setLockDrawing(false);
        refreshautopage();
    } else {
        takeId();
        m_gridRundown = id;
        rundown->setRows(0);
        // The flag belongs to the rundown being loaded: a BREAK row labels the
        // pages while the rows come in, and must not use the previous rundown's.
        refreshautopage();
        struct Unlock {
            CGridSort& grid;
            bool& filling;
            ~Unlock() {
                grid.setLockDrawing(false);
                filling = false;
            }
        } unlock{*rundown, m_fillingRundown};
        // The fill yields to the scroll thread; a hand-off meanwhile waits
        // for the whole rundown (see gonextnrsscript).
        m_fillingRundown = true;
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

void Controlwin::loadAskedRundown() {
    if (!m_askedRundown || !Globals::isdbconnected)
        return;
    const AskedRundown asked = *m_askedRundown;
    loadRundown(asked);
    getroles();
    // Loaded at last: the popups name it now, not before.
    if (asked.relayFolders && !m_askedRundown && myrdparentid == asked.id)
        chooseRelayPopups(asked.relayFolders->master, asked.relayFolders->sub, asked.id);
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
