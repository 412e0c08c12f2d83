#pragma once
// The control window's relay link against a real TCP peer on 127.0.0.1:
// the window set to reach the peer, reconnecting every 100 ms instead of
// every five seconds, system commands allowed, dialogs scripted and the log
// captured.
#include "app/globals.h"
#include "capturedlog.h"
#include "controlwin_fixture.h"
#include "fakerelayserver.h"
#include "platform/dialogs.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>

class RelayPeerTest : public ControlwinTest {
protected:
    void SetUp() override {
        ControlwinTest::SetUp();
        platform::Dialogs::install(&dialogs);
        Globals::myrelayip = QStringLiteral("127.0.0.1");
        Globals::myrelayport = server.port();
        Globals::allowsyscntrl = true;
        Globals::SysID = QStringLiteral("1");
        // Tests need not wait five seconds for each attempt.
        ASSERT_EQ(win->recon->interval(), 5000);
        win->recon->setInterval(100);
    }
    void TearDown() override {
        ControlwinTest::TearDown();
        platform::Dialogs::install(nullptr);
    }

    bool connected() const { return win->relaysock->state() == QAbstractSocket::ConnectedState; }
    // Makes the link and waits until the peer has it.
    void connectLink() {
        win->connectrelay();
        ASSERT_TRUE(server.waitForConnections(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return connected(); }));
    }

    zirtest::CapturedLog log;
    FakeRelayServer server;
    platform::ScriptedDialogs dialogs;
};
