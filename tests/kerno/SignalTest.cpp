// The real report client ends in order on SIGTERM and Ctrl-C, whatever handlers the embedded database engine
// installs: the windows close as when the user closes them, the database is let go, and the exit code is 0.

#include <gtest/gtest.h>

#include <QProcess>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KernoFixture.h"
#include "TestDatabase.h"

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

}  // namespace
