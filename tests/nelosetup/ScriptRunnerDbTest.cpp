/*
 * Tests TScriptRunner against a real embedded Firebird database. A recording decorator wraps the
 * real session, scripted prompts answer the version check, and a captured log holds every line.
 * The tests cover how scripts are split and sent, and the pattern of retaining commits and
 * rollbacks around metadata changes. They also cover refusals that happen before any connection,
 * the version check's decisions, creating a missing database file, and filling a brand-new
 * database with the project schema. Each test checks results both through the runner's counts and
 * log and by querying the database directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "FbSetupSession.h"
#include "NelosetupTestSupport.h"
#include "ScriptRunner.h"
#include "TestDatabase.h"
#include "VersionCheck.h"
#include "WizardVersion.h"
#include "XOException.h"

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The real session, with a record of the transaction calls the runner makes.
class TRecordingSession : public ISetupSession {
  public:
    // Each entry names one session call in order. For Execute only the first word is kept
    // ("execute CREATE"), so expected sequences stay short.
    std::vector<std::string> Calls;
    void Connect(const TSetupConnectionParams& params) override {
        Calls.push_back("connect");
        real_.Connect(params);
    }
    void CreateDatabase(const TSetupConnectionParams& params) override {
        Calls.push_back("create");
        real_.CreateDatabase(params);
    }
    // Connected is not recorded, and neither is FirstRowField below, so the runner's version
    // queries never show up in Calls.
    bool Connected() const override { return real_.Connected(); }
    void Disconnect() noexcept override {
        Calls.push_back("disconnect");
        real_.Disconnect();
    }
    void Execute(const std::string& sql) override {
        // When the statement has no space, find returns npos and the whole statement is recorded.
        Calls.push_back("execute " + sql.substr(0, sql.find(' ')));
        real_.Execute(sql);
    }
    void CommitRetaining() override {
        Calls.push_back("commit retaining");
        real_.CommitRetaining();
    }
    void Commit() override {
        Calls.push_back("commit");
        real_.Commit();
    }
    void RollbackRetaining() override {
        Calls.push_back("rollback retaining");
        real_.RollbackRetaining();
    }
    std::optional<std::string> FirstRowField(const std::string& sql, const std::string& field) override {
        return real_.FirstRowField(sql, field);
    }

  private:
    TFbSetupSession real_;
};

// Members are built in declaration order: the test database first, then the folder, session,
// prompts and log. Run overwrites the same script.sql on every call, so one test can run several
// scripts in turn.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    TScriptRunResult Run(const std::string& script) { return RunFile(folder.Write("script.sql", script)); }
    TScriptRunResult RunFile(const std::string& file) {
        // Each run gets a fresh runner over the same session, prompts and log, so Calls, Asked and
        // the log lines keep adding up across runs in one test.
        TScriptRunner runner(session, prompts, log.Log(), WizardVersion());
        return runner.Run(file, EmbeddedSettings(db.Path()));
    }

    TTestDatabase db;
    TTempFolder folder;
    TRecordingSession session;
    TScriptedPrompts prompts;
    TCapturedLog log;
};

// An empty version table: the script may run.
class ScriptRunnerOnEmptyVersionTest : public ScriptRunnerTest {
  protected:
    // With no version row the runner goes ahead without prompting. The plain fixture's version row
    // instead leads to the "already ready" question, as TheOwnVersionAsksAndRunsOnlyOnYes shows.
    void SetUp() override { db.Execute("DELETE FROM NELOVERSIE"); }
};

TEST_F(ScriptRunnerOnEmptyVersionTest, RunsEachStatementAsWrittenAndLogsEveryStep) {
    // The script mixes a comment line, a comment after a statement, CRLF with blanks around a
    // statement, an empty line, two statements on one line, one statement over two lines, a
    // failing insert and a last statement without a semicolon.
    const std::string file = folder.Write("script.sql",
                                          "CREATE TABLE NS_T (ID INTEGER, NAAM VARCHAR(40));\n"
                                          "/* a comment line */\n"
                                          "INSERT INTO NS_T VALUES (1, 'een'); /* after a statement */\n"
                                          "   INSERT INTO NS_T VALUES (2, 'twee');   \r\n"
                                          "\n"
                                          "INSERT INTO NS_T VALUES (3, 'drie'); INSERT INTO NS_T\n"
                                          "  VALUES (4, 'vier');\n"
                                          "INSERT INTO NS_MISSING VALUES (5);\n"
                                          "INSERT INTO NS_T VALUES (6, 'zes')\n");
    const TScriptRunResult result = RunFile(file);

    // Seven statements are sent. Executed counts only the six that succeeded and Failed counts the
    // one into the missing table, yet the run still commits.
    EXPECT_TRUE(result.Committed);
    EXPECT_EQ(result.Executed, 6);
    EXPECT_EQ(result.Failed, 1);
    // Statements are logged without their terminating semicolon. The failed statement also gets an
    // "executed " line after its FAIL line, which carries the engine's message after "want ".
    EXPECT_THAT(log.Lines(),
                ElementsAre("openen " + file, "geopend " + file, "connect naar oracle db",
                            "executing CREATE TABLE NS_T (ID INTEGER, NAAM VARCHAR(40))", "executed ",
                            "executing INSERT INTO NS_T VALUES (1, 'een')", "executed ",
                            "executing INSERT INTO NS_T VALUES (2, 'twee')", "executed ",
                            "executing INSERT INTO NS_T VALUES (3, 'drie')", "executed ",
                            // A statement over two lines is sent as it was written.
                            "executing INSERT INTO NS_T\n  VALUES (4, 'vier')", "executed ",
                            "executing INSERT INTO NS_MISSING VALUES (5)",
                            AllOf(StartsWith("FAIL INSERT INTO NS_MISSING VALUES (5) want "),
                                  HasSubstr("NS_MISSING")),
                            "executed ", "executing INSERT INTO NS_T VALUES (6, 'zes')", "executed ",
                            "commited", "disconnected", "klaar"));

    // A failing statement does not undo the others; the table created in the run was filled in the same run.
    EXPECT_EQ(db.QueryRows("SELECT ID, NAAM FROM NS_T ORDER BY ID"),
              (std::vector<std::vector<std::string>>{
                  {"1", "een"}, {"2", "twee"}, {"3", "drie"}, {"4", "vier"}, {"6", "zes"}}));
}

// Comment markers inside texts, comments over several lines and a procedure made through SET TERM: each
// statement reaches the database exactly as its author wrote it, and nothing inside a comment runs.
TEST_F(ScriptRunnerOnEmptyVersionTest, CommentsTextsAndSetTermReachTheDatabaseAsWritten) {
    // Five statements run: the table, the inserts with IDs 1 and 3, the procedure and the final
    // insert. The insert with ID 2 sits inside a block comment. The two SET TERM lines are
    // directives for the splitter and are neither sent nor logged.
    const TScriptRunResult result =
        Run("CREATE TABLE NS_S (ID INTEGER, WAARDE VARCHAR(60));\n"
            "INSERT INTO NS_S VALUES (1, '/srv/sjablonen/*.rtf');\n"
            "/* uitgezet:\n"
            "INSERT INTO NS_S VALUES (2, 'uit het commentaar');\n"
            "*/\n"
            "INSERT INTO NS_S VALUES (3, 'een; -- twee'); -- drie\n"
            "SET TERM ^ ;\n"
            "CREATE PROCEDURE NS_DUBBEL (X INTEGER) RETURNS (Y INTEGER) AS\n"
            "BEGIN\n"
            "  Y = X * 2;\n"
            "  SUSPEND;\n"
            "END^\n"
            "SET TERM ; ^\n"
            "INSERT INTO NS_S SELECT Y, 'uit de procedure' FROM NS_DUBBEL(2);\n");
    EXPECT_EQ(result.Failed, 0) << log.Text();
    EXPECT_EQ(result.Executed, 5);
    EXPECT_TRUE(result.Committed);
    EXPECT_THAT(log.Text(), Not(HasSubstr("SET TERM")));
    // The procedure doubles its input, so calling it with 2 yields the row with ID 4.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'NS_DUBBEL'"), 1);
    EXPECT_EQ(db.QueryRows("SELECT ID, WAARDE FROM NS_S ORDER BY ID"),
              (std::vector<std::vector<std::string>>{
                  {"1", "/srv/sjablonen/*.rtf"}, {"3", "een; -- twee"}, {"4", "uit de procedure"}}));
}

TEST_F(ScriptRunnerOnEmptyVersionTest, AnUnclosedTextRefusesTheWholeScriptNamingItsLine) {
    db.Execute("CREATE TABLE NS_O (ID INTEGER)");
    const std::string file = folder.Write("open.sql",
                                          "INSERT INTO NS_O VALUES (1);\n"
                                          "UPDATE NS_O SET ID = 'open;\n"
                                          "INSERT INTO NS_O VALUES (2);\n");
    try {
        RunFile(file);
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Het script " + file +
                      " wordt niet uitgevoerd: Op regel 2 begint een tekst tussen enkele "
                      "aanhalingstekens (') die niet wordt afgesloten.");
    }
    // The refusal comes before any session call, so nothing was connected or executed.
    EXPECT_TRUE(session.Calls.empty());
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM NS_O"), 0);
}

// No semicolons here: each line is its own statement. The expected calls show a retaining commit
// before every DDL statement, which keeps the preceding plain statements, and another after each
// DDL that succeeds. The failing duplicate CREATE is followed by a retaining rollback instead, and
// the final commit keeps the last insert.
TEST_F(ScriptRunnerOnEmptyVersionTest, CommitsRetainingOnlyAfterMetadataChangesAndOnceAtTheEnd) {
    Run("CREATE TABLE NS_A (ID INTEGER)\n"
        "INSERT INTO NS_A VALUES (1)\n"
        "ALTER TABLE NS_A ADD NAAM VARCHAR(10)\n"
        "UPDATE NS_A SET NAAM = 'x'\n"
        "CREATE TABLE NS_A (ID INTEGER)\n"
        "INSERT INTO NS_A VALUES (2, 'y')\n");
    EXPECT_THAT(session.Calls,
                ElementsAre("connect", "commit retaining", "execute CREATE", "commit retaining",
                            "execute INSERT", "commit retaining", "execute ALTER", "commit retaining",
                            "execute UPDATE", "commit retaining", "execute CREATE", "rollback retaining",
                            "execute INSERT", "commit", "disconnect"));
    // The two-column insert works because the ALTER was committed before it ran, and the UPDATE
    // survives the later rollback because a retaining commit came first.
    EXPECT_EQ(db.QueryRows("SELECT ID, NAAM FROM NS_A ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"1", "x"}, {"2", "y"}}));
    EXPECT_THAT(log.Text(), HasSubstr("FAIL CREATE TABLE NS_A (ID INTEGER) want "));
}

TEST_F(ScriptRunnerOnEmptyVersionTest, StatementsAreCommittedOnlyByTheFinalCommit) {
    // A session that breaks off before the end: the plain statements of the run are not kept.
    class TFailingCommit : public TRecordingSession {
      public:
        void Commit() override { throw XOException("commit refused"); }
    };
    TFailingCommit failing;
    TScriptRunner runner(failing, prompts, log.Log(), WizardVersion());
    // The table is made through the test database and not in the script, so the script itself
    // holds no DDL.
    db.Execute("CREATE TABLE NS_B (ID INTEGER)");
    EXPECT_THROW(
        runner.Run(folder.Write("s.sql", "INSERT INTO NS_B VALUES (1)\n"), EmbeddedSettings(db.Path())),
        XOException);
    // The runner passes the commit failure on and disconnects, and the uncommitted insert is gone.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM NS_B"), 0);
    EXPECT_FALSE(failing.Connected());
}

TEST_F(ScriptRunnerOnEmptyVersionTest, AMetadataChangeRefusedAtItsCommitIsUndoneAlone) {
    // Firebird builds a unique index only at commit, where the duplicate values refuse it.
    const TScriptRunResult result =
        Run("CREATE TABLE NS_U (ID INTEGER)\n"
            "INSERT INTO NS_U VALUES (1)\n"
            "INSERT INTO NS_U VALUES (1)\n"
            "CREATE UNIQUE INDEX NS_U_IX ON NS_U (ID)\n"
            "INSERT INTO NS_U VALUES (2)\n");
    EXPECT_TRUE(result.Committed);
    EXPECT_EQ(result.Failed, 1);
    EXPECT_THAT(log.Text(), HasSubstr("FAIL CREATE UNIQUE INDEX NS_U_IX ON NS_U (ID) want "));
    EXPECT_THAT(log.Text(), HasSubstr("commited\ndisconnected\nklaar\n"));
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM NS_U"), 3);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'NS_U_IX'"), 0);
}

TEST_F(ScriptRunnerOnEmptyVersionTest, PasswordsInStatementsNeverReachTheLog) {
    // The statement fails against this database, yet neither its "executing" line nor the FAIL
    // text may show the password.
    const TScriptRunResult result = Run("ALTER USER NS_PIET PASSWORD 'Geheim123'\n");
    EXPECT_EQ(result.Failed, 1);
    EXPECT_TRUE(result.Committed);
    EXPECT_THAT(log.Text(), Not(HasSubstr("Geheim")));
    EXPECT_THAT(log.Text(), HasSubstr("executing ALTER USER NS_PIET PASSWORD '***'"));
}

TEST_F(ScriptRunnerTest, AMissingScriptIsSaidAndNotReportedAsDone) {
    // The file is never created, so the runner finds no script. The exception's text is also the
    // last log line, after "openen".
    const std::string file = folder.File("none.sql");
    try {
        RunFile(file);
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_EQ(std::string(e.what()), "Het script " + file + " bestaat niet.");
    }
    EXPECT_THAT(log.Lines(), ElementsAre("openen " + file, "Het script " + file + " bestaat niet."));
    EXPECT_TRUE(session.Calls.empty());
}

TEST_F(ScriptRunnerTest, AnUnreadableScriptEndsWithAClearMessage) {
    // A directory stands in for the script, so opening succeeds as a path but reading fails.
    const std::string file = folder.File("adir.sql");
    std::filesystem::create_directory(file);
    try {
        RunFile(file);
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_THAT(e.what(), HasSubstr("kan niet worden gelezen"));
        EXPECT_THAT(e.what(), HasSubstr(file));
    }
    EXPECT_TRUE(session.Calls.empty());
}

// A script that is a pipe or a link to an endless device is refused before anything runs, naming the file,
// instead of waiting for a writer or reading until memory runs out.
TEST_F(ScriptRunnerTest, AScriptThatIsAPipeOrADeviceIsRefusedByName) {
    // A FIFO and a symlink to /dev/zero. The device case passes only if the check looks at the
    // link's target and not at the link.
    const std::string pipe = folder.File("pijp.sql");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = folder.File("nul.sql");
    std::filesystem::create_symlink("/dev/zero", device);
    // ADD_FAILURE instead of FAIL keeps the loop going, so both files are checked even if the
    // first one is read.
    for (const auto& [file, what] : {std::pair{pipe, "een pijp (FIFO)"}, std::pair{device, "een apparaat"}}) {
        SCOPED_TRACE(file);
        try {
            RunFile(file);
            ADD_FAILURE() << "no error";
        } catch (const XOException& e) {
            EXPECT_EQ(std::string(e.what()), "Het script " + file + " is geen gewoon bestand maar " + what +
                                                 " en wordt niet gelezen.");
        }
    }
    EXPECT_TRUE(session.Calls.empty());
}

TEST_F(ScriptRunnerTest, AnUnreachableDatabaseStopsTheRunWithoutShowingThePassword) {
    // The parent folder does not exist, so connecting fails. The settings carry a password that
    // must appear neither in the exception nor in the log.
    TSetupSettings settings = EmbeddedSettings(folder.File("missing/nelo.fdb"));
    settings.Password = "Geheim789";
    TScriptRunner runner(session, prompts, log.Log(), WizardVersion());
    try {
        runner.Run(folder.Write("s.sql", "INSERT INTO NS_X VALUES (1)\n"), settings);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), Not(HasSubstr("Geheim789")));
        EXPECT_THAT(e.what(), HasSubstr("nelo.fdb"));
    }
    // Nothing is logged after the connect announcement once the connection fails.
    EXPECT_EQ(log.Lines().back(), "connect naar oracle db");
    EXPECT_THAT(log.Text(), Not(HasSubstr("Geheim789")));
    // A folder that does not exist gets no database.
    EXPECT_THAT(session.Calls, ElementsAre("connect"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

// A database file that does not exist yet, in a folder that does: the script creates it, with the settings'
// character set, and fills it.
TEST(ScriptRunnerSchema, AMissingDatabaseFileIsCreatedFirst) {
    // Here the folder exists but the file does not, so the runner's first session call is "create"
    // rather than "connect". The freshly made database has an empty version table and runs without
    // any prompt.
    TTempFolder folder;
    const std::string path = folder.File("nieuw.fdb");
    TRecordingSession session;
    TScriptedPrompts prompts;
    TCapturedLog log;
    TScriptRunner runner(session, prompts, log.Log(), WizardVersion());
    TSetupSettings settings = EmbeddedSettings(path);
    settings.Charset = "ISO8859_1";
    const TScriptRunResult result =
        runner.Run(folder.Write("s.sql",
                                "CREATE TABLE NELOVERSIE (VERSIENUMMER VARCHAR(30));\nCREATE TABLE NS_NIEUW "
                                "(NAAM VARCHAR(20));\nINSERT INTO NS_NIEUW VALUES ('caf\xC3\xA9');\n"),
                   settings);
    EXPECT_TRUE(result.Committed);
    EXPECT_EQ(result.Failed, 0) << log.Text();
    // Each of the two CREATE statements has a retaining commit before and after it, which explains
    // the two retaining commits in a row between them.
    EXPECT_THAT(session.Calls, ElementsAre("create", "commit retaining", "execute CREATE", "commit retaining",
                                           "commit retaining", "execute CREATE", "commit retaining",
                                           "execute INSERT", "commit", "disconnect"));
    EXPECT_THAT(log.Lines(), Contains("De database " + path + " bestond nog niet en is aangemaakt."));

    // A separate session reads back the stored character set and a non-ASCII UTF-8 value to show
    // that the settings' charset was used both to create the database and to insert the value.
    TFbSetupSession check;
    check.Connect(ZetVerbinding(settings));
    EXPECT_EQ(check.FirstRowField("SELECT TRIM(RDB$CHARACTER_SET_NAME) AS CS FROM RDB$DATABASE", "CS"),
              "ISO8859_1");
    EXPECT_EQ(check.FirstRowField("SELECT NAAM FROM NS_NIEUW", "NAAM"), "caf\xC3\xA9");
    check.Disconnect();

    // The second run finds the file and only connects.
    TScriptRunner again(session, prompts, log.Log(), WizardVersion());
    // Calls is cleared so that front() is the second run's first call. The file now exists, so the
    // runner connects instead of creating it.
    session.Calls.clear();
    again.Run(folder.Write("t.sql", "INSERT INTO NS_NIEUW VALUES ('twee');\n"), settings);
    EXPECT_EQ(session.Calls.front(), "connect");
}

// The version check, with the decisions answered by the test.
TEST_F(ScriptRunnerTest, TheOwnVersionAsksAndRunsOnlyOnYes) {
    // The fixture's version row leads to the "already ready" question. With the answer false the
    // script is skipped, the session is still disconnected, and the run counts as not committed.
    prompts.Answer = false;
    TScriptRunResult result = Run("CREATE TABLE NS_V (ID INTEGER)\n");
    EXPECT_THAT(prompts.Asked, ElementsAre("De database is al gereed, wilt u toch het script uitvoeren?"));
    EXPECT_FALSE(result.Committed);
    EXPECT_THAT(log.Lines(),
                ElementsAre(StartsWith("openen "), StartsWith("geopend "), "connect naar oracle db",
                            "script wordt niet uitgevoerd", "disconnected", "klaar"));
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NS_V'"), 0);

    // The same question answered yes runs the script, and the table now exists.
    prompts.Answer = true;
    result = Run("CREATE TABLE NS_V (ID INTEGER)\n");
    EXPECT_TRUE(result.Committed);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NS_V'"), 1);
}

TEST_F(ScriptRunnerTest, AnotherVersionRefusesWithTheWrongVersionMessage) {
    // A version other than the wizard's goes to WrongVersion with both versions in its message.
    // Its false answer stops the run without ever calling ConfirmRerun.
    db.Execute("UPDATE NELOVERSIE SET VERSIENUMMER = '3.9.0.0'");
    const TScriptRunResult result = Run("CREATE TABLE NS_W (ID INTEGER)\n");
    EXPECT_TRUE(prompts.Asked.empty());
    EXPECT_THAT(prompts.Told, ElementsAre("De database is al vol, maar wel verkeerde versie, 3.9.0.0 ipv " +
                                          WizardVersion()));
    EXPECT_FALSE(result.Committed);
    EXPECT_THAT(log.Text(), HasSubstr("script wordt niet uitgevoerd\ndisconnected\nklaar\n"));
}

TEST_F(ScriptRunnerTest, ADatabaseWithTablesButWithoutTheVersionTableStopsWithAClearMessage) {
    // Other tables remain but the version table is gone. The runner connects, finds no version,
    // disconnects and throws before executing anything.
    db.Execute("DROP TABLE NELOVERSIE");
    try {
        Run("CREATE TABLE NS_Y (ID INTEGER)\n");
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_THAT(e.what(), StartsWith(MessageNoVersionTable));
        EXPECT_THAT(e.what(), HasSubstr("NELOVERSIE"));
    }
    EXPECT_THAT(session.Calls, ElementsAre("connect", "disconnect"));
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NS_Y'"), 0);
}

TEST(ScriptRunnerSchema, TheProjectSchemaFillsABrandNewDatabase) {
    // The empty database has no tables at all, so the whole schema runs without a version prompt.
    TEmptyDatabase empty;
    TRecordingSession session;
    TScriptedPrompts prompts;
    TCapturedLog log;
    TScriptRunner runner(session, prompts, log.Log(), WizardVersion());
    const std::string schema = TTestDatabase::SchemaPath();
    const TScriptRunResult result = runner.Run(schema, EmbeddedSettings(empty.Path()));

    EXPECT_TRUE(result.Committed);
    EXPECT_EQ(result.Failed, 0) << log.Text();
    EXPECT_THAT(log.Text(), Not(HasSubstr("FAIL ")));
    EXPECT_TRUE(prompts.Asked.empty());

    // Every table of the script exists, and the version row says the wizard's version.
    const std::string script = ReadFileBytes(schema);
    // Counts the CREATE TABLE statements that start a line in the schema script, to compare with
    // the user tables that exist after the run.
    int tables = 0;
    for (std::size_t at = script.find("\nCREATE TABLE "); at != std::string::npos;
         at = script.find("\nCREATE TABLE ", at + 1)) {
        ++tables;
    }
    TFbSetupSession check;
    check.Connect(ZetVerbinding(EmbeddedSettings(empty.Path())));
    EXPECT_EQ(
        check.FirstRowField("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                            "AND RDB$VIEW_BLR IS NULL",
                            "N"),
        std::to_string(tables));
    EXPECT_EQ(check.FirstRowField("SELECT VERSIENUMMER FROM NELOVERSIE", "VERSIENUMMER"), WizardVersion());
    check.Disconnect();

    // Running it again finds the database ready and asks first.
    TCapturedLog again;
    TScriptRunner second(session, prompts, again.Log(), WizardVersion());
    EXPECT_FALSE(second.Run(schema, EmbeddedSettings(empty.Path())).Committed);
    EXPECT_EQ(prompts.Asked.size(), 1u);
}

}  // namespace

// The index script brings an existing database up to date: a missing index is made, the ones that exist are
// refused and skipped, and the reference rows are not inserted a second time.
TEST_F(ScriptRunnerOnEmptyVersionTest, TheIndexScriptAddsMissingIndexesAndNothingElse) {
    // Baseline counts taken from the fixture database before one IX_ index is dropped. The index
    // script then runs against a database that already holds everything else.
    const int settings = db.QueryInt("SELECT COUNT(*) FROM GEBIEDINST");
    const int indexes =
        db.QueryInt("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME STARTING WITH 'IX_'");
    ASSERT_GT(indexes, 0);
    db.Execute("DROP INDEX IX_EVENEMENT_ZAAKNR");
    const TScriptRunResult result = RunFile(NELOSETUP_INDEX_SQL);
    EXPECT_TRUE(result.Committed);
    // Exactly one statement succeeds, the recreated index, and every other existing IX_ index
    // fails, giving indexes − 1 failures. The GEBIEDINST row count stays unchanged.
    EXPECT_EQ(result.Executed, 1);
    EXPECT_EQ(result.Failed, indexes - 1);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EVENEMENT_ZAAKNR'"),
              1);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME STARTING WITH 'IX_'"),
              indexes);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM GEBIEDINST"), settings);
}
