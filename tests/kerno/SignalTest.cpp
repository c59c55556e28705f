// The real report client ends in order on SIGTERM and Ctrl-C, whatever handlers the embedded database engine
// installs: the windows close as when the user closes them, the database is let go, and the exit code is 0.
// The unattended export stops at once, also in the middle of a statement, with exit code 128 + signal.

#include <gtest/gtest.h>

#include <QProcess>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "KernoFixture.h"
#include "ReportModules.h"
#include "TestDatabase.h"
#include "XlsxSheet.h"
#include "uFbBaseDatabase.h"

#ifdef PELVAN_DEMO_DB_EXE
#include "DemoFixture.h"
#endif

namespace fs = std::filesystem;

namespace {

// Everything the program logged, from every log file below its folder.
std::string LoggedText(const fs::path& folder) {
    std::string text;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() != ".ini" &&
            entry.path().filename() != "kerno") {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            text += s.str();
        }
    }
    return text;
}

using SignalTest = KernoFixture;

TEST_F(SignalTest, TheWindowClosesInOrderOnTerminationSignals) {
    db->Disconnect();  // the embedded engine lets one process at a time open the file
    fs::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    for (int signal : {SIGTERM, SIGINT}) {
        // A fresh log for each run.
        for (const auto& entry : fs::directory_iterator(dir_ / "bin")) {
            if (entry.is_directory()) {
                fs::remove_all(entry.path());
            }
        }
        QProcess kerno;
        kerno.start(QString::fromStdString((dir_ / "bin" / "kerno").string()), {"DoLog"});
        ASSERT_TRUE(kerno.waitForStarted(60000));
        // The start-up work is done once the session has connected.
        for (int i = 0; i < 6000 && LoggedText(dir_ / "bin").find("Firebird Connect") == std::string::npos &&
                        kerno.state() == QProcess::Running;
             ++i) {
            kerno.waitForFinished(20);
        }
        ASSERT_EQ(kerno.state(), QProcess::Running) << kerno.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(kerno.processId()), signal);
        ASSERT_TRUE(kerno.waitForFinished(60000)) << "still running after the signal";
        EXPECT_EQ(kerno.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kerno.exitCode(), 0) << kerno.readAllStandardError().toStdString();
        EXPECT_NE(LoggedText(dir_ / "bin").find("Programma wordt beëindigd op verzoek van het systeem"),
                  std::string::npos);
        // The database was let go: the next program (here the test) opens it.
        EXPECT_EQ(db->QueryText("SELECT COUNT(*) FROM PRODUKTTYPE"), "21");
        db->Disconnect();
    }
}

// kerno --export of one module, signalled while its one statement runs: the table it exports has a column
// computed by counting an endless cross join, so that reading it never ends by itself. The signal stops the
// statement: the run ends with 128 + signal (the bound is a hang guard only), says so, writes nothing at the
// target's name, leaves no temporary file beside it, and lets the database go as it was.
TEST_F(SignalTest, ExportStopsInTheMiddleOfALongStatement) {
    db->Execute(
        "CREATE TABLE TRAAG (ID INTEGER, ZWAAR COMPUTED BY ((SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN "
        "RDB$FIELDS B CROSS JOIN RDB$FIELDS C CROSS JOIN RDB$FIELDS D)))");
    db->Execute("INSERT INTO TRAAG (ID) VALUES (1)");
    db->Disconnect();
    fs::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        for (const auto& entry : fs::directory_iterator(dir_ / "bin")) {
            if (entry.is_directory()) {
                fs::remove_all(entry.path());
            }
        }
        const fs::path out = dir_ / ("traag-" + std::to_string(signal));
        fs::create_directories(out);
        const fs::path target = out / "traag.xlsx";
        TChildProcess kerno({(dir_ / "bin" / "kerno").string(), "--export", "exportMsExcel", "--set",
                             "chkExportTable=1", "--set", "cbxExportTable=traag", "--out", target.string(),
                             "DoLog"});
        // The session logs the statement as it sends it.
        ASSERT_TRUE(kerno.WaitUntil([&] {
            return LoggedText(dir_ / "bin").find("SELECT * FROM \"TRAAG\"") != std::string::npos;
        })) << kerno.Err();
        kerno.Signal(signal);
        EXPECT_EQ(kerno.Wait(std::chrono::seconds(60)), 128 + signal) << kerno.Err();
        EXPECT_NE(kerno.Err().find("Afgebroken op verzoek van het systeem"), std::string::npos)
            << kerno.Err();
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(fs::is_empty(out)) << "a file was left beside the target";
        EXPECT_NE(LoggedText(dir_ / "bin").find("Firebird Disconnect"), std::string::npos);
        // The database was let go and is as it was.
        EXPECT_EQ(db->QueryInt("SELECT COUNT(ID) FROM TRAAG"), 1);
        db->Disconnect();
    }
}

#ifdef PELVAN_DEMO_DB_EXE
// kerno --export all on the demo database, signalled once the first workbook is in the folder: the run stops
// before the next module, says so on standard error and in the log, exits with 128 + signal and lets the
// database go. Every file in the folder is a complete workbook: nothing half-written, no temporary file.
TEST_F(SignalTest, ExportOfAllModulesStopsAtTheNextModule) {
    db->Disconnect();
    const fs::path demo = dir_ / "demo.fdb";
    ASSERT_NO_FATAL_FAILURE(CopyOfTodaysDemoDatabase(demo.string()));
    WriteNeloIni("filename=" + demo.string() + "\nusername=SYSDBA\ncharset=UTF8\n");
    fs::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        for (const auto& entry : fs::directory_iterator(dir_ / "bin")) {
            if (entry.is_directory()) {
                fs::remove_all(entry.path());
            }
        }
        const fs::path out = dir_ / ("uit-" + std::to_string(signal));
        fs::create_directories(out);
        auto workbooks = [&] {
            std::vector<fs::path> found;
            for (const auto& entry : fs::directory_iterator(out)) {
                found.push_back(entry.path());
            }
            return found;
        };
        TChildProcess kerno(
            {(dir_ / "bin" / "kerno").string(), "--export", "all", "--out", out.string(), "DoLog"});
        // The first workbook is renamed into place complete; the export is busy with the next module.
        ASSERT_TRUE(kerno.WaitUntil([&] {
            for (const fs::path& file : workbooks()) {
                if (file.extension() == ".xlsx" && file.filename().string().front() != '.') {
                    return true;
                }
            }
            return false;
        })) << kerno.Err();
        kerno.Signal(signal);
        EXPECT_EQ(kerno.Wait(), 128 + signal) << kerno.Err();
        EXPECT_NE(kerno.Err().find("Afgebroken op verzoek van het systeem"), std::string::npos)
            << kerno.Err();

        const std::vector<fs::path> files = workbooks();
        EXPECT_FALSE(files.empty());
        // The modules run in list order; a run to the end writes the last one's workbook.
        EXPECT_FALSE(fs::exists(out / (ReportModules().back().Tag + ".xlsx"))) << "the run was not stopped";
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            EXPECT_EQ(file.extension(), ".xlsx");
            EXPECT_NE(file.filename().string().front(), '.') << "a temporary file was left";
            EXPECT_NO_THROW(TXlsxSheet::Load(file.string()));
        }

        // The log has the stop and, after it, the end of the session.
        const std::string log = LoggedText(dir_ / "bin");
        const std::size_t stopped = log.find("Afgebroken op verzoek van het systeem");
        ASSERT_NE(stopped, std::string::npos);
        EXPECT_NE(log.find("Firebird Disconnect", stopped), std::string::npos);

        // The database was let go: another program attaches and reads it.
        TFbBaseDatabase session;
        session.SetDatabaseString(demo.string());
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        ASSERT_NO_THROW(session.Connect());
        EXPECT_GT(session.CountRecord("select count(*) from produkttype"), 0);
        session.DisConnect();
    }
}
#endif

}  // namespace
