// Moving a run through the newsroom rundown: the end-of-script hand-off and
// the "*" key step to the next item, the two menu jumps restart prompting at
// the next or the previous item. The rules live in newsroom/rundownsteps;
// here they meet the grid, the prompter and the database.
#include "control/controlwin.h"

#include "app/globals.h"
#include "control/runshow.h"
#include "newsroom/rundownsteps.h"
#include "platform/coop.h"
#include "prompter/promptwin.h"
#include "widgets/cgridsort.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"

#include <QCheckBox>

namespace {

constexpr int kMarkerColumn = 2;
constexpr int kPageColumn = 3;
constexpr int kNameColumn = 4;
constexpr int kOnAirIndent = 25;

// The rundown grid and the run as the navigation rules see them. Columns are
// looked up by field name at every read: the column set may change between
// two passes.
class GridRun : public newsroom::RundownRun {
public:
    explicit GridRun(Controlwin& w) : w(w), grid(*w.rundown) {}

    int rows() override { return grid.Rows(); }
    QString marker(int row) override { return grid.CellText(kMarkerColumn, row); }
    QString scriptId(int row) override { return field("RDIScriptID", row); }
    QString state(int row) override { return field("RDIState", row); }
    bool loopTicked() override { return w.LoopBox2->isChecked(); }
    bool running() override { return Globals::myrunning; }

    void markPlayed(int row) override {
        grid.Cell(kMarkerColumn, row).setImage(w.arrowdwn_p);
        grid.setCellText(kMarkerColumn, row, QString());
    }
    void markSkipped(int row) override { grid.Cell(kMarkerColumn, row).setImage(w.redx_p); }
    void yield() override { platform::yieldNow(); }

    // Into the buffer that is not on screen, without a lead-in, so the next
    // script follows the one on air directly.
    bool load(int row, const QString& id) override {
        const int idle = Globals::currentbuffer == 0 ? 1 : 0;
        const QString anchor = QString::fromUtf8(field("RDIAudiosrc", row).toUtf8());
        return PromptWin::instance()->superdbfile(id, idle, false, anchor);
    }

    void putOnAir(int row) override {
        order::showControlName(w, field("RDISLUG", row), true);
        order::showPrompterName(grid.CellText(kNameColumn, row), grid.CellText(kPageColumn, row));
        StyleGridCell marker = grid.Cell(kMarkerColumn, row);
        marker.setLeftIndent(kOnAirIndent);
        marker.setImage(w.arrow_p);
        marker.setText(newsroom::kOnAirMark);
        grid.viewport()->update();
    }

    void reportFailedLoad(int row) override {
        PromptWin::instance()->logit(QStringLiteral("Error loading script from database ") +
                                     field("RDISLUG", row));
    }

    void relist() override { w.refreshdir(); }

    // The marks, the row number and the names on display stay as they are.
    void stopAtEnd() override {
        Globals::mygoing = false;
        Globals::myrunning = false;
        w.runlistbt2->setText(Globals::getname(QStringLiteral("Start Prompting")));
        w.Statustext->setText(Globals::getname(QStringLiteral("Paused")));
        w.Statustext->setTextColor(order::kStoppedRed);
    }

    void restartAt(int row) override {
        grid.Selection().Set(1, row);
        Globals::myrunning = false;
        Globals::mygoing = false;
        w.startprompting();
    }

private:
    QString field(const char* name, int row) {
        const int column = w.mycoldict ? w.mycoldict->Value(QLatin1String(name)) : 0;
        return grid.CellText(column, row);
    }

    Controlwin& w;
    CGridSort& grid;
};

} // namespace

void Controlwin::gonextnrsscript() {
    GridRun run(*this);
    newsroom::forwardStep(run, Globals::currow);
}

void Controlwin::jumpnextnrsscript() {
    GridRun run(*this);
    newsroom::jumpForward(run, Globals::currow);
}

void Controlwin::jumppreviousnrsscript() {
    GridRun run(*this);
    newsroom::jumpBackward(run, Globals::currow);
}
