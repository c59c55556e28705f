#include <gtest/gtest.h>

#include "ProcesStappenReport.h"
#include "ReportSeries.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"

namespace {

// A small flag history. Processes 1 and 3 belong to user 1, process 2 to user 2; process 1 is of subject
// 10, processes 2 and 3 of subject 20.
class ProcesStappenTest : public testing::Test {
  protected:
    void SetUp() override {
        db.AddRow("PROCES", {{"PROCESID", 1}, {"SUBJECTNR", 10}, {"GEBRUIKERNR", 1}});
        db.AddRow("PROCES", {{"PROCESID", 2}, {"SUBJECTNR", 20}, {"GEBRUIKERNR", 2}});
        db.AddRow("PROCES", {{"PROCESID", 3}, {"SUBJECTNR", 20}, {"GEBRUIKERNR", 1}});
        // Applications ("Aantal binnengekomen aanvragen"): three in the week of Sunday 7 January 2024, one
        // on each side of New Year 2025, one in June 2023 outside the period.
        Flag(1, "dh1_5a-5b", TSqlValue::Timestamp(2024, 1, 10, 14, 5));    // Wednesday
        Flag(2, "dh1_5a-5b", TSqlValue::Timestamp(2024, 1, 7, 9, 30));     // Sunday
        Flag(3, "iadr1_0-1a", TSqlValue::Timestamp(2024, 1, 13, 23, 59));  // Saturday
        Flag(1, "iadr1_0-1a", TSqlValue::Timestamp(2024, 12, 31));
        Flag(2, "vt1_1-2", TSqlValue::Timestamp(2025, 1, 2));
        Flag(1, "ex1_5a-5b", TSqlValue::Timestamp(2023, 6, 15));
        // Changes and re-checks; re-checks are not tested for printing.
        Flag(2, "dh13_1a-1b", TSqlValue::Timestamp(2024, 1, 10));
        Flag(3, "dh3_1a-1d", TSqlValue::Timestamp(2024, 2, 1));
        // Intentions: product type 1 and 3 codes; "7.1.2b.1" counts in two series.
        Flag(1, "9.2.d.4", TSqlValue::Timestamp(2024, 2, 5));
        Flag(2, "9.2.d.4", TSqlValue::Timestamp(2024, 2, 6));
        Flag(2, "7.1.2b.1", TSqlValue::Timestamp(2024, 3, 1));
        Flag(3, "ex1_5c-5d", TSqlValue::Timestamp(2024, 3, 4));
        Flag(1, "unrelated", TSqlValue::Timestamp(2024, 1, 10));
        Flag(1, "dh1_5a-5b", nullptr);  // a flag without date is not drawn
        db.ConfigureSession(session);
        session.Connect();
    }

    void Flag(int proces, const char* code, TSqlValue datum) {
        db.AddRow("VLAGHISTORIE",
                  {{"VLAGHISTORIEID", nextId++}, {"PROCESNR", proces}, {"CODE", code}, {"DATUM", datum}});
    }

    TStapCriteria Criteria(int periode) const {
        TStapCriteria c;
        c.Periode = periode;
        c.Van = EncodeDate(2024, 1, 1);
        c.Tot = EncodeDate(2024, 6, 30);
        return c;
    }

    // The bars of a series as (x, y) pairs.
    static std::vector<std::pair<double, double>> Bars(const TChartSeries& s) {
        std::vector<std::pair<double, double>> bars;
        for (const auto& p : s.Points()) {
            bars.emplace_back(p.X, p.Y);
        }
        return bars;
    }

    using Bars_t = std::vector<std::pair<double, double>>;

    TTestDatabase db;
    TFbBaseDatabase session;
    TChart chart;
    int nextId = 1;
};

double D(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

}  // namespace

TEST_F(ProcesStappenTest, PerWeekAWednesdayCountsInTheBarOfItsSunday) {
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    ComputeStapTelling(session, def, Criteria(pkWeek), chart);
    EXPECT_EQ(chart.FirstTitleLine(), "Gestarte processen door allemaal, van 01 januari 24 tot 30 juni 24");
    // Ordered by date by the grouping; the week across New Year holds two flags.
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2023, 6, 11), 1}, {D(2024, 1, 7), 3}, {D(2024, 12, 29), 2}}));
    EXPECT_EQ(chart.Series(0).Point(2).Label, "Week 51");
    EXPECT_EQ(Bars(chart.Series(1)), (Bars_t{{D(2024, 1, 7), 1}}));
    EXPECT_EQ(Bars(chart.Series(2)), Bars_t{});
    EXPECT_EQ(Bars(chart.Series(3)), (Bars_t{{D(2024, 1, 28), 1}}));
    EXPECT_EQ(chart.Series(4).Count(), 0);
    // The axis shows the period; the counts outside it are drawn all the same and raise the maximum.
    EXPECT_EQ(chart.BottomAxis.Minimum, D(2023, 12, 29));
    EXPECT_EQ(chart.BottomAxis.Maximum, D(2024, 7, 3));
    EXPECT_EQ(chart.LeftAxis.Minimum, 0);
    EXPECT_EQ(chart.LeftAxis.Maximum, 5);
    EXPECT_TRUE(StapChartHasResult(chart, def));
}

TEST_F(ProcesStappenTest, PerMonthAndPerDay) {
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    ComputeStapTelling(session, def, Criteria(pkMonth), chart);
    EXPECT_EQ(Bars(chart.Series(0)),
              (Bars_t{{D(2023, 6, 1), 1}, {D(2024, 1, 1), 3}, {D(2024, 12, 1), 1}, {D(2025, 1, 1), 1}}));
    EXPECT_EQ(chart.Series(0).Point(1).Label, "jan");
    ComputeStapTelling(session, def, Criteria(pkDay), chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2023, 6, 15), 1},
                                             {D(2024, 1, 7), 1},
                                             {D(2024, 1, 10), 1},
                                             {D(2024, 1, 13), 1},
                                             {D(2024, 12, 31), 1},
                                             {D(2025, 1, 2), 1}}));
    EXPECT_EQ(chart.Series(0).Point(3).Label, "13-1");
}

TEST_F(ProcesStappenTest, SubjectCriteriaAndUserRestrictTheProcesses) {
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    TStapCriteria c = Criteria(pkMonth);
    c.SubjectFilter = "SUBJECTNR IN (select subjectnr from proces where subjectnr = 20)";
    ComputeStapTelling(session, def, c, chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 1, 1), 2}, {D(2025, 1, 1), 1}}));
    c.GebruikerID = 1;
    c.GebruikerText = "Anna";
    ComputeStapTelling(session, def, c, chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 1, 1), 1}}));
    EXPECT_EQ(chart.FirstTitleLine(), "Gestarte processen door Anna, van 01 januari 24 tot 30 juni 24");
    // Without subject criteria the chosen user still restricts the counts.
    c.SubjectFilter.clear();
    ComputeStapTelling(session, def, c, chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2023, 6, 1), 1}, {D(2024, 1, 1), 2}, {D(2024, 12, 1), 1}}));
}

TEST_F(ProcesStappenTest, OnlyRecheckPointsOfferNeitherPrintNorExport) {
    db.Execute("DELETE FROM VLAGHISTORIE WHERE CODE <> 'dh3_1a-1d'");
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    ComputeStapTelling(session, def, Criteria(pkMonth), chart);
    EXPECT_EQ(chart.Series(3).Count(), 1);
    EXPECT_FALSE(StapChartHasResult(chart, def));
    EXPECT_EQ(chart.LeftAxis.Maximum, 3);
}

TEST_F(ProcesStappenTest, ProductTypeChoosesTheCodeLists) {
    const auto& def = StapModule(TStapModule::Voornemen);
    TStapCriteria c = Criteria(pkMonth);
    c.ProduktType = 1;
    ComputeStapTelling(session, def, c, chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 2, 1), 2}}));
    EXPECT_EQ(Bars(chart.Series(1)), (Bars_t{{D(2024, 3, 1), 1}}));
    EXPECT_EQ(Bars(chart.Series(2)), (Bars_t{{D(2024, 3, 1), 1}}));
    EXPECT_EQ(chart.LeftAxis.Minimum, 0);
    EXPECT_EQ(chart.LeftAxis.Maximum, 4);

    c.ProduktType = 3;  // only the first series has steps
    ComputeStapTelling(session, def, c, chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 3, 1), 1}}));
    EXPECT_EQ(chart.Series(1).Count(), 0);
    EXPECT_EQ(chart.Series(2).Count(), 0);

    for (int type : {9, 5}) {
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
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 2, 1), 1}}));
    EXPECT_EQ(chart.Series(1).Count(), 0);
}

TEST_F(ProcesStappenTest, RappelAndHandhavingCountTheirLists) {
    Flag(1, "dh2_1b-2a", TSqlValue::Timestamp(2024, 4, 2));
    Flag(2, "dh2_7a-7b", TSqlValue::Timestamp(2024, 4, 3));
    Flag(3, "ex1_11b-12b", TSqlValue::Timestamp(2024, 5, 3));
    Flag(3, "dh1_12c1-12c2", TSqlValue::Timestamp(2024, 5, 4));
    TStapCriteria c = Criteria(pkMonth);
    c.ProduktType = 1;
    const auto& rappel = StapModule(TStapModule::Rappel);
    ComputeStapTelling(session, rappel, c, chart);
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 4, 1), 1}}));
    EXPECT_EQ(Bars(chart.Series(1)), (Bars_t{{D(2024, 4, 1), 1}}));
    c.ProduktType = 3;
    ComputeStapTelling(session, rappel, c, chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 3, 1), 1}}));  // "ex1_5c-5d"
    EXPECT_EQ(chart.Series(1).Count(), 0);

    const auto& handhaving = StapModule(TStapModule::Handhaving);
    ComputeStapTelling(session, handhaving, c, chart);
    ASSERT_EQ(chart.SeriesCount(), 3);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 5, 1), 1}}));
    EXPECT_EQ(chart.Series(2).Count(), 0);
    c.ProduktType = 1;
    ComputeStapTelling(session, handhaving, c, chart);
    EXPECT_EQ(chart.Series(0).Count(), 0);
    EXPECT_EQ(Bars(chart.Series(2)), (Bars_t{{D(2024, 5, 1), 1}}));
}

TEST_F(ProcesStappenTest, ADatabaseErrorKeepsTheOldBarsAndReachesTheCaller) {
    const auto& def = StapModule(TStapModule::GestarteProcessen);
    ComputeStapTelling(session, def, Criteria(pkMonth), chart);
    const auto before = Bars(chart.Series(0));
    TStapCriteria c = Criteria(pkWeek);
    c.SubjectFilter = "NOSUCHCOLUMN IN (1)";
    EXPECT_THROW(ComputeStapTelling(session, def, c, chart), std::exception);
    EXPECT_EQ(Bars(chart.Series(0)), before);
    // The session is usable afterwards.
    ComputeStapTelling(session, def, Criteria(pkWeek), chart);
    EXPECT_EQ(chart.Series(0).Count(), 3);
}
