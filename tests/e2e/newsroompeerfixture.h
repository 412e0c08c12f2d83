#pragma once
// The real program against a newsroom of a case's own: a private MariaDB
// server holding the sample newsroom and a relay server on 127.0.0.1, with
// the program's newsroom settings naming both.
#include "e2efixture.h"
#include "fakerelayserver.h"
#include "privatemariadb.h"

class NewsroomPeerE2E : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        const QString started = db.start();
        ASSERT_TRUE(started.isEmpty())
            << "the private MariaDB server did not start: " << started.toStdString();
        writeNewsroomPrefs(db.port(), server.port());
    }

    zirtest::PrivateMariaDb db;
    FakeRelayServer server;
};
