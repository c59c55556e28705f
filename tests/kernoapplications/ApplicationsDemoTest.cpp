// The exports of the application lists, "Wet dwangsom" and "Subjecten" from the scale-1 demo database, read
// back and compared with figures computed by this test's own statements straight from the rows.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "Format.h"
#include "ReportModule.h"
#include "ResultSheetRows.h"
#include "ResultWorkbook.h"
#include "SubjectenReport.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "afgerondeAanvragen.h"
#include "lopendeAanvragen.h"
#include "modExcel.h"
#include "subjecten.h"
#include "uFbBaseDatabase.h"
#include "wetDwangsom.h"
#include "xodblib.h"

namespace fs = std::filesystem;

namespace {

using Counts = std::map<std::vector<std::string>, int>;

// The suite copies the demo database once into a temporary directory named after the process id.
// Each test then connects its own session to that copy.
class ApplicationsDemoTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Heap-allocated statics, created once for the suite and deleted in TearDownTestSuite
        // after the directory is removed.
        dir = new fs::path(fs::temp_directory_path() / ("applications-demo-" + std::to_string(getpid())));
        fs::create_directories(*dir);
        path = new std::string((*dir / "demo.fdb").string());
        CopyOfTodaysDatabase(*path);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(*dir, ec);
        delete dir;
        delete path;
    }

    // Every test gets its own connection as SYSDBA with the UTF8 character set.
    void SetUp() override {
        session.SetDatabaseString(*path);
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        session.Connect();
    }

    static void CopyOfTodaysDatabase(const std::string& target) { CopyOfTodaysDemoDatabase(target); }

    // Rows of this test's own statement, every column as text.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        TQueryGuard q(session.OpenQuery(sql, ltDebug));
        for (; !q->Eof(); q->Next()) {
            std::vector<std::string> row;
            for (int i = 0; i < q->FieldCount(); ++i) {
                row.push_back(q->Fields(i).IsNull() ? "" : q->Fields(i).AsString());
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Runs the module as batch mode does and reads its workbook back.
    TXlsxSheet Export(const TReportModuleSpec& module, const TSettingValues& settings) {
        TReportContext context{session, now};
        const TReportResult result = module.Compute(context, settings);
        TmodExcel excel;
        excel.SetBatchTarget((*dir / (module.Key + ".xlsx")).string());
        EXPECT_FALSE(module.Export) << module.Key;
        ExportReportResult(excel, result);
        EXPECT_EQ(excel.WrittenFiles().size(), 1u) << module.Key;
        return TXlsxSheet::Load(excel.WrittenFiles().at(0));
    }

    // The rows of a sheet from firstRow on, the given columns as text, counted.
    static Counts SheetRows(const TXlsxSheet& sheet, int firstRow, const std::vector<int>& columns) {
        Counts counts;
        for (int r = firstRow; r <= sheet.MaxRow(); ++r) {
            std::vector<std::string> row;
            for (int c : columns) {
                row.push_back(sheet.Value(r, c));
            }
            ++counts[row];
        }
        return counts;
    }

    static fs::path* dir;
    static std::string* path;
    // Taken once per test, so the export and the expected statements measure from the same moment.
    const double now = Now();
    TFbBaseDatabase session;
};

fs::path* ApplicationsDemoTest::dir = nullptr;
std::string* ApplicationsDemoTest::path = nullptr;

// Renders a date-time as an SQL literal for the dtInterbase dialect, for use in the test's own
// statements.
std::string Lit(double value) {
    return DateTimeToSQL(dtInterbase, value);
}

}  // namespace

TEST_F(ApplicationsDemoTest, AfgerondeAanvragenPerProductType) {
    // The last two years, as whole days.
    const double van = EncodeDate(YearOf(now) - 2, 1, 1);
    const TXlsxSheet sheet =
        Export(AfgerondeAanvragenModule(), {{"dtpVan", FormatDateTime("yyyy-mm-dd", van)},
                                            {"dtpTot", FormatDateTime("yyyy-mm-dd", now)},
                                            {"chkAggregate", "1"}});
    const int header = CaptionRow(sheet, "Produkttype");
    ASSERT_GT(header, 0);
    EXPECT_EQ(sheet.Value(header, 2), "Hoeveelheid");
    Counts expected;
    for (const auto& r :
         Rows("SELECT P.BESCHRIJVING, COUNT(*) FROM ZAAK Z JOIN PRODUKTTYPE P ON P.PRODUKTTYPEID = "
              "Z.PRODUKTTYPENR WHERE CHAR_LENGTH(COALESCE(Z.BESLUIT, '')) > 0 AND "
              "Z.PRODUKTTYPENR <> 28 AND Z.AANVRAAGDD >= " +
              Lit(van) + " AND Z.AANVRAAGDD < " + Lit(std::floor(now) + 1) + " GROUP BY P.BESCHRIJVING")) {
        // Each product type is one aggregated row, so description and count together form the key,
        // each expected once.
        expected[{r[0], r[1]}] = 1;
    }
    // Requires enough product types in the demo data for the comparison to mean something.
    ASSERT_GT(expected.size(), 3u);
    EXPECT_EQ(SheetRows(sheet, header + 1, {1, 2}), expected);
}

TEST_F(ApplicationsDemoTest, LopendeAanvragenList) {
    const double van = EncodeDate(YearOf(now) - 2, 1, 1);
    const TXlsxSheet sheet = Export(
        LopendeAanvragenModule(),
        {{"dtpVan", FormatDateTime("yyyy-mm-dd", van)}, {"dtpTot", FormatDateTime("yyyy-mm-dd", now)}});
    const int header = CaptionRow(sheet, "Naam");
    ASSERT_GT(header, 0);
    EXPECT_EQ(sheet.Value(header, 9), "Beschrijving");
    EXPECT_EQ(sheet.MaxColumn(), 9);
    // Name, registration number and application day of every undecided case.
    Counts expected;
    // The day is built as d-m-yyyy without leading zeros, the same form the sheet's date cells are
    // formatted into below.
    for (const auto& r :
         Rows("SELECT S.NAAM, Z.REGISTRATIENUMMER, EXTRACT(DAY FROM Z.AANVRAAGDD) || '-' || "
              "EXTRACT(MONTH FROM Z.AANVRAAGDD) || '-' || EXTRACT(YEAR FROM Z.AANVRAAGDD) FROM ZAAK "
              "Z LEFT JOIN SUBJECT S ON S.SUBJECTID = Z.SUBJECTNR WHERE CHAR_LENGTH(COALESCE("
              "Z.BESLUIT, '')) = 0 AND Z.PRODUKTTYPENR <> 28 AND Z.AANVRAAGDD >= " +
              Lit(van) + " AND Z.AANVRAAGDD < " + Lit(std::floor(now) + 1))) {
        ++expected[r];
    }
    ASSERT_GT(expected.size(), 5u);
    // Dates come back as date cells: compare their day.
    Counts actual;
    for (int r = header + 1; r <= sheet.MaxRow(); ++r) {
        const TXlsxCell* datum = sheet.Find(r, 4);
        ASSERT_NE(datum, nullptr);
        ++actual[{sheet.Value(r, 1), sheet.Value(r, 3), FormatDateTime("d-m-yyyy", datum->Number)}];
    }
    EXPECT_EQ(actual, expected);
}

TEST_F(ApplicationsDemoTest, WetDwangsomOverschrijdingen) {
    // Two weeks ahead means the horizon is now + 14. For example, a deadline 9.7 days ago gives
    // round(23.7) = 24.
    const TXlsxSheet sheet = Export(WetDwangsomModule(), {{"numWeken", "2"}});
    const int header = CaptionRow(sheet, "Naam");
    ASSERT_GT(header, 0);
    EXPECT_EQ(sheet.Value(header, 5), "Overschrijding");
    const double horizon = now + 14;
    Counts expected;
    for (const auto& r : Rows(
             "SELECT S.NAAM, P.PROCESID, P.EINDTERMIJN, EXTRACT(YEAR FROM P.EINDTERMIJN), EXTRACT(MONTH FROM "
             "P.EINDTERMIJN), EXTRACT(DAY FROM P.EINDTERMIJN), EXTRACT(HOUR FROM P.EINDTERMIJN), "
             "EXTRACT(MINUTE "
             "FROM P.EINDTERMIJN) FROM PROCES P JOIN SUBJECT S ON S.SUBJECTID = P.SUBJECTNR WHERE S.DELETED "
             "= 0 "
             "AND P.EINDTERMIJN < " +
             Lit(horizon) +
             " AND EXISTS (SELECT 1 FROM STATE T JOIN EDGE E ON E.EDGEID = T.EDGENR WHERE T.PROCESNR = "
             "P.PROCESID AND E.STARTSTEPNR <> 0)")) {
        // Rebuilds the deadline from its parts to minute precision as a day number plus the
        // fraction of 1440 minutes.
        const double eind = EncodeDate(std::stoi(r[3]), std::stoi(r[4]), std::stoi(r[5])) +
                            (std::stoi(r[6]) * 60 + std::stoi(r[7])) / 1440.0;
        ++expected[{r[0], Format("%d", static_cast<long long>(std::round(horizon - eind)))}];
    }
    ASSERT_GT(expected.size(), 3u);
    EXPECT_EQ(SheetRows(sheet, header + 1, {1, 5}), expected);
}

TEST_F(ApplicationsDemoTest, SubjectenWithBusinessCounts) {
    const TXlsxSheet sheet = Export(SubjectenModule(), {});
    const int header = CaptionRow(sheet, "Naam");
    ASSERT_GT(header, 0);
    EXPECT_EQ(sheet.Value(header, 8), "Aantal automaten");
    Counts expected;
    // The left join gives subjects without a business a row with zero counts. A subject with
    // several businesses gives several rows.
    for (const auto& r : Rows(
             "SELECT S.NAAM, COALESCE((SELECT COUNT(*) FROM TERRAS T WHERE T.BEDRIJFNR = B.BEDRIJFID), 0), "
             "COALESCE((SELECT COUNT(*) FROM LOKALITEIT L WHERE L.BEDRIJFNR = B.BEDRIJFID), 0), "
             "COALESCE((SELECT COUNT(*) FROM SPEELAUTO A WHERE A.BEDRIJFNR = B.BEDRIJFID), 0) FROM SUBJECT S "
             "LEFT JOIN BEDRIJF B ON B.SUBJECTNR = S.SUBJECTID WHERE S.DELETED = 0")) {
        ++expected[r];
    }
    ASSERT_GT(expected.size(), 10u);
    EXPECT_EQ(SheetRows(sheet, header + 1, {1, 6, 7, 8}), expected);
}
