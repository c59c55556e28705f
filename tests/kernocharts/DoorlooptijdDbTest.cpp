#include <gtest/gtest.h>

#include "DoorlooptijdReport.h"
#include "ReportSeries.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "inrichtingseisen.h"
#include "uFbBaseDatabase.h"

namespace {

// Establishment-requirement stages (Inrichting), each process showing one edge case.
class DoorlooptijdTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process 1: an end before any start; then 7 Jan 08:00 -> 9 Jan 20:00 = 2 days.
        Flag(1, "dh1_8b-8e", TSqlValue::Timestamp(2024, 1, 2));
        Flag(1, "dh1_8a-8b", TSqlValue::Timestamp(2024, 1, 7, 8));
        Flag(1, "dh1_8b-8f", TSqlValue::Timestamp(2024, 1, 9, 20));
        // Process 2: Saturday 13 Jan -> 16 Jan = 3 days, in the week of Sunday 7.
        Flag(2, "8.7.1.1.1", TSqlValue::Timestamp(2024, 1, 13, 8));
        Flag(2, "8.7.1.2.1", TSqlValue::Timestamp(2024, 1, 16, 12));
        // Process 3: Wednesday 10 Jan -> 15 Jan = 5 days.
        Flag(3, "dh3_8a-8c", TSqlValue::Timestamp(2024, 1, 10));
        Flag(3, "dh3_8c-8f", TSqlValue::Timestamp(2024, 1, 15));
        // Process 4: two ends after one start: 4 and 7 days.
        Flag(4, "dh3_8a-8b", TSqlValue::Timestamp(2024, 2, 1));
        Flag(4, "dh1_8b-8e", TSqlValue::Timestamp(2024, 2, 8));
        Flag(4, "dh3_8b-8f", TSqlValue::Timestamp(2024, 2, 5));
        // Process 5: a later start replaces the first: 6 days, not 9.
        Flag(5, "dh1_8a-8b", TSqlValue::Timestamp(2024, 3, 1));
        Flag(5, "dh1_8a-8c", TSqlValue::Timestamp(2024, 3, 4));
        Flag(5, "dh1_8b-8f", TSqlValue::Timestamp(2024, 3, 10));
        // Process 6: only an end; it does not pair with the start of process 5.
        Flag(6, "8.7.2.2.1", TSqlValue::Timestamp(2024, 3, 20));
        // Process 8: started before the period: not read, not counted.
        Flag(8, "8.7.2.1.1", TSqlValue::Timestamp(2022, 5, 2));
        Flag(8, "8.7.2.2.1", TSqlValue::Timestamp(2022, 5, 3));
        // Codes of another module are not read.
        Flag(8, "9.2.a.1", TSqlValue::Timestamp(2022, 5, 2));
        db.ConfigureSession(session);
        session.Connect();
    }

    void Flag(int proces, const char* code, TSqlValue datum) {
        db.AddRow("VLAGHISTORIE",
                  {{"VLAGHISTORIEID", nextId++}, {"PROCESNR", proces}, {"CODE", code}, {"DATUM", datum}});
    }

    static std::vector<std::pair<double, double>> Bars(const TChartSeries& s) {
        std::vector<std::pair<double, double>> bars;
        for (const auto& p : s.Points()) {
            bars.emplace_back(p.X, p.Y);
        }
        return bars;
    }
    using Bars_t = std::vector<std::pair<double, double>>;

    const TDoorlooptijdDef& def = DoorlooptijdModule(TDoorlooptijdModule::Inrichting);
    const double van = EncodeDate(2024, 1, 1);
    const double tot = EncodeDate(2024, 6, 30);
    TTestDatabase db;
    TFbBaseDatabase session;
    TChart chart;
    int nextId = 1;
};

double D(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

}  // namespace

TEST_F(DoorlooptijdTest, ReadsTheModulesFlagsInProcessDateOrder) {
    // The flags from the period's first day on.
    const auto rows = ReadDoorlooptijdFlags(session, def, van);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[8].ProcesNr, 4);
    EXPECT_EQ(rows[8].Code, "dh3_8b-8f");  // 5 Feb before 8 Feb
    EXPECT_EQ(rows[1].Datum, EncodeDateTime(2024, 1, 7, 8, 0, 0, 0));
}

TEST_F(DoorlooptijdTest, StartDateChartPerWeekAveragesRoundedAfterEveryAddition) {
    SetupStartDatumChart(chart, def);
    ComputeStartDatum(session, def, pkWeek, van, tot, chart);
    EXPECT_EQ(chart.FirstTitleLine(),
              "Gemiddelde doorlooptijd inrichtingseisen, van 01 januari 24 tot 30 juni 24");
    // Week of 7 Jan: 2 -> round(5/2) = 2 -> round(9/3) = 3. Week of 28 Jan: 4 -> round(11/2) = 6.
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 1, 7), 3}, {D(2024, 1, 28), 6}, {D(2024, 3, 3), 6}}));
    EXPECT_EQ(chart.BottomAxis.Minimum, D(2024, 1, 3));
    EXPECT_EQ(chart.BottomAxis.Maximum, D(2024, 7, 2));
}

TEST_F(DoorlooptijdTest, StartDateChartPerMonthAndPerDay) {
    ComputeStartDatum(session, def, pkMonth, van, tot, chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 1, 1), 3}, {D(2024, 2, 1), 6}, {D(2024, 3, 1), 6}}));
    // In date order.
    ComputeStartDatum(session, def, pkDay, van, tot, chart);
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 1, 7), 2},
                                             {D(2024, 1, 10), 5},
                                             {D(2024, 1, 13), 3},
                                             {D(2024, 2, 1), 6},
                                             {D(2024, 3, 4), 6}}));
}

TEST_F(DoorlooptijdTest, DaysChartCountsStagesPerNumberOfDays) {
    Flag(9, "dh1_8a-8b", TSqlValue::Timestamp(2024, 4, 1));
    Flag(9, "dh1_8b-8f", TSqlValue::Timestamp(2024, 4, 3, 23, 59));
    SetupAantalChart(chart, def);
    ComputeAantal(session, def, van, tot, chart);
    EXPECT_EQ(chart.FirstTitleLine(),
              "Gemiddelde doorlooptijd inrichtingseisen, van 01 januari 24 tot 30 juni 24");
    // In ascending order of days.
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}));
    EXPECT_EQ(chart.BottomAxis.Minimum, 0);
    EXPECT_EQ(chart.BottomAxis.Maximum, 9);
    EXPECT_EQ(chart.LeftAxis.Maximum, 4);
}

TEST_F(DoorlooptijdTest, VergunningTitlesAndAnyOtherCodeEnds) {
    const auto& vergunning = DoorlooptijdModule(TDoorlooptijdModule::Vergunning);
    Flag(20, "dh1_5a-5b", TSqlValue::Timestamp(2024, 5, 1));
    Flag(20, "10.2.d.1", TSqlValue::Timestamp(2024, 5, 21));
    Flag(20, "dh13_10c4-10c5", TSqlValue::Timestamp(2024, 5, 31));
    ComputeStartDatum(session, vergunning, pkMonth, van, tot, chart);
    EXPECT_EQ(chart.FirstTitleLine(),
              "Gemiddelde doorlooptijd (naar startdatum) vergunningaanvragen, van 01 januari 24 tot 30 juni "
              "24");
    EXPECT_EQ(Bars(chart.Series(0)), (Bars_t{{D(2024, 5, 1), 25}}));  // 20 -> round(50/2)
    EXPECT_EQ(chart.BottomAxis.Minimum, D(2023, 12, 22));
    TChart aantal;
    ComputeAantal(session, vergunning, van, tot, aantal);
    EXPECT_EQ(aantal.FirstTitleLine(),
              "Gemiddelde doorlooptijd (naar aantal dagen) vergunningaanvragen, van 01 januari 24 tot 30 "
              "juni 24");
    EXPECT_EQ(Bars(aantal.Series(0)), (Bars_t{{20, 1}, {30, 1}}));
}

TEST_F(DoorlooptijdTest, ADatabaseErrorLeavesTheSeriesClearedAndReachesTheCaller) {
    ComputeStartDatum(session, def, pkMonth, van, tot, chart);
    ASSERT_GT(chart.Series(0).Count(), 0);
    session.DisConnect();
    db.Execute("DROP INDEX IX_VLAGHISTORIE_PROCESNR");
    db.Execute("ALTER TABLE VLAGHISTORIE DROP PROCESNR");
    TFbBaseDatabase other;
    db.ConfigureSession(other);
    other.Connect();
    EXPECT_THROW(ComputeStartDatum(other, def, pkMonth, van, tot, chart), std::exception);
    EXPECT_EQ(chart.FirstTitleLine(),
              "Gemiddelde doorlooptijd inrichtingseisen, van 01 januari 24 tot 30 juni 24");
    EXPECT_EQ(chart.Series(0).Count(), 0);
}

// Only stages that started within the period count: one started in the last minutes before the period and
// ended inside it is left out, one started at 00:00 on the first day is counted; the result names its
// criteria in words.
TEST_F(DoorlooptijdTest, AStageThatStartedBeforeThePeriodIsNotCounted) {
    Flag(30, "dh1_8a-8b", TSqlValue::Timestamp(2023, 12, 31, 23, 50));
    Flag(30, "dh1_8b-8f", TSqlValue::Timestamp(2024, 1, 20));
    Flag(31, "dh1_8a-8b", TSqlValue::Timestamp(2024, 1, 1));
    Flag(31, "dh1_8b-8f", TSqlValue::Timestamp(2024, 1, 12));
    TReportContext context{session, EncodeDate(2024, 7, 1)};
    const TReportResult result = InrichtingseisenModule().Compute(
        context, {{"dtpVan", "2024-01-01"}, {"dtpTot", "2024-06-30"}, {"rbAantal", "1"}});
    ASSERT_EQ(result.Charts.size(), 1u);
    // 11 days from 1 January; no 19 or 20 days from 31 December.
    EXPECT_EQ(Bars(result.Charts[0].Series(0)),
              (Bars_t{{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {11, 1}}));
    EXPECT_EQ(result.Title, "Gemiddelde doorlooptijd inrichtingseisen, van 01 januari 24 tot 30 juni 24");
    EXPECT_EQ(result.Criteria,
              (std::vector<std::string>{"Periode: 01-01-2024 t/m 30-06-2024", "Grafiek: naar aantal dagen",
                                        "Geteld: de stappen die in de periode begonnen"}));

    const TReportResult start = InrichtingseisenModule().Compute(
        context, {{"dtpVan", "2024-01-01"}, {"dtpTot", "2024-06-30"}, {"rbPerMaand", "1"}});
    // January, process by process: 2, 3, 5 and 11 days -> 2, round(5/2) = 2, round(10/3) = 3, round(21/4)
    // = 5.
    ASSERT_GT(start.Charts[0].Series(0).Count(), 0);
    EXPECT_EQ(start.Charts[0].Series(0).Point(0).X, D(2024, 1, 1));
    EXPECT_EQ(start.Charts[0].Series(0).Point(0).Y, 5);
    EXPECT_EQ(start.Charts[0].Series(0).Title, "Gemiddelde doorlooptijd (dagen)");
    EXPECT_EQ(start.Criteria.at(1), "Grafiek: naar startdatum, per maand");
}
