/*
 * Runs the session against a Firebird server instead of a local database file. It covers one full
 * round of connecting, reading, writing, committing, a blob update, a generator and a pooled
 * query. It also covers reconnecting after the server ends the attachment, and the server's own
 * text in the errors for a wrong path and a wrong password.
 */
#include <gtest/gtest.h>

#include "FbConnection.h"
#include "LogCapture.h"
#include "TestDatabase.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"

namespace {

// These run only when scripts/test started a Firebird server and exported PELVAN_TEST_SERVER.
class ServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TTestDatabase::ServerAvailable()) {
            // GTEST_SKIP in SetUp marks the test skipped, and its body is not run.
            GTEST_SKIP() << "PELVAN_TEST_SERVER is not set";
        }
    }
};

TEST_F(ServerTest, SessionWorksThroughTheServer) {
    auto db = TTestDatabase::OnServer();
    // Target joins host and path with a colon, the form in which a Firebird client names a
    // database on a server.
    EXPECT_EQ(db->Target(), TTestDatabase::ServerHost() + ":" + db->Path());
    TLogCapture capture;
    TFbBaseDatabase session;
    session.SetLogTo(capture.log);
    session.SetDatabaseName("Server");
    db->ConfigureSession(session);
    session.Connect();
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM PRODUKTTYPE"), 21);
    session.ExecuteSQLStatement("INSERT INTO GEBIED (GEBIEDID, BESCHRIJVING) VALUES (2, 'Noord')");
    // Taken after the insert, so the commit below has a change to commit and the number must move
    // on.
    const int before = session.GetCurrentTransaction();
    session.CommitRetaining();
    EXPECT_NE(session.GetCurrentTransaction(), before);
    EXPECT_EQ(db->QueryText("SELECT BESCHRIJVING FROM GEBIED WHERE GEBIEDID = 2"), "Noord");
    session.UpdateBlob("UPDATE BEDRIJF SET BIJZONDERHEDEN = :B WHERE BEDRIJFID = 1", "B", "tekst");
    EXPECT_GE(session.GetAnyID("GEN_TERRASID"), 1);
    TQueryGuard q(session.OpenQuery("SELECT * FROM PRODUKTTYPE ORDER BY PRODUKTTYPEID"));
    EXPECT_EQ(q->RecordCount(), 21);
    EXPECT_EQ(q->FieldByName("BESCHRIJVING").AsString(), "Drank en Horeca");
    q->Close();
    session.DisConnect();
    EXPECT_TRUE(capture.Has("Server Firebird Connect: on " + db->Target() + " as SYSDBA"));
}

// The server ends the attachment in the middle of the work: the session says so in Dutch and connects again
// at the next statement.
TEST_F(ServerTest, LostConnectionThroughTheServerIsRecovered) {
    auto db = TTestDatabase::OnServer();
    TFbBaseDatabase session;
    db->ConfigureSession(session);
    session.Connect();
    const int id = session.GetInteger("SELECT CURRENT_CONNECTION FROM RDB$DATABASE", -1);
    // Another connection deletes the session's own MON$ATTACHMENTS row, which makes the server end
    // that attachment. The first statement after it throws TFbConnectionLost, and the same
    // statement then succeeds on a new attachment.
    db->Execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id));
    EXPECT_THROW(session.CountRecord("SELECT COUNT(*) FROM PRODUKTTYPE"), TFbConnectionLost);
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM PRODUKTTYPE"), 21);
    session.DisConnect();
}

TEST_F(ServerTest, WrongPathRaisesTheServersText) {
    TFbBaseDatabase session;
    session.SetDatabaseString(TTestDatabase::ServerHost() + ":/nonexistent/folder/nelo.fdb");
    session.SetUserName("SYSDBA");
    session.SetPassword(TTestDatabase::ServerPassword());
    try {
        session.Connect();
        FAIL() << "connected";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/folder/nelo.fdb"), std::string::npos) << e.what();
    }
    // A failed Connect leaves the session not connected.
    EXPECT_FALSE(session.Connected());
}

TEST_F(ServerTest, WrongCredentialsRaiseTheServersText) {
    auto db = TTestDatabase::OnServer();
    TFbBaseDatabase session;
    db->ConfigureSession(session);
    session.SetPassword("niet-het-wachtwoord");
    try {
        session.Connect();
        FAIL() << "connected with a wrong password";
    } catch (const XOException& e) {
        // Looks for one word of the server's own message rather than comparing the whole text.
        EXPECT_NE(std::string(e.what()).find("password"), std::string::npos) << e.what();
    }
}

}  // namespace
