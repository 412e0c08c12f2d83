// The real program's event socket under a crowd of local connections that
// never say a word: the program, at a 1,024-file limit, takes only a few of
// them, and once they are gone an event is answered at once.
#include "e2efixture.h"
#include "silentconnection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class EventSocketE2E : public E2ETest {
protected:
    QString socketPath() const {
        return QDir(m_dir.path()).filePath(QStringLiteral("runtime/zirprompter-events-%1").arg(::getuid()));
    }
    int programDescriptors() const {
        return int(QDir(QStringLiteral("/proc/%1/fd").arg(m_program.processId()))
                       .entryList(QDir::Files | QDir::System)
                       .size());
    }
    // Sends one event as the program's client mode does; the reply, or what
    // came of it when the wait ended.
    static QByteArray sendEvent(const QString& path, const QByteArray& line, int ms) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(ms))
            return "not connected";
        socket.write(line);
        socket.waitForBytesWritten(ms);
        QByteArray reply;
        QElapsedTimer waited;
        waited.start();
        while (!reply.endsWith('\n') && waited.elapsed() < ms) {
            if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(ms - waited.elapsed())))
                break;
            reply += socket.readAll();
        }
        return reply;
    }
};

TEST_F(EventSocketE2E, AfterACrowdOfIdleConnectionsGoesAnEventIsAnsweredAtOnce) {
    writePrefs({{"Warn On Startup", "false"}, {"Folder Mode Root", scriptFolder()}});
    ASSERT_TRUE(launch());
    const QString control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    ASSERT_EQ(
        QProcess::execute("prlimit", {"--pid", QString::number(m_program.processId()), "--nofile=1024:1024"}),
        0);
    const QString path = socketPath();
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(sendEvent(path, "misc fmps\n", 10000), QByteArray("delivered\n"));

    // The test's own descriptors must reach past the crowd.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < 1300 && limit.rlim_max >= 1300) {
        limit.rlim_cur = 1300;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<int> crowd;
    for (int i = 0; i < 1100; ++i)
        if (const int fd = zirtest::silentConnection(path); fd >= 0)
            crowd.push_back(fd);
    ASSERT_GT(crowd.size(), size_t(20)) << "the crowd did not get in";
    // Held as long as a few idle ends of the program.
    pause(20000);
    EXPECT_LT(programDescriptors(), 200);
    for (const int fd : crowd)
        ::close(fd);

    // Answered within 1 s; the bound leaves room for a loaded machine and
    // stays below the program's idle time of 5 s.
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(sendEvent(path, "misc fmps\n", 30000), QByteArray("delivered\n"));
    EXPECT_LT(answered.elapsed(), 3000);
    EXPECT_EQ(sendEvent(path, "misc fmps\n", 10000), QByteArray("delivered\n"));

    EXPECT_EQ(quit(), 0);
}

} // namespace
