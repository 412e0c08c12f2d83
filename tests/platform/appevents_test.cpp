#include "platform/appevents.h"
#include "scopedruntime.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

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

} // namespace
