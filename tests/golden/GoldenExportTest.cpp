// The export of every report module from the demo database of a fixed seed and day, written as CSV and
// compared with the files in this folder: once with the module's default settings (<key>.csv) and, for a
// module with a period, once with a chosen period (<key>-periode.csv). A difference fails with a unified diff
// of what moved. After a change that is meant to move figures, refresh the files with
//     scripts/refresh-golden
// and read the diff before committing it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "ReportModule.h"
#include "ReportModules.h"
#include "ResultCsv.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"

namespace fs = std::filesystem;

namespace {

// The day the demo database is generated for and the clock reads during the exports (noon, so that a period
// ending "today" includes the whole day either way).
constexpr const char* GoldenDay = "2026-12-13";
constexpr int GoldenYear = 2026, GoldenMonth = 12, GoldenDayOfMonth = 13;
// The chosen period: it starts and ends in the middle of a month, so partial first and last buckets show.
constexpr const char* PeriodFrom = "2026-04-13";
constexpr const char* PeriodTo = "2026-09-12";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The unified diff of expected against actual, as the diff program writes it.
std::string UnifiedDiff(const fs::path& expected, const fs::path& actual) {
    const std::string command = "diff -u '" + expected.string() + "' '" + actual.string() + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

// The module's settings for the chosen period: its first two dates that have a default (the subject search
// screen's optional dates have none) become the start and the end; a module with one date starts there.
// Empty for a module without a period.
TSettingValues PeriodSettings(const std::vector<TSettingSpec>& specs) {
    std::vector<std::string> dates;
    for (const TSettingSpec& spec : specs) {
        if (spec.Kind == TSettingKind::Date && !spec.Default.empty()) {
            dates.push_back(spec.Name);
        }
    }
    TSettingValues values;
    if (!dates.empty()) {
        values[dates[0]] = PeriodFrom;
    }
    if (dates.size() > 1) {
        values[dates[1]] = PeriodTo;
    }
    return values;
}

class GoldenExportTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new fs::path(fs::temp_directory_path() / ("golden-export-" + std::to_string(getpid())));
        fs::create_directories(*dir);
        CopyOfDemoDatabase((*dir / "demo.fdb").string(), GoldenDay);
        now = new double(EncodeDate(GoldenYear, GoldenMonth, GoldenDayOfMonth) + 0.5);
        SetNowOverride([] { return *now; });
    }
    static void TearDownTestSuite() {
        SetNowOverride(nullptr);
        std::error_code ec;
        fs::remove_all(*dir, ec);
        delete dir;
        delete now;
    }

    void SetUp() override {
        session.SetDatabaseString((*dir / "demo.fdb").string());
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        session.Connect();
    }

    // The CSV export of the module with these settings; a module that refuses its settings writes its
    // message, so that a module that stops exporting shows in the diff too.
    std::string Export(const TReportModuleSpec& spec, const TSettingValues& settings) {
        TReportContext context{session, *now};
        try {
            return ResultCsv(spec.Compute(context, settings));
        } catch (const TSettingError& e) {
            return std::string("Instellingen geweigerd: ") + e.what() + "\n";
        }
    }

    // Compares text with the golden file name (or writes it when refreshing); records a failure with the
    // diff.
    void Check(const std::string& name, const std::string& text) {
        const fs::path golden = fs::path(PELVAN_GOLDEN_DIR) / name;
        if (std::getenv("PELVAN_GOLDEN_REFRESH") != nullptr) {
            WriteFile(golden, text);
            return;
        }
        if (!fs::exists(golden)) {
            ADD_FAILURE() << name << " ontbreekt in " << PELVAN_GOLDEN_DIR
                          << "; maak het met scripts/refresh-golden";
            return;
        }
        if (ReadFile(golden) != text) {
            const fs::path actual = *dir / name;
            WriteFile(actual, text);
            ADD_FAILURE() << name << " wijkt af van het vastgelegde bestand:\n"
                          << UnifiedDiff(golden, actual);
        }
    }

    static fs::path* dir;
    static double* now;
    TFbBaseDatabase session;
};

fs::path* GoldenExportTest::dir = nullptr;
double* GoldenExportTest::now = nullptr;

TEST_F(GoldenExportTest, EveryModuleExportsWhatWasRecorded) {
    int modules = 0;
    for (const TReportModule& module : ReportModules()) {
        if (module.Spec == nullptr) {
            continue;
        }
        SCOPED_TRACE(module.Tag);
        ++modules;
        const TReportModuleSpec& spec = *module.Spec;
        Check(module.Tag + ".csv", Export(spec, {}));

        TReportContext context{session, *now};
        const TSettingValues period =
            PeriodSettings(spec.Settings ? spec.Settings(context) : std::vector<TSettingSpec>{});
        if (!period.empty()) {
            Check(module.Tag + "-periode.csv", Export(spec, period));
        }
    }
    EXPECT_EQ(modules, 21);
}

}  // namespace
