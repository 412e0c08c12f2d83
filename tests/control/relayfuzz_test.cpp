// A bounded run of hostile input from a real peer: random bytes, truncated
// and overlong lines, known words with wrong fields, in pieces of any size.
// The window must come through it and still obey a plain line afterwards.
#include "controlwin_fixture.h"
#include "fakerelayserver.h"
#include "platform/dialogs.h"
#include "widgets/cgridsort.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

QByteArray randomLine(QRandomGenerator& rng) {
    static const QByteArray words[] = {"RUNDOWN",
                                       "rundown",
                                       "SYSTEM",
                                       "SCRIPT",
                                       "WIRE",
                                       "IM",
                                       "INSERT",
                                       "UPDATE",
                                       "UPDATE2",
                                       "ORDER",
                                       "AUTOPAGE",
                                       "DELETE",
                                       "STATE",
                                       "ROLES",
                                       "LoadRundown",
                                       "GoItem",
                                       "PausePrompter",
                                       "YES",
                                       "SKIP",
                                       "RDIState",
                                       "RDIScriptID",
                                       "",
                                       "0",
                                       "-1",
                                       "3",
                                       "99999999999",
                                       "A1"};
    QByteArray line;
    switch (rng.bounded(4)) {
    case 0: { // random bytes, LF excepted
        const int n = rng.bounded(200);
        for (int i = 0; i < n; ++i) {
            char c = char(rng.bounded(256));
            line += c == '\n' ? '\t' : c;
        }
        break;
    }
    case 1: { // known words and ids, any number of fields
        const int n = rng.bounded(12);
        for (int i = 0; i < n; ++i) {
            if (i)
                line += '\t';
            line += words[rng.bounded(int(std::size(words)))];
        }
        break;
    }
    case 2: // a rundown line for the empty rundown id, truncated anywhere
        line = QByteArray("RUNDOWN\t\tUPDATE2\tA1\tRDISlug\tslug\tRDIState\tSKIP\t").left(rng.bounded(48));
        break;
    default: // order lists with odd items
        line = "RUNDOWN\t\tORDER\t" + QByteArray("A1-3,,-,x-y-z,A1--,").repeated(rng.bounded(5));
        break;
    }
    if (rng.bounded(10) == 0)
        line += '\r';
    return line;
}

TEST(RelayFuzz, HostileLinesLeaveTheWindowWorking) {
    Globals::resetToLoadValues();
    Controlwin* win = Controlwin::instance();
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::install(&dialogs);
    FakeRelayServer server;
    Globals::myrelayip = QStringLiteral("127.0.0.1");
    Globals::myrelayport = server.port();
    Globals::allowsyscntrl = false;
    win->connectrelay();
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return win->relaysock->state() == QAbstractSocket::ConnectedState; }));

    QRandomGenerator rng(20261212);
    QByteArray stream;
    for (int i = 0; i < 3000; ++i)
        stream += randomLine(rng) + '\n';
    // Two overlong lines, one of them split.
    stream += QByteArray(2 * 1024 * 1024, 'R') + '\n';
    stream += QByteArray(600 * 1024, '\t') + QByteArray(600 * 1024, 'y') + '\n';
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype n = 1 + rng.bounded(rng.bounded(3) == 0 ? 100000 : 300);
        pieces.append(stream.mid(at, n));
        at += n;
    }
    server.sendPieces(pieces, 0);

    // A plain line after it all is still obeyed.
    Globals::allowsyscntrl = true;
    Globals::SysID = QStringLiteral("fuzz");
    const bool before = Globals::myrunning;
    server.send("SYSTEM\tfuzz\tPausePrompter\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Globals::myrunning != before; }, 60000));
    EXPECT_EQ(win->relaysock->state(), QAbstractSocket::ConnectedState);
    EXPECT_FALSE(win->rundown->LockDrawing());
    EXPECT_FALSE(Globals::systemchoosing);
    EXPECT_TRUE(win->RelayTimer->isActive() || win->relaylink->amparsing);
    platform::Dialogs::install(nullptr);
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
