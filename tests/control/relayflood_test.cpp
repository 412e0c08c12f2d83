// The relay link under a hostile peer on 127.0.0.1: floods of lines, floods
// of failing lines, and a peer that never reads what the program sends.
#include "fakerelayserver.h"
#include "platform/dialogs.h"
#include "relaypeerfixture.h"
#include "widgets/cgridsort.h"

#include <QFile>
#include <QKeyEvent>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kSlug = 4;

// Peak resident memory of this test program, in MB (each test runs in a
// program of its own).
double peakResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Notes the slug of grid row 1 at the moment a key reaches the application,
// before any window handles it.
class KeyWitness : public QObject {
public:
    explicit KeyWitness(Controlwin* win) : m_win(win) { qApp->installEventFilter(this); }
    ~KeyWitness() override { qApp->removeEventFilter(this); }
    QString slugWhenPressed;
    bool pressed = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !pressed) {
            pressed = true;
            slugWhenPressed = m_win->rundown->CellText(kSlug, 1);
        }
        return false;
    }

private:
    Controlwin* m_win;
};

class RelayFlood : public RelayPeerTest {
protected:
    void SetUp() override {
        RelayPeerTest::SetUp();
        win->myrdparentid = QStringLiteral("100");
    }
    // Rows I-1 .. I-n, added the way the server adds them.
    void rows(int n) {
        QByteArray lines;
        for (int i = 1; i <= n; ++i)
            lines += "RUNDOWN\t100\tINSERT\tI-" + QByteArray::number(i) + "\t\t0\n";
        relayReceive(lines);
        ASSERT_EQ(win->rundown->Rows(), n);
    }
    int logCount(const QString& text) const { return int(log.text().count(text)); }
};

// A burst of 100,000 lines: a key pressed while it is obeyed takes effect
// after a few lines, not after the burst, and every line is obeyed in order.
TEST_F(RelayFlood, AKeyPressedDuringABurstIsAnsweredBeforeTheBurstEnds) {
    constexpr int kLines = 100000;
    rows(200);
    connectLink();
    QByteArray burst;
    for (int i = 1; i <= kLines; ++i)
        burst += "RUNDOWN\t100\tUPDATE\tI-1\tRDISlug\t" + QByteArray::number(i) + '\n';
    server.send(burst);
    // Once the burst is under way, the operator presses the pause key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !win->rundown->CellText(kSlug, 1).isEmpty(); }, 30000));
    const int atPress = win->rundown->CellText(kSlug, 1).toInt();
    const bool running = Globals::myrunning;
    KeyWitness witness(win);
    QWidget* focus = win->focusWidget() ? win->focusWidget() : win;
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return witness.pressed; }, 30000));
    EXPECT_NE(Globals::myrunning, running) << "the key paused or ran the prompter";
    const int atAnswer = witness.slugWhenPressed.toInt();
    EXPECT_LT(atAnswer, kLines) << "the key waited for the whole burst";
    // A pass lets the event loop in after a few milliseconds of lines.
    EXPECT_LT(atAnswer - atPress, 5000) << "lines obeyed between the press and its answer";

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return win->rundown->CellText(kSlug, 1) == QString::number(kLines); }, 120000));
    EXPECT_TRUE(dialogs.messages.empty());
}

// 100,000 lines that each fail: one box, which counts the failures that
// followed it; each is logged; the lines after them are still obeyed.
TEST_F(RelayFlood, FailingLinesWhileTheBoxIsOpenAreCountedInIt) {
    constexpr int kLines = 100000;
    dialogs.keepBoxesOpen = true;
    rows(1);
    connectLink();
    QByteArray burst;
    for (int i = 0; i < kLines; ++i)
        burst += "SCRIPT\tx\n";
    burst += "RUNDOWN\t100\tUPDATE\tI-1\tRDISlug\tafter\n";
    server.send(burst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return win->rundown->CellText(kSlug, 1) == "after"; }, 120000));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    auto box = dialogs.boxes[0];
    EXPECT_TRUE(box->text.startsWith(
        QStringLiteral("Error: Exception on command from server.  Your rundown may be out of sync.")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text.contains(QStringLiteral("99999 more")); }, 5000))
        << box->text.toStdString();
    // The text was brought up to date now and then, not once per line.
    EXPECT_LT(box->changes, 1000);
    EXPECT_EQ(logCount(QStringLiteral("Exception on command from server (")), kLines - 1);

    // Once the operator closes it, the next failure opens a new box.
    box->open = false;
    server.send("SCRIPT\tx\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.boxes.size() == 2; }, 5000));
    EXPECT_EQ(dialogs.boxes[1]->text,
              QStringLiteral("Error: Exception on command from server.  Your rundown may be out of sync."));
}

// A peer that sends but never reads: the lines the program sends back pile
// up to a bound, then the link is dropped with a log line and made again;
// memory stays small and the lines go on being obeyed.
TEST_F(RelayFlood, APeerThatNeverReadsIsDroppedBeforeMemoryGrows) {
    server.setReading(false);
    rows(1);
    // The selected row's id is long, so every skip line sent back is long:
    // 400 of them come to 200 MB.
    const QByteArray longId(512 * 1024, 'L');
    relayReceive("RUNDOWN\t100\tINSERT\t" + longId + "\t\t0\n");
    ASSERT_EQ(win->rundown->Rows(), 2);
    win->rundown->Selection().Set(0, 2);
    // No newsroom database: each line fails after its skip line went out.
    dialogs.keepBoxesOpen = true;
    connectLink();

    QByteArray burst;
    for (int i = 0; i < 400; ++i)
        burst += "RUNDOWN\t100\tUPDATE\tI-1\tRDIState\tSKIP\n";
    server.send(burst);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return logCount(QStringLiteral("Relay server is not reading, link dropped with ")) > 0; },
        60000));
    // The lines received before the drop are still obeyed, every one of
    // them: the buffer may run dry while the last of the burst is still on
    // its way, and a line obeyed after the link is back would send its long
    // skip line on the new link.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return logCount(QStringLiteral("Exception on command from server (399 since the message)")) > 0;
        },
        60000));
    EXPECT_FALSE(win->relaylink->buffer().hasLine());
    EXPECT_LT(peakResidentMb(), 150.0);
    EXPECT_EQ(dialogs.boxes.size(), 1u);

    // The link comes back and is used again.
    ASSERT_TRUE(server.waitForConnections(2, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return win->relaysock->state() == QAbstractSocket::ConnectedState; }));
    const auto slugOfFirstItem = [&] {
        for (int row = 1; row <= win->rundown->Rows(); ++row)
            if (win->rundown->CellText(1, row) == "I-1")
                return win->rundown->CellText(kSlug, row);
        return QString();
    };
    // The line goes on the link that is up; should the link be made again
    // meanwhile, it goes once more on the new one.
    int sentOn = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (server.connections() != sentOn &&
                win->relaysock->state() == QAbstractSocket::ConnectedState) {
                sentOn = server.connections();
                server.send("RUNDOWN\t100\tUPDATE\tI-1\tRDISlug\tagain\n");
            }
            return slugOfFirstItem() == "again";
        },
        20000))
        << "rows " << win->rundown->Rows() << ", connections " << server.connections() << ", link state "
        << int(win->relaysock->state()) << ", lines waiting " << win->relaylink->buffer().hasLine();
}

} // namespace
