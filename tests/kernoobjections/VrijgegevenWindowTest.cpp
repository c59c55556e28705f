#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "CheckedDateEdit.h"
#include "KernoFixture.h"
#include "VrijgegevenBatch.h"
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

    // A release of the fixture: it names no process, so its subject fields stay empty.
    static std::string Line(TDateTime moment, const char* rest) {
        return FormatDateTime("dd-mm-yyyy hh:nn", moment) + rest + "\t\t";
    }

    int nextId = 1;
    TDateTime recent = 0;
    TDateTime old = 0;
};

const std::string Header = "Vrijgegeven op\tdoor\tgelockt op\tdoor\tsubject\tsubjectnummer";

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
    // Listed newest first: after the release of three days ago.
    Flag(TSqlValue::DateTime(IncDay(Now(), -5)), "Ontgrendeld door Anna");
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

// The command takes the headless path of the batch export: it needs no display (here the platform named is
// one that needs a display, and there is none) and makes no widget.
TEST_F(VrijgegevenWindowTest, TheCommandRunsWithoutADisplayAndWithoutWidgets) {
    AddReleases();
    const std::string expected = Header + "\n" + Line(recent, "\tAnna\tgisteren\tBert") + "\n";

    // In this process, without the program's windows: the same lines, and not one widget more.
    const std::string file = (dir_ / "vrijgegeven-hier.txt").string();
    const int widgets = static_cast<int>(QApplication::allWidgets().size());
    TVrijgegevenBatchOptions options = ParseVrijgegevenArguments({"--vrijgegeven", "--out", file}, Now());
    EXPECT_EQ(RunVrijgegevenBatch(options), 0);
    EXPECT_EQ(static_cast<int>(QApplication::allWidgets().size()), widgets);
    std::stringstream written;
    written << std::ifstream(file).rdbuf();
    EXPECT_EQ(written.str(), expected);

    db->Disconnect();  // the embedded engine lets one process at a time open the file
    std::filesystem::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString((dir_ / "bin" / "kerno").string()), {"--vrijgegeven"});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), expected);
}

namespace {

// The released-subjects command as a separate process, with its file target in a folder of its own.
class VrijgegevenFileTest : public VrijgegevenWindowTest {
  protected:
    void SetUp() override {
        VrijgegevenWindowTest::SetUp();
        AddReleases();
    }

    // Runs kerno; setUp runs in the child before the program starts (for limits of the process).
    TRun Run(const QStringList& arguments, const std::function<void(QProcess&)>& setUp = {}) {
        db->Disconnect();  // the embedded engine lets one process at a time open the file
        if (!std::filesystem::exists(dir_ / "bin" / "kerno")) {
            std::filesystem::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
        }
        QProcess process;
        if (setUp) {
            setUp(process);
        }
        process.start(QString::fromStdString((dir_ / "bin" / "kerno").string()), arguments);
        EXPECT_TRUE(process.waitForFinished(300000));
        return TRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                    process.readAllStandardOutput().toStdString(),
                    process.readAllStandardError().toStdString()};
    }

    TRun ToFile(const std::filesystem::path& file, const std::function<void(QProcess&)>& setUp = {}) {
        return Run({"--vrijgegeven", "--alle", "--out", QString::fromStdString(file.string())}, setUp);
    }

    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    static unsigned Mode(const std::filesystem::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder() const { return dir_ / "uit"; }

    // What the file holds after a complete run over the two releases of AddReleases.
    std::string Complete() const {
        return Header + "\n" + Line(recent, "\tAnna\tgisteren\tBert") + "\n" +
               Line(old, "\tCor\tlang geleden\tDirk") + "\n";
    }
};

}  // namespace

// A run that cannot write every line (here the process may not write a file beyond a few megabytes, which
// fails each write past that size as a full disk does) leaves the file that stood at the name byte for byte
// and with its mode, leaves nothing of its own in the folder, and names the system's reason.
TEST_F(VrijgegevenFileTest, AFailedWriteKeepsTheOldFileAndNamesTheReason) {
    // About 240 bytes per line: 25000 lines are well beyond the limit of 4 MiB below. The embedded
    // database engine of the run writes below that size (its lock files and the database's first pages).
    const std::string name(100, 'n');
    db->Execute(
        "INSERT INTO VLAGHISTORIE (VLAGHISTORIEID, CODE, DATUM, BESCHRIJVING) "
        "WITH RECURSIVE N AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 249) "
        "SELECT 1000 + A.I * 250 + B.I, 'unlock', "
        "CURRENT_TIMESTAMP, 'Vrijgegeven door " +
        name + ". Gelocked door " + name + " op 1-1-2026 10:00' FROM N A CROSS JOIN N B WHERE A.I < 100");
    std::filesystem::create_directories(folder());
    const std::filesystem::path file = folder() / "vrijgegeven.txt";
    const std::string before = "Vrijgegeven op\tdoor\tgelockt op\tdoor\nde lijst van vorige week\n";
    std::ofstream(file, std::ios::binary) << before;
    ::chmod(file.c_str(), 0640);
    const auto listing = Listing();

    const rlim_t limit = 4 << 20;
    const TRun run = ToFile(file, [limit](QProcess& process) {
        process.setChildProcessModifier([limit] {
            // Ignored, the signal lets the write fail with its error number instead of ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit size { limit, limit };
            ::setrlimit(RLIMIT_FSIZE, &size);
        });
    });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("Het bestand '" + file.string() +
                           "' kan niet worden geschreven: het bestand wordt groter dan toegestaan"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(Mode(file), 0640u);
    EXPECT_EQ(Listing(), listing);

    // Without the limit the same run writes the whole listing.
    const TRun whole = ToFile(file);
    EXPECT_EQ(whole.ExitCode, 0) << whole.Err;
    EXPECT_GT(std::filesystem::file_size(file), static_cast<std::uintmax_t>(limit));
    EXPECT_EQ(Listing(), listing);
}

// Standard output that cannot take the lines (a full device) is reported with the reason.
TEST_F(VrijgegevenFileTest, AFullStandardOutputIsReportedWithTheReason) {
    const TRun run = Run({"--vrijgegeven", "--alle"},
                         [](QProcess& process) { process.setStandardOutputFile("/dev/full"); });
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("De regels kunnen niet naar de standaarduitvoer worden geschreven: schijf vol"),
              std::string::npos)
        << run.Err;
}

// A complete run replaces the file whole, whatever it held, keeps the mode of the file it replaces and
// leaves no file of its own; a description of another form stops the run before the file is replaced.
TEST_F(VrijgegevenFileTest, ACompleteRunReplacesTheFileWholeAndKeepsItsMode) {
    std::filesystem::create_directories(folder());
    const std::filesystem::path file = folder() / "vrijgegeven.txt";
    std::ofstream(file, std::ios::binary) << std::string(100000, 'x');
    ::chmod(file.c_str(), 0604);
    TRun run = ToFile(file);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Bytes(file), Complete());
    EXPECT_EQ(Mode(file), 0604u);
    EXPECT_EQ(Listing(), std::vector<std::string>{"vrijgegeven.txt"});

    // A new file gets the mode any new file of the user gets.
    const std::filesystem::path fresh = folder() / "nieuw.txt";
    run = ToFile(fresh);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Bytes(fresh), Complete());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Mode(fresh), 0666u & ~mask);

    // The listing stops at a description of another form: the file keeps what it held, not the lines read
    // before the stop.
    std::filesystem::remove(fresh);
    const std::string before = Header + "\nde lijst van vorige week\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
    db->AddRow("VLAGHISTORIE", {{"VLAGHISTORIEID", 99}, {"CODE", "unlock"}, {"BESCHRIJVING", "iets anders"}});
    run = ToFile(file);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("Beschrijving heeft onverwachte inhoud: \"iets anders\""), std::string::npos)
        << run.Err;
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"vrijgegeven.txt"});
}

#endif  // KERNO_EXE
