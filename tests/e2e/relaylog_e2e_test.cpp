// The real program's log while its relay link is down: a relay server that
// stops reading gets the link dropped, and every skip line the program would
// have sent after that is logged, cut, with its length, however long the
// item id in it is.
#include "newsroompeerfixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kNotSent = QStringLiteral("Relay link down, line not sent: ");

class RelayLogE2E : public NewsroomPeerE2E {
protected:
    QStringList linesHolding(const QString& text) const {
        QStringList found;
        for (const QString& line : logLines())
            if (line.contains(text))
                found.append(line);
        return found;
    }
};

TEST_F(RelayLogE2E, EachLineNotSentIsLoggedCutToItsStartWithItsLength) {
    // The server never reads what the program sends: the skip lines pile up
    // until the program drops the link, and the rest find it down.
    server.setReading(false);
    ASSERT_TRUE(launch());
    const QString control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    ASSERT_TRUE(server.waitForConnections(1, 20000)) << "the program never connected to the relay server";
    pause(500);
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));

    // The item on air, I-101, gets an id of 600 KB; each SKIP on another row
    // sends its skip line.
    const QByteArray id = "BIG-" + QByteArray(600 * 1024, 'I');
    QByteArray lines = "RUNDOWN\t100\tUPDATE\tI-101\tRDItemid\t" + id + '\n';
    for (int i = 0; i < 120; ++i)
        lines += "RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n";
    server.send(lines);

    QStringList notSent;
    for (int waited = 0; waited < 60000 && notSent.size() < 20; waited += 250) {
        pause(250);
        notSent = linesHolding(kNotSent);
    }
    ASSERT_GE(notSent.size(), 20) << "the link was never found down";
    EXPECT_FALSE(linesHolding("Relay server is not reading, link dropped with").isEmpty());

    // The log writes TABs escaped; the line's start fills 200 characters.
    const QString start = "RUNDOWN\\t100\\tSTATE\\tBIG-" + QString(200 - 22, u'I');
    const qsizetype skipLength = QByteArray("RUNDOWN\t100\tSTATE\t\tSKIP").size() + id.size();
    const qsizetype clearLength = QByteArray("RUNDOWN\t100\tSTATE\t\t ").size() + id.size();
    for (const QString& line : notSent) {
        SCOPED_TRACE(line.left(300).toStdString());
        EXPECT_LT(line.size(), 400);
        EXPECT_TRUE(line.endsWith(kNotSent + start + QStringLiteral(" (%1 bytes)").arg(skipLength)) ||
                    line.endsWith(kNotSent + start + QStringLiteral(" (%1 bytes)").arg(clearLength)));
    }
    EXPECT_LT(QFileInfo(QDir(m_dir.path()).filePath("log.txt")).size(), 1024 * 1024);
    EXPECT_EQ(quit(), 0);
}

} // namespace
