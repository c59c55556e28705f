/*
 * Runs TestConnection and the command line against real database files: TTestDatabase supplies a
 * prepared database, TTempFolder holds scripts, settings files and paths that do not exist. The
 * first group checks the connection test's message and that the session is disconnected
 * afterwards. The fixture writes a nelo.ini with a scrambled masterkey password and runs
 * RunSetupCommandLine with a factory that makes TFbSetupSession objects. These tests pin the
 * script guard, which refuses without --force when the database already holds the wizard's own or
 * another version, and the exit codes and error-stream text for missing scripts, unreachable
 * databases and failing statements, with the password never echoed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "ConnectionTest.h"
#include "FbConnection.h"
#include "FbSetupSession.h"
#include "NelosetupTestSupport.h"
#include "PasswordCipher.h"
#include "SetupCommandLine.h"
#include "TestDatabase.h"
#include "Win1252.h"
#include "WizardVersion.h"

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

TEST(ConnectionTest, AReachableDatabaseWorks) {
    TTestDatabase db;
    TFbSetupSession session;
    const TConnectionTestResult result = TestConnection(session, EmbeddedSettings(db.Path()));
    EXPECT_TRUE(result.Works);
    EXPECT_EQ(result.Message, "De verbinding werkt!");
    // The session is disconnected again after the check, so TestConnection closes whatever it
    // opened.
    EXPECT_FALSE(session.Connected());
}

// Before the schema script a new database has no tables of its own: the check reads what there is and passes.
TEST(ConnectionTest, ANewDatabaseWithoutTablesWorks) {
    TTempFolder folder;
    const std::string path = folder.File("nieuw.fdb");
    {
        TFbConnection connection;
        connection.SetDatabase(path);
        connection.SetUserName("SYSDBA");
        connection.CreateDatabase(8192, false);
    }
    TFbSetupSession session;
    const TConnectionTestResult result = TestConnection(session, EmbeddedSettings(path));
    EXPECT_TRUE(result.Works) << result.Message;
    EXPECT_EQ(result.Message, "De verbinding werkt!");
}

// A user without the right to read some tables still has a working connection: rights are no damage.
TEST(ConnectionTest, TablesTheUserMayNotReadAreLeftOut) {
    TTestDatabase db;
    // KIJKER gets SELECT only on NELOVERSIE, so the other tables are unreadable to it; Disconnect
    // frees the file for the session below.
    db.Execute("GRANT SELECT ON NELOVERSIE TO KIJKER");
    db.Disconnect();
    TSetupSettings settings = EmbeddedSettings(db.Path());
    settings.Username = "KIJKER";
    settings.Password.clear();
    TFbSetupSession session;
    const TConnectionTestResult result = TestConnection(session, settings);
    EXPECT_TRUE(result.Works) << result.Message;
    EXPECT_EQ(result.Message, "De verbinding werkt!");
}

TEST(ConnectionTest, AMissingDatabaseGivesTheDatabasesText) {
    TTempFolder folder;
    TFbSetupSession session;
    // The folder nowhere does not exist, so opening fails instead of creating a database.
    TSetupSettings settings = EmbeddedSettings(folder.File("nowhere/nelo.fdb"));
    settings.Password = "Geheim321";
    const TConnectionTestResult result = TestConnection(session, settings);
    EXPECT_FALSE(result.Works);
    EXPECT_THAT(result.Message, StartsWith("De verbinding werkt niet! De melding is \n"));
    EXPECT_THAT(result.Message, HasSubstr("nelo.fdb"));
    // The error text is passed through, yet the password set above must not appear in it.
    EXPECT_THAT(result.Message, Not(HasSubstr("Geheim321")));
    EXPECT_FALSE(session.Connected());
}

// Run empties both streams before each call, so every assertion sees only that run's output. db
// and folder are declared before ini, so they are built first and ini's initialiser can use
// db.Path() and folder.Write.
class SetupCommandLineDbTest : public ::testing::Test {
  protected:
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunSetupCommandLine(args, out, err, ini, [] { return std::make_unique<TFbSetupSession>(); });
    }

    TTestDatabase db;
    TTempFolder folder;
    std::string ini =
        folder.Write("nelo.ini", "filename=" + db.Path() + "\r\nusername=SYSDBA\r\nencryptedpw=ja\r\n" +
                                     "password=" + Utf8ToWin1252(ScramblePassword("masterkey")) + "\r\n");
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SetupCommandLineDbTest, CheckTellsWhetherTheConnectionWorks) {
    EXPECT_EQ(Run({"--check"}), 0);
    EXPECT_EQ(out.str(), "De verbinding werkt!\n");

    // Rewriting ini points the settings at a file that does not exist while the fixture's database
    // stays as it is.
    ini = folder.Write("nelo.ini", "filename=" + folder.File("gone.fdb") + "\r\n");
    EXPECT_EQ(Run({"--check"}), 1);
    EXPECT_THAT(err.str(), StartsWith("De verbinding werkt niet! De melding is \n"));
}

TEST_F(SetupCommandLineDbTest, ScriptRefusesWhereTheWindowWouldAskUnlessForced) {
    const std::string script =
        folder.Write("s.sql", "CREATE TABLE NS_CLI (ID INTEGER)\nINSERT INTO NS_CLI VALUES (7)\n");
    // The prepared database already carries the wizard's own version, so without --force the
    // question the window would ask goes to out, the refusal to err, the exit code is 1 and the
    // table is not created.
    EXPECT_EQ(Run({"--script", script}), 1);
    EXPECT_THAT(out.str(), HasSubstr("De database is al gereed, wilt u toch het script uitvoeren?"));
    EXPECT_THAT(out.str(), HasSubstr("script wordt niet uitgevoerd\ndisconnected\nklaar\n"));
    EXPECT_EQ(err.str(),
              "Het script is niet uitgevoerd: De database is al gereed, wilt u toch het script uitvoeren?\n");
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NS_CLI'"), 0);

    // With --force the same script runs; out lists each statement, its result and the commit.
    EXPECT_EQ(Run({"--script", script, "--force"}), 0);
    EXPECT_THAT(out.str(), HasSubstr("executing INSERT INTO NS_CLI VALUES (7)\nexecuted \ncommited\n"));
    EXPECT_EQ(db.QueryInt("SELECT ID FROM NS_CLI"), 7);
}

TEST_F(SetupCommandLineDbTest, ScriptRefusesAnotherVersionUnlessForced) {
    // Version 1.0 differs from WizardVersion(), which turns the refusal into the other-version
    // message.
    db.Execute("UPDATE NELOVERSIE SET VERSIENUMMER = '1.0'");
    const std::string script =
        folder.Write("s.sql", "INSERT INTO NELOVERSIE (VERSIENUMMER) VALUES ('extra')\n");
    EXPECT_EQ(Run({"--script", script}), 1);
    EXPECT_THAT(out.str(),
                HasSubstr("De database is al vol, maar wel verkeerde versie, 1.0 ipv " + WizardVersion()));
    // Still one row: the refused run inserted nothing, and only the forced run adds the second.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM NELOVERSIE"), 1);
    EXPECT_EQ(Run({"--script", script, "--force"}), 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM NELOVERSIE"), 2);
}

TEST_F(SetupCommandLineDbTest, ScriptFailuresEndWithExitCodeOne) {
    // A missing script: out logs the open attempt and then the message, err repeats the message
    // alone.
    EXPECT_EQ(Run({"--script", folder.File("missing.sql")}), 1);
    EXPECT_EQ(out.str(), "openen " + folder.File("missing.sql") + "\nHet script " +
                             folder.File("missing.sql") + " bestaat niet.\n");
    EXPECT_EQ(err.str(), "Het script " + folder.File("missing.sql") + " bestaat niet.\n");

    // In a folder that does not exist, so that no database is created.
    ini = folder.Write("nelo.ini", "filename=" + folder.File("weg/gone.fdb") + "\r\npassword=Geheim654\r\n");
    // The script exists this time, so the failure comes from connecting; the error names the
    // database file, and neither stream may contain the password from the settings file.
    EXPECT_EQ(Run({"--script", folder.Write("t.sql", "SELECT 1 FROM RDB$DATABASE\n")}), 1);
    EXPECT_THAT(out.str(), HasSubstr("connect naar oracle db\n"));
    EXPECT_THAT(err.str(), HasSubstr("gone.fdb"));
    EXPECT_THAT(out.str() + err.str(), Not(HasSubstr("Geheim654")));
}

// The statements that worked are committed as before; the run still fails and names what did not work.
TEST_F(SetupCommandLineDbTest, AFailedStatementFailsTheRunAndIsNamedOnTheErrorStream) {
    const std::string script = folder.Write("s.sql",
                                            "CREATE TABLE NS_HALF (ID INTEGER)\n"
                                            "INSERT INTO NS_HALF VALUES (1)\n"
                                            "INSERT INTO GEEN_TABEL VALUES (2)\n"
                                            "INSERT INTO NS_HALF VALUES ('twee')\n"
                                            "INSERT INTO NS_HALF VALUES (3)\n");
    // Two of five statements fail (an unknown table and a non-integer value); the others are
    // committed, yet the run exits 1 and err opens with the count before listing each failure.
    EXPECT_EQ(Run({"--script", script, "--force"}), 1);
    EXPECT_THAT(out.str(), HasSubstr("FAIL INSERT INTO GEEN_TABEL VALUES (2) want "));
    EXPECT_THAT(out.str(), HasSubstr("commited\n"));
    EXPECT_THAT(
        err.str(),
        StartsWith("2 van de 5 opdrachten zijn mislukt:\nFAIL INSERT INTO GEEN_TABEL VALUES (2) want "));
    EXPECT_THAT(err.str(), HasSubstr("\nFAIL INSERT INTO NS_HALF VALUES ('twee') want "));
    // Rows 1 and 3 show that statements after a failure still run and are committed.
    EXPECT_EQ(db.QueryRows("SELECT ID FROM NS_HALF ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"1"}, {"3"}}));

    // A following clean run exits 0 with an empty err, so failures do not carry over between runs.
    EXPECT_EQ(Run({"--script", folder.Write("ok.sql", "INSERT INTO NS_HALF VALUES (4)\n"), "--force"}), 0);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
