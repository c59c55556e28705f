// The overview modules "Vergunningen" and "Werkvoorraad" on the scale-1 demo database of the day: their
// figures and workbooks compared with counts this test makes with its own statements.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemoFixture.h"
#include "ResultWorkbook.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"
#include "vergunningen.h"
#include "werkvoorraad.h"

namespace {

class OverviewDemoTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TDemoTempFolder>();
        path = (folder->Path() / "demo.fdb").string();
        ASSERT_NO_FATAL_FAILURE(CopyOfTodaysDemoDatabase(path));
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override {
        session.SetDatabaseString(path);
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        session.Connect();
    }

    // The workbook of a result, read back sheet by sheet.
    std::string Workbook(const TReportResult& result, const std::string& name) {
        TmodExcel excel;
        excel.SetBatchTarget((folder->Path() / name).string());
        ExportReportResult(excel, result);
        EXPECT_EQ(excel.WrittenFiles().size(), 1u);
        return excel.WrittenFiles().empty() ? std::string() : excel.WrittenFiles().front();
    }

    // The sum of column 2 below the caption row whose column 1 is caption.
    static double SumBelow(const TXlsxSheet& sheet, const std::string& caption) {
        int row = 1;
        while (row <= sheet.MaxRow() && sheet.Value(row, 1) != caption) {
            ++row;
        }
        EXPECT_LE(row, sheet.MaxRow()) << caption;
        double sum = 0;
        for (++row; row <= sheet.MaxRow(); ++row) {
            if (const TXlsxCell* cell = sheet.Find(row, 2)) {
                sum += cell->Number;
            }
        }
        return sum;
    }

    static std::unique_ptr<TDemoTempFolder> folder;
    static std::string path;
    TFbBaseDatabase session;
};

std::unique_ptr<TDemoTempFolder> OverviewDemoTest::folder;
std::string OverviewDemoTest::path;

}  // namespace

// The screen's bars, the workbook's first sheet and an independent count of the permits in force during
// the year agree; the monthly overview is the second sheet of the same workbook and its totals match
// independent counts of the applications and decisions of the ten kinds in that year.
TEST_F(OverviewDemoTest, VergunningenWorkbookShowsWhatTheScreenShowsAndTheMonthlyOverviewBeside) {
    const int year = YearOf(Date());
    TReportContext context{session, Now()};
    const TReportResult result = VergunningenModule().Compute(context, {{"txtJaar", std::to_string(year)}});
    const TChartSeries& bars = result.Charts.at(0).Series(0);
    double shown = 0;
    for (const TChartPoint& p : bars.Points()) {
        shown += p.Y;
    }
    const std::string jan1 = "'" + std::to_string(year) + "-01-01'";
    const std::string next = "'" + std::to_string(year + 1) + "-01-01'";
    const int inForce = session.GetInteger(
        "SELECT COUNT(*) FROM VERGUNNING V WHERE (V.GELDIGHEIDSDATUM IS NULL OR V.GELDIGHEIDSDATUM > " +
            jan1 + ") AND V.VERLENINGDATUM < " + next +
            " AND EXISTS (SELECT 1 FROM PRODUKTTYPE P WHERE P.PRODUKTTYPEID = V.PRODUKTTYPENR)",
        -1);
    ASSERT_GT(inForce, 0);
    EXPECT_EQ(shown, inForce);

    const std::string file = Workbook(result, "vergunningen.xlsx");
    const TXlsxSheet chart = TXlsxSheet::Load(file, 0);
    EXPECT_EQ(chart.Value(1, 1), "Vergunningen " + std::to_string(year));
    EXPECT_EQ(SumBelow(chart, "Vergunning"), inForce);

    const TXlsxSheet overview = TXlsxSheet::Load(file, 1);
    EXPECT_EQ(overview.Name, "Maandoverzicht");
    // The permit table's part of the overview: the kinds' permits applied for and granted in the year.
    std::string kinds;
    for (const TVergunningSoort& soort : VergunningSoorten()) {
        kinds += (kinds.empty() ? "" : ",") + std::to_string(soort.ProduktType);
    }
    const auto count = [&](const std::string& field) {
        return session.GetInteger("SELECT COUNT(*) FROM VERGUNNING WHERE " + field + " >= " + jan1 + " AND " +
                                      field + " < " + next + " AND PRODUKTTYPENR IN (" + kinds + ")",
                                  -1);
    };
    const TResultTable& t = result.Tables.at(0);
    const int aanvragen =
        static_cast<int>(*t.At(MaandOverzichtRijenPerBlok - 1, MaandOverzichtTotaalKolom).Value);
    const int besluiten =
        static_cast<int>(*t.At(2 * MaandOverzichtRijenPerBlok - 1, MaandOverzichtTotaalKolom).Value);
    EXPECT_GE(aanvragen, count("AANVRAAGDATUM"));
    EXPECT_GE(besluiten, count("VERLENINGDATUM"));
    const int historie = session.GetInteger(
        "SELECT COUNT(*) FROM GES_VERGUNNING G WHERE G.VERLENINGDATUM >= " + jan1 +
            " AND G.VERLENINGDATUM < " + next + " AND G.PRODUKTTYPE IN (" +
            [] {
                std::string names;
                for (const TVergunningSoort& soort : VergunningSoorten()) {
                    names += (names.empty() ? "'" : ",'") + soort.Naam + "'";
                }
                return names;
            }() +
            ") AND ((G.REGISTRATIENUMMER IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ZAAK Z WHERE "
            "Z.REGISTRATIENUMMER = G.REGISTRATIENUMMER)) OR (G.REGISTRATIENUMMER IS NULL AND NOT EXISTS "
            "(SELECT 1 FROM ZAAK Z WHERE Z.REGISTRATIENUMMER IS NOT NULL)))",
        -1);
    EXPECT_EQ(besluiten, count("VERLENINGDATUM") + historie);
    // The workbook's overview holds the same totals.
    int totals = 0;
    for (int row = 1; row <= overview.MaxRow(); ++row) {
        if (overview.Value(row, 2) == "Totaal") {
            const TXlsxCell* cell = overview.Find(row, 15);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Number, totals == 0 ? aanvragen : besluiten);
            ++totals;
        }
    }
    EXPECT_EQ(totals, 2);
    std::filesystem::remove(file);
}

// The bars of all users add up to the states that wait in a queue now.
TEST_F(OverviewDemoTest, WerkvoorraadBarsAddUpToTheWaitingStates) {
    TReportContext context{session, Now()};
    const TReportResult result = WerkvoorraadModule().Compute(context, {});
    double shown = 0;
    for (const TChartPoint& p : result.Charts.at(0).Series(0).Points()) {
        shown += p.Y;
    }
    const int waiting =
        session.GetInteger("SELECT COUNT(*) FROM STATE S JOIN EDGESTATELIST E ON E.EDGENR = S.EDGENR", -1);
    EXPECT_EQ(shown, waiting);
    EXPECT_EQ(result.Criteria.at(0), "Gebruiker: Alle gebruikers");
}
