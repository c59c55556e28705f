// The fees list, the company sheet and the table export from the scale-1 demo database of the day, compared
// with figures that this test computes with its own queries.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "ExportMsExcelReport.h"
#include "Format.h"
#include "LegesReport.h"
#include "ResultWorkbook.h"
#include "TabelExport.h"
#include "Win1252.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "leges.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "modPelvanIniFile.h"
#include "modPersoonLib.h"
#include "uFbBaseDatabase.h"

namespace {

// Shares one copy of the day's demo database across every test of the suite, while each test opens
// its own session on it in SetUp; the static folder and path are filled once before the first
// test, and the folder object is released after the last one.
class FeesDemoTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TDemoTempFolder>();
        path = (folder->Path() / "demo.fdb").string();
        // Wrapping the copy in ASSERT_NO_FATAL_FAILURE stops the suite setup as soon as the copy
        // fails, so no test goes on to connect to a path that holds no database.
        ASSERT_NO_FATAL_FAILURE(CopyOfTodaysDemoDatabase(path));
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override {
        session.SetDatabaseString(path);
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        // Each test gets a fresh connection, and Rows as well as the modules under test all run
        // through this one session.
        session.Connect();
    }

    // Every row of a statement of this test, every column as text.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        // Takes each column as text through AsString, so the tests compare exports and query
        // results as strings; the callers below treat an empty string in a column as no value.
        TFbQuery& q = session.OpenQuery(sql);
        for (; !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            for (int i = 0; i < q.FieldCount(); ++i) {
                row.push_back(q.Fields(i).AsString());
            }
            rows.push_back(std::move(row));
        }
        q.Close();
        return rows;
    }

    // Static because SetUpTestSuite runs once for the suite; every test's SetUp reads path, and
    // the tests write their output files into the folder.
    static std::unique_ptr<TDemoTempFolder> folder;
    static std::string path;
    TFbBaseDatabase session;
};

std::unique_ptr<TDemoTempFolder> FeesDemoTest::folder;
std::string FeesDemoTest::path;

// The records of a tab-separated text with quoted values, as a spreadsheet program reads it.
std::vector<std::vector<std::string>> ParseTabText(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    // quoted is true between an opening quote and its closing quote; atStart is true only right
    // after a tab or a line end, so a quote opens a quoted value only at the start of a field and
    // anywhere else is kept as text.
    bool quoted = false;
    bool atStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, and tabs and line
            // breaks stay in the value; for example "a""b" followed by a tab gives the value a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && atStart) {
            quoted = true;
            atStart = false;
        } else if (c == '\t') {
            record.push_back(field);
            field.clear();
            atStart = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            atStart = true;
            ++i;
        } else {
            field += c;
            atStart = false;
        }
    }
    // A text whose last record is not ended by CR LF leaves a field or record pending, which fails
    // the test; an empty text gives no records and passes.
    EXPECT_TRUE(field.empty() && record.empty()) << "the text does not end with a line end";
    return records;
}

}  // namespace

TEST_F(FeesDemoTest, FeesOfCompaniesAndTheirTotalMatchTheTestsOwnComputation) {
    // This test's own amounts: the stored amount, else the latest tariff on or before the start, for presence
    // permits pro rata over the days covered with the base amount of setting 1907.
    const double basis = std::stod(
        ReplaceAll(Rows("SELECT WAARDE FROM INSTELLING WHERE INSTELLINGID = 1907").at(0).at(0), ",", "."));
    // Each fee row holds the id, the stored amount or 0, the product type, the count or 0, the
    // days covered counting both ends, and the latest tariff of the same product type and fee kind
    // starting on or before the period start; the joins keep only fees of companies whose case
    // exists.
    const auto fees = Rows(
        "SELECT L.LEGESID, COALESCE(L.WAARDE, 0), L.PRODUKTTYPENR, COALESCE(L.AANTAL, 0), "
        "DATEDIFF(DAY FROM CAST(L.PERIODESTART AS DATE) TO CAST(L.PERIODEEIND AS DATE)) + 1, "
        "(SELECT FIRST 1 W.WAARDE FROM LEGESW W WHERE W.PRODUKTTYPENR = L.PRODUKTTYPENR AND W.SOORTLEGES = "
        "L.SOORTLEGES AND W.VANAF <= L.PERIODESTART ORDER BY W.VANAF DESC) "
        "FROM LEGES L JOIN BEDRIJF B ON B.SUBJECTNR = L.SUBJECTNR JOIN ZAAK Z ON Z.ZAAKID = L.ZAAKNR");
    ASSERT_GT(fees.size(), 20u) << "the demo database has too few fees of companies";
    long long expectedTotal = 0;
    int prorata = 0;
    for (const auto& f : fees) {
        const long long waarde = std::stoll(f[1]);
        const int pt = std::stoi(f[2]);
        // An empty tariff column, when no tariff row matches, counts as 0.
        const long long tarief = f[5].empty() ? 0 : std::stoll(f[5]);
        if (waarde != 0) {
            expectedTotal += waarde;
        } else if (pt == 5 || pt == 11) {
            ++prorata;
            // Amounts are in cents, and integer division cuts the percent down: 181 days give
            // 18100 / 365 = 49, so a base of 45.50 gives (4550 + tariff × count) × 49 / 100; an
            // empty day count gives the full 100 percent.
            const long long procent = f[4].empty() ? 100 : std::stoll(f[4]) * 100 / 365;
            const long long base = std::llround(basis * 100);
            expectedTotal += (base + tarief * std::stoll(f[3])) * procent / 100;
        } else {
            expectedTotal += tarief;
        }
    }
    // Requires at least one row through the pro rata branch, so the comparison also covers that
    // computation and not only stored amounts.
    EXPECT_GT(prorata, 0) << "no presence-permit fee is computed pro rata";

    TResultTable table;
    ComputeLeges(session, TLegesCriteria{}, table);
    // With default criteria the list has one row per fee of the query plus a final total row,
    // whose column 7 holds the word totaal and column 8 the amount.
    ASSERT_EQ(table.RowCount(), static_cast<int>(fees.size()) + 1);
    const TResultCell& total = table.At(table.RowCount() - 1, 8);
    EXPECT_EQ(table.At(table.RowCount() - 1, 7).Text, "totaal");
    ASSERT_TRUE(total.Value.has_value());
    // Both sides are compared in whole cents, rounding the module's double, and the total's text
    // must equal LegesBedragText of the same cent amount.
    EXPECT_EQ(std::llround(*total.Value * 100), expectedTotal);
    EXPECT_EQ(total.Text, LegesBedragText(expectedTotal));

    // The module's workbook (the workbook of its result) read back: the title and criteria, then every fee
    // row and the total as a number.
    TReportContext context{session, Now()};
    // Computes through the module with the product type check box off, then exports that result
    // through TmodExcel in batch mode into a file in the suite's folder, which TXlsxSheet reads
    // back.
    const TReportResult result = LegesModule().Compute(context, {{"chkProduktType", "0"}});
    TmodExcel excel;
    const std::string out = (folder->Path() / "leges.xlsx").string();
    excel.SetBatchTarget(out);
    ExportReportResult(excel, result);
    const TXlsxSheet sheet = TXlsxSheet::Load(out);
    EXPECT_EQ(sheet.Value(1, 1), "Leges");
    // Row 1 holds the title, then one row per criterion, an empty row and the caption row: with
    // two criteria the captions sit on row 5, the fees follow, and the total is the last row.
    const int captions = 2 + static_cast<int>(result.Criteria.size()) + 1;
    ASSERT_EQ(sheet.MaxRow(), captions + static_cast<int>(fees.size()) + 1);
    EXPECT_EQ(sheet.Value(captions, 9), "Bedrag");
    EXPECT_EQ(sheet.Value(sheet.MaxRow(), 8), "totaal");
    ASSERT_NE(sheet.Find(sheet.MaxRow(), 9), nullptr);
    EXPECT_EQ(std::llround(sheet.Find(sheet.MaxRow(), 9)->Number * 100), expectedTotal);
    long long sum = 0;
    // The fee rows lie between the caption row and the total row; their cents must also sum to the
    // total, so one wrong amount cannot hide behind a right total.
    for (int r = captions + 1; r < sheet.MaxRow(); ++r) {
        sum += std::llround(sheet.Find(r, 9)->Number * 100);
    }
    EXPECT_EQ(sum, expectedTotal);
}

TEST_F(FeesDemoTest, TheZaakTableWrittenToTextReadsBackAsTheTable) {
    // Every ZAAK row as text, in the order this select returns them; the export's records are
    // compared in that same order.
    const auto expected = Rows("SELECT * FROM ZAAK");
    ASSERT_GT(expected.size(), 50u);
    TResultTable table;
    // The name is checked through CheckedExportTableName before any reading; it is given in lower
    // case here, while the header checked below shows upper case column names.
    const auto name = CheckedExportTableName(session, "zaak");
    ASSERT_TRUE(name.has_value());
    ReadExportTable(session, *name, table);
    const std::string file = (folder->Path() / "zaak.txt").string();
    WriteTabelExport(table, file);

    std::string text = ReadWholeFile(file);
    // A file that starts with the UTF-8 byte order mark is taken as UTF-8 with the mark dropped,
    // and any other file is converted from Windows-1252, so either form compares as UTF-8.
    const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
    text = bom ? text.substr(3) : Win1252ToUtf8(text);
    const auto records = ParseTabText(text);
    // One header record of column names comes before the data, hence one record more than the
    // query.
    ASSERT_EQ(records.size(), expected.size() + 1);
    EXPECT_EQ(records[0][0], "ZAAKID");
    EXPECT_EQ(records[0][3], "REGISTRATIENUMMER");
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(records[r + 1], expected[r]) << "record " << r;
    }
}

TEST_F(FeesDemoTest, CompanySheetWithAddressAndPresencePermitsMatchesTheTestsOwnCounts) {
    // The data, ini and person library modules are built on the same session and passed to
    // ComputeBedrijfExport; the address and presence permit options add the columns checked below.
    TmodDataParent data(&session);
    TmodPelvanIniFile ini(&session);
    TmodPersoonLib persoonLib(&session, &data, &ini);
    TBedrijfExportOpties o;
    o.Adres = true;
    o.Aanwezigheidsvergunningen = true;
    TResultTable table;
    ComputeBedrijfExport(session, {data, persoonLib}, {}, o, table);
    TmodExcel excel;
    const std::string out = (folder->Path() / "bedrijven.xlsx").string();
    excel.SetBatchTarget(out);
    WriteExportSheet(excel, table);
    const TXlsxSheet sheet = TXlsxSheet::Load(out);

    // Companies of subjects not deleted, with their machine counts and whether they have presence fees.
    std::map<std::string, std::vector<std::string>> expected;
    // Keyed by the BEDRIJFID text, with the counts of SPEELAUTO rows of type 1 and of type 2 and
    // the count of fees of product types 5 and 11; companies of deleted subjects are left out, and
    // the sheet must leave them out as well.
    for (const auto& row :
         Rows("SELECT B.BEDRIJFID, "
              "(SELECT COUNT(*) FROM SPEELAUTO A WHERE A.BEDRIJFNR = B.BEDRIJFID AND A.SPEELAUTOTYPENR = 1), "
              "(SELECT COUNT(*) FROM SPEELAUTO A WHERE A.BEDRIJFNR = B.BEDRIJFID AND A.SPEELAUTOTYPENR = 2), "
              "(SELECT COUNT(*) FROM LEGES L WHERE L.SUBJECTNR = B.SUBJECTNR AND L.PRODUKTTYPENR IN (5, 11)) "
              "FROM BEDRIJF B JOIN SUBJECT S ON S.SUBJECTID = B.SUBJECTNR WHERE S.DELETED <> 1")) {
        expected[row[0]] = row;
    }
    ASSERT_GT(expected.size(), 10u);
    EXPECT_EQ(sheet.Value(1, 16), "AANWEZIGHEID");
    EXPECT_EQ(sheet.Value(1, 17), "PERIODE");
    // Row 1 holds the captions, so the sheet has one row per non-deleted company plus one.
    ASSERT_EQ(sheet.MaxRow(), static_cast<int>(expected.size()) + 1);
    int withMachines = 0;
    int withoutFees = 0;
    for (int r = 2; r <= sheet.MaxRow(); ++r) {
        const auto it = expected.find(sheet.Value(r, 1));
        ASSERT_NE(it, expected.end()) << "row " << r;
        const auto& e = it->second;
        // AANWEZIGHEID is JA when either SPEELAUTO count is nonzero, and columns 18 and 19 repeat
        // the two counts.
        const bool machines = e[1] != "0" || e[2] != "0";
        withMachines += machines ? 1 : 0;
        EXPECT_EQ(sheet.Value(r, 16), machines ? "JA" : "NEE") << e[0];
        EXPECT_EQ(sheet.Value(r, 18), e[1]) << e[0];
        EXPECT_EQ(sheet.Value(r, 19), e[2]) << e[0];
        // PERIODE reads onbekend exactly when the company has no fee of product type 5 or 11.
        if (e[3] == "0") {
            ++withoutFees;
            EXPECT_EQ(sheet.Value(r, 17), "onbekend") << e[0];
        } else {
            EXPECT_NE(sheet.Value(r, 17), "onbekend") << e[0];
        }
    }
    // Both counters above zero show that the demo data met each branch of the column rules.
    EXPECT_GT(withMachines, 0);
    EXPECT_GT(withoutFees, 0);
}
