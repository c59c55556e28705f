/*
 * Exercises the session class TFbBaseDatabase against a test database: connecting and its log
 * lines, the pool of named query entries, the helper reads with defaults, statements and their
 * wrapped engine errors, transaction control, and the cleanup on disconnect, lost connection and
 * destruction. Each test gets a fresh TTestDatabase whose table P holds four rows, and a session
 * that logs into a TLogCapture and is connected before the test body runs. Log lines and error
 * texts are mostly compared exactly, so their wording is part of what is tested.
 */
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <ibase.h>

#include "FbConnection.h"
#include "FbEngineError.h"
#include "IntegerList.h"
#include "LogCapture.h"
#include "PelvanDatabase.h"
#include "TestDatabase.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"

namespace {

// Members are built in the order declared, db, capture, session, and destroyed in reverse, so the
// session ends before the database it is connected to.
class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.Execute("CREATE TABLE P (ID INTEGER, NAAM VARCHAR(40))");
        db.Execute("INSERT INTO P VALUES (1, 'een')");
        db.Execute("INSERT INTO P VALUES (2, 'twee')");
        // Two rows share ID 2 and one has a NULL ID; the list, default and count tests below
        // depend on these four rows.
        db.Execute("INSERT INTO P VALUES (2, 'nog twee')");
        db.Execute("INSERT INTO P VALUES (NULL, 'leeg')");
        // Logging is routed and the name set before Connect, so the connect lines reach the
        // capture with the Pelvan prefix.
        session.SetLogTo(capture.log);
        session.SetDatabaseName("Pelvan");
        db.ConfigureSession(session);
        session.Connect();
    }
    TTestDatabase db;
    TLogCapture capture;
    TFbBaseDatabase session;
};

TEST_F(SessionTest, ConnectLogsTargetAndTransactionParameters) {
    EXPECT_TRUE(session.Connected());
    EXPECT_TRUE(capture.Has("Pelvan Firebird Connect: on " + db.Target() + " as SYSDBA"));
    // Each transaction parameter is logged on its own line, each ending in a newline.
    EXPECT_TRUE(capture.Has("transNelo parameters: read_committed\nrec_version\nnowait\n"));
}

// Entries are numbered from 1 and a new query takes the lowest free one: with qry1 closed and qry2
// still open, the third query is named qry1.
TEST_F(SessionTest, OpenQueryTakesLowestFreeEntryAndCloseReleasesIt) {
    TFbQuery& a = session.OpenQuery("SELECT ID FROM P", ltDebug);
    TFbQuery& b = session.OpenQuery("SELECT NAAM FROM P", ltDebug);
    EXPECT_EQ(a.Name(), "qry1");
    EXPECT_EQ(b.Name(), "qry2");
    EXPECT_EQ(a.RecordCount(), 4);
    EXPECT_TRUE(capture.Has("Pelvan.qry1: SELECT ID FROM P"));
    EXPECT_TRUE(capture.Has("Pelvan.qry1 opened"));
    a.Close();
    EXPECT_FALSE(session.PoolEntry(1).InUse());
    EXPECT_TRUE(capture.Has("Pelvan.qry1 closed"));
    TFbQuery& c = session.OpenQuery("SELECT 1 FROM RDB$DATABASE");
    EXPECT_EQ(c.Name(), "qry1");
    b.Close();
    c.Close();
}

// The attachment ended on the server side (as when the server stops or an administrator ends it): a clear
// Dutch message, every pooled result set given back, and the next statement connects again by itself.
TEST_F(SessionTest, LostConnectionIsReportedAndTheNextStatementConnectsAgain) {
    const int id = session.GetInteger("SELECT CURRENT_CONNECTION FROM RDB$DATABASE", -1);
    // held is left open, so the check below shows that the loss closes every entry in use, not
    // only the one whose statement failed.
    TFbQuery& held = session.OpenQuery("SELECT ID FROM P");
    db.Execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id));
    try {
        session.OpenQuery("SELECT COUNT(*) FROM P").Close();
        FAIL() << "no error";
    } catch (const TFbConnectionLost& e) {
        EXPECT_NE(std::string(e.what()).find("De verbinding met de database is verbroken"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(held.Active());
    for (int key = 1; key <= TFbBaseDatabase::PoolSize; ++key) {
        EXPECT_FALSE(session.PoolEntry(key).InUse()) << key;
    }
    // The count succeeds and CURRENT_CONNECTION differs from id, so the session attached again on
    // its own.
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM P"), 4);
    EXPECT_TRUE(session.Connected());
    EXPECT_NE(session.GetInteger("SELECT CURRENT_CONNECTION FROM RDB$DATABASE", -1), id);
}

// The pool holds six entries: the seventh open is refused while all six stay active, and closing
// open[3], which is qry4, lets the next query take exactly that entry.
TEST_F(SessionTest, SeventhQueryIsRefusedWithTheOpenStatements) {
    std::vector<TFbQuery*> open;
    for (int i = 1; i <= 6; ++i) {
        open.push_back(&session.OpenQueryFmt("SELECT %d FROM RDB$DATABASE", i));
    }
    try {
        session.OpenQuery("SELECT 7 FROM RDB$DATABASE");
        FAIL() << "seventh query opened";
    } catch (const XOException& e) {
        // The message is a heading line, a blank line, then one line per entry in pool order; for
        // i = 2 that line reads qry2: SELECT 2 FROM RDB$DATABASE.
        std::string expected = "Pelvan: maximum open queries bereikt\n";
        for (int i = 1; i <= 6; ++i) {
            expected += "\nqry" + std::to_string(i) + ": SELECT " + std::to_string(i) + " FROM RDB$DATABASE";
        }
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_TRUE(capture.Has("Pelvan: alle queries in gebruik: "));
    for (TFbQuery* q : open) {
        EXPECT_TRUE(q->Active());
    }
    open[3]->Close();
    TFbQuery& next = session.OpenQuery("SELECT 8 FROM RDB$DATABASE");
    EXPECT_EQ(next.Name(), "qry4");
    next.Close();
    for (TFbQuery* q : open) {
        q->Close();
    }
}

TEST_F(SessionTest, FailedOpenReleasesTheEntryAndWrapsTheError) {
    try {
        session.OpenQuery("SELECT NIETS FROM P");
        FAIL() << "no error";
    } catch (const XOException& e) {
        // A Dutch sentence of what failed, the engine's own text on the lines below it.
        const std::string text = e.what();
        // The text must begin with the sentence and a newline; rfind from position 0 only tests
        // for a prefix.
        EXPECT_EQ(text.rfind("Het lezen uit de database is mislukt.\n", 0), 0u) << text;
        EXPECT_NE(text.find("Column unknown"), std::string::npos) << text;
        EXPECT_NE(text.find("NIETS"), std::string::npos) << text;
        // The method name must not appear in what the user is shown.
        EXPECT_EQ(text.find("OpenQuery"), std::string::npos) << text;
        // The engine's text and codes stay available.
        const auto* engine = dynamic_cast<const TFbEngineError*>(&e);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(text, "Het lezen uit de database is mislukt.\n" + engine->EngineText());
        EXPECT_EQ(engine->EngineText().rfind("Dynamic SQL Error", 0), 0u) << engine->EngineText();
        // The engine's status code for the unknown column and its SQLCODE are kept on the error.
        EXPECT_TRUE(engine->HasCode(isc_dsql_field_err));
        EXPECT_EQ(engine->SqlCode(), -206);
        // The server's error is attached as the inner error.
        EXPECT_NE(dynamic_cast<const std::nested_exception*>(&e), nullptr);
    }
    // The failed open still gives qry1 back and logs it closed, followed by the same error text
    // under the entry's name.
    EXPECT_FALSE(session.PoolEntry(1).InUse());
    EXPECT_TRUE(capture.Has("Pelvan.qry1 closed"));
    EXPECT_TRUE(capture.Has("Pelvan.qry1: Het lezen uit de database is mislukt.\nDynamic SQL Error"));
}

TEST_F(SessionTest, DoubleCloseReleasesOnlyOnce) {
    TFbQuery& a = session.OpenQuery("SELECT ID FROM P");
    a.Close();
    TFbQuery& b = session.OpenQuery("SELECT NAAM FROM P");  // takes qry1 again
    // a and b are one object, so a reference kept after Close points at whatever query takes that
    // entry next.
    ASSERT_EQ(&a, &b);
    TFbQuery& c = session.OpenQuery("SELECT 1 FROM RDB$DATABASE");
    c.Close();
    c.Close();  // second close of qry2: nothing
    // The second Close of qry2 neither frees anything more nor logs again, so qry1, now b, stays
    // in use.
    EXPECT_TRUE(session.PoolEntry(1).InUse());
    EXPECT_FALSE(session.PoolEntry(2).InUse());
    EXPECT_EQ(capture.Count("Pelvan.qry2 closed"), 1);
    b.Close();
}

TEST_F(SessionTest, GetIntegerTextAndCountDefaults) {
    // GetInteger returns the default both for no row and for a NULL value, and GetText returns an
    // empty string for no row. The Fmt variants format the SQL printf style first.
    EXPECT_EQ(session.GetInteger("SELECT ID FROM P WHERE ID = 1", -1), 1);
    EXPECT_EQ(session.GetInteger("SELECT ID FROM P WHERE ID = 99", -1), -1);
    EXPECT_EQ(session.GetInteger("SELECT ID FROM P WHERE ID IS NULL", -7), -7);
    EXPECT_EQ(session.GetIntegerFmt("SELECT ID FROM P WHERE NAAM = '%s'", 0, "twee"), 2);
    EXPECT_EQ(session.GetText("SELECT NAAM FROM P WHERE ID = 1"), "een");
    EXPECT_EQ(session.GetText("SELECT NAAM FROM P WHERE ID = 99"), "");
    EXPECT_EQ(session.GetTextFmt("SELECT NAAM FROM P WHERE ID %s", "IS NULL"), "leeg");
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM P"), 4);
    EXPECT_TRUE(capture.Has("Count: 4"));
    // MAX over no rows is NULL and CountRecordFmt gives 0 for it; after both calls only one Count:
    // line is expected in the log.
    EXPECT_EQ(session.CountRecordFmt("SELECT MAX(ID) FROM P WHERE ID > %d", 10), 0);
    EXPECT_EQ(capture.Count("Count: "), 1);
    // Every helper gives its pool entry back.
    for (int key = 1; key <= TFbBaseDatabase::PoolSize; ++key) {
        EXPECT_FALSE(session.PoolEntry(key).InUse());
    }
}

TEST_F(SessionTest, GetIntegerListDistinctInRowOrder) {
    TIntegerList list;
    list.Add(99);
    // With these arguments the 99 already there is dropped, the NULL row is left out and the
    // second 2 is not added, so the list ends as [1, 2].
    session.GetIntegerList("SELECT ID FROM P ORDER BY NAAM", list, false, true, -1);
    // een(1), leeg(null, omitted), nog twee(2), twee(2 again)
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(99), -1);
    EXPECT_EQ(list.First(), 1);
    EXPECT_EQ(list.Last(), 2);
    list.Clear();
    list.Add(2);
    // With the other arguments the 2 already there stays, the NULL row is added as -1 and neither
    // 2 row is added again, giving [2, 1, -1].
    session.GetIntegerListFmt("SELECT ID FROM P ORDER BY %s", list, true, false, -1, "NAAM");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.First(), 2);
    EXPECT_EQ(list.IndexOf(1), 1);
    EXPECT_EQ(list.Last(), -1);
}

TEST_F(SessionTest, ExecuteSQLStatementAndItsError) {
    session.ExecuteSQLStatement("UPDATE P SET NAAM = 'x' WHERE ID = 1");
    // The log shows the call with the SQL quoted as given, the pooled entry qryExecute, and the
    // current transaction.
    EXPECT_TRUE(capture.Has("Pelvan.ExecuteSQLStatement('UPDATE P SET NAAM = 'x' WHERE ID = 1');"));
    EXPECT_TRUE(capture.Has("Pelvan.qryExecute executed."));
    EXPECT_TRUE(capture.Has("Executed: UPDATE P SET NAAM = 'x' WHERE ID = 1"));
    EXPECT_TRUE(capture.Has("Current transaction: "));
    // Not committed yet: another connection does not see it.
    EXPECT_EQ(db.QueryText("SELECT NAAM FROM P WHERE ID = 1"), "een");
    session.CommitRetaining();
    EXPECT_EQ(db.QueryText("SELECT NAAM FROM P WHERE ID = 1"), "x");
    try {
        session.ExecuteSQLStatementFmt("UPDATE %s SET NAAM = 'y'", "ONBEKEND");
        FAIL() << "no error";
    } catch (const TFbEngineError& e) {
        const std::string text = e.what();
        // The same shape as for a failed read, with its own sentence: the sentence, a newline,
        // then the engine's text; the code and SQLCODE -204 belong to the unknown table.
        EXPECT_EQ(text, "Het uitvoeren van een opdracht in de database is mislukt.\n" + e.EngineText());
        EXPECT_NE(text.find("Table unknown"), std::string::npos) << text;
        EXPECT_NE(text.find("ONBEKEND"), std::string::npos) << text;
        EXPECT_TRUE(e.HasCode(isc_dsql_relation_err));
        EXPECT_EQ(e.SqlCode(), -204);
    }
}

// A connection that cannot be made says so in Dutch and names the database; the engine's text follows.
TEST_F(SessionTest, AFailedConnectionSaysWhatFailedInDutch) {
    TFbBaseDatabase other;
    other.SetLogTo(capture.log);
    db.ConfigureSession(other);
    const std::string missing = db.Path() + ".ontbreekt";
    other.SetDatabaseString(missing);
    try {
        other.Connect();
        FAIL() << "connected to a missing file";
    } catch (const TFbEngineError& e) {
        EXPECT_EQ(std::string(e.what()), "De verbinding met de database " + missing +
                                             " kon niet worden gemaakt.\n" + e.EngineText());
        // The engine's own text names the missing file as well, and its status code is an I/O
        // error.
        EXPECT_NE(e.EngineText().find(missing), std::string::npos) << e.EngineText();
        EXPECT_TRUE(e.HasCode(isc_io_error));
    }
    // An empty database string is refused with a fixed sentence that is compared whole, so no
    // engine text follows it.
    other.SetDatabaseString("");
    try {
        other.Connect();
        FAIL() << "connected without a database";
    } catch (const XOException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Er is geen database opgegeven: de naam van het databasebestand ontbreekt.");
    }
}

// Texts travel only in a character set the programs convert; another one is refused before the engine is
// asked, with a message that names it and the sets to choose from.
TEST_F(SessionTest, AConnectionCharacterSetTheProgramsCannotConvertIsRefused) {
    const std::string choices = "kies UTF8, UNICODE_FSS, WIN1252, ISO8859_1 of NONE.";
    for (const auto& [charset, shown] : std::vector<std::pair<std::string, std::string>>{
             {"KOI8R", "KOI8R"}, {"win1251", "WIN1251"}, {"ASCII", "ASCII"}}) {
        TFbBaseDatabase other;
        db.ConfigureSession(other);
        other.SetCharSet(charset);
        try {
            other.Connect();
            FAIL() << charset << " connected";
        } catch (const XOException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "De tekenset " + shown + " (charset in nelo.ini) wordt niet ondersteund: " + choices);
        }
        EXPECT_FALSE(other.Connected());
    }
    // All five accepted sets connect, in any letter case, unicode_fss included, and read the same
    // plain text.
    for (const char* charset : {"UTF8", "unicode_fss", "WIN1252", "ISO8859_1", "NONE"}) {
        TFbBaseDatabase other;
        db.ConfigureSession(other);
        other.SetCharSet(charset);
        other.Connect();
        EXPECT_EQ(other.GetText("SELECT NAAM FROM P WHERE ID = 1"), "een") << charset;
        other.DisConnect();
    }
}

// The report client and the update tool run their statements through the session: a COMMIT or ROLLBACK among
// them ends the session's transaction, the next statement starts a new one, and the session's own commits
// and disconnect go on without touching what the statement ended.
TEST_F(SessionTest, CommitAndRollbackStatementsKeepTheSessionUsable) {
    session.ExecuteSQLStatement("INSERT INTO P VALUES (10, 'vast')");
    session.ExecuteSQLStatement("commit");
    session.ExecuteSQLStatement("INSERT INTO P VALUES (11, 'terug')");
    session.ExecuteSQLStatement("rollback work");
    session.CommitRetaining();
    session.ExecuteSQLStatement("INSERT INTO P VALUES (12, 'ook vast')");
    session.Refresh();
    session.ExecuteSQLStatement("INSERT INTO P VALUES (13, 'open')");
    session.ExecuteSQLStatement("COMMIT WORK");
    session.DisConnect();
    EXPECT_FALSE(session.Connected());
    // 10 is kept by commit, 11 undone by rollback work, 12 kept by Refresh and 13 by COMMIT WORK.
    // CommitRetaining right after a rollback statement and DisConnect after COMMIT WORK both go
    // through without error.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM P WHERE ID IN (10, 12, 13)"), 3);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM P WHERE ID = 11"), 0);
}

TEST_F(SessionTest, CommitRetainingChangesTheTransactionNumber) {
    // The server keeps the number of a transaction that changed nothing; after a change it moves on.
    session.ExecuteSQLStatement("UPDATE P SET NAAM = 'drie' WHERE ID IS NULL");
    const int before = session.GetCurrentTransaction();
    session.CommitRetaining();
    EXPECT_NE(session.GetCurrentTransaction(), before);
    EXPECT_TRUE(capture.Has("Pelvan.CommitRetaining;"));
}

TEST_F(SessionTest, RollbacksUndoUncommittedWork) {
    session.ExecuteSQLStatement("DELETE FROM P");
    session.RollbackRetaining();
    // RollbackRetaining undoes the delete, so all 4 rows are counted again.
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM P"), 4);
    session.ExecuteSQLStatement("DELETE FROM P");
    const int before = session.GetCurrentTransaction();
    session.Rollback();
    // After Rollback the session reads in a different transaction, and the second delete is undone
    // as well.
    EXPECT_NE(session.GetCurrentTransaction(), before);
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM P"), 4);
    EXPECT_TRUE(capture.Has("Pelvan.RollbackRetaining;"));
    EXPECT_TRUE(capture.Has("Pelvan.Rollback;"));
}

TEST_F(SessionTest, RefreshCommitsAndSeesOthersWork) {
    session.ExecuteSQLStatement("UPDATE P SET NAAM = 'mijn' WHERE ID = 1");
    db.Execute("INSERT INTO P VALUES (5, 'ander')");
    session.Refresh();
    EXPECT_TRUE(capture.Has("Pelvan.Refresh;"));
    EXPECT_TRUE(capture.Has("Pelvan.Commit;"));
    // Refresh commits the session's own update, which the other connection then reads, and the row
    // inserted by db is counted afterwards: 4 + 1 = 5.
    EXPECT_EQ(db.QueryText("SELECT NAAM FROM P WHERE ID = 1"), "mijn");
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM P"), 5);
}

TEST_F(SessionTest, UpdateBlobWritesTheParameter) {
    db.Execute("CREATE TABLE B (ID INTEGER, TEKST BLOB SUB_TYPE TEXT)");
    db.Execute("INSERT INTO B (ID) VALUES (1)");
    // The text holds a newline and a non-ASCII letter and must read back unchanged through the
    // other connection after the commit.
    session.UpdateBlob("UPDATE B SET TEKST = :TEKST WHERE ID = 1", "TEKST", "regel 1\nregel 2 ë");
    session.CommitRetaining();
    EXPECT_EQ(db.QueryText("SELECT TEKST FROM B"), "regel 1\nregel 2 ë");
    EXPECT_TRUE(capture.Has("Pelvan.UpdateBlob: Executing : UPDATE B SET TEKST = :TEKST WHERE ID = 1"));
    EXPECT_TRUE(capture.Has("BlobParamName : TEKST"));
    EXPECT_TRUE(capture.Has("UpdateBlob: Executed : "));
}

TEST_F(SessionTest, GetAnyIDAdvancesTheGenerator) {
    const int first = session.GetAnyID("gen_terrasid");
    // Both spellings reach the same generator, so the second call returns first + 1.
    EXPECT_EQ(session.GetAnyID("GEN_TERRASID"), first + 1);
    EXPECT_TRUE(capture.Has("Pelvan.GetAnyID('gen_terrasid');"));
    EXPECT_TRUE(capture.Has("Pelvan.GetAnyID('GEN_TERRASID'): " + std::to_string(first + 1) + ";"));
    EXPECT_TRUE(capture.Has("SELECT GEN_ID(GEN_TERRASID,1) FROM RDB$DATABASE"));
    EXPECT_THROW(session.GetAnyID("GEN_ONBEKEND"), XOException);
    // A name carrying SQL after it raises XOException, as an unknown generator does.
    EXPECT_THROW(session.GetAnyID("X,1) FROM RDB$DATABASE; --"), XOException);
}

TEST_F(SessionTest, OpenTableSelectsEverything) {
    TQueryGuard q(session.OpenTable("P"));
    EXPECT_EQ(q->RecordCount(), 4);
    // OpenTable selects every row and column of P: 4 rows, 2 fields.
    EXPECT_EQ(q->FieldCount(), 2);
    EXPECT_TRUE(capture.Has("Pelvan.OpenTable: P"));
}

TEST_F(SessionTest, VoegVeldAanTabelToeInAnyLetterCase) {
    // Names are matched in any letter case: naam already exists in P so no ALTER TABLE runs, Extra
    // is added once, and EXTRA is later found and not added again.
    session.VoegVeldAanTabelToe("naam", "VARCHAR(10)", "p");  // exists already
    EXPECT_FALSE(capture.Has("ALTER TABLE"));
    session.VoegVeldAanTabelToe("Extra", "INTEGER", "P");
    EXPECT_TRUE(capture.Has("ALTER TABLE P ADD Extra INTEGER"));
    session.CommitRetaining();
    session.VoegVeldAanTabelToe("EXTRA", "INTEGER", "p");
    EXPECT_EQ(capture.Count("Executed: ALTER TABLE"), 1);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(EXTRA) FROM P"), 0);
}

TEST_F(SessionTest, Interbase6RewriteReachesTheServer) {
    session.SetUseInterbase6(true);
    EXPECT_EQ(session.GetInteger("select id from p where lower(naam) = 'een'", -1), 1);
    // The rewrite turns lower(naam) into UPPER(NAAM) and upper-cases the literal before the SQL is
    // logged and sent, and the server still finds row 1.
    EXPECT_TRUE(capture.Has("Pelvan.qry1: select id from p where UPPER(NAAM) = 'EEN'"));
}

TEST_F(SessionTest, DisConnectClosesAForgottenQuery) {
    TFbQuery& forgotten = session.OpenQuery("SELECT ID FROM P");
    session.DisConnect();
    EXPECT_FALSE(session.Connected());
    // DisConnect closes the forgotten query, gives its entry back and logs its SQL once.
    EXPECT_FALSE(forgotten.Active());
    EXPECT_FALSE(session.PoolEntry(1).InUse());
    EXPECT_EQ(capture.Count("Query qry1 is still open: \"SELECT ID FROM P\""), 1);
    // And it can connect again.
    session.Connect();
    EXPECT_EQ(session.CountRecord("SELECT COUNT(*) FROM P"), 4);
}

TEST_F(SessionTest, GuiModeShowsTheForgottenQuery) {
    std::vector<std::string> shown;
    const LogGuiHooks saved = GetLogGuiHooks();
    LogGuiHooks hooks = saved;
    // The GUI hooks are global, so the old ones are saved and restored; in GUI mode the forgotten
    // query's message goes to the error box.
    hooks.ShowErrorBox = [&](const std::string& m) { shown.push_back(m); };
    SetLogGuiHooks(hooks);
    session.SetGUIMode(true);
    session.OpenQuery("SELECT ID FROM P");
    session.DisConnect();
    SetLogGuiHooks(saved);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Query qry1 is still open: \"SELECT ID FROM P\"");
}

TEST_F(SessionTest, DestructionLogsAQueryStillInUse) {
    TLogCapture own;
    {
        TFbBaseDatabase other;
        other.SetLogTo(own.log);
        db.ConfigureSession(other);
        other.Connect();
        // The query is still open when other is destroyed at the closing brace, and the destructor
        // logs it as still in use.
        other.OpenQuery("SELECT NAAM FROM P");
    }
    EXPECT_EQ(own.Count("Query qry1 still in use: SELECT NAAM FROM P"), 1);
}

TEST_F(SessionTest, ToStringShowsConnectedButNoPassword) {
    session.SetPassword("geheim");
    const std::string text = session.ToString();
    EXPECT_NE(text.find("Connected:      true\n"), std::string::npos);
    // The six-letter password is shown as eight asterisks, so neither it nor its length appears.
    EXPECT_NE(text.find("Password:       ********\n"), std::string::npos);
    EXPECT_EQ(text.find("geheim"), std::string::npos);
}

TEST_F(SessionTest, ConnectedPropertyOpensAndCloses) {
    session.SetConnected(false);
    EXPECT_FALSE(session.Connected());
    // SetConnected(false) disconnects and SetConnected(true) connects again.
    session.SetConnected(true);
    EXPECT_TRUE(session.Connected());
}

TEST(PelvanDatabaseTest, GlobalSessionIsOneInstance) {
    TPelvanDatabase& a = PelvanDatabase();
    TPelvanDatabase& b = PelvanDatabase();
    // PelvanDatabase returns the same instance on each call and logs to AppLog; once configured,
    // it connects like any session.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a.LogTo(), &AppLog());
    TTestDatabase db;
    db.ConfigureSession(a);
    a.Connect();
    EXPECT_EQ(a.CountRecord("SELECT COUNT(*) FROM PRODUKTTYPE WHERE PRODUKTTYPEID = 22"), 1);
    a.DisConnect();
}

}  // namespace
