/*
 * Tests a cooperative scheduler in which FnThread runs a lambda as the body of a CoopThread. Run
 * only schedules a thread, and each runDueThreads pass resumes every due thread until its next
 * yield or sleep. The fixture sends exceptions that escape a body into its errors vector through
 * setUnhandledErrorHandler. TearDown puts back the default handler and clock, so every test starts
 * from the same global state. Tests drive passes by hand, through a Qt event loop, and through
 * yieldNow and sleepUntilMicros on the main thread. A FakeClock controls sleep deadlines.
 */
#include "platform/clock.h"
#include "platform/coop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::runDueThreads;
using platform::yieldNow;

class FnThread : public platform::CoopThread {
public:
    explicit FnThread(std::function<void()> body) : m_body(std::move(body)) {}
    // Killing in the destructor unwinds a thread still parked at a yield before m_body and the
    // locals its lambda captures by reference are destroyed; the "destroying the thread object"
    // case relies on this.
    ~FnThread() override { Kill(); }

protected:
    void Event_Run() override { m_body(); }

private:
    std::function<void()> m_body;
};

// Records its own destruction, so a test can tell whether a Kill unwound the parked stack or left
// it in place.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// Yields three calls deep, showing that a thread can suspend from nested frames and not only from
// its body.
void yieldLevel3() {
    yieldNow();
}
void yieldLevel2() {
    yieldLevel3();
}
void yieldLevel1() {
    yieldLevel2();
}

// Each call is one pass, and each pass advances each due thread by one step up to its next yield.
void runPasses(int count) {
    for (int i = 0; i < count; ++i)
        runDueThreads();
}

class CoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stores the message of each exception escaping a thread body, or "?" for one not derived
        // from std::exception, and notes whether the call came from inside a coop thread.
        platform::setUnhandledErrorHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors.push_back(e.what());
            } catch (...) {
                errors.push_back("?");
            }
            // The OR keeps a single in-thread call recorded even if later calls come from the main
            // thread.
            handlerRanInThread = handlerRanInThread || platform::inCoopThread();
        });
    }
    void TearDown() override {
        // An empty handler restores the default one, which the log test relies on; installing
        // nullptr returns to the default clock after FakeClock tests.
        platform::setUnhandledErrorHandler({});
        platform::Clock::install(nullptr);
    }

    std::vector<std::string> errors;
    bool handlerRanInThread = false;
};

// Each pass runs a and then b in Run order, each until it parks in yieldLevel3. Pass 1 logs a0 and
// b0, and pass 2 logs a0+, a1, b0+ and b1. Pass 4 logs only a2+ and b2+, after which both bodies
// return, so three yields take four passes.
TEST_F(CoopTest, ThreadsYieldingFromDeepCallsInterleaveExactly) {
    std::vector<std::string> log;
    auto body = [&](const std::string& name) {
        return [&log, name] {
            for (int i = 0; i < 3; ++i) {
                log.push_back(name + std::to_string(i));
                yieldLevel1();
                log.push_back(name + std::to_string(i) + "+");
            }
        };
    };
    FnThread a(body("a"));
    FnThread b(body("b"));
    a.Run();
    b.Run();
    EXPECT_TRUE(log.empty()) << "Run must not enter the thread at once";

    runPasses(4);

    const std::vector<std::string> expected = {"a0",  "b0", "a0+", "a1", "b0+", "b1",
                                               "a1+", "a2", "b1+", "b2", "a2+", "b2+"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());
    EXPECT_TRUE(errors.empty());
}

// No runDueThreads call appears here: only the running event loop advances the thread, and the 1
// ms poll quits the loop once the thread has ended.
TEST_F(CoopTest, TheEventLoopResumesThreadsOnItsOwn) {
    int steps = 0;
    bool sawThread = false;
    FnThread thread([&] {
        for (; steps < 20; ++steps) {
            sawThread = sawThread || platform::inCoopThread();
            yieldLevel1();
        }
    });
    EXPECT_FALSE(platform::inCoopThread());
    thread.Run();
    EXPECT_TRUE(thread.isRunning());

    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!thread.isRunning())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // safety net only
    loop.exec();

    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(sawThread);
    EXPECT_FALSE(thread.isRunning());
}

// A thread that is parked at a yield with a guard on its stack, and a record of
// what it got to do.
struct Victim {
    bool guardDestroyed = false;
    bool resumedAfterYield = false;
    // The body parks at yieldLevel1 with the guard alive; if it were ever resumed it would set
    // resumedAfterYield and then yield forever.
    std::unique_ptr<FnThread> thread = std::make_unique<FnThread>([this] {
        Guard guard{&guardDestroyed};
        yieldLevel1();
        resumedAfterYield = true;
        for (;;)
            yieldNow();
    });
};

TEST_F(CoopTest, KillingAParkedThreadUnwindsItsStack) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<FnThread>&)> kill;
    };
    // Three ways to kill a parked thread; each must destroy the guard within the kill call itself,
    // and no later pass may resume it past the yield.
    const Case cases[] = {
        {"Kill from the main thread", [](auto& t) { t->Kill(); }},
        {"destroying the thread object", [](auto& t) { t.reset(); }},
        {"Kill from another thread",
         [](auto& t) {
             // The killer captures the victim's pointer by reference and calls Kill from inside a
             // coop thread.
             FnThread killer([&] { t->Kill(); });
             killer.Priority = 9; // runs before the victim in the same pass
             killer.Run();
             runDueThreads();
             EXPECT_FALSE(killer.isRunning());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Victim victim;
        victim.thread->Run();
        // One pass enters the victim and parks it at the yield with the guard still alive.
        runDueThreads();
        ASSERT_FALSE(victim.guardDestroyed);

        c.kill(victim.thread);

        EXPECT_TRUE(victim.guardDestroyed);
        // After t.reset() the pointer is null, so only the other cases can be asked about
        // isRunning.
        EXPECT_TRUE(!victim.thread || !victim.thread->isRunning());
        runPasses(3);
        EXPECT_FALSE(victim.resumedAfterYield);
    }
    EXPECT_TRUE(errors.empty());
}

// A thread that kills itself unwinds straight out of Kill, so the statement after it never runs
// and the unwind is not passed to the error handler.
TEST_F(CoopTest, KillFromInsideUnwindsAtOnce) {
    bool guardDestroyed = false;
    bool afterKill = false;
    FnThread* self = nullptr;
    FnThread thread([&] {
        Guard guard{&guardDestroyed};
        yieldNow();
        self->Kill();
        afterKill = true;
    });
    self = &thread;
    thread.Run();
    // Pass 1 enters and parks; pass 2 resumes into Kill; pass 3 finds nothing left to run.
    runPasses(3);

    EXPECT_TRUE(guardDestroyed);
    EXPECT_FALSE(afterKill);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_TRUE(errors.empty()) << "the unwind is no failure";
}

// Kill on a thread that is scheduled but not yet entered drops it, so no later pass starts the
// body.
TEST_F(CoopTest, KillBeforeTheFirstPassNeverEntersTheThread) {
    bool entered = false;
    FnThread thread([&] { entered = true; });
    thread.Run();
    thread.Kill();
    EXPECT_FALSE(thread.isRunning());
    runPasses(2);
    EXPECT_FALSE(entered);
}

// The catch(...) swallows the first unwind. The next yieldNow in the loop unwinds again and ends
// the thread within the same Kill call, so swallowed is exactly 1.
TEST_F(CoopTest, AThreadThatSwallowsTheUnwindIsUnwoundAgainAtItsNextYield) {
    bool guardDestroyed = false;
    int swallowed = 0;
    FnThread thread([&] {
        Guard guard{&guardDestroyed};
        try {
            yieldNow();
        } catch (...) {
            ++swallowed;
        }
        for (;;)
            yieldNow();
    });
    thread.Run();
    runDueThreads();
    thread.Kill();
    EXPECT_EQ(swallowed, 1);
    EXPECT_TRUE(guardDestroyed);
    EXPECT_FALSE(thread.isRunning());
}

// While a Kill unwinds, a yieldNow or sleepUntilMicros in a destructor returns without parking, so
// the destructor finishes and done is set by the time Kill returns.
TEST_F(CoopTest, DestructorsThatYieldDuringTheUnwindDoNotSuspendIt) {
    struct YieldingGuard {
        bool* done;
        ~YieldingGuard() {
            yieldNow();
            platform::sleepUntilMicros(platform::Clock::instance().microseconds() + 1000000);
            *done = true;
        }
    };
    bool done = false;
    FnThread thread([&] {
        YieldingGuard guard{&done};
        yieldNow();
    });
    thread.Run();
    runDueThreads();
    thread.Kill();
    EXPECT_TRUE(done);
    EXPECT_FALSE(thread.isRunning());
}

// Run then a pass enters the body (entries 1). The second Run is ignored because the thread still
// runs, and two passes end it. Run again gives 2. Then Run and a pass gives 3, Kill ends it, and
// Run and a pass gives 4.
TEST_F(CoopTest, RunStartsAgainFromTheTopAfterTheThreadEnded) {
    int entries = 0;
    FnThread thread([&] {
        ++entries;
        yieldNow();
    });
    thread.Run();
    runDueThreads();
    thread.Run(); // still running: no second start
    runPasses(2);
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(thread.isRunning());

    thread.Run();
    runPasses(2);
    EXPECT_EQ(entries, 2);

    thread.Run();
    runDueThreads();
    thread.Kill();
    thread.Run();
    runDueThreads();
    EXPECT_EQ(entries, 4);
}

// failing throws on its second pass, and the handler receives "boom" outside any coop thread.
// counting ticks once per pass: 4 passes give 4 ticks. Running failing again plus 2 passes gives a
// second error and 6 ticks.
TEST_F(CoopTest, AnEscapingExceptionReachesTheHandlerAndOthersRunOn) {
    int ticks = 0;
    FnThread failing([] {
        yieldNow();
        throw std::runtime_error("boom");
    });
    FnThread counting([&] {
        for (;;) {
            ++ticks;
            yieldNow();
        }
    });
    failing.Run();
    counting.Run();
    runPasses(4);

    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_FALSE(handlerRanInThread);
    EXPECT_FALSE(failing.isRunning());
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(counting.isRunning());

    failing.Run();
    runPasses(2);
    EXPECT_EQ(errors.size(), 2u) << "a failed thread can run again";
    EXPECT_EQ(ticks, 6);
}

// With the default handler restored, the failure text is written to the file named by
// ZIR_LOG_FILE; the variable is removed after the pass.
TEST_F(CoopTest, TheDefaultHandlerWritesTheFailureToTheLog) {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    qputenv("ZIR_LOG_FILE", path.toLocal8Bit());
    platform::setUnhandledErrorHandler({});
    FnThread failing([] { throw std::runtime_error("scroll step failed"); });
    failing.Run();
    runDueThreads();
    qunsetenv("ZIR_LOG_FILE");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("scroll step failed"));
}

// On the main thread each yieldNow is one pass: each counter advances by one per call. The sleeper
// resumes only after the fake clock reaches 1000. The zero-delay timer stays queued because
// yieldNow processes no Qt events.
TEST_F(CoopTest, MainThreadYieldRunsEachDueThreadOnceAndProcessesNoEvents) {
    platform::FakeClock clock;
    platform::Clock::install(&clock);
    int a = 0;
    int b = 0;
    bool sleeperWoke = false;
    auto counter = [](int& n) {
        return [&n] {
            for (;;) {
                ++n;
                yieldNow();
            }
        };
    };
    FnThread ta(counter(a));
    FnThread tb(counter(b));
    FnThread sleeper([&] {
        platform::sleepUntilMicros(1000);
        sleeperWoke = true;
    });
    ta.Run();
    tb.Run();
    sleeper.Run();
    bool eventProcessed = false;
    QTimer::singleShot(0, [&] { eventProcessed = true; });

    yieldNow();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    yieldNow();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(sleeperWoke);
    EXPECT_FALSE(eventProcessed);

    clock.setMicros(1000);
    yieldNow();
    EXPECT_TRUE(sleeperWoke);
    EXPECT_EQ(a, 3);
    // Processing the queued timer here keeps it from firing inside a later test.
    QCoreApplication::processEvents(); // let the queued event go
}

// With the clock at 1000, a deadline of 500 returns without pausing, so the first pass logs two
// entries. At 1000, 4000 and 4999 the thread stays asleep; at 5000 it wakes and ends.
TEST_F(CoopTest, SleepResumesOnlyWhenTheClockReachesTheDeadline) {
    platform::FakeClock clock;
    clock.setMicros(1000);
    platform::Clock::install(&clock);
    std::vector<std::string> log;
    FnThread thread([&] {
        log.push_back("past deadline");
        platform::sleepUntilMicros(500); // already passed: no pause
        log.push_back("sleep");
        platform::sleepUntilMicros(5000);
        log.push_back("woke");
    });
    thread.Run();
    runDueThreads();
    EXPECT_EQ(log, (std::vector<std::string>{"past deadline", "sleep"}));

    for (std::int64_t t : {1000, 4000, 4999}) {
        clock.setMicros(t);
        runDueThreads();
        EXPECT_EQ(log.size(), 2u) << "woke at " << t;
    }
    clock.setMicros(5000);
    runDueThreads();
    EXPECT_EQ(log.back(), "woke");
    EXPECT_FALSE(thread.isRunning());
}

// On the real clock, sleepUntilMicros on the main thread keeps running passes until 2000 µs have
// passed, so the counter ticks at least once.
TEST_F(CoopTest, MainThreadSleepRunsThreadsUntilTheDeadline) {
    int ticks = 0;
    FnThread thread([&] {
        for (;;) {
            ++ticks;
            yieldNow();
        }
    });
    thread.Run();
    const std::int64_t deadline = platform::Clock::instance().microseconds() + 2000;
    platform::sleepUntilMicros(deadline);
    EXPECT_GE(platform::Clock::instance().microseconds(), deadline);
    EXPECT_GE(ticks, 1);
}

// The default priority is 5, and Run leaves an assigned value unchanged. In each pass high runs
// before low even though it was started second.
TEST_F(CoopTest, PriorityIsKeptAndHigherPriorityRunsFirstInAPass) {
    std::vector<std::string> log;
    auto body = [&log](const char* name) {
        return [&log, name] {
            for (;;) {
                log.push_back(name);
                yieldNow();
            }
        };
    };
    FnThread low(body("low"));
    FnThread high(body("high"));
    EXPECT_EQ(low.Priority, 5);
    low.Priority = 2;
    high.Priority = 9;
    low.Run();
    high.Run();
    runPasses(2);
    EXPECT_EQ(high.Priority, 9);
    EXPECT_EQ(log, (std::vector<std::string>{"high", "low", "high", "low"}));
}

} // namespace
