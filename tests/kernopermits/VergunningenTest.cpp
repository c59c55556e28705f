#include <gtest/gtest.h>

#include "PermitFixture.h"
#include "XODateTime.h"
#include "vergunningen.h"

namespace {

using TS = TSqlValue;

class VergunningenTest : public PermitFixture {
  protected:
    void SetUp() override {
        Subject(1, "Café Zon");
        Subject(2, "Bar Maan");
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 10}, {"SUBJECTNR", 1}});
        GesBedrijf(1, 10, "Oud");
        Zaak(1, 1, 1, "2025/DHW/001", nullptr, nullptr, nullptr);
        // Granted 15 December of the year before, valid until 10 January: in force in 2025.
        Vergunning(1, 1, 1, 1, TS::Timestamp(2024, 12, 1), TS::Timestamp(2024, 12, 15),
                   TS::Timestamp(2025, 1, 10));
        Vergunning(2, 2, 1, 1, TS::Timestamp(2025, 5, 20), TS::Timestamp(2025, 6, 1));
        // Expired before the year, and granted after it.
        Vergunning(3, 1, 1, 3, TS::Timestamp(2022, 12, 1), TS::Timestamp(2023, 1, 1),
                   TS::Timestamp(2024, 12, 31));
        Vergunning(4, 1, 1, 3, TS::Timestamp(2025, 12, 1), TS::Timestamp(2026, 1, 1));
        Vergunning(5, 1, 1, 22, TS::Timestamp(2025, 2, 1), TS::Timestamp(2025, 3, 3),
                   TS::Timestamp(2026, 3, 3));
        db.AddRow("VERGUNNING",
                  {{"VERGUNNINGID", 6}, {"SUBJECTNR", 1}, {"VERLENINGDATUM", TS::Timestamp(2025, 1, 1)}});
        // History: counted under the kind's name; not when its registration number is a case's; the product
        // type table's description is not the kind's name.
        GesVergunning(1, 1, nullptr, "1999/DHW/777", "Vergunning Drank en Horeca", TS::Timestamp(2025, 5, 3),
                      TS::Timestamp(2025, 6, 10));
        GesVergunning(2, 1, nullptr, "2025/DHW/001", "Vergunning Drank en Horeca", TS::Timestamp(2025, 5, 4),
                      TS::Timestamp(2025, 6, 11));
        GesVergunning(3, 1, nullptr, "1999/DHW/778", "Drank en Horeca", TS::Timestamp(2025, 5, 5),
                      TS::Timestamp(2025, 6, 12));
    }

    TReportResult Compute(const TVergunningenCriteria& c) {
        TReportContext context = Context(EncodeDate(2026, 12, 13));
        return ComputeVergunningen(context, c);
    }

    static TVergunningenCriteria Year(int jaar) {
        TVergunningenCriteria c;
        c.Jaar = jaar;
        return c;
    }

    // The monthly overview's count of kind row k in month m (1..12), or its total with m = 13; block 0 the
    // applications, block 1 the decisions.
    static int Count(const TResultTable& t, int k, int m, int block = 0) {
        const int row = block * MaandOverzichtRijenPerBlok + k;
        return static_cast<int>(t.At(row, MaandOverzichtEersteMaand + m - 1).Value.value());
    }
};

constexpr int kDrankEnHoreca = 2;  // row of "Vergunning Drank en Horeca"
constexpr int kEvenementen = 6;    // row of "Evenementenvergunning"
constexpr int kTotaal = 10;        // row of the month totals

}  // namespace

TEST_F(VergunningenTest, ChartCountsThePermitsInForceDuringTheYear) {
    const TChart chart = Compute(Year(2025)).Charts.at(0);
    EXPECT_EQ(chart.FirstTitleLine(), "Aantal vergunningen in 2025");
    EXPECT_EQ(chart.BottomAxis.Title, "Vergunning");
    EXPECT_EQ(chart.LeftAxis.Title, "Aantal");
    const TChartSeries& series = chart.Series(0);
    EXPECT_EQ(series.Title, "Aantal vergunningen");
    // Exploitatie has no permit in force: no bar. Bars stand from 0 in product type order.
    ASSERT_EQ(series.Count(), 2);
    EXPECT_EQ(series.Point(0).X, 0);
    EXPECT_EQ(series.Point(0).Y, 2);
    EXPECT_EQ(series.Point(0).Label, "Drank en Horeca");
    EXPECT_EQ(series.Point(1).X, 1);
    EXPECT_EQ(series.Point(1).Y, 1);
    EXPECT_EQ(series.Point(1).Label, "Evenementenvergunning");
    // Three count rows (one without product type).
    EXPECT_EQ(chart.BottomAxis.Minimum, -1);
    EXPECT_EQ(chart.BottomAxis.Maximum, 4);

    // The series belongs to the result: keep the result, not only a reference into it.
    const TReportResult nextYear = Compute(Year(2026));
    const TChartSeries& next = nextYear.Charts.at(0).Series(0);
    ASSERT_EQ(next.Count(), 3);
    EXPECT_EQ(next.Point(1).Label, "Exploitatie");
}

TEST_F(VergunningenTest, ExemptionChartCountsByExemptionKind) {
    db.AddRow("TYPEONTHEFFING", {{"TYPEONTHEFFINGID", 1}, {"BESCHRIJVING", "Sluitingstijd"}});
    db.AddRow("TYPEONTHEFFING", {{"TYPEONTHEFFINGID", 2}, {"BESCHRIJVING", "Terras"}});
    db.AddRow("ONTHEFFING",
              {{"SUBJECTNR", 1}, {"TYPEONTHEFFINGNR", 2}, {"DATUMVERLENING", TS::Timestamp(2025, 1, 1)}});
    db.AddRow("ONTHEFFING", {{"SUBJECTNR", 2},
                             {"TYPEONTHEFFINGNR", 2},
                             {"DATUMVERLENING", TS::Timestamp(2024, 1, 1)},
                             {"GELDIGHEIDSDATUMEINDE", TS::Timestamp(2025, 1, 2)}});
    TVergunningenCriteria c = Year(2025);
    c.Ontheffing = true;
    const TReportResult result = Compute(c);
    const TChartSeries& series = result.Charts.at(0).Series(0);
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series.Point(0).Label, "Terras");
    EXPECT_EQ(series.Point(0).Y, 2);
}

TEST_F(VergunningenTest, MonthlyOverviewAddsHistoryPermitsWithoutCase) {
    const TReportResult result = Compute(Year(2025));
    ASSERT_EQ(result.Tables.size(), 1u);
    const TResultTable& t = result.Tables[0];
    EXPECT_EQ(t.SheetName, "Maandoverzicht");
    EXPECT_EQ(t.Title.at(0), "Overzicht Horeca & Evenementen 2025");
    EXPECT_EQ(t.Columns[0].Caption, "Overzicht");
    EXPECT_EQ(t.Columns[MaandOverzichtSoortKolom].Caption, "Soort");
    EXPECT_EQ(t.Columns[MaandOverzichtEersteMaand].Caption, "januari");
    EXPECT_EQ(t.Columns[MaandOverzichtEersteMaand + 11].Caption, "december");
    EXPECT_EQ(t.Columns[MaandOverzichtTotaalKolom].Caption, "Totaal");
    for (int c = MaandOverzichtEersteMaand; c <= MaandOverzichtTotaalKolom; ++c) {
        EXPECT_EQ(t.Columns[c].Kind, TColumnKind::WholeNumber) << c;
    }
    ASSERT_EQ(t.RowCount(), 2 * MaandOverzichtRijenPerBlok);
    EXPECT_EQ(t.At(kDrankEnHoreca, 0).Text, "Aanvragen die hebben geleid tot een vergunning");
    EXPECT_EQ(t.At(kDrankEnHoreca, MaandOverzichtSoortKolom).Text, "Vergunning Drank en Horeca");
    EXPECT_EQ(t.At(kTotaal, MaandOverzichtSoortKolom).Text, "Totaal");
    EXPECT_TRUE(t.Rows[kTotaal].Bold);
    EXPECT_EQ(t.At(MaandOverzichtRijenPerBlok, 0).Text, "Besluiten");
    // May: permit 2 and history permit 1; history 2 has a case's number, history 3 another name.
    EXPECT_EQ(Count(t, kDrankEnHoreca, 5), 2);
    EXPECT_EQ(Count(t, kDrankEnHoreca, 13), 2);
    EXPECT_EQ(Count(t, kEvenementen, 2), 1);
    // A kind without permits in a month shows 0.
    EXPECT_EQ(t.At(0, MaandOverzichtEersteMaand).Text, "0");
    EXPECT_EQ(Count(t, kTotaal, 5), 2);  // month totals
    EXPECT_EQ(Count(t, kTotaal, 2), 1);
    EXPECT_EQ(Count(t, kTotaal, 11), 0);
    // Permit 4, applied for in December, is an Exploitatievergunning.
    EXPECT_EQ(Count(t, 0, 12), 1);
    EXPECT_EQ(Count(t, kTotaal, 12), 1);
    EXPECT_EQ(Count(t, kTotaal, 13), 4);  // the year's total of the block

    EXPECT_EQ(Count(t, kDrankEnHoreca, 6, 1), 2);
    EXPECT_EQ(Count(t, kDrankEnHoreca, 12, 1), 0);
    EXPECT_EQ(Count(t, kEvenementen, 3, 1), 1);
}

// The year is named in the title, in the criteria and in the chart's title, so the screen, the printout and
// the workbook all say which year they count.
TEST_F(VergunningenTest, TheResultNamesItsYearKindAndSubjectCriteria) {
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const TReportResult result = VergunningenModule().Compute(context, {{"txtJaar", "2025"}});
    EXPECT_EQ(result.Title, "Vergunningen 2025");
    EXPECT_EQ(result.Criteria,
              (std::vector<std::string>{"Jaar: 2025 (in werking van 01-01-2025 t/m 31-12-2025)",
                                        "Soort: vergunningen"}));
    EXPECT_EQ(result.Charts.at(0).FirstTitleLine(), "Aantal vergunningen in 2025");

    const TReportResult ontheffingen = VergunningenModule().Compute(
        context,
        {{"txtJaar", "2024"}, {"cbxOntheffing", "1"}, {"txtNaam", "Zon"}, {"chkStatischArchief", "1"}});
    EXPECT_EQ(ontheffingen.Title, "Ontheffingen 2024");
    EXPECT_EQ(ontheffingen.Criteria,
              (std::vector<std::string>{"Jaar: 2024 (in werking van 01-01-2024 t/m 31-12-2024)",
                                        "Soort: ontheffingen", "Naam van het subject (bevat): Zon",
                                        "Ook verwijderde subjecten (statisch archief): ja"}));
    EXPECT_EQ(ontheffingen.Charts.at(0).Series(0).Title, "Aantal ontheffingen");
    EXPECT_EQ(ontheffingen.Charts.at(0).BottomAxis.Title, "Ontheffing");
}

TEST_F(VergunningenTest, SubjectCriteriaApplyToPermitsAndHistory) {
    TVergunningenCriteria c = Year(2025);
    c.Subject.Naam = "Zon";
    const std::string filter = VergunningenSubjectFilter(c.Subject, dtInterbase).Text();
    ASSERT_FALSE(filter.empty());
    // The typed name is a parameter, not text of the statement.
    EXPECT_EQ(filter.find("Zon"), std::string::npos) << filter;
    EXPECT_EQ(filter.find("zon"), std::string::npos) << filter;
    EXPECT_EQ(filter.rfind(" AND SUBJECTNR IN (", 0), 0u);
    const TReportResult result = Compute(c);
    // Permit 2 is Bar Maan's; history permit 1 is Café Zon's archived business.
    EXPECT_EQ(Count(result.Tables[0], kDrankEnHoreca, 5), 1);
    EXPECT_EQ(Count(result.Tables[0], kEvenementen, 2), 1);
    EXPECT_EQ(result.Charts[0].Series(0).Point(0).Y, 1);
    c.Subject.Naam = "'; drop table subject; --";
    EXPECT_EQ(Count(Compute(c).Tables[0], kTotaal, 6, 1), 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM SUBJECT"), 2);
}

// One workbook: first the chart as the screen shows it (its product names and counts, under the year), then
// the monthly overview on a sheet of its own.
TEST_F(VergunningenTest, ExportWritesTheChartThenTheMonthlyOverviewInOneWorkbook) {
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const TReportResult result = VergunningenModule().Compute(context, {{"txtJaar", "2025"}});
    const auto files = Export(VergunningenModule(), result);
    ASSERT_EQ(files.size(), 1u);

    const TXlsxSheet chart = TXlsxSheet::Load(files[0], 0);
    EXPECT_EQ(chart.Value(1, 1), "Vergunningen 2025");
    EXPECT_EQ(chart.Value(2, 1), "Jaar: 2025 (in werking van 01-01-2025 t/m 31-12-2025)");
    const int bars = CaptionRow(chart, "Vergunning");
    EXPECT_EQ(chart.Value(bars, 2), "Aantal vergunningen");
    EXPECT_EQ(chart.Value(bars + 1, 1), "Drank en Horeca");
    EXPECT_EQ(chart.Find(bars + 1, 2)->Number, 2);
    EXPECT_EQ(chart.Value(bars + 2, 1), "Evenementenvergunning");
    EXPECT_EQ(chart.Find(bars + 2, 2)->Number, 1);
    EXPECT_EQ(chart.MaxRow(), bars + 2);

    const TXlsxSheet overview = TXlsxSheet::Load(files[0], 1);
    EXPECT_EQ(overview.Name, "Maandoverzicht");
    EXPECT_EQ(overview.Value(1, 1), "Vergunningen 2025");
    const int captions = CaptionRow(overview, "Overzicht");
    EXPECT_EQ(overview.Value(captions, 3), "januari");
    EXPECT_EQ(overview.Value(captions, 15), "Totaal");
    const int drank = captions + 1 + kDrankEnHoreca;
    EXPECT_EQ(overview.Value(drank, 2), "Vergunning Drank en Horeca");
    EXPECT_EQ(overview.Find(drank, 7)->Number, 2);   // May
    EXPECT_EQ(overview.Find(drank, 15)->Number, 2);  // the year's total
    const int besluiten = captions + 1 + MaandOverzichtRijenPerBlok + kDrankEnHoreca;
    EXPECT_EQ(overview.Value(besluiten, 1), "Besluiten");
    EXPECT_EQ(overview.Find(besluiten, 8)->Number, 2);  // June
    EXPECT_EQ(overview.MaxRow(), captions + 2 * MaandOverzichtRijenPerBlok);
}

TEST_F(VergunningenTest, YearSettingIsCheckedBeforeAnyStatement) {
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    EXPECT_EQ(VergunningenCriteria(context, {}).Jaar, 2026);
    EXPECT_EQ(VergunningenCriteria(context, {{"txtJaar", "1980"}}).Jaar, 1980);
    EXPECT_TRUE(VergunningenCriteria(context, {{"cbxOntheffing", "1"}}).Ontheffing);
    for (const char* wrong : {"1979", "2031", "twintig", "2025x", ""}) {
        EXPECT_THROW(VergunningenModule().Compute(context, {{"txtJaar", wrong}}), TSettingError) << wrong;
    }
}

TEST_F(VergunningenTest, HistoryPermitWithoutNumberCountsOnlyWhileNoCaseHasANumber) {
    GesVergunning(4, 1, nullptr, nullptr, "Evenementenvergunning", TS::Timestamp(2025, 9, 1),
                  TS::Timestamp(2025, 9, 2));
    // Case 1 carries a number: a history permit without one is not counted.
    EXPECT_EQ(Count(Compute(Year(2025)).Tables[0], kEvenementen, 9), 0);
    // No case carries a number: every history permit counts, the one without a number too.
    db.Execute("UPDATE ZAAK SET REGISTRATIENUMMER = NULL");
    const TReportResult result = Compute(Year(2025));
    EXPECT_EQ(Count(result.Tables[0], kEvenementen, 9), 1);
    EXPECT_EQ(Count(result.Tables[0], kDrankEnHoreca, 5), 3);
}
