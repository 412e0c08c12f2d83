// The folder watcher: a change of the watched folder re-lists the source
// while no run moves, and leaves everything alone during a run.
#include "sourcesfixture.h"

#include "control/fn.h"
#include "widgets/formcontrols.h"

#include <QSignalSpy>
#include <QTest>

using zirtest::SourcesTest;

namespace {

const QString kStarting = QStringLiteral("ZIR Prompter: Starting DirectoryChange");
const QString kFinished = QStringLiteral("ZIR Prompter: Finished DirectoryChange");

class WatcherTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        Globals::fwatch = std::make_shared<fn>();
        Globals::fwatch->Subscribe(Globals::curdir);
        spy = std::make_unique<QSignalSpy>(Globals::fwatch.get(), &QFileSystemWatcher::directoryChanged);
    }
    // The watcher reports through the event loop once the file system told it.
    void awaitChange() { ASSERT_TRUE(spy->count() > 0 || spy->wait(10000)) << "no folder change came"; }

    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

TEST_F(WatcherTest, AFileAddedWhileIdleIsListedBetweenTheLogLines) {
    make("a.txt");
    awaitChange();
    const QStringList log = logLines();
    ASSERT_EQ(log.filter("DirectoryChange"), (QStringList{kStarting, kFinished}));
    EXPECT_TRUE(myrefresh::busy()) << "the pass was started; it runs when the threads next run";
    drain();
    EXPECT_EQ(listed(), QStringList{"a.txt"});
}

TEST_F(WatcherTest, DuringARunNothingHappens) {
    Globals::myrunning = true;
    make("a.txt");
    awaitChange();
    drain();
    EXPECT_TRUE(logLines().filter("DirectoryChange").isEmpty());
    EXPECT_EQ(win->dirlist->ListCount(), 0);
    Globals::myrunning = false;
    win->BevelButton7->click(); // "Refresh Directory"
    drain();
    EXPECT_EQ(listed(), QStringList{"a.txt"});
}

TEST_F(WatcherTest, UnsubscribeStopsReporting) {
    Globals::fwatch->Unsubscribe();
    EXPECT_TRUE(Globals::fwatch->directories().isEmpty());
    Globals::fwatch->Subscribe(QString());
    Globals::fwatch->Subscribe(path("missing"));
    EXPECT_TRUE(Globals::fwatch->directories().isEmpty());
}
