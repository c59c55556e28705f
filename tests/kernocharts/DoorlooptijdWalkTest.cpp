/*
 * Tests the lead-time pipeline without a database, from flag codes to chart bars. FlagRole sorts a
 * code into start, end or other for a module, and DoorlooptijdSql builds the query that reads a
 * module's flags. WalkLeadTimes pairs start and end flags within one process into whole-day lead
 * times. AveragePerStartPeriod and CountPerDays group those lead times into buckets, and the chart
 * helpers turn the buckets into bars and axis ranges. Flag rows are written inline as {process,
 * date, code} in process and date order, the order that the generated SQL asks for. A date is an
 * EncodeDate day plus the time as a fraction of a day.
 */
#include <gtest/gtest.h>

#include "DoorlooptijdReport.h"
#include "DoorlooptijdWalk.h"
#include "ReportSeries.h"
#include "SqlStatement.h"
#include "XODateTime.h"

namespace {

// Returns the Inrichting module definition by reference; most walks below use this module.
const TDoorlooptijdDef& Inrichting() {
    return DoorlooptijdModule(TDoorlooptijdModule::Inrichting);
}

// The time argument is a fraction of a day, so D(2024, 1, 7, 8.0 / 24) is 7 Jan 08:00.
double D(int y, int m, int d, double time = 0) {
    return EncodeDate(y, m, d) + time;
}

// Keeps only the whole-day counts, so one assertion can compare a walk's result with a plain
// vector.
std::vector<int> Days(const std::vector<TLeadTime>& lts) {
    std::vector<int> result;
    for (const auto& lt : lts) {
        result.push_back(lt.Days);
    }
    return result;
}

}  // namespace

// For Leiding, any non-empty code that is not a start counts as an end. The empty code stays Other
// in both modules that test it.
TEST(FlagRole, StartEndAndOtherPerModule) {
    EXPECT_EQ(FlagRole(Inrichting(), "dh1_8a-8b"), TFlagRole::Start);
    EXPECT_EQ(FlagRole(Inrichting(), "8.7.2.2.1"), TFlagRole::End);
    EXPECT_EQ(FlagRole(Inrichting(), "9.2.d.1"), TFlagRole::Other);
    EXPECT_EQ(FlagRole(Inrichting(), ""), TFlagRole::Other);
    const auto& leiding = DoorlooptijdModule(TDoorlooptijdModule::Leiding);
    EXPECT_EQ(FlagRole(leiding, "dh13_1c-1d"), TFlagRole::Start);
    EXPECT_EQ(FlagRole(leiding, "9.4.d.4"), TFlagRole::End);
    EXPECT_EQ(FlagRole(leiding, "anything else"), TFlagRole::End);
    EXPECT_EQ(FlagRole(leiding, ""), TFlagRole::Other);
    const auto& vergunning = DoorlooptijdModule(TDoorlooptijdModule::Vergunning);
    EXPECT_EQ(FlagRole(vergunning, "dh10I_1-2b"), TFlagRole::Start);
    EXPECT_EQ(FlagRole(vergunning, "dh10I_2c-3"), TFlagRole::End);
}

// The period start 13 Jun 2026 carries a time fraction of 0.6, yet p1 must be midnight of that day
// so that flags from earlier that day are still read.
TEST(DoorlooptijdSql, OneTermPerCodeInQueryOrderFromThePeriodsFirstDay) {
    const TSqlStatement sql =
        DoorlooptijdSql(DoorlooptijdModule(TDoorlooptijdModule::Vergunning), D(2026, 6, 13, 0.6));
    EXPECT_EQ(
        sql.Text(),
        "select * from vlaghistorie where (code='5.1.1.2' or code='dh1_5a-5b' or code='dh1_10c4-10c5' or "
        "code='dh13_1a-1b' or code='dh13_10c4-10c5' or code='dh10I_2c-3' or code='dh10I_1-2a' or "
        "code='dh10I_1-2b' or code='10.2.d.1' or code='10.4.d.1') and datum >= :p1 "
        "order by procesnr, datum, code");
    // 00:00 on the period's first day, as a parameter.
    EXPECT_EQ(sql.Params(), (std::vector<std::pair<std::string, TSqlParamValue>>{
                                {"p1", TSqlParamValue::DateTime(D(2026, 6, 13))}}));
    EXPECT_EQ(DoorlooptijdModule(TDoorlooptijdModule::Inrichting).QueryCodes.size(), 12u);
    EXPECT_EQ(DoorlooptijdModule(TDoorlooptijdModule::Leiding).QueryCodes.size(), 22u);
    EXPECT_EQ(DoorlooptijdModule(TDoorlooptijdModule::Leiding).QueryCodes.back(), "dh3_9c-11a");
}

TEST(WalkLeadTimes, EndWithoutStartIsSkipped) {
    // An End flag with no remembered start in its own process yields no lead time.
    EXPECT_TRUE(WalkLeadTimes(Inrichting(), {{1, D(2024, 1, 2), "dh1_8b-8e"}}).empty());
    // A start without a date leaves nothing to measure from.
    EXPECT_TRUE(WalkLeadTimes(Inrichting(), {{1, 0, "dh1_8a-8b"}, {1, D(2024, 1, 2), "dh1_8b-8e"}}).empty());
}

TEST(WalkLeadTimes, EndDatedBeforeTheRememberedStartIsSkipped) {
    // The 9 Jan end comes before the 10 Jan start and is dropped. The 18:00 end on 10 Jan still
    // pairs with that start.
    const auto lts = WalkLeadTimes(Inrichting(), {{1, D(2024, 1, 10), "dh1_8a-8b"},
                                                  {1, D(2024, 1, 9), "dh1_8b-8e"},
                                                  {1, D(2024, 1, 10, 0.75), "dh1_8b-8f"}});
    EXPECT_EQ(Days(lts), std::vector<int>{0});  // the same day counts, with 0 days
}

// Both ends measure from the 1 Feb start: 5 Feb gives 4 days and 8 Feb gives 7, so pairing an end
// does not use up the start.
TEST(WalkLeadTimes, TwoEndsAfterOneStartBothCountFromThatStart) {
    const auto lts = WalkLeadTimes(
        Inrichting(),
        {{4, D(2024, 2, 1), "dh3_8a-8b"}, {4, D(2024, 2, 5), "dh3_8b-8f"}, {4, D(2024, 2, 8), "dh1_8b-8e"}});
    ASSERT_EQ(Days(lts), (std::vector<int>{4, 7}));
    EXPECT_EQ(lts[1].StartDatum, D(2024, 2, 1));
}

// The 4 Mar start overwrites the 1 Mar one, so the 10 Mar end gives 6 days rather than 9. The lead
// time also records the later start date.
TEST(WalkLeadTimes, ALaterStartReplacesTheRememberedOne) {
    const auto lts = WalkLeadTimes(
        Inrichting(),
        {{5, D(2024, 3, 1), "dh1_8a-8b"}, {5, D(2024, 3, 4), "dh1_8a-8c"}, {5, D(2024, 3, 10), "dh1_8b-8f"}});
    ASSERT_EQ(Days(lts), std::vector<int>{6});
    EXPECT_EQ(lts[0].StartDatum, D(2024, 3, 4));
}

// 7 Jan 08:00 to 9 Jan 20:00 is 2.5 days and is cut to 2. 13 Jan 12:00 to 16 Jan 12:00 is exactly
// 3.
TEST(WalkLeadTimes, FractionsOfADayAreCutOff) {
    const auto lts = WalkLeadTimes(Inrichting(), {{1, D(2024, 1, 7, 8.0 / 24), "dh1_8a-8b"},
                                                  {1, D(2024, 1, 9, 20.0 / 24), "dh1_8b-8f"},
                                                  {2, D(2024, 1, 13, 12.0 / 24), "8.7.1.1.1"},
                                                  {2, D(2024, 1, 16, 12.0 / 24), "8.7.1.2.1"}});
    EXPECT_EQ(Days(lts), (std::vector<int>{2, 3}));
}

// Process 6's end has no start of its own and ignores process 5's start just before it. Only
// process 7 pairs, 21 to 22 Mar, giving 1 day.
TEST(WalkLeadTimes, AnEndNeverPairsWithTheStartOfAnotherProcess) {
    const auto lts = WalkLeadTimes(Inrichting(), {{5, D(2024, 3, 4), "dh1_8a-8c"},
                                                  {6, D(2024, 3, 20), "8.7.2.2.1"},
                                                  {7, D(2024, 3, 21), "8.7.2.1.1"},
                                                  {7, D(2024, 3, 22), "8.7.2.2.1"}});
    EXPECT_EQ(Days(lts), std::vector<int>{1});
}

// 9.2.a.1 is Other for Inrichting, so it neither ends nor resets the 1 Jan start. The 3 Jan end
// then measures 2 days.
TEST(WalkLeadTimes, OtherCodesAreSkipped) {
    const auto lts = WalkLeadTimes(
        Inrichting(),
        {{1, D(2024, 1, 1), "dh1_8a-8b"}, {1, D(2024, 1, 2), "9.2.a.1"}, {1, D(2024, 1, 3), "dh1_8b-8e"}});
    EXPECT_EQ(Days(lts), std::vector<int>{2});
}

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0 and 1.5 gives 2.
// Other quotients round to the nearest number, so 8/3 ≈ 2.67 gives 3 and 7/3 ≈ 2.33 gives 2.
TEST(DivideRoundHalfEven, HalvesGoToTheEvenNumber) {
    EXPECT_EQ(DivideRoundHalfEven(5, 2), 2);
    EXPECT_EQ(DivideRoundHalfEven(7, 2), 4);
    EXPECT_EQ(DivideRoundHalfEven(11, 2), 6);
    EXPECT_EQ(DivideRoundHalfEven(9, 3), 3);
    EXPECT_EQ(DivideRoundHalfEven(8, 3), 3);
    EXPECT_EQ(DivideRoundHalfEven(7, 3), 2);
    EXPECT_EQ(DivideRoundHalfEven(1, 2), 0);
    EXPECT_EQ(DivideRoundHalfEven(3, 2), 2);
    EXPECT_EQ(DivideRoundHalfEven(0, 5), 0);
}

TEST(AveragePerStartPeriod, TheAverageIsRoundedAfterEveryAddition) {
    // 2 -> round(5 / 2) = 2 -> round(9 / 3) = 3.
    std::vector<TLeadTime> lts{{D(2024, 1, 8), 2}, {D(2024, 1, 9), 3}};
    // The numbers follow a stored running average, not a sum. Each addition computes
    // round((average × count + new) / (count + 1)), so adding 5 to an average of 2 over 2 gives
    // round(9/3).
    auto avg = AveragePerStartPeriod(lts, pkMonth);
    ASSERT_EQ(avg.size(), 1u);
    EXPECT_EQ(avg[0].Average, 2);
    EXPECT_EQ(avg[0].Count, 2);
    lts.push_back({D(2024, 1, 20), 5});
    avg = AveragePerStartPeriod(lts, pkMonth);
    EXPECT_EQ(avg[0].Average, 3);
    EXPECT_EQ(avg[0].Count, 3);
    // A month bucket is keyed by the month's first day.
    EXPECT_EQ(avg[0].Periode, D(2024, 1, 1));

    // 1, 2 -> round(3/2) = 2; then 1 -> round(5/3) = 2, where the exact mean 4/3 gives 1.
    const auto running =
        AveragePerStartPeriod({{D(2024, 5, 1), 1}, {D(2024, 5, 2), 2}, {D(2024, 5, 3), 1}}, 0);
    EXPECT_EQ(running[0].Average, 2);
}

// Weeks run from Sunday to Saturday. Sunday 7 Jan and Saturday 13 Jan fall in the bucket keyed 7
// Jan, while 14 Jan opens the next one. 10 Jan joins the first bucket even though it is listed
// after 14 Jan, and time fractions do not move a date to another bucket.
TEST(AveragePerStartPeriod, SundaySeventhAndSaturdayThirteenthShareOneWeekBar) {
    const auto avg = AveragePerStartPeriod(
        {{D(2024, 1, 7, 0.3), 2}, {D(2024, 1, 13, 0.9), 4}, {D(2024, 1, 14), 1}, {D(2024, 1, 10), 6}},
        pkWeek);
    ASSERT_EQ(avg.size(), 2u);
    EXPECT_EQ(avg[0].Periode, D(2024, 1, 7));
    EXPECT_EQ(avg[0].Count, 3);
    EXPECT_EQ(avg[0].Average, 4);  // 2 -> round(6/2)=3 -> round(12/3)=4
    EXPECT_EQ(avg[1].Periode, D(2024, 1, 14));
}

// Buckets come out in the order they are first seen, not in date order, so 13 Jan comes before 7
// Jan. A week spanning New Year is keyed by its Sunday, 29 Dec 2024, and averages round((3 + 1) /
// 2) = 2.
TEST(AveragePerStartPeriod, BucketsInFirstSeenOrderPerDayAndAcrossNewYear) {
    const auto perDay =
        AveragePerStartPeriod({{D(2024, 1, 13), 3}, {D(2024, 1, 7), 2}, {D(2024, 1, 13, 0.5), 5}}, 2);
    ASSERT_EQ(perDay.size(), 2u);
    EXPECT_EQ(perDay[0].Periode, D(2024, 1, 13));
    EXPECT_EQ(perDay[0].Average, 4);  // round(8/2)
    EXPECT_EQ(perDay[1].Periode, D(2024, 1, 7));
    const auto perWeek = AveragePerStartPeriod({{D(2025, 1, 1), 3}, {D(2024, 12, 30), 1}}, pkWeek);
    ASSERT_EQ(perWeek.size(), 1u);
    EXPECT_EQ(perWeek[0].Periode, D(2024, 12, 29));
    EXPECT_EQ(perWeek[0].Average, 2);
}

TEST(CountPerDays, OneBarPerNumberOfDaysInFirstSeenOrder) {
    // The input is {start date, days}, so the day counts are 5, 2, 5, 0, 5: three 5s, one 2 and
    // one 0. Zero days gets its own bar.
    const auto counts = CountPerDays({{1, 5}, {2, 2}, {3, 5}, {4, 0}, {5, 5}});
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].Days, 5);
    EXPECT_EQ(counts[0].Count, 3);
    EXPECT_EQ(counts[1].Days, 2);
    EXPECT_EQ(counts[2].Days, 0);
}

// Each setup leaves the empty-chart title and one series. The strings are compared exactly,
// including the trailing space in Leiding's left-axis title.
TEST(DoorlooptijdCharts, SetupTitlesLegendAndAxes) {
    TChart start;
    TChart aantal;
    SetupStartDatumChart(start, Inrichting());
    SetupAantalChart(aantal, Inrichting());
    EXPECT_EQ(start.FirstTitleLine(), "Lege grafiek");
    ASSERT_EQ(start.SeriesCount(), 1);
    EXPECT_EQ(start.Series(0).Title, "Gemiddelde doorlooptijd (dagen)");
    EXPECT_EQ(start.Series(0).Color, ChartRGB(0, 128, 0));
    EXPECT_FALSE(start.ShowLegend);
    EXPECT_TRUE(start.BottomAxis.DateTime);
    EXPECT_EQ(start.BottomAxis.Title, "tijdstip");
    EXPECT_EQ(start.LeftAxis.Title, "Aantal dagen");
    EXPECT_TRUE(aantal.ShowLegend);
    EXPECT_EQ(aantal.Series(0).Title, "Aantal stappen");
    EXPECT_FALSE(aantal.BottomAxis.DateTime);
    EXPECT_EQ(aantal.BottomAxis.Title, "aantal dagen");
    EXPECT_EQ(aantal.LeftAxis.Title, "Aantal");

    const auto& leiding = DoorlooptijdModule(TDoorlooptijdModule::Leiding);
    SetupStartDatumChart(start, leiding);
    SetupAantalChart(aantal, leiding);
    EXPECT_EQ(start.BottomAxis.Title, "Tijdstip");
    EXPECT_FALSE(aantal.ShowLegend);
    EXPECT_EQ(aantal.BottomAxis.Title, "Aantal dagen");
    EXPECT_EQ(aantal.LeftAxis.Title, "Aantal ");
}

TEST(DoorlooptijdCharts, FillSetsBarsAndRangesThatShowThem) {
    TChart chart;
    const std::vector<TLeadTime> lts{{D(2024, 1, 7), 2}, {D(2024, 1, 13), 3}, {D(2024, 2, 1), 12}};
    // The 7 and 13 Jan lead times share the week of 7 Jan, round(5/2) = 2, and 1 Feb falls in the
    // week of Sunday 28 Jan. The left axis tops out 2 above the highest bar (12 + 2 = 14). Per
    // week, the bottom axis runs from 3 Jan to 2 Jul for this period.
    FillStartDatumChart(chart, Inrichting(), lts, pkWeek, D(2024, 1, 1), D(2024, 6, 30, 0.4));
    ASSERT_EQ(chart.Series(0).Count(), 2);
    EXPECT_EQ(chart.Series(0).Point(0).X, D(2024, 1, 7));
    EXPECT_EQ(chart.Series(0).Point(0).Y, 2);
    EXPECT_EQ(chart.Series(0).Point(1).X, D(2024, 1, 28));
    EXPECT_EQ(chart.Series(0).Point(1).Y, 12);
    EXPECT_EQ(chart.BottomAxis.Minimum, D(2024, 1, 3));
    EXPECT_EQ(chart.BottomAxis.Maximum, D(2024, 7, 2));
    EXPECT_EQ(chart.LeftAxis.Minimum, 0);
    EXPECT_EQ(chart.LeftAxis.Maximum, 14);

    // Per month, the bottom axis reaches ten days past each end of the period: 22 Dec to 10 Jul.
    FillStartDatumChart(chart, DoorlooptijdModule(TDoorlooptijdModule::Leiding), lts, pkMonth, D(2024, 1, 1),
                        D(2024, 6, 30));
    EXPECT_EQ(chart.BottomAxis.Minimum, D(2023, 12, 22));
    EXPECT_EQ(chart.BottomAxis.Maximum, D(2024, 7, 10));
    ASSERT_EQ(chart.Series(0).Count(), 2);
    EXPECT_EQ(chart.Series(0).Point(0).Y, 2);  // round(5/2)

    TChart aantal;
    // The days axis runs from 0 to the largest day count plus 2, here 12 + 2 = 14.
    FillAantalChart(aantal, lts, D(2024, 1, 1), D(2024, 6, 30));
    ASSERT_EQ(aantal.Series(0).Count(), 3);
    EXPECT_EQ(aantal.BottomAxis.Minimum, 0);
    EXPECT_EQ(aantal.BottomAxis.Maximum, 14);
    FillAantalChart(aantal, {{D(2024, 1, 7), 1}, {D(2024, 1, 8), 1}}, D(2024, 1, 1), D(2024, 6, 30));
    ASSERT_EQ(aantal.Series(0).Count(), 1);
    EXPECT_EQ(aantal.Series(0).Point(0).X, 1);
    EXPECT_EQ(aantal.Series(0).Point(0).Y, 2);
    EXPECT_EQ(aantal.BottomAxis.Maximum, 7);  // at least 5 days, plus 2
    EXPECT_EQ(aantal.LeftAxis.Maximum, 4);
}

// Only stages that started within the period count, from 00:00 on its first day up to the end of its last
// day; the start-date chart's first and last bars hold only the days of the period and say so.
TEST(DoorlooptijdCharts, OnlyStagesStartedWithinThePeriodCount) {
    const std::vector<TLeadTime> lts{
        {D(2026, 6, 12, 0.99), 50},  // the day before: not counted
        {D(2026, 6, 13), 4},        {D(2026, 6, 30, 0.5), 6},
        {D(2026, 8, 3), 1},         {D(2026, 12, 13, 0.999), 9},  // the last moment of the last day
        {D(2026, 12, 14), 70}};                                   // the day after: not counted
    TChart chart;
    // Month bars are clipped to the period. The June values 4 and 6 give round(10/2) = 5, keyed 13
    // Jun and labelled "13-30 jun". August is a full month labelled "aug". December's 9 is keyed 1
    // Dec but labelled "1-13 dec".
    FillStartDatumChart(chart, Inrichting(), lts, pkMonth, D(2026, 6, 13), D(2026, 12, 13));
    const TChartSeries& s = chart.Series(0);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Point(0).X, D(2026, 6, 13));
    EXPECT_EQ(s.Point(0).Y, 5);
    EXPECT_EQ(s.Point(0).Label, "13-30 jun");
    EXPECT_EQ(s.Point(1).Label, "aug");
    EXPECT_EQ(s.Point(2).X, D(2026, 12, 1));
    EXPECT_EQ(s.Point(2).Y, 9);
    EXPECT_EQ(s.Point(2).Label, "1-13 dec");

    TChart aantal;
    // The days chart leaves out the same two lead times from outside the period, 50 and 70 days.
    FillAantalChart(aantal, lts, D(2026, 6, 13), D(2026, 12, 13));
    std::vector<std::pair<double, double>> bars;
    for (const auto& p : aantal.Series(0).Points()) {
        bars.emplace_back(p.X, p.Y);
    }
    // In ascending order of days.
    EXPECT_EQ(bars, (std::vector<std::pair<double, double>>{{1, 1}, {4, 1}, {6, 1}, {9, 1}}));
}
