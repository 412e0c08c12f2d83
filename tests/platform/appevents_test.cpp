#include "platform/appevents.h"
#include "scopedruntime.h"
#include "silentconnection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using zirtest::silentConnection;

int openDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

struct Received {
    QString eventClass;
    QString eventId;
};

class AppEventsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    // Runs the program's client mode; the event loop keeps serving meanwhile.
    int sendWithProgram(const QStringList& args) {
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        client.setProcessEnvironment(env);
        client.start(ZIR_PROGRAM, QStringList{"--send-event"} + args);
        EXPECT_TRUE(client.waitForStarted());
        QSignalSpy finished(&client, &QProcess::finished);
        EXPECT_TRUE(finished.wait(20000));
        return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    }

    // A server with the given limits whose events land in `received`.
    std::unique_ptr<platform::AppEventServer> recordingServer(platform::AppEventServer::Limits limits) {
        return std::make_unique<platform::AppEventServer>(
            [this](const QString& c, const QString& i) {
                received.push_back({c, i});
            },
            limits);
    }
    // Up to `count` connections that never say a word: those the system's
    // queue took.
    static std::vector<int> silentConnections(const QString& path, int count) {
        std::vector<int> fds;
        for (int i = 0; i < count; ++i)
            if (const int fd = silentConnection(path); fd >= 0)
                fds.push_back(fd);
        return fds;
    }

    ScopedRuntimeFolder runtime;
    std::vector<Received> received;
    platform::AppEventServer server{[this](const QString& c, const QString& i) {
        received.push_back({c, i});
    }};
};

TEST_F(AppEventsTest, SocketIsPerUserInTheRuntimeFolder) {
    EXPECT_TRUE(platform::appEventSocketPath().startsWith(runtime.path() + "/"));
    EXPECT_TRUE(platform::appEventSocketPath().endsWith(QString::number(::getuid())));
}

TEST_F(AppEventsTest, ClientDeliversEventAndExitsZero) {
    ASSERT_TRUE(server.listen());
    EXPECT_EQ(sendWithProgram({"MISC", "fmps"}), 0);
    QTRY_COMPARE(received.size(), size_t(1));
    EXPECT_EQ(received[0].eventClass, "MISC");
    EXPECT_EQ(received[0].eventId, "fmps");
}

TEST_F(AppEventsTest, ClientFailsWhenNoProgramRuns) {
    EXPECT_NE(sendWithProgram({"misc", "fmps"}), 0);
    EXPECT_NE(sendWithProgram({"misc"}), 0);
}

TEST_F(AppEventsTest, SocketLeftByAKilledProgramIsTakenOver) {
    platform::AppEventServer earlier([](const QString&, const QString&) {});
    ASSERT_TRUE(earlier.listen());
    // A second listener on the same path stands for the restarted program.
    ASSERT_TRUE(server.listen());
    EXPECT_EQ(sendWithProgram({"misc", "fmps"}), 0);
    QTRY_COMPARE(received.size(), size_t(1));
}

TEST_F(AppEventsTest, MalformedOrOversizedInputIsDroppedWithoutEvent) {
    ASSERT_TRUE(server.listen());
    for (const QByteArray& input : {QByteArray("one two three\n"), QByteArray("\n"), QByteArray(4000, 'x')}) {
        QLocalSocket socket;
        socket.connectToServer(server.serverPath());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(input);
        socket.flush();
        QSignalSpy gone(&socket, &QLocalSocket::disconnected);
        EXPECT_TRUE(gone.wait(5000)) << input.left(20).constData();
        EXPECT_EQ(socket.readAll(), QByteArray());
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
}

// Hundreds of idle connections take only a few descriptors of the program,
// are dropped after the idle time, and events work throughout.
TEST_F(AppEventsTest, IdleConnectionsAreBoundedAndTimedOut) {
    const auto bounded = recordingServer({4, 300, 100});
    ASSERT_TRUE(bounded->listen());
    const int before = openDescriptors();
    const std::vector<int> clients = silentConnections(bounded->serverPath(), 300);
    ASSERT_FALSE(clients.empty());
    QTest::qWait(100);
    EXPECT_EQ(bounded->openConnections(), 4);
    // The clients' own descriptors, plus a few the server holds.
    EXPECT_LE(openDescriptors() - before - int(clients.size()), 4 + 5 + 2);
    EXPECT_TRUE(QFileInfo::exists(bounded->serverPath()));

    // Idle ones are dropped in turn, so an event gets through meanwhile.
    EXPECT_EQ(sendWithProgram({"misc", "fmps"}), 0);
    QTRY_COMPARE(received.size(), size_t(1));
    for (const int fd : clients)
        ::close(fd);
    QTRY_COMPARE(bounded->openConnections(), 0);
}

// Idle connections whose senders all went, some of them while they waited
// their turn in the server's queue, free their places at once: an event
// after them is answered long before the idle time would have cleared them.
TEST_F(AppEventsTest, ConnectionsGoneWhileWaitingFreeTheirPlacesAtOnce) {
    const auto bounded = recordingServer({4, 20000, 100});
    ASSERT_TRUE(bounded->listen());
    const std::vector<int> clients = silentConnections(bounded->serverPath(), 200);
    // More than are served and more than the server's queue holds.
    ASSERT_GT(clients.size(), size_t(2 * 4 + 1));
    QTest::qWait(200);
    ASSERT_EQ(bounded->openConnections(), 4);
    for (const int fd : clients)
        ::close(fd);
    QTest::qWait(200);

    QElapsedTimer answer;
    answer.start();
    QLocalSocket sender;
    sender.connectToServer(bounded->serverPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sender.state() == QLocalSocket::ConnectedState; }, 5000));
    sender.write("misc fmps\n");
    QByteArray reply;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            reply += sender.readAll();
            return reply.endsWith('\n');
        },
        30000));
    EXPECT_EQ(reply, QByteArray("delivered\n"));
    // The idle time is 20 s; a load-tolerant bound far below it.
    EXPECT_LT(answer.elapsed(), 5000);
    QTRY_COMPARE(received.size(), size_t(1));
    QTRY_COMPARE(bounded->openConnections(), 0);
}

// Out of descriptors, the server stops and its socket file goes; it listens
// again once descriptors are free, and says so in the log.
TEST_F(AppEventsTest, SocketComesBackAfterRunningOutOfDescriptors) {
    QTemporaryDir logDir;
    qputenv("ZIR_LOG_FILE", logDir.filePath("log.txt").toLocal8Bit());
    const auto bounded = recordingServer({4, 300, 400});
    ASSERT_TRUE(bounded->listen());
    std::vector<int> clients;
    for (int i = 0; i < 8; ++i)
        clients.push_back(silentConnection(bounded->serverPath()));
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit low = saved;
    low.rlim_cur = rlim_t(openDescriptors() + 1);
    setrlimit(RLIMIT_NOFILE, &low);
    // The accept fails at once; the limit is back before the next look.
    QTest::qWait(50);
    setrlimit(RLIMIT_NOFILE, &saved);
    for (const int fd : clients)
        ::close(fd);
    QTRY_VERIFY(bounded->isListening() && QFileInfo::exists(bounded->serverPath()));

    EXPECT_EQ(sendWithProgram({"misc", "fmps"}), 0);
    QTRY_COMPARE(received.size(), size_t(1));
    EXPECT_TRUE(bounded->isListening());
    qunsetenv("ZIR_LOG_FILE");
    QFile log(logDir.filePath("log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains("ZIR Prompter: Event socket: stopped listening")) << lines.constData();
    EXPECT_TRUE(lines.contains("ZIR Prompter: Event socket: listening again at ")) << lines.constData();
}

TEST_F(AppEventsTest, ARemovedSocketFileIsMadeAgainAndAPlantedFolderIsLogged) {
    QTemporaryDir logDir;
    qputenv("ZIR_LOG_FILE", logDir.filePath("log.txt").toLocal8Bit());
    const auto watched = recordingServer({4, 300, 100});
    ASSERT_TRUE(watched->listen());
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(logDir.filePath("log.txt"))) << "a working socket is left alone";
    ASSERT_TRUE(QFile::remove(watched->serverPath()));
    QTRY_VERIFY(QFileInfo::exists(watched->serverPath()));
    EXPECT_EQ(sendWithProgram({"misc", "fmps"}), 0);
    QTRY_COMPARE(received.size(), size_t(1));

    // A folder where the socket belongs keeps it from listening: logged.
    const QString planted = runtime.path() + "/planted";
    ASSERT_TRUE(QDir().mkpath(planted + "/inside"));
    platform::AppEventServer blocked([](const QString&, const QString&) {}, {4, 300, 100});
    EXPECT_FALSE(blocked.listen(planted));
    qunsetenv("ZIR_LOG_FILE");
    QFile log(logDir.filePath("log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains("ZIR Prompter: Event socket: cannot listen at " + planted.toUtf8()))
        << lines.constData();
}

} // namespace
