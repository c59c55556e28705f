/*
 * Tests that count flag-history steps per process into the series of a bar chart, grouped per day,
 * week or month over a chosen period and narrowed by subject, user and product type. SetUp fills
 * PROCES and VLAGHISTORIE in the test database and then connects the session. Each test then calls
 * ComputeStapTelling with a module definition and criteria, writing into the fixture's one chart,
 * and checks its bars, labels, axes and title. The last test takes the report-module path instead,
 * passing the criteria as setting strings and checking the result's title and criteria lines.
 */
#include <gtest/gtest.h>

#include "ProcesStappenReport.h"
#include "ReportSeries.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XOException.h"
#include "gestarteZaken.h"
#include "uFbBaseDatabase.h"
#include "voornemens.h"

namespace {

// A small flag history. Processes 1 and 3 belong to user 1, process 2 to user 2; process 1 is of subject
// 10, processes 2 and 3 of subject 20.
class ProcesStappenTest : public testing::Test {
  protected:
    // All rows are added before the session connects on the last line, so every query in a test
    // sees the whole history.
    void SetUp() override {
        db.AddRow("PROCES", {{"PROCESID", 1}, {"SUBJECTNR", 10}, {"GEBRUIKERNR", 1}});
        db.AddRow("PROCES", {{"PROCESID", 2}, {"SUBJECTNR", 20}, {"GEBRUIKERNR", 2}});
        db.AddRow("PROCES", {{"PROCESID", 3}, {"SUBJECTNR", 20}, {"GEBRUIKERNR", 1}});
        // Applications ("Aantal binnengekomen aanvragen"): three in the week of Sunday 7 January 2024, one
        // on each side of New Year 2025, one in June 2023 outside the period.
        Flag(1, "dh1_5a-5b", TSqlValue::Timestamp(2024, 1, 10, 14, 5));    // Wednesday
        Flag(2, "dh1_5a-5b", TSqlValue::Timestamp(2024, 1, 7, 9, 30));     // Sunday
        // The 23:59 time keeps this flag on Saturday 13, the last day of the week of Sunday 7, so
        // per week all three January applications share one bar.
        Flag(3, "iadr1_0-1a", TSqlValue::Timestamp(2024, 1, 13, 23, 59));  // Saturday
        // 31 December 2024 and 2 January 2025 both lie after 30 June 2024, the end of every period
        // built by Criteria, so the tests using Criteria never count them.
        Flag(1, "iadr1_0-1a", TSqlValue::Timestamp(2024, 12, 31));
        Flag(2, "vt1_1-2", TSqlValue::Timestamp(2025, 1, 2));
        Flag(1, "ex1_5a-5b", TSqlValue::Timestamp(2023, 6, 15));
        // Changes and re-checks; re-checks are not tested for printing.
        Flag(2, "dh13_1a-1b", TSqlValue::Timestamp(2024, 1, 10));
        // The tests expect this flag in series 3 of the started-processes module: per week in the
        // bar of Sunday 28 January, per month in February.
        Flag(3, "dh3_1a-1d", TSqlValue::Timestamp(2024, 2, 1));
        // Intentions: product type 1 and 3 codes; "7.1.2b.1" counts in two series.
        Flag(1, "9.2.d.4", TSqlValue::Timestamp(2024, 2, 5));
        Flag(2, "9.2.d.4", TSqlValue::Timestamp(2024, 2, 6));
        // Process 2 belongs to user 2, so with user 1 this flag drops out of series 1 and 2 of the
        // intentions module.
        Flag(2, "7.1.2b.1", TSqlValue::Timestamp(2024, 3, 1));
        Flag(3, "ex1_5c-5d", TSqlValue::Timestamp(2024, 3, 4));
        // Neither this code nor the undated flag below shows up in any expected bar.
        Flag(1, "unrelated", TSqlValue::Timestamp(2024, 1, 10));
        Flag(1, "dh1_5a-5b", nullptr);  // a flag without date is not drawn
        db.ConfigureSession(session);
        session.Connect();
    }

    // Each call takes the next VLAGHISTORIEID from nextId, so flags a test adds after SetUp go on
    // with the same numbering; datum may be a null value.
    void Flag(int proces, const char* code, TSqlValue datum) {
        db.AddRow("VLAGHISTORIE",
                  {{"VLAGHISTORIEID", nextId++}, {"PROCESNR", proces}, {"CODE", code}, {"DATUM", datum}});
    }

    // Every test period runs from 1 January to 30 June 2024 and only the bucket size varies; all
    // other fields keep the defaults of TStapCriteria.
    TStapCriteria Criteria(int periode) const {
        TStapCriteria c;
        c.Periode = periode;
        c.Van = EncodeDate(2024, 1, 1);
        c.Tot = EncodeDate(2024, 6, 30);
        return c;
    }

    // The bars of a series as (x, y) pairs.
    static std::vector<std::pair<double, double>> Bars(const TChartSeries& s) {
        // Zero bars are kept too, so a comparison also checks the number of buckets and each
        // bucket's X date.
        std::vector<std::pair<double, double>> bars;
        for (const auto& p : s.Points()) {
            bars.emplace_back(p.X, p.Y);
        }
        return bars;
    }

    using Bars_t = std::vector<std::pair<double, double>>;

    // The bars that count something; every other bucket of the period holds 0.
    static Bars_t Counted(const TChartSeries& s) {
        Bars_t bars;
        for (const auto& p : s.Points()) {
            // Zero bars are dropped, so a test lists only where flags landed; an empty result
            // means the series counted nothing in the period.
            if (p.Y != 0) {
                bars.emplace_back(p.X, p.Y);
            }
        }
        return bars;
    }

    TTestDatabase db;
    TFbBaseDatabase session;
    // One chart is reused across several ComputeStapTelling calls in a test, so later expectations
    // also show what a recompute replaces.
    TChart chart;
    // Starts at 1 in every test, because gtest builds a fresh fixture for each test.
    int nextId = 1;
};

// A date as the serial number that point X values and axis bounds are compared with.
double D(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

}  // namespace

TEST_F(ProcesStappenTest, PerWeekAWednesdayCountsInTheBarOfItsSunday) {
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    ComputeStapTelling(session, def, Criteria(pkWeek), chart);
    EXPECT_EQ(chart.FirstTitleLine(), "Gestarte processen door allemaal, van 01 januari 24 tot 30 juni 24");
    // One bar per week of the period, from the week of Sunday 31 December 2023 (its days from 1 January) to
    // the week of Sunday 30 June; the flags outside the period (June 2023, New Year 2025) are not counted.
    ASSERT_EQ(chart.Series(0).Count(), 27);
    // Weeks run Sunday to Saturday and a bucket's X is its Sunday, except for the first bucket,
    // which starts at the period start. 1 to 6 January form one partial bucket, then the Sundays
    // from 7 January to 30 June are 175 days apart, giving 26 more buckets: 27 in all.
    EXPECT_EQ(chart.Series(0).Point(0).X, D(2024, 1, 1));
    EXPECT_EQ(chart.Series(0).Point(0).Label, "Week 52 (1-6 jan 2024)");
    EXPECT_EQ(chart.Series(0).Point(26).Label, "Week 25 (30 jun 2024)");
    // Sunday 7, Wednesday 10 and Saturday 13 January all fall in the week of Sunday 7, hence a
    // single bar of 3.
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 1, 7), 3}}));
    EXPECT_EQ(chart.Series(0).Point(1).Label, "Week 0 2024");
    EXPECT_EQ(Counted(chart.Series(1)), (Bars_t{{D(2024, 1, 7), 1}}));
    EXPECT_EQ(Counted(chart.Series(2)), Bars_t{});
    EXPECT_EQ(Counted(chart.Series(3)), (Bars_t{{D(2024, 1, 28), 1}}));
    EXPECT_EQ(Counted(chart.Series(4)), Bars_t{});
    // The axis shows the period.
    EXPECT_EQ(chart.BottomAxis.Minimum, D(2023, 12, 29));
    EXPECT_EQ(chart.BottomAxis.Maximum, D(2024, 7, 3));
    EXPECT_EQ(chart.LeftAxis.Minimum, 0);
    // The top is 5, two above the highest bar of 3; the other tests show the same margin, with 1
    // giving 3 and 2 giving 4.
    EXPECT_EQ(chart.LeftAxis.Maximum, 5);
    EXPECT_TRUE(StapChartHasResult(chart, def));
}

TEST_F(ProcesStappenTest, PerMonthAndPerDay) {
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    ComputeStapTelling(session, def, Criteria(pkMonth), chart);
    // Per month the buckets start on the first of January to June, and all three January
    // applications land in the first.
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 1, 1), 3},
                                             {D(2024, 2, 1), 0},
                                             {D(2024, 3, 1), 0},
                                             {D(2024, 4, 1), 0},
                                             {D(2024, 5, 1), 0},
                                             {D(2024, 6, 1), 0}}));
    EXPECT_EQ(chart.Series(0).Point(0).Label, "jan");
    ComputeStapTelling(session, def, Criteria(pkDay), chart);
    // One bucket per day of 2024's first half: 31 + 29 + 31 + 30 + 31 + 30 = 182.
    ASSERT_EQ(chart.Series(0).Count(), 182);
    EXPECT_EQ(Counted(chart.Series(0)),
              (Bars_t{{D(2024, 1, 7), 1}, {D(2024, 1, 10), 1}, {D(2024, 1, 13), 1}}));
    // Point 12 is the thirteenth day, 13 January, labelled day-month.
    EXPECT_EQ(chart.Series(0).Point(12).Label, "13-1");
}

TEST_F(ProcesStappenTest, SubjectCriteriaAndUserRestrictTheProcesses) {
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    TStapCriteria c = Criteria(pkMonth);
    // Subject 20 covers processes 2 and 3, so of the three January applications only those of 7
    // and 13 January remain.
    c.SubjectFilter = TSqlStatement("SUBJECTNR IN (select subjectnr from proces where subjectnr = 20)");
    ComputeStapTelling(session, def, c, chart);
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 1, 1), 2}}));
    // Adding user 1 leaves only process 3, the flag of 13 January, and the title takes its user
    // from GebruikerText.
    c.GebruikerID = 1;
    c.GebruikerText = "Anna";
    ComputeStapTelling(session, def, c, chart);
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 1, 1), 1}}));
    EXPECT_EQ(chart.FirstTitleLine(), "Gestarte processen door Anna, van 01 januari 24 tot 30 juni 24");
    // Without subject criteria the chosen user still restricts the counts.
    c.SubjectFilter = TSqlStatement();
    // With an empty filter, user 1 keeps processes 1 and 3: the flags of 10 and 13 January.
    ComputeStapTelling(session, def, c, chart);
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 1, 1), 2}}));
}

TEST_F(ProcesStappenTest, OnlyRecheckPointsOfferNeitherPrintNorExport) {
    // Only the 1 February flag of process 3 is left, and it counts in series 3.
    db.Execute("DELETE FROM VLAGHISTORIE WHERE CODE <> 'dh3_1a-1d'");
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    ComputeStapTelling(session, def, Criteria(pkMonth), chart);
    EXPECT_EQ(Counted(chart.Series(3)), (Bars_t{{D(2024, 2, 1), 1}}));
    // A chart whose only count is this re-check reports no result.
    EXPECT_FALSE(StapChartHasResult(chart, def));
    EXPECT_EQ(chart.LeftAxis.Maximum, 3);
}

TEST_F(ProcesStappenTest, ProductTypeChoosesTheCodeLists) {
    const auto& def = StapModule(TStapModule::Voornemen);
    TStapCriteria c = Criteria(pkMonth);
    c.ProduktType = 1;
    ComputeStapTelling(session, def, c, chart);
    // Series 0 counts the flags of 5 and 6 February, and the flag of 1 March counts in both series
    // 1 and 2.
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 2, 1), 2}}));
    EXPECT_EQ(Counted(chart.Series(1)), (Bars_t{{D(2024, 3, 1), 1}}));
    EXPECT_EQ(Counted(chart.Series(2)), (Bars_t{{D(2024, 3, 1), 1}}));
    EXPECT_EQ(chart.LeftAxis.Minimum, 0);
    EXPECT_EQ(chart.LeftAxis.Maximum, 4);

    c.ProduktType = 3;  // only the first series has steps
    ComputeStapTelling(session, def, c, chart);
    // For product type 3, series 0 counts the flag of 4 March.
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 3, 1), 1}}));
    EXPECT_EQ(Counted(chart.Series(1)), Bars_t{});
    EXPECT_EQ(Counted(chart.Series(2)), Bars_t{});

    for (int type : {9, 5}) {
        // Each type starts from a chart recomputed with the plain criteria, so the check sees only
        // what that type produced and nothing left from the previous loop.
        ComputeStapTelling(session, def, Criteria(pkMonth), chart);
        c.ProduktType = type;
        ComputeStapTelling(session, def, c, chart);
        EXPECT_FALSE(StapChartHasResult(chart, def)) << type;
    }
}

TEST_F(ProcesStappenTest, AllPermitsClearsTheChartUnderTheNewTitle) {
    const auto& def = StapModule(TStapModule::Voornemen);
    TStapCriteria c = Criteria(pkMonth);
    c.ProduktType = 1;
    ComputeStapTelling(session, def, c, chart);
    ASSERT_TRUE(StapChartHasResult(chart, def));
    // Product type 0 with a new user text: the earlier type-1 bars must not count as a result, and
    // the title is rebuilt with the new text.
    c.ProduktType = 0;
    c.GebruikerText = "Bert";
    ComputeStapTelling(session, def, c, chart);
    EXPECT_FALSE(StapChartHasResult(chart, def));
    EXPECT_EQ(chart.FirstTitleLine(), "Gestarte processen door Bert, van 01 januari 24 tot 30 juni 24");
}

TEST_F(ProcesStappenTest, UserRestrictsTheProductDependentMembers) {
    const auto& def = StapModule(TStapModule::Voornemen);
    TStapCriteria c = Criteria(pkMonth);
    c.ProduktType = 1;
    c.GebruikerID = 1;
    ComputeStapTelling(session, def, c, chart);
    // User 1 keeps only process 1's flag of 5 February; the flag of 1 March belongs to process 2.
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 2, 1), 1}}));
    EXPECT_EQ(Counted(chart.Series(1)), Bars_t{});
}

TEST_F(ProcesStappenTest, RappelAndHandhavingCountTheirLists) {
    // With product type 1 the two April flags count one each in the two rappel series; the May
    // flags count only under handhaving.
    Flag(1, "dh2_1b-2a", TSqlValue::Timestamp(2024, 4, 2));
    Flag(2, "dh2_7a-7b", TSqlValue::Timestamp(2024, 4, 3));
    Flag(3, "ex1_11b-12b", TSqlValue::Timestamp(2024, 5, 3));
    Flag(3, "dh1_12c1-12c2", TSqlValue::Timestamp(2024, 5, 4));
    TStapCriteria c = Criteria(pkMonth);
    c.ProduktType = 1;
    const auto& rappel = StapModule(TStapModule::Rappel);
    ComputeStapTelling(session, rappel, c, chart);
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 4, 1), 1}}));
    EXPECT_EQ(Counted(chart.Series(1)), (Bars_t{{D(2024, 4, 1), 1}}));
    c.ProduktType = 3;
    ComputeStapTelling(session, rappel, c, chart);
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 3, 1), 1}}));  // "ex1_5c-5d"
    EXPECT_EQ(Counted(chart.Series(1)), Bars_t{});

    const auto& handhaving = StapModule(TStapModule::Handhaving);
    // Handhaving has three series: for product type 3, series 0 counts the flag of 3 May, and for
    // type 1, series 2 counts the flag of 4 May.
    ComputeStapTelling(session, handhaving, c, chart);
    ASSERT_EQ(chart.SeriesCount(), 3);
    EXPECT_EQ(Counted(chart.Series(0)), (Bars_t{{D(2024, 5, 1), 1}}));
    EXPECT_EQ(Counted(chart.Series(2)), Bars_t{});
    c.ProduktType = 1;
    ComputeStapTelling(session, handhaving, c, chart);
    EXPECT_EQ(Counted(chart.Series(0)), Bars_t{});
    EXPECT_EQ(Counted(chart.Series(2)), (Bars_t{{D(2024, 5, 1), 1}}));
}

TEST_F(ProcesStappenTest, ADatabaseErrorKeepsTheOldBarsAndReachesTheCaller) {
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    ComputeStapTelling(session, def, Criteria(pkMonth), chart);
    const auto before = Bars(chart.Series(0));
    TStapCriteria c = Criteria(pkWeek);
    // A filter naming an unknown column makes the query fail inside the computation.
    c.SubjectFilter = TSqlStatement("NOSUCHCOLUMN IN (1)");
    EXPECT_THROW(ComputeStapTelling(session, def, c, chart), std::exception);
    // The failed weekly run leaves the six monthly bars of the earlier run in place.
    EXPECT_EQ(Bars(chart.Series(0)), before);
    // The session is usable afterwards.
    ComputeStapTelling(session, def, Criteria(pkWeek), chart);
    // With valid criteria the weekly run again gives its single bar, the 3 in the week of Sunday 7
    // January.
    EXPECT_EQ(Counted(chart.Series(0)).size(), 1u);
}

// A chosen period counts what lies inside it: a flag on the evening before its first day is not counted, one
// at 00:00 on its first day and one in the last second of its last day are, one at 00:00 after it is not.
// The first and last month hold only the days of the period and say so; the result names its criteria.
TEST_F(ProcesStappenTest, ThePeriodCountsFromMidnightOfItsFirstDayToTheEndOfItsLastDay) {
    // 12 June 23:59:59 is one second before the period starts; 13 June 00:00 is its first moment.
    Flag(1, "dh1_5a-5b", TSqlValue::Timestamp(2026, 6, 12, 23, 59, 59));
    Flag(1, "dh1_5a-5b", TSqlValue::Timestamp(2026, 6, 13));
    Flag(2, "iadr1_0-1a", TSqlValue::Timestamp(2026, 6, 30, 12));
    Flag(3, "dh1_5a-5b", TSqlValue::Timestamp(2026, 8, 3));
    // 13 December 23:59:59 lies within the last day; 14 December 00:00 lies past it.
    Flag(2, "dh1_5a-5b", TSqlValue::Timestamp(2026, 12, 13, 23, 59, 59));
    Flag(3, "dh1_5a-5b", TSqlValue::Timestamp(2026, 12, 14));
    Flag(3, "dh2_1a-1b", TSqlValue::Timestamp(2026, 6, 12));
    // The context's moment is 18:00 on 13 December, before the 23:59:59 flag that the test still
    // expects to be counted.
    TReportContext context{session, EncodeDate(2026, 12, 13) + 0.75};
    const TReportResult result = GestarteZakenModule().Compute(
        context, {{"dtpVan", "2026-06-13"}, {"dtpTot", "2026-12-13"}, {"rbPerMaand", "1"}});
    ASSERT_EQ(result.Charts.size(), 1u);
    const TChart& shown = result.Charts[0];
    std::vector<std::string> labels;
    for (const auto& p : shown.Series(0).Points()) {
        labels.push_back(p.Label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"13-30 jun", "jul", "aug", "sep", "okt", "nov", "1-13 dec"}));
    // June holds 13 June 00:00 and 30 June 12:00, so its bar is 2, with X at the period start of
    // 13 June rather than 1 June.
    EXPECT_EQ(Bars(shown.Series(0)), (Bars_t{{D(2026, 6, 13), 2},
                                             {D(2026, 7, 1), 0},
                                             {D(2026, 8, 1), 1},
                                             {D(2026, 9, 1), 0},
                                             {D(2026, 10, 1), 0},
                                             {D(2026, 11, 1), 0},
                                             {D(2026, 12, 1), 1}}));
    // Every series has the same buckets; the check on 12 June lies outside.
    EXPECT_EQ(Counted(shown.Series(2)), Bars_t{});
    EXPECT_EQ(shown.Series(2).Count(), 7);
    EXPECT_EQ(shown.Series(1).Title, "Aantal wijzigingen");

    EXPECT_EQ(result.Title, "Gestarte processen door allemaal, van 13 juni 26 tot 13 december 26");
    EXPECT_EQ(result.Title, shown.FirstTitleLine());
    // The criteria lines also report the defaults for user and subjects.
    EXPECT_EQ(result.Criteria,
              (std::vector<std::string>{"Periode: 13-06-2026 t/m 13-12-2026", "Indeling: per maand",
                                        "Gebruiker: Alle gebruikers", "Subjecten: alle subjecten"}));

    const TReportResult voornemens = VoornemensModule().Compute(
        context, {{"dtpVan", "2026-06-13"}, {"dtpTot", "2026-12-13"}, {"rbPerWeek", "1"}});
    // Without a chosen product, the intentions module adds a line asking for one.
    EXPECT_EQ(voornemens.Criteria,
              (std::vector<std::string>{"Periode: 13-06-2026 t/m 13-12-2026", "Indeling: per week",
                                        "Gebruiker: Alle gebruikers", "Produkt: Alle vergunningen",
                                        "Voor dit produkt zijn geen stappen vastgelegd; kies een produkt."}));
}
