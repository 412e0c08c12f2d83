// Relay lines: the poll that takes them off the receive buffer and the
// commands they carry, applied to the rundown grid, the rundown popups and
// the prompter.
#include "app/globals.h"
#include "app/reportfailures.h"
#include "control/answerretries.h"
#include "control/controlwin.h"
#include "control/countingbox.h"
#include "control/keydown.h"
#include "newsroom/relaycommand.h"
#include "newsroom/relaylink.h"
#include "newsroom/relaytext.h"
#include "platform/coop.h"
#include "platform/systemlog.h"
#include "widgets/cgridsort.h"
#include "widgets/label.h"
#include "widgets/popupmenu.h"

#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>

namespace {

const QString kCommandFailed =
    QStringLiteral("Error: Exception on command from server.  Your rundown may be out of sync.");

// Runs the callable when the scope ends, however it ends.
template <class F> class OnExit {
public:
    explicit OnExit(F f) : m_f(std::move(f)) {}
    ~OnExit() { m_f(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F m_f;
};

// Selects the first row of the popup whose tag is the id; the popup's change
// handler runs at once. The rows are counted afresh each time, since a
// handler may refill the popup.
void selectByTag(PopupMenu* popup, const QString& id) {
    for (int row = 0; row < popup->ListCount(); ++row) {
        if (relaySame(popup->RowTag(row), id)) {
            popup->setListIndex(row);
            return;
        }
        platform::yieldNow();
    }
}

QString selectedTag(const PopupMenu* popup) {
    return popup->ListIndex() < 0 ? QString() : popup->RowTag(popup->ListIndex());
}

// Selects the row with the tag again, no handler running: the popup shows
// what it showed before.
void showTag(PopupMenu* popup, const QString& tag) {
    const QSignalBlocker quiet(popup);
    for (int row = 0; row < popup->ListCount(); ++row)
        if (popup->RowTag(row) == tag)
            popup->setListIndex(row);
}

} // namespace

void Controlwin::parserelay() {
    relaylink->parserelay();
}

void Controlwin::docommand(const QString& line) {
    try {
        const RelayFields fields(line);
        rdcomsplit = fields.list();
        const RelayContext context{myrdparentid, Globals::allowsyscntrl, Globals::SysID};
        switch (classifyRelayLine(fields, context)) {
        case RelayCommand::None:
            break;
        case RelayCommand::Insert:
            relayInsert(fields);
            break;
        case RelayCommand::Update:
            relayUpdate(fields);
            break;
        case RelayCommand::Update2:
            relayUpdate2(fields);
            break;
        case RelayCommand::Order:
            relayOrder(fields);
            break;
        case RelayCommand::Autopage:
            relayAutopage(fields);
            break;
        case RelayCommand::Delete:
            relayDelete(fields);
            break;
        case RelayCommand::State:
            relayState(fields);
            break;
        case RelayCommand::Roles:
            getroles();
            break;
        case RelayCommand::LoadRundown:
            relayLoadRundown(fields);
            break;
        case RelayCommand::GoItem:
            relayGoItem(fields);
            break;
        case RelayCommand::StartPrompter:
            Globals::myrunning = false;
            Globals::mygoing = false;
            startprompting();
            break;
        case RelayCommand::PausePrompter:
            Globals::flippause();
            break;
        }
    } catch (const platform::ThreadUnwind&) {
        throw;
    } catch (...) {
        relayLineFailed(line);
    }
}

void Controlwin::relayLineFailed(const QString& line) {
    // A flood of bad lines gives one box, not one per line.
    const int following = m_relayFailureBox->report(kCommandFailed);
    if (following > 0)
        platform::systemLog(CountingBox::logLine(QStringLiteral("Exception on command from server"),
                                                 following, relayLogExcerpt(line)));
}

int Controlwin::relayColumn(const QString& fieldName) const {
    if (!mycoldict || !mycoldict->HasKey(fieldName))
        throw RelayLineError(-1);
    return mycoldict->Value(fieldName);
}

void Controlwin::relayInsert(const RelayFields& f) {
    rundown->setLockDrawing(true);
    // A line that fails half way must not leave the grid frozen.
    OnExit unlock([this] { rundown->setLockDrawing(false); });
    int row = relayInsertRow(f.at(5));
    const QString& id = f.at(3);
    const int rows = rundown->Rows();
    auto add = [&](int at) {
        if (at > rundown->Rows())
            rundown->AppendRow(QString());
        else
            rundown->InsertRow(at, QString());
        rundown->WritableCell(12, at).setStyle(Globals::style_black);
        rundown->setCellText(1, at, id);
        initrow(at);
    };
    if (row == 0) {
        if (rows == 0 || !relaySame(rundown->CellText(1, rows), id))
            add(rows + 1);
        rundown->setLockDrawing(false);
    } else {
        // A position past the end puts the item at the end.
        row = std::min(row, rows + 1);
        if (row > rows || !relaySame(rundown->CellText(1, row), id))
            add(row);
        doautopage(0);
        rundown->setLockDrawing(false);
    }
    doautopage(0);
}

void Controlwin::relayUpdate(const RelayFields& f) {
    const int rows = rundown->Rows();
    for (int row = 1; row <= rows && row <= rundown->Rows(); ++row) {
        if (relaySame(rundown->CellText(1, row), f.at(3))) {
            rundown->setCellText(relayColumn(f.at(4)), row, f.at(5));
            showcelltrigger(row, f.at(4));
        }
        platform::yieldNow();
    }
}

void Controlwin::relayUpdate2(const RelayFields& f) {
    const int rows = rundown->Rows();
    const std::vector<int> texts = relayUpdate2TextFields(f.last());
    for (int row = 1; row <= rows && row <= rundown->Rows(); ++row) {
        if (relaySame(rundown->CellText(1, row), f.at(3))) {
            for (int j : texts) {
                rundown->setCellText(relayColumn(f.at(j - 1)), row, f.at(j));
                showcelltrigger(row, f.at(j - 1));
                platform::yieldNow();
            }
        }
        platform::yieldNow();
    }
}

void Controlwin::relayOrder(const RelayFields& f) {
    for (const auto& [id, order] : relayOrderItems(f.at(3))) {
        const int rows = rundown->Rows();
        for (int row = 1; row <= rows && row <= rundown->Rows(); ++row) {
            if (relaySame(rundown->CellText(1, row), id)) {
                rundown->setCellText(mordercol, row, order);
                break;
            }
            platform::yieldNow();
        }
        platform::yieldNow();
    }
    sortall();
}

void Controlwin::relayAutopage(const RelayFields& f) {
    if (relaySame(f.at(3), QStringLiteral("YES"))) {
        if (!autopage) {
            autopage = true;
            doautopage(0);
        }
    } else {
        autopage = false;
    }
}

void Controlwin::relayDelete(const RelayFields& f) {
    const int rows = rundown->Rows();
    for (int row = 1; row <= rows && row <= rundown->Rows(); ++row) {
        if (relaySame(rundown->CellText(1, row), f.at(3))) {
            rundown->RemoveRow(row);
            doautopage(0);
            return;
        }
        platform::yieldNow();
    }
}

void Controlwin::relayState(const RelayFields& f) {
    const int rows = rundown->Rows();
    for (int row = 1; row <= rows && row <= rundown->Rows(); ++row) {
        if (relaySame(rundown->CellText(1, row), f.at(3))) {
            dosetstate(row, f.at(4));
            return;
        }
        platform::yieldNow();
    }
}

void Controlwin::relayLoadRundown(const RelayFields& f) {
    const QString id = f.at(3);
    loadRundown(AskedRundown{id, false, RundownFolders{f.at(4), f.at(5)}});
    getroles();
    // A rundown the database could not give yet is not shown as chosen
    // over the grid that still shows another: its folders and its name are
    // chosen in the popups once it is loaded.
    if (!m_askedRundown)
        chooseRelayPopups(f.at(4), f.at(5), id);
}

void Controlwin::chooseRelayPopups(const QString& masterId, const QString& subId, const QString& rundownId) {
    Globals::systemchoosing = true;
    // The rundown popup's handler must come back to life even when a popup
    // handler fails half way.
    OnExit done([] { Globals::systemchoosing = false; });
    const QString shownMaster = selectedTag(RDMpop);
    const QString shownSub = selectedTag(rdspop);
    const QString shownRundown = selectedTag(rdpop);
    const QString masterCaption = rdmfolderid->text();
    const QString subCaption = rdsfolderid->text();
    const PopupRead unreadBefore = m_unreadPopups;
    rereadPopups();
    selectByTag(RDMpop, masterId);
    selectByTag(rdspop, subId);
    selectByTag(rdpop, rundownId);
    if (m_unreadPopups == PopupRead::None)
        return;
    // A folder the database could not give: the popups show what they
    // showed, with the rows they kept, and the choice is made again once
    // the database answers.
    showTag(RDMpop, shownMaster);
    showTag(rdspop, shownSub);
    showTag(rdpop, shownRundown);
    rdmfolderid->setText(masterCaption);
    rdsfolderid->setText(subCaption);
    m_unreadPopups = unreadBefore;
    chooseRelayPopupsOnceLoaded(masterId, subId, rundownId);
}

void Controlwin::chooseRelayPopupsOnceLoaded(const QString& masterId, const QString& subId,
                                             const QString& rundownId) {
    QPointer<Controlwin> window(this);
    // Runs after the rundown load that waits with it.
    m_answerRetries->add(Globals::nrs, AnswerRetries::Kind::Popups, [window, masterId, subId, rundownId] {
        // A rundown loaded since in its place makes the choice stale.
        if (window && window->myrdparentid == rundownId)
            reportingFailures([&] { window->chooseRelayPopups(masterId, subId, rundownId); });
    });
}

void Controlwin::relayGoItem(const RelayFields& f) {
    if (!relaySame(f.at(3), myrdparentid))
        return;
    const int column = relayColumn(QStringLiteral("RDIScriptID"));
    const QString& scriptId = f.at(4);
    for (int row = 1; row <= rundown->Rows(); ++row) {
        if (relaySame(rundown->CellText(column, row), scriptId)) {
            rundown->Selection().Set(0, row);
            Globals::currow = row;
            Globals::myrunning = false;
            Globals::mygoing = false;
            startprompting();
            // A start that put nothing on air shows "Stopped" already; the
            // pause toggle would turn it into "Running" over an empty screen.
            if (Globals::myrunning)
                Globals::flippause();
            return;
        }
        platform::yieldNow();
    }
}
