// The batch export as a user at a terminal meets it: the real program, its exit code, its error stream and
// what stands at the --out target before and after, byte for byte.
#include <QProcess>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KernoFixture.h"
#include "XlsxSheet.h"

namespace fs = std::filesystem;

namespace {

struct TRun {
    int Code = -1;
    std::string Err;
};

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BatchTargetTest : public KernoFixture {
  protected:
    void SetUp() override {
        KernoFixture::SetUp();
        AddWorkQueues();
        db->Disconnect();  // the embedded engine lets one process at a time open the file
        fs::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
        fs::create_directories(dir_ / "uit");
    }

    TRun Run(const QStringList& args) {
        QProcess kerno;
        kerno.start(QString::fromStdString((dir_ / "bin" / "kerno").string()), args);
        TRun run;
        if (!kerno.waitForFinished(60000)) {
            // A program that starts its window instead of refusing the arguments never ends by itself.
            kerno.kill();
            kerno.waitForFinished();
            return run;
        }
        run.Code = kerno.exitStatus() == QProcess::NormalExit ? kerno.exitCode() : -1;
        run.Err = kerno.readAllStandardError().toStdString();
        return run;
    }

    TRun Export(const fs::path& out) {
        return Run({"--export", "werkvoorraad", "--out", QString::fromStdString(out.string())});
    }
};

// Nothing that stands at --out and may not be replaced is deleted or changed when the export cannot be
// written there; the run fails with the reason and leaves no file of its own.
TEST_F(BatchTargetTest, ATargetThatMayNotBeReplacedIsLeftExactlyAsItWas) {
    const std::string workbook = "PK\x03\x04 het werkboek van een collega";
    struct Case {
        const char* name;
        const char* reason;
        std::function<bool(const fs::path&)> make;
    };
    const Case cases[] = {
        {"read-only workbook", "alleen-lezen",
         [&](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << workbook;
             ::chmod(p.c_str(), 0444);
             return true;
         }},
        {"empty folder", "map", [](const fs::path& p) { return fs::create_directory(p); }},
        {"folder with a file", "map",
         [&](const fs::path& p) {
             fs::create_directory(p);
             std::ofstream(p / "rapport.xlsx", std::ios::binary) << workbook;
             return true;
         }},
        // The same device as /dev/full.
        {"device node", "geen gewoon bestand",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / "uit";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path target = folder / "werk.xlsx";
        if (!c.make(target)) {
            continue;  // no right to make a device here
        }
        const auto listing = Listing(folder);
        const auto type = fs::symlink_status(target).type();
        const std::string before = fs::is_regular_file(target) ? Bytes(target) : "";
        const auto inside = fs::is_directory(target) ? Listing(target) : std::vector<std::string>{};

        const TRun run = Export(target);
        EXPECT_EQ(run.Code, 1);
        EXPECT_NE(run.Err.find("kan niet worden geschreven"), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(c.reason), std::string::npos) << run.Err;

        EXPECT_EQ(Listing(folder), listing);
        ASSERT_EQ(fs::symlink_status(target).type(), type);
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(Bytes(target), before);
        }
        if (fs::is_directory(target)) {
            EXPECT_EQ(Listing(target), inside);
            for (const auto& name : inside) {
                EXPECT_EQ(Bytes(target / name), workbook);
            }
        }
    }
}

TEST_F(BatchTargetTest, AWritableWorkbookIsReplacedWholeAndNothingElseIsLeft) {
    const fs::path target = dir_ / "uit" / "werk.xlsx";
    std::ofstream(target, std::ios::binary) << "oud";
    ::chmod(target.c_str(), 0640);
    const TRun run = Export(target);
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The first queue's count beside its name.
    const TXlsxSheet sheet = TXlsxSheet::Load(target.string());
    int intake = 1;
    while (intake <= sheet.MaxRow() && sheet.Value(intake, 1) != "Intake") {
        ++intake;
    }
    ASSERT_NE(sheet.Find(intake, 2), nullptr);
    EXPECT_DOUBLE_EQ(sheet.Find(intake, 2)->Number, 3);
    EXPECT_EQ(Listing(dir_ / "uit"), std::vector<std::string>{"werk.xlsx"});
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A CSV target is written whole in place of a writable file and refused like a workbook when it may not be
// replaced; an output of an unknown kind is refused with exit code 2 before anything runs, also when its
// folder does not exist, and leaves what stands there alone.
TEST_F(BatchTargetTest, ACsvTargetIsReplacedWholeAndAnUnknownKindTouchesNothing) {
    const fs::path csv = dir_ / "uit" / "werk.csv";
    std::ofstream(csv, std::ios::binary) << "oud";
    TRun run = Export(csv);
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(Bytes(csv).find("\nIntake;3\nAdvies;0\nBesluit;2\n"), std::string::npos) << Bytes(csv);
    EXPECT_EQ(Listing(dir_ / "uit"), std::vector<std::string>{"werk.csv"});

    ::chmod(csv.c_str(), 0444);
    const std::string before = Bytes(csv);
    run = Export(csv);
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("kan niet worden geschreven"), std::string::npos) << run.Err;
    EXPECT_EQ(Bytes(csv), before);

    const fs::path text = dir_ / "uit" / "werk.txt";
    std::ofstream(text, std::ios::binary) << "van een collega";
    // Without a settings file a run that went on would end with 1 and name the missing file.
    fs::remove(dir_ / "bin" / "nelo.ini");
    for (const fs::path& target : {text, dir_ / "geen" / "map" / "werk.ods"}) {
        SCOPED_TRACE(target.string());
        run = Export(target);
        EXPECT_EQ(run.Code, 2);
        EXPECT_NE(run.Err.find("onbekende extensie; kies .xlsx, .csv of .pdf"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find("instellingenbestand"), std::string::npos) << run.Err;
    }
    EXPECT_EQ(Bytes(text), "van een collega");
    EXPECT_EQ(Listing(dir_ / "uit"), (std::vector<std::string>{"werk.csv", "werk.txt"}));
}

TEST_F(BatchTargetTest, OutWithoutExportIsRefusedWithTheUsage) {
    const fs::path target = dir_ / "uit" / "werk.xlsx";
    for (const QStringList& args : {QStringList{"--out", QString::fromStdString(target.string())},
                                    QStringList{"--set", "cbxGebruiker=Anna"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun run = Run(args);
        EXPECT_EQ(run.Code, 1);
        EXPECT_NE(run.Err.find("Gebruik: kerno --export"), std::string::npos) << run.Err;
        EXPECT_FALSE(fs::exists(target));
    }
}

TEST_F(BatchTargetTest, AMissingOrUnreadableSettingsFileIsNamed) {
    const fs::path ini = dir_ / "bin" / "nelo.ini";
    fs::remove(ini);
    TRun run = Export(dir_ / "uit" / "werk.xlsx");
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("Het instellingenbestand " + ini.string() + " ontbreekt."), std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Err.find("No database given"), std::string::npos) << run.Err;

    fs::create_directory(ini);  // cannot be read, also not by an administrator
    run = Export(dir_ / "uit" / "werk.xlsx");
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("Het instellingenbestand " + ini.string() + " kan niet worden gelezen"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(Listing(dir_ / "uit"), std::vector<std::string>{});
}

TEST_F(BatchTargetTest, ADatabaseInUseByAnotherProgramIsSaidSoInDutch) {
    EXPECT_EQ(db->QueryInt("SELECT 1 FROM RDB$DATABASE"), 1);  // this process holds the database open
    const TRun run = Export(dir_ / "uit" / "werk.xlsx");
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find("De database " + db->Path() + " is in gebruik door een ander programma."),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("databaseserver"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("engine instance"), std::string::npos) << run.Err;
}

TEST_F(BatchTargetTest, ControlCharactersOfARefusedValueAreShownEscaped) {
    const TRun module = Run({"--export", "\x1B[2J\x1B]0;titel\x07", "--out", "x.xlsx"});
    EXPECT_EQ(module.Code, 1);
    EXPECT_NE(module.Err.find("Onbekende module '\\x1B[2J\\x1B]0;titel\\x07'"), std::string::npos)
        << module.Err;
    EXPECT_EQ(module.Err.find('\x1B'), std::string::npos);

    const TRun parameter = Run({"--export", "werkvoorraad", "--out", "x.xlsx", "\x1B[31mrood"});
    EXPECT_EQ(parameter.Code, 1);
    EXPECT_NE(parameter.Err.find("'\\x1B[31mrood'"), std::string::npos) << parameter.Err;
    EXPECT_EQ(parameter.Err.find('\x1B'), std::string::npos);
}

}  // namespace
