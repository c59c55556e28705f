// The unattended commands as an administrator's script meets them: the real program, started beside its own
// nelo.ini, its exit code and its two output streams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "ChildProcess.h"
#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "NelosetupTestSupport.h"
#include "TestDatabase.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace {

struct TRun {
    int Code = -1;
    std::string Out;
    std::string Err;
};

std::string Quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

class NelosetupProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exe_ = folder_.File("nelosetup");
        fs::copy_file(NELOSETUP_EXE, exe_);
    }

    void WriteIni(const std::string& contents) { folder_.Write("nelo.ini", contents); }
    std::string DatabaseIni() const { return "filename=" + db_.Path() + "\r\nusername=SYSDBA\r\n"; }

    TRun Run(const std::vector<std::string>& args) {
        std::string command = Quoted(exe_);
        for (const std::string& a : args) {
            command += " " + Quoted(a);
        }
        command += " >" + Quoted(folder_.File("out.txt")) + " 2>" + Quoted(folder_.File("err.txt"));
        const int status = std::system(command.c_str());
        TRun run;
        run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Out = ReadFileBytes(folder_.File("out.txt"));
        run.Err = ReadFileBytes(folder_.File("err.txt"));
        return run;
    }

    TTempFolder folder_;
    TTestDatabase db_;
    std::string exe_;
};

TEST_F(NelosetupProgramTest, AScriptWithAFailedStatementExitsNonZeroAndNamesIt) {
    WriteIni(DatabaseIni());
    const std::string script = folder_.Write("s.sql",
                                             "CREATE TABLE NS_PROG (ID INTEGER)\n"
                                             "INSERT INTO NS_PROG VALUES (1)\n"
                                             "INSERT INTO GEEN_TABEL VALUES (2)\n");
    db_.Disconnect();  // one process at a time on an embedded database
    const TRun run = Run({"--script", script, "--force"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_THAT(run.Out, HasSubstr("FAIL INSERT INTO GEEN_TABEL VALUES (2) want "));
    EXPECT_THAT(run.Err, HasSubstr("1 van de 3 opdrachten zijn mislukt:\nFAIL INSERT INTO GEEN_TABEL"));
    EXPECT_EQ(db_.QueryInt("SELECT ID FROM NS_PROG"), 1);
}

// A value holding a comment marker is set, a statement inside a block comment is not run, and a procedure
// made through SET TERM exists afterwards.
TEST_F(NelosetupProgramTest, AScriptRunsEachStatementAsWritten) {
    WriteIni(DatabaseIni());
    const std::string script = folder_.Write("s.sql",
                                             "update instelling set waarde = '/srv/sjablonen/*.rtf'\n"
                                             "  where instellingid = 101;\n"
                                             "/*\n"
                                             "delete from instelling;\n"
                                             "*/\n"
                                             "set term ^ ;\n"
                                             "create procedure ns_leeg as\n"
                                             "begin\n"
                                             "  exit;\n"
                                             "end^\n"
                                             "set term ; ^\n");
    db_.Disconnect();
    const TRun run = Run({"--script", script, "--force"});
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(db_.QueryText("SELECT WAARDE FROM INSTELLING WHERE INSTELLINGID = 101"),
              "/srv/sjablonen/*.rtf");
    EXPECT_GT(db_.QueryInt("SELECT COUNT(*) FROM INSTELLING"), 1);
    EXPECT_EQ(db_.QueryInt("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'NS_LEEG'"), 1);
}

// Most hand-written scripts end their work with their own COMMIT. Statements that end or start a transaction
// leave the program's connection in order: the run ends normally and keeps what the script committed.
TEST_F(NelosetupProgramTest, AScriptWithItsOwnCommitAndRollbackEndsNormally) {
    WriteIni(DatabaseIni());
    const std::string script = folder_.Write("s.sql",
                                             "CREATE TABLE NS_EIGEN (ID INTEGER);\n"
                                             "INSERT INTO NS_EIGEN VALUES (1);\n"
                                             "commit;\n"
                                             "INSERT INTO NS_EIGEN VALUES (2);\n"
                                             "COMMIT WORK;\n"
                                             "INSERT INTO NS_EIGEN VALUES (3);\n"
                                             "rollback;\n"
                                             "INSERT INTO NS_EIGEN VALUES (4);\n"
                                             "commit retain;\n"
                                             "CREATE TABLE NS_EIGEN2 (ID INTEGER);\n"
                                             "set transaction read committed no wait;\n"
                                             "INSERT INTO NS_EIGEN VALUES (5);\n"
                                             "rollback work;\n"
                                             "INSERT INTO NS_EIGEN VALUES (6);\n"
                                             "commit;\n");
    db_.Disconnect();
    const TRun run = Run({"--script", script, "--force"});
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_THAT(run.Out, HasSubstr("commited\ndisconnected\nklaar\n"));
    EXPECT_EQ(db_.QueryRows("SELECT ID FROM NS_EIGEN ORDER BY ID"),
              (std::vector<std::vector<std::string>>{{"1"}, {"2"}, {"4"}, {"6"}}));
    EXPECT_EQ(db_.QueryInt("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NS_EIGEN2'"), 1);
}

TEST_F(NelosetupProgramTest, AMissingScriptIsNamed) {
    WriteIni(DatabaseIni());
    db_.Disconnect();
    const TRun run = Run({"--script", folder_.File("weg.sql")});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "Het script " + folder_.File("weg.sql") + " bestaat niet.\n");
    EXPECT_THAT(run.Out, Not(HasSubstr("klaar")));
}

// What the README tells a new user: the schema script beside the program makes the database named in
// nelo.ini, also when its file does not exist yet.
TEST_F(NelosetupProgramTest, TheSchemaScriptCreatesAMissingDatabaseFile) {
    const std::string path = folder_.File("nelo.fdb");
    WriteIni("filename=" + path + "\r\nusername=SYSDBA\r\ncharset=UTF8\r\n");
    const TRun run = Run({"--script", NELOSETUP_SCHEMA_SQL});
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("De database " + path + " bestond nog niet en is aangemaakt.\n"));
    EXPECT_THAT(run.Out, HasSubstr("commited\ndisconnected\nklaar\n"));
    TFbConnection connection;
    connection.SetDatabase(path);
    connection.SetUserName("SYSDBA");
    connection.Connect();
    TFbTransaction transaction(&connection);
    TFbQuery query(&connection);
    query.SetTransaction(&transaction);
    query.SetSQL("SELECT COUNT(*) FROM PRODUKTTYPE");
    query.Open();
    EXPECT_GT(query.Fields(0).AsInteger(), 0);
}

TEST_F(NelosetupProgramTest, ADatabaseInAFolderThatDoesNotExistIsNotCreated) {
    const std::string path = folder_.File("weg/nelo.fdb");
    WriteIni("filename=" + path + "\r\nusername=SYSDBA\r\n");
    const TRun run = Run({"--script", folder_.Write("s.sql", "CREATE TABLE NS_X (ID INTEGER);\n")});
    EXPECT_EQ(run.Code, 1);
    EXPECT_THAT(run.Err, HasSubstr(path));
    EXPECT_THAT(run.Out, Not(HasSubstr("aangemaakt")));
    EXPECT_FALSE(fs::exists(folder_.File("weg")));
}

TEST_F(NelosetupProgramTest, AMissingSettingsFileIsNamedNotANetworkError) {
    const TRun run = Run({"--check"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "Het instellingenbestand " + folder_.File("nelo.ini") + " ontbreekt.\n");
    EXPECT_THAT(run.Out + run.Err, Not(HasSubstr("127.0.0.1")));
}

// A settings file that names no database file, empty or not, is named with the key to fill in.
TEST_F(NelosetupProgramTest, ASettingsFileWithoutADatabaseIsNamedWithItsKey) {
    for (const char* contents : {"", "username=SYSDBA\r\nfilename=\r\n"}) {
        SCOPED_TRACE(contents);
        WriteIni(contents);
        for (const char* command : {"--check", "--script"}) {
            std::vector<std::string> args{command};
            if (std::string(command) == "--script") {
                args.push_back(folder_.Write("s.sql", "CREATE TABLE NS_X (ID INTEGER);\n"));
            }
            const TRun run = Run(args);
            EXPECT_EQ(run.Code, 1);
            EXPECT_EQ(run.Err, "Het instellingenbestand " + folder_.File("nelo.ini") +
                                   " noemt geen database: vul bij de sleutel filename het pad van het "
                                   "databasebestand in.\n");
        }
    }
}

TEST_F(NelosetupProgramTest, AnUnreadableSettingsFileIsNamed) {
    fs::create_directory(folder_.File("nelo.ini"));  // unreadable also for an administrator
    const TRun run = Run({"--check"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_THAT(run.Err, HasSubstr("Het instellingenbestand " + folder_.File("nelo.ini") +
                                   " kan niet worden gelezen"));
}

TEST_F(NelosetupProgramTest, ADatabaseInUseByAnotherProgramIsSaidSo) {
    WriteIni(DatabaseIni());
    EXPECT_EQ(db_.QueryInt("SELECT 1 FROM RDB$DATABASE"), 1);  // this process holds the database open
    const TRun run = Run({"--check"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_THAT(run.Err, HasSubstr("De database " + db_.Path() + " is in gebruik door een ander programma."));
    EXPECT_THAT(run.Err, HasSubstr("databaseserver"));
    EXPECT_THAT(run.Err, Not(HasSubstr("engine instance")));
}

// The check attaches and reads as the report client does. A database file cut to half its size still opens
// (its first pages are whole) but its cases cannot be read; a character set the programs cannot exchange
// texts in is refused as it is by the report client. Both fail the check with the reason and exit code 1.
TEST_F(NelosetupProgramTest, CheckFailsOnATruncatedDatabaseAndOnAnUnusableCharacterSet) {
    // Cases enough that their pages lie in the second half of the file.
    db_.Execute(
        "INSERT INTO ZAAK (ZAAKID, REGISTRATIENUMMER, BEOORDELING) WITH RECURSIVE N AS (SELECT 1 AS I FROM "
        "RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 200) SELECT A.I * 1000 + B.I, 'Z-' || (A.I * "
        "1000 + B.I), 'Beoordeling met een wat langere tekst erin' FROM N A CROSS JOIN N B WHERE B.I <= 100");
    db_.Disconnect();  // one process at a time on an embedded database
    const std::string half = folder_.File("half.fdb");
    fs::copy_file(db_.Path(), half);
    fs::resize_file(half, fs::file_size(half) / 2);

    WriteIni(DatabaseIni());
    TRun run = Run({"--check"});
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, "De verbinding werkt!\n");

    {
        // The cut file opens: only reading its tables shows the damage.
        TFbConnection connection;
        connection.SetDatabase(half);
        connection.SetUserName("SYSDBA");
        connection.Connect();
        EXPECT_TRUE(connection.Connected());
    }
    WriteIni("filename=" + half + "\r\nusername=SYSDBA\r\n");
    run = Run({"--check"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_THAT(run.Err,
                ::testing::StartsWith("De verbinding werkt niet! De melding is \nDe tabel ZAAK kon niet "
                                      "worden gelezen.\n"));
    EXPECT_THAT(run.Err, HasSubstr(half));
    EXPECT_THAT(run.Err, HasSubstr("File size is less than expected"));

    WriteIni(DatabaseIni() + "charset=KOI8R\r\n");
    run = Run({"--check"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err,
              "De verbinding werkt niet! De melding is \nDe tekenset KOI8R (charset in nelo.ini) wordt niet "
              "ondersteund: kies UTF8, UNICODE_FSS, WIN1252, ISO8859_1 of NONE.\n");
}

TEST_F(NelosetupProgramTest, ControlCharactersOfARefusedScriptNameAreShownEscaped) {
    WriteIni(DatabaseIni());
    db_.Disconnect();
    const TRun run = Run({"--script", folder_.File("\x1B[2J\x1B]0;x\x07.sql")});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "Het script " + folder_.File("\\x1B[2J\\x1B]0;x\\x07.sql") + " bestaat niet.\n");
}

// SIGTERM or Ctrl-C in the middle of a long script: the run stops between two statements, says so and exits
// with 128 + signal. The statements up to the last metadata change or COMMIT of the script stay committed
// (each metadata change commits the work before it); everything after it is rolled back as a whole, as a run
// without its final commit.
TEST_F(NelosetupProgramTest, ASignalStopsTheScriptBetweenStatementsAndRollsBackTheOpenWork) {
    constexpr int inserts = 50000;
    enum class TBetween { CreateTable, Commit, Nothing };
    struct TCase {
        int Signal;
        TBetween Between;  // what line 102 does between the two tables' inserts
    };
    for (const TCase& c : {TCase{SIGTERM, TBetween::CreateTable}, TCase{SIGINT, TBetween::Nothing},
                           TCase{SIGTERM, TBetween::Commit}}) {
        SCOPED_TRACE(c.Signal);
        const std::string suffix = std::to_string(c.Signal) + std::to_string(static_cast<int>(c.Between));
        const std::string first = "NS_SIGNAAL_A" + suffix;
        const std::string second = "NS_SIGNAAL_B" + suffix;
        std::string script;
        if (c.Between == TBetween::CreateTable) {
            script += "CREATE TABLE " + first + " (ID INTEGER)\n";
        } else {
            db_.Execute("CREATE TABLE " + first + " (ID INTEGER)");
            db_.Execute("CREATE TABLE " + second + " (ID INTEGER)");
            script += "-- de tabellen bestaan al\n";
        }
        for (int i = 1; i <= 100; ++i) {
            script += "INSERT INTO " + first + " VALUES (" + std::to_string(i) + ")\n";
        }
        switch (c.Between) {  // line 102
            case TBetween::CreateTable:
                script += "CREATE TABLE " + second + " (ID INTEGER)\n";
                break;
            case TBetween::Commit:
                script += "commit\n";
                break;
            case TBetween::Nothing:
                script += "\n";
                break;
        }
        for (int i = 1; i <= inserts; ++i) {
            script += "INSERT INTO " + second + " VALUES (" + std::to_string(i) + ")\n";
        }
        WriteIni(DatabaseIni());
        const std::string file = folder_.Write("lang.sql", script);
        db_.Disconnect();

        TChildProcess child({exe_, "--script", file, "--force"});
        ASSERT_TRUE(child.WaitUntil([&] {
            return child.Out().find("executing INSERT INTO " + second + " VALUES (10)\n") !=
                   std::string::npos;
        })) << child.Err();
        child.Signal(c.Signal);
        EXPECT_EQ(child.Wait(), 128 + c.Signal) << child.Err();
        const bool kept = c.Between != TBetween::Nothing;
        const std::string said =
            kept ? "; de opdrachten tot en met regel 102 zijn vastgelegd, die daarna zijn "
                   "teruggedraaid.\n"
                 : "; er is niets vastgelegd.\n";
        EXPECT_THAT(child.Err(), HasSubstr("Het script is afgebroken door een signaal voor regel "));
        EXPECT_THAT(child.Err(), HasSubstr(said));
        EXPECT_THAT(child.Out(), HasSubstr(said));
        EXPECT_THAT(child.Out(), Not(HasSubstr("commited")));
        EXPECT_THAT(child.Out(), Not(HasSubstr(" VALUES (" + std::to_string(inserts) + ")\n")))
            << "the run was not stopped";

        EXPECT_EQ(db_.QueryInt("SELECT COUNT(*) FROM " + first), kept ? 100 : 0);
        EXPECT_EQ(db_.QueryInt("SELECT COUNT(*) FROM " + second), 0);
        db_.Disconnect();
    }
}

}  // namespace
