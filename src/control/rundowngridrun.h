#pragma once
// The rundown grid and the run as the navigation rules of newsroom/
// rundownsteps see them: the grid's cells, the prompter's loader, the
// control window's captions.

#include "newsroom/rundownsteps.h"

class CGridSort;
class Controlwin;

// Columns are looked up by field name at every read: the column set may
// change between two passes.
class RundownGridRun : public newsroom::RundownRun {
public:
    explicit RundownGridRun(Controlwin& w);

    int rows() override;
    QString marker(int row) override;
    QString scriptId(int row) override;
    QString state(int row) override;
    bool loopTicked() override;
    bool running() override;

    void markPlayed(int row) override;
    void markSkipped(int row) override;
    void yield() override;

    bool load(int row, const QString& id) override;
    void putOnAir(int row) override;
    void reportFailedLoad(int row) override;
    bool putUnreadOnAir(int row) override;
    void relist() override;
    void stopAtEnd() override;
    void restartAt(int row) override;

private:
    QString field(const char* name, int row);

    Controlwin& w;
    CGridSort& grid;
    // The first story of this step that the newsroom database could not
    // give, and why; the last such reason, for the row just tried.
    QString m_unreadStory;
    QString m_unreadReason;
    QString m_lastReason;
};
