#include <QAction>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CheckedDateEdit.h"
#include "KernoFixture.h"
#include "XODateTime.h"
#include "frmMain.h"
#include "frmVrijgegevenSubjecten.h"

// The window "Vrijgegeven subjecten" of the menu "Extra" on a fixture database, and the same lines as an
// unattended command of the program.

namespace {

class VrijgegevenWindowTest : public KernoFixture {
  protected:
    void Flag(TSqlValue datum, const char* beschrijving) {
        db->AddRow("VLAGHISTORIE", {{"VLAGHISTORIEID", nextId++},
                                    {"CODE", "unlock"},
                                    {"DATUM", datum},
                                    {"BESCHRIJVING", beschrijving}});
    }

    // Two releases: three days ago and twenty days ago.
    void AddReleases() {
        recent = IncDay(Date(), -3) + EncodeTime(10, 15, 20, 0);
        old = IncDay(Date(), -20) + EncodeTime(8, 0, 0, 0);
        Flag(TSqlValue::DateTime(recent), "Vrijgegeven door Anna. Gelocked door Bert op gisteren");
        Flag(TSqlValue::DateTime(old), "Vrijgegeven door Cor. Gelocked door Dirk op lang geleden");
    }

    TfrmVrijgegevenSubjecten& OpenWindow() {
        Main().mnuVrijgegevenSubjecten->trigger();
        TfrmVrijgegevenSubjecten* window = VrijgegevenSubjectenWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static std::string Line(TDateTime moment, const char* rest) {
        return FormatDateTime("yyyy-mm-dd hh.nn.ss", moment) + rest;
    }

    int nextId = 1;
    TDateTime recent = 0;
    TDateTime old = 0;
};

const std::string Header = "Vrijgegeven op\tdoor\tgelockt op\tdoor";

std::string Output(TfrmVrijgegevenSubjecten& window) {
    return window.memOutput->toPlainText().toStdString();
}

}  // namespace

TEST_F(VrijgegevenWindowTest, ZoekListsTheReleasesOfTheLastTwoWeeksAndTheSameOutputTwice) {
    AddReleases();
    const TDateTime before = Now();
    StartProgram();
    TfrmVrijgegevenSubjecten& window = OpenWindow();
    const TDateTime after = Now();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.dtpVrijgegevenNa->Checked());
    EXPECT_GE(window.dtpVrijgegevenNa->DateTime(), IncDay(before, -14) - 1.0 / 86400);
    EXPECT_LE(window.dtpVrijgegevenNa->DateTime(), IncDay(after, -14) + 1.0 / 86400);

    const std::string expected = Header + "\n" + Line(recent, "\tAnna\tgisteren\tBert");
    window.cmdZoek->click();
    EXPECT_EQ(Output(window), expected);
    window.cmdZoek->click();
    EXPECT_EQ(Output(window), expected);
    EXPECT_TRUE(Errors().empty());

    // Without the date every release is listed.
    window.dtpVrijgegevenNa->SetChecked(false);
    window.cmdZoek->click();
    EXPECT_EQ(Output(window), expected + "\n" + Line(old, "\tCor\tlang geleden\tDirk"));
    // The menu brings the same window forward.
    EXPECT_EQ(&OpenWindow(), &window);
}

TEST_F(VrijgegevenWindowTest, ADescriptionOfAnotherFormIsReportedAndTheLinesBeforeItStay) {
    AddReleases();
    Flag(TSqlValue::DateTime(IncDay(Now(), -1)), "Ontgrendeld door Anna");
    StartProgram();
    TfrmVrijgegevenSubjecten& window = OpenWindow();
    window.cmdZoek->click();
    EXPECT_EQ(Output(window), Header + "\n" + Line(recent, "\tAnna\tgisteren\tBert"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Beschrijving heeft onverwachte inhoud: \"Ontgrendeld door Anna\"");

    // The window stays usable.
    db->Execute("DELETE FROM VLAGHISTORIE WHERE BESCHRIJVING = 'Ontgrendeld door Anna'");
    window.cmdZoek->click();
    EXPECT_EQ(Output(window), Header + "\n" + Line(recent, "\tAnna\tgisteren\tBert"));
    EXPECT_EQ(Errors().size(), 1u);
}

#ifdef KERNO_EXE

namespace {

struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

}  // namespace

TEST_F(VrijgegevenWindowTest, TheCommandWritesTheSameLinesToAFileOrStandardOutput) {
    AddReleases();
    Flag(TSqlValue::DateTime(IncDay(Now(), -30)), "iets anders");
    db->Disconnect();  // the embedded engine lets one process at a time open the file
    std::filesystem::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    const QString exe = QString::fromStdString((dir_ / "bin" / "kerno").string());
    auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.start(exe, arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return TRun{process.exitCode(), process.readAllStandardOutput().toStdString(),
                    process.readAllStandardError().toStdString()};
    };
    const std::string recentLine = Line(recent, "\tAnna\tgisteren\tBert") + "\n";
    const std::string oldLine = Line(old, "\tCor\tlang geleden\tDirk") + "\n";

    TRun standard = run({"--vrijgegeven"});
    EXPECT_EQ(standard.ExitCode, 0) << standard.Err;
    EXPECT_EQ(standard.Out, Header + "\n" + recentLine);

    const std::string file = (dir_ / "vrijgegeven.txt").string();
    const std::string na = FormatDateTime("yyyy-mm-dd", IncDay(Date(), -25));
    TRun toFile =
        run({"--vrijgegeven", "--na", QString::fromStdString(na), "--out", QString::fromStdString(file)});
    EXPECT_EQ(toFile.ExitCode, 0) << toFile.Err;
    std::stringstream written;
    written << std::ifstream(file).rdbuf();
    EXPECT_EQ(written.str(), Header + "\n" + recentLine + oldLine);

    // Every release: the malformed one stops the listing with its message; the lines before it stay.
    TRun all = run({"--vrijgegeven", "--alle"});
    EXPECT_EQ(all.ExitCode, 1);
    EXPECT_EQ(all.Out, Header + "\n" + recentLine + oldLine);
    EXPECT_NE(all.Err.find("Beschrijving heeft onverwachte inhoud: \"iets anders\""), std::string::npos)
        << all.Err;

    TRun wrong = run({"--vrijgegeven", "--na", "gisteren"});
    EXPECT_EQ(wrong.ExitCode, 1);
    EXPECT_NE(wrong.Err.find("--na"), std::string::npos) << wrong.Err;
}

#endif  // KERNO_EXE
