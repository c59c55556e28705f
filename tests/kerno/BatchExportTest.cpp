#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BatchExport.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ReportModules.h"
#include "XOException.h"
#include "XlsxSheet.h"
#include "uFbBaseDatabase.h"

namespace fs = std::filesystem;

namespace {

using BatchExportTest = KernoFixture;

// The row whose first cell holds text (a bucket or a caption), 0 when none does.
int RowOf(const TXlsxSheet& sheet, const std::string& text) {
    for (int row = 1; row <= sheet.MaxRow(); ++row) {
        if (sheet.Value(row, 1) == text) {
            return row;
        }
    }
    return 0;
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(BatchArguments, ReadsTagFileAndSettings) {
    TBatchOptions o = ParseBatchArguments({"--export", "werkvoorraad", "--out", "/tmp/x.xlsx", "--set",
                                           "cbxGebruiker=Anna", "--set", "txt=a=b"});
    EXPECT_EQ(o.Tag, "werkvoorraad");
    EXPECT_EQ(o.OutFile, "/tmp/x.xlsx");
    ASSERT_EQ(o.Settings.size(), 2u);
    EXPECT_EQ(o.Settings[0], (std::pair<std::string, std::string>{"cbxGebruiker", "Anna"}));
    EXPECT_EQ(o.Settings[1].second, "a=b");
    EXPECT_TRUE(IsBatchExport({"--export", "x"}));
    EXPECT_TRUE(IsBatchExport({"--list"}));
    EXPECT_FALSE(IsBatchExport({"DoLog"}));
    using Args = std::vector<std::string>;
    const Args bad[] = {{"--export", "werkvoorraad"},
                        {"--out", "x.xlsx"},
                        {"--export", "--out", "x.xlsx"},
                        {"--export", "w", "--out", "x.xlsx", "--set", "geenis"},
                        {"--export", "w", "--out", "x.xlsx", "--set", "=1"},
                        {"--export", "w", "--out", "x.xlsx", "--vreemd"},
                        {"--export", "all", "--out", "map", "--set", "dtpVan=2026-01-01"},
                        {"--list", "--export", "werkvoorraad"}};
    for (const Args& args : bad) {
        EXPECT_THROW(ParseBatchArguments(args), XOException) << args.size();
    }
    // The modes besides the single export.
    EXPECT_EQ(ParseBatchArguments({"--help"}).Mode, TBatchMode::Help);
    EXPECT_EQ(ParseBatchArguments({"--list"}).Mode, TBatchMode::List);
    EXPECT_EQ(ParseBatchArguments({"--export", "werkvoorraad", "--help"}).Mode, TBatchMode::ModuleHelp);
    EXPECT_EQ(ParseBatchArguments({"--export", "all", "--out", "map"}).Mode, TBatchMode::ExportAll);
    EXPECT_TRUE(ParseBatchArguments({"--export", "werkvoorraad", "--out", "x.xlsx", "DoLog"}).DoLog);
    // The usage names the three kinds of output.
    for (const char* extension : {".xlsx", ".csv", ".pdf"}) {
        EXPECT_NE(KernoUsage().find(extension), std::string::npos) << extension;
    }
    // The kind of output by the extension, in any letter case.
    EXPECT_EQ(OutputKindOf("/tmp/a.b/werk.XLSX"), TOutputKind::Workbook);
    EXPECT_EQ(OutputKindOf("werk.csv"), TOutputKind::Csv);
    EXPECT_EQ(OutputKindOf("werk.Pdf"), TOutputKind::Pdf);
    for (const char* name : {"werk", "werk.xls", "werk.xlsx.bak", ".csv/werk", "werk.tsv"}) {
        EXPECT_THROW(OutputKindOf(name), TOutputKindError) << name;
    }
    // A text file only for the module whose own export writes one (the table export).
    const TReportModule* tableExport = FindReportModule("exportMsExcel");
    const TReportModule* queue = FindReportModule("werkvoorraad");
    EXPECT_EQ(OutputKindOf("zaak.TXT", tableExport), TOutputKind::ModuleText);
    EXPECT_EQ(OutputKindOf("zaak.csv", tableExport), TOutputKind::Csv);
    EXPECT_THROW(OutputKindOf("werk.txt", queue), TOutputKindError);
    EXPECT_THROW(OutputKindOf("werk.txt"), TOutputKindError);
}

TEST_F(BatchExportTest, WerkvoorraadForOneUserInProcess) {
    AddWorkQueues();
    program = std::make_unique<TKernoProgram>();
    std::string out = (dir_ / "werk.xlsx").string();
    EXPECT_EQ(RunBatchExport({"werkvoorraad", out, {{"cbxGebruiker", "Bert"}}}), 0);
    TXlsxSheet sheet = TXlsxSheet::Load(out);
    // The queues down, named in the first column, the counts beside them under the series' name.
    const int intake = RowOf(sheet, "Intake");
    ASSERT_GT(intake, 2);
    EXPECT_EQ(sheet.Value(intake - 1, 1), "Bakken");
    EXPECT_EQ(sheet.Value(intake - 1, 2), "Aantal wachtende stappen");
    EXPECT_EQ(sheet.Value(intake + 1, 1), "Advies");
    EXPECT_EQ(sheet.Value(intake + 2, 1), "Besluit");
    EXPECT_DOUBLE_EQ(sheet.Find(intake, 2)->Number, 1);
    EXPECT_DOUBLE_EQ(sheet.Find(intake + 1, 2)->Number, 0);
    EXPECT_DOUBLE_EQ(sheet.Find(intake + 2, 2)->Number, 2);
    bool named = false;
    for (int row = 1; row < intake; ++row) {
        named = named || sheet.Value(row, 1).find("Bert") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the chosen user is named above the figures";
}

// The extension of --out picks the renderer: the CSV text holds the rows of the workbook; a file of any other
// kind is refused with exit code 2 before anything runs, and nothing is written.
TEST_F(BatchExportTest, TheExtensionOfTheOutputPicksTheRenderer) {
    AddWorkQueues();
    program = std::make_unique<TKernoProgram>();
    const fs::path csv = dir_ / "werk.CSV";
    EXPECT_EQ(RunBatchExport({"werkvoorraad", csv.string(), {{"cbxGebruiker", "Bert"}}}), 0);
    const std::string text = FileText(csv);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 with its byte order mark";
    const std::size_t rows = text.find("\nBakken;Aantal wachtende stappen\nIntake;1\nAdvies;0\nBesluit;2\n");
    EXPECT_NE(rows, std::string::npos) << text;
    EXPECT_LT(text.find("Bert"), rows) << "the chosen user is named above the figures";
    EXPECT_FALSE(fs::exists(dir_ / "werk.xlsx"));
    const fs::path pdf = dir_ / "werk.pdf";
    EXPECT_EQ(RunBatchExport({"werkvoorraad", pdf.string(), {{"cbxGebruiker", "Bert"}}}), 0);
    EXPECT_EQ(FileText(pdf).rfind("%PDF-", 0), 0u);

    for (const char* name : {"werk.txt", "werk", "werk.xls", "werk.csv.bak"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunBatchExport({"werkvoorraad", (dir_ / name).string(), {}}), 2);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("onbekende extensie; kies .xlsx, .csv of .pdf"), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(dir_ / name));
    }
    // Also with a module that does not exist: the file's kind is refused first.
    EXPECT_EQ(RunBatchExport({"bestaatniet", (dir_ / "x.txt").string(), {}}), 2);
}

TEST_F(BatchExportTest, FailuresEndWithExitCodeOne) {
    AddWorkQueues();
    std::string out = (dir_ / "x.xlsx").string();
    // A wrong module or folder ends with 1, a setting that does not fit with 2; neither writes a file.
    const std::pair<TBatchOptions, int> cases[] = {
        {{"bestaatniet", out, {}}, 1},
        {{"werkvoorraad", out, {{"cbxOnbekend", "1"}}}, 2},
        {{"werkvoorraad", out, {{"cbxGebruiker", "Niemand"}}}, 2},
        {{"werkvoorraad", (dir_ / "geen" / "map" / "x.xlsx").string(), {}}, 1}};
    for (const auto& [c, code] : cases) {
        SCOPED_TRACE(c.Tag);
        program = std::make_unique<TKernoProgram>();
        EXPECT_EQ(RunBatchExport(c), code);
        CloseProgram();
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(BatchExportTest, AllModulesGoIntoOneFolderAndAModuleWithNothingChosenIsSkipped) {
    AddWorkQueues();
    program = std::make_unique<TKernoProgram>();
    const fs::path folder = dir_ / "pakket";
    fs::create_directories(folder);
    TBatchOptions options{"all", folder.string(), {}};
    options.Mode = TBatchMode::ExportAll;
    testing::internal::CaptureStderr();
    const int code = RunBatchExport(options);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << errors;
    EXPECT_TRUE(fs::exists(folder / "werkvoorraad.xlsx"));
    EXPECT_TRUE(fs::exists(folder / "verleendeVergunningen.xlsx"));
    // The company export chooses no table by default: it is named and skipped, and the run still succeeds.
    EXPECT_FALSE(fs::exists(folder / "exportMsExcel.xlsx"));
    EXPECT_NE(errors.find("exportMsExcel overgeslagen: "), std::string::npos) << errors;
    // Every module with a computation exports, also one without a workbook export of its own (it is written
    // by the workbook of every result); a module is skipped only for its settings or an empty result.
    EXPECT_EQ(errors.find("geen export"), std::string::npos) << errors;
    for (const TReportModule& module : ReportModules()) {
        SCOPED_TRACE(module.Tag);
        ASSERT_NE(module.Spec, nullptr);
        ASSERT_TRUE(module.Spec->Compute);
        const bool skipped = errors.find(module.Tag + " overgeslagen: ") != std::string::npos;
        EXPECT_NE(fs::exists(folder / (module.Tag + ".xlsx")), skipped) << errors;
    }
    EXPECT_EQ(errors.find("overgeslagen"), errors.rfind("overgeslagen")) << "only the company export";
}

TEST_F(BatchExportTest, TheProgramExportsAndReportsErrorsOnItsExitCode) {
    AddWorkQueues();
    db->Disconnect();  // the embedded engine lets one process at a time open the file
    fs::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    const QString exe = QString::fromStdString((dir_ / "bin" / "kerno").string());
    const QString out = QString::fromStdString((dir_ / "werk.xlsx").string());

    QProcess ok;
    ok.start(exe, {"--export", "werkvoorraad", "--out", out});
    ASSERT_TRUE(ok.waitForFinished(60000));
    EXPECT_EQ(ok.exitCode(), 0) << ok.readAllStandardError().toStdString();
    TXlsxSheet sheet = TXlsxSheet::Load(out.toStdString());
    const int intake = RowOf(sheet, "Intake");
    ASSERT_GT(intake, 0);
    EXPECT_DOUBLE_EQ(sheet.Find(intake, 2)->Number, 3);
    EXPECT_DOUBLE_EQ(sheet.Find(intake + 1, 2)->Number, 0);
    EXPECT_DOUBLE_EQ(sheet.Find(intake + 2, 2)->Number, 2);

    QProcess csv;
    const QString csvOut = QString::fromStdString((dir_ / "werk.csv").string());
    csv.start(exe, {"--export", "werkvoorraad", "--out", csvOut});
    ASSERT_TRUE(csv.waitForFinished(60000));
    EXPECT_EQ(csv.exitCode(), 0) << csv.readAllStandardError().toStdString();
    EXPECT_NE(FileText(csvOut.toStdString()).find("\nIntake;3\nAdvies;0\nBesluit;2\n"), std::string::npos);

    // The printout as a PDF file, also without any display.
    QProcess pdf;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    pdf.setProcessEnvironment(environment);
    const QString pdfOut = QString::fromStdString((dir_ / "werk.pdf").string());
    pdf.start(exe, {"--export", "werkvoorraad", "--out", pdfOut});
    ASSERT_TRUE(pdf.waitForFinished(60000));
    EXPECT_EQ(pdf.exitCode(), 0) << pdf.readAllStandardError().toStdString();
    EXPECT_EQ(FileText(pdfOut.toStdString()).rfind("%PDF-", 0), 0u);

    QProcess kind;
    const QString txtOut = QString::fromStdString((dir_ / "werk.txt").string());
    kind.start(exe, {"--export", "werkvoorraad", "--out", txtOut});
    ASSERT_TRUE(kind.waitForFinished(60000));
    EXPECT_EQ(kind.exitCode(), 2);
    EXPECT_TRUE(kind.readAllStandardError().contains("onbekende extensie"));
    EXPECT_FALSE(fs::exists(txtOut.toStdString()));

    QProcess unknown;
    unknown.start(
        exe, {"--export", "bestaatniet", "--out", QString::fromStdString((dir_ / "werk2.xlsx").string())});
    ASSERT_TRUE(unknown.waitForFinished(60000));
    EXPECT_EQ(unknown.exitCode(), 1);
    EXPECT_TRUE(unknown.readAllStandardError().contains("Onbekende module 'bestaatniet'"));

    QProcess usage;
    usage.start(exe, {"--export", "werkvoorraad"});
    ASSERT_TRUE(usage.waitForFinished(60000));
    EXPECT_EQ(usage.exitCode(), 1);
    EXPECT_TRUE(usage.readAllStandardError().contains("Gebruik: kerno --export"));
}

namespace {

struct TRun {
    int ExitCode = -1;
    std::string Err;
};

// The program with its own copy beside nelo.ini, without a run-time folder named in its environment (as
// under a service or a cron job).
class BatchProgramTest : public KernoFixture {
  protected:
    TRun Run(const QStringList& arguments) {
        if (!fs::exists(dir_ / "bin" / "kerno")) {
            db->Disconnect();  // the embedded engine lets one process at a time open the file
            fs::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
        }
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString((dir_ / "bin" / "kerno").string()), arguments);
        EXPECT_TRUE(process.waitForFinished(300000));
        return TRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                    process.readAllStandardError().toStdString()};
    }

    static QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }
};

}  // namespace

// --export all makes the folder it is given, with the folders above it; a normal run says nothing on
// standard error but its "geen rijen" lines: no notice of Qt or of the spreadsheet library.
TEST_F(BatchProgramTest, ExportAllMakesItsFolderAndANormalRunIsQuiet) {
    AddWorkQueues();
    const fs::path folder = dir_ / "nieuw" / "pakket";
    const TRun all = Run({"--export", "all", "--out", Q(folder)});
    EXPECT_EQ(all.ExitCode, 0) << all.Err;
    EXPECT_TRUE(fs::exists(folder / "werkvoorraad.xlsx"));
    EXPECT_TRUE(fs::exists(folder / "wetDwangsom.xlsx"));
    EXPECT_EQ(all.Err.find("[ERROR]"), std::string::npos) << all.Err;
    EXPECT_EQ(all.Err.find("XDG_RUNTIME_DIR"), std::string::npos) << all.Err;

    for (const char* name : {"werk.xlsx", "werk.pdf", "werk.csv"}) {
        const TRun one = Run({"--export", "werkvoorraad", "--out", Q(dir_ / name)});
        EXPECT_EQ(one.ExitCode, 0) << one.Err;
        EXPECT_EQ(one.Err, "") << name;
    }

    // A file where the folder should be is named; nothing is made.
    std::ofstream(dir_ / "bezet") << "x";
    const TRun blocked = Run({"--export", "all", "--out", Q(dir_ / "bezet")});
    EXPECT_EQ(blocked.ExitCode, 1);
    EXPECT_NE(blocked.Err.find("kan niet worden aangemaakt"), std::string::npos) << blocked.Err;
}

// A setting given twice is refused with exit code 2 and its name, before anything is written.
TEST_F(BatchProgramTest, ASettingGivenTwiceIsRefused) {
    AddWorkQueues();
    const fs::path out = dir_ / "werk.xlsx";
    const TRun run = Run({"--export", "werkvoorraad", "--out", Q(out), "--set", "cbxGebruiker=Anna", "--set",
                          "cbxGebruiker=Bert"});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("De instelling 'cbxGebruiker' is meer dan eens gegeven"), std::string::npos)
        << run.Err;
    EXPECT_FALSE(fs::exists(out));
}

// A valid run that finds nothing writes its file with the captions, says "geen rijen" and succeeds, in every
// module alike.
TEST_F(BatchProgramTest, AResultWithoutRowsIsWrittenWithItsCaptions) {
    const fs::path out = dir_ / "leges.xlsx";
    const TRun leges = Run({"--export", "leges", "--out", Q(out)});
    EXPECT_EQ(leges.ExitCode, 0) << leges.Err;
    EXPECT_NE(leges.Err.find("leges: geen rijen"), std::string::npos) << leges.Err;
    const TXlsxSheet sheet = TXlsxSheet::Load(out.string());
    EXPECT_GT(RowOf(sheet, "Handelsnaam"), 1) << "the captions below the title and criteria";

    const TRun csv = Run({"--export", "wetDwangsom", "--out", Q(dir_ / "dwangsom.csv")});
    EXPECT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_NE(csv.Err.find("wetDwangsom: geen rijen"), std::string::npos) << csv.Err;
    EXPECT_NE(FileText(dir_ / "dwangsom.csv").find("\nNaam;Straat;Product;Eindtermijn;Overschrijding\n"),
              std::string::npos);
}

#ifdef PELVAN_DEMO_DB_EXE
TEST_F(BatchExportTest, WerkvoorraadOnTheDemoDatabaseEqualsTheQueueCounts) {
    const std::string demo = (dir_ / "demo.fdb").string();
    QProcess generator;
    generator.start(PELVAN_DEMO_DB_EXE, {"--out", QString::fromStdString(demo), "--scale", "1", "--quiet"});
    ASSERT_TRUE(generator.waitForFinished(300000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    WriteNeloIni("filename=" + demo + "\nusername=SYSDBA\ncharset=UTF8\n");
    fs::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    const QString out = QString::fromStdString((dir_ / "demo.xlsx").string());
    QProcess kerno;
    kerno.start(QString::fromStdString((dir_ / "bin" / "kerno").string()),
                {"--export", "werkvoorraad", "--out", out});
    ASSERT_TRUE(kerno.waitForFinished(120000));
    ASSERT_EQ(kerno.exitCode(), 0) << kerno.readAllStandardError().toStdString();

    TFbBaseDatabase session;
    session.SetDatabaseString(demo);
    session.SetUserName("SYSDBA");
    session.SetCharSet("UTF8");
    session.Connect();
    std::vector<std::pair<int, std::string>> queues;
    {
        TFbQuery& q = session.OpenQuery("SELECT * FROM STATELIST ORDER BY STATELISTID");
        for (; !q.Eof(); q.Next()) {
            queues.emplace_back(q.FieldByName("STATELISTID").AsInteger(),
                                q.FieldByName("DESCRIPTION").AsString());
        }
        q.Close();
    }
    ASSERT_FALSE(queues.empty());
    TXlsxSheet sheet = TXlsxSheet::Load(out.toStdString());
    const int first = RowOf(sheet, queues.front().second);
    ASSERT_GT(first, 0);
    int total = 0;
    for (std::size_t i = 0; i < queues.size(); ++i) {
        const int row = static_cast<int>(i) + first;
        const int expected = session.CountRecord(
            "select count(stateid) from state where edgenr in (select edgenr from edgestatelist where "
            "statelistnr = " +
            std::to_string(queues[i].first) + ")");
        total += expected;
        ASSERT_NE(sheet.Find(row, 2), nullptr) << row;
        EXPECT_EQ(sheet.Value(row, 1), queues[i].second);
        EXPECT_DOUBLE_EQ(sheet.Find(row, 2)->Number, expected) << queues[i].second;
    }
    EXPECT_GT(total, 0);
    EXPECT_EQ(sheet.MaxRow(), static_cast<int>(queues.size()) + first - 1);
    session.DisConnect();
}
#endif
