#include <QProcess>

#include <filesystem>

#include "BatchExport.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "XOException.h"
#include "XlsxSheet.h"
#include "uFbBaseDatabase.h"

namespace fs = std::filesystem;

namespace {

using BatchExportTest = KernoFixture;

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
}

TEST_F(BatchExportTest, WerkvoorraadForOneUserInProcess) {
    AddWorkQueues();
    program = std::make_unique<TKernoProgram>();
    std::string out = (dir_ / "werk.xlsx").string();
    EXPECT_EQ(RunBatchExport({"werkvoorraad", out, {{"cbxGebruiker", "Bert"}}}), 0);
    TXlsxSheet sheet = TXlsxSheet::Load(out);
    EXPECT_EQ(sheet.Value(3, 3), "Intake");
    EXPECT_DOUBLE_EQ(sheet.Find(3, 2)->Number, 1);
    EXPECT_DOUBLE_EQ(sheet.Find(4, 2)->Number, 0);
    EXPECT_DOUBLE_EQ(sheet.Find(5, 2)->Number, 2);
    EXPECT_NE(sheet.Value(1, 1).find("Huidige werkvoorraad van Bert"), std::string::npos);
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
    EXPECT_DOUBLE_EQ(sheet.Find(3, 2)->Number, 3);
    EXPECT_DOUBLE_EQ(sheet.Find(4, 2)->Number, 0);
    EXPECT_DOUBLE_EQ(sheet.Find(5, 2)->Number, 2);

    QProcess unknown;
    unknown.start(exe, {"--export", "bestaatniet", "--out", out + "2"});
    ASSERT_TRUE(unknown.waitForFinished(60000));
    EXPECT_EQ(unknown.exitCode(), 1);
    EXPECT_TRUE(unknown.readAllStandardError().contains("Onbekende module 'bestaatniet'"));

    QProcess usage;
    usage.start(exe, {"--export", "werkvoorraad"});
    ASSERT_TRUE(usage.waitForFinished(60000));
    EXPECT_EQ(usage.exitCode(), 1);
    EXPECT_TRUE(usage.readAllStandardError().contains("Gebruik: kerno --export"));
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
    int total = 0;
    for (std::size_t i = 0; i < queues.size(); ++i) {
        const int row = static_cast<int>(i) + 3;
        const int expected = session.CountRecord(
            "select count(stateid) from state where edgenr in (select edgenr from edgestatelist where "
            "statelistnr = " +
            std::to_string(queues[i].first) + ")");
        total += expected;
        ASSERT_NE(sheet.Find(row, 2), nullptr) << row;
        EXPECT_DOUBLE_EQ(sheet.Find(row, 1)->Number, static_cast<double>(i + 1));
        EXPECT_DOUBLE_EQ(sheet.Find(row, 2)->Number, expected) << queues[i].second;
        EXPECT_EQ(sheet.Value(row, 3), queues[i].second);
    }
    EXPECT_GT(total, 0);
    EXPECT_EQ(sheet.MaxRow(), static_cast<int>(queues.size()) + 2);
    session.DisConnect();
}
#endif
