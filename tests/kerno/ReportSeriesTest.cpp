#include <gtest/gtest.h>

#include "PrintLayout.h"
#include "ProduktTypeFilter.h"
#include "ReportSeries.h"
#include "SqlStatement.h"
#include "XODateTime.h"
#include "XOException.h"

TEST(PeriodStart, WeekMonthAndDay) {
    const double sunday = EncodeDate(2023, 1, 1);
    EXPECT_EQ(PeriodStart(pkWeek, sunday), sunday);
    EXPECT_EQ(PeriodStart(pkWeek, EncodeDate(2023, 1, 7)), sunday);  // Saturday: six days back
    EXPECT_EQ(PeriodStart(pkWeek, EncodeDate(2023, 1, 8) + 0.75), EncodeDate(2023, 1, 8));
    EXPECT_EQ(PeriodStart(pkMonth, EncodeDate(2023, 1, 31)), EncodeDate(2023, 1, 1));
    EXPECT_EQ(PeriodStart(pkMonth, EncodeDate(2024, 2, 29) + 0.5), EncodeDate(2024, 2, 1));
    EXPECT_EQ(PeriodStart(pkDay, EncodeDate(2023, 5, 17) + 0.99), EncodeDate(2023, 5, 17));
    EXPECT_EQ(PeriodStart(7, EncodeDate(2023, 5, 17) + 0.5), EncodeDate(2023, 5, 17));
}

TEST(PeriodLabel, WeekNumbersCountFromFirstJanuaryOfTheBucketsYear) {
    EXPECT_EQ(PeriodLabel(pkWeek, EncodeDate(2023, 1, 1)), "Week 0");
    EXPECT_EQ(PeriodLabel(pkWeek, EncodeDate(2023, 1, 8)), "Week 1");
    EXPECT_EQ(PeriodLabel(pkWeek, EncodeDate(2024, 12, 29)), "Week 51");
    EXPECT_EQ(PeriodLabel(pkMonth, EncodeDate(2023, 3, 1)), "mrt");
    EXPECT_EQ(PeriodLabel(pkDay, EncodeDate(2023, 3, 9)), "9-3");
}

TEST(MaakSeriesSql, FollowsTheFixedTextQuotesCodesAndLimitsThePeriod) {
    const double van = EncodeDate(2026, 6, 13);
    const double tot = EncodeDate(2026, 12, 13);
    // The period runs from 00:00 on its first day up to 00:00 after its last day, whatever the time of day
    // the dates carry; both moments travel as parameters.
    const std::string period = " and datum >= :p1 and datum < :p2";
    const std::vector<std::pair<std::string, TSqlParamValue>> moments{
        {"p1", TSqlParamValue::DateTime(van)}, {"p2", TSqlParamValue::DateTime(tot + 1)}};
    const TSqlStatement none;
    struct Case {
        int Gebruiker;
        std::vector<std::string> Codes;
        TSqlStatement Filter;
        std::string Text;
    };
    const Case cases[] = {
        {-1,
         {"dh3_1a-1d", "dh3_1a-1b"},
         none,
         "select count(vlaghistorieid), datum from vlaghistorie where ((code='dh3_1a-1d') "
         "OR(code='dh3_1a-1b') )" +
             period + " group by datum"},
        // Without a filter the user is not applied either.
        {7,
         {"x"},
         none,
         "select count(vlaghistorieid), datum from vlaghistorie where ((code='x') )" + period +
             " group by datum"},
        {-1,
         {"x"},
         TSqlStatement("produkttypenr=1"),
         "select count(vlaghistorieid), datum from vlaghistorie where ((code='x') )" + period +
             " and procesnr in ( select procesid from proces where produkttypenr=1) group by datum"},
        {7,
         {"x"},
         TSqlStatement("produkttypenr=1"),
         "select count(vlaghistorieid), datum from vlaghistorie where ((code='x') )" + period +
             " and procesnr in ( select procesid from proces where produkttypenr=1 and gebruikernr = 7) "
             "group by "
             "datum"},
        {-1,
         {"a'b"},
         none,
         "select count(vlaghistorieid), datum from vlaghistorie where ((code='a''b') )" + period +
             " group by datum"},
    };
    for (const Case& c : cases) {
        const TSqlStatement sql = MaakSeriesSql(c.Gebruiker, c.Codes, c.Filter, van + 0.4, tot + 0.7);
        EXPECT_EQ(sql.Text(), c.Text);
        EXPECT_EQ(sql.Params(), moments);
    }
    // A filter's own values stay with it.
    const TSqlStatement filter = "gebruikernr = " + SqlValue(3);
    const TSqlStatement sql = MaakSeriesSql(-1, {"x"}, filter, van, tot);
    EXPECT_EQ(sql.Text(),
              "select count(vlaghistorieid), datum from vlaghistorie where ((code='x') )" + period +
                  " and procesnr in ( select procesid from proces where gebruikernr = :p3) group by "
                  "datum");
    EXPECT_EQ(sql.Params().at(2).second, TSqlParamValue::Integer(3));
    try {
        MaakSeriesSql(-1, {}, none, van, tot);
        FAIL() << "no error without codes";
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "Geen vlaggen meegegeven in TsfmGestarteProcessen.MaakSeries");
    }
}

namespace {

std::vector<std::pair<double, double>> Bars(const TChartSeries& s) {
    std::vector<std::pair<double, double>> bars;
    for (const auto& p : s.Points()) {
        bars.emplace_back(p.X, p.Y);
    }
    return bars;
}

std::vector<std::string> Labels(const TChartSeries& s) {
    std::vector<std::string> labels;
    for (const auto& p : s.Points()) {
        labels.push_back(p.Label);
    }
    return labels;
}

using Bars_t = std::vector<std::pair<double, double>>;

double D(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

}  // namespace

TEST(FillSeriesFromCounts, WeeksAcrossNewYearShareTheBucketOfThePrecedingSunday) {
    TChart chart;
    TChartSeries& s = chart.AddSeries("x");
    // 1 January 2025 is a Wednesday: both days belong to the week of Sunday 29 December 2024.
    std::vector<TDateCount> rows{{false, D(2025, 1, 1), 2}, {false, D(2025, 1, 2) + 0.5, 3}};
    FillSeriesFromCounts(chart, s, pkWeek, D(2024, 12, 22), D(2025, 1, 4), rows);
    EXPECT_EQ(Bars(s), (Bars_t{{D(2024, 12, 22), 0}, {D(2024, 12, 29), 5}}));
    EXPECT_EQ(Labels(s), (std::vector<std::string>{"Week 50", "Week 51"}));
}

// One point per bucket of the period, in date order, every bucket holding only the days of the period; the
// first and last bucket name their days when the period cuts them.
TEST(FillSeriesFromCounts, EveryBucketOfThePeriodHoldsOnlyTheDaysInsideIt) {
    // A day before, on, and at the end of the first day; the last day up to its final second; the day after.
    const std::vector<TDateCount> rows{
        {false, D(2026, 6, 12) + 0.99, 100}, {false, D(2026, 6, 13), 1},
        {false, D(2026, 6, 30) + 0.5, 2},    {true, 0, 50},  // a row without date is skipped
        {false, D(2026, 8, 3), 4},           {false, D(2026, 12, 13) + 86399.0 / 86400, 8},
        {false, D(2026, 12, 14), 200}};
    struct Case {
        int Periode;
        double Van;
        double Tot;
        Bars_t Expected;
        std::vector<std::string> Labels;
    };
    const Case cases[] = {
        {pkMonth,
         D(2026, 6, 13),
         D(2026, 12, 13),
         {{D(2026, 6, 13), 3},
          {D(2026, 7, 1), 0},
          {D(2026, 8, 1), 4},
          {D(2026, 9, 1), 0},
          {D(2026, 10, 1), 0},
          {D(2026, 11, 1), 0},
          {D(2026, 12, 1), 8}},
         {"13-30 jun", "jul", "aug", "sep", "okt", "nov", "1-13 dec"}},
        // Whole months: no days named.
        {pkMonth,
         D(2026, 6, 1),
         D(2026, 8, 31),
         {{D(2026, 6, 1), 103}, {D(2026, 7, 1), 0}, {D(2026, 8, 1), 4}},
         {"jun", "jul", "aug"}},
        // A period within one month; a time of day on the dates does not move the period.
        {pkMonth, D(2026, 6, 13) + 0.6, D(2026, 6, 30) + 0.2, {{D(2026, 6, 13), 3}}, {"13-30 jun"}},
        // Per week: 13 June 2026 is a Saturday, the last day of the week of Sunday 7 June.
        {pkWeek,
         D(2026, 6, 13),
         D(2026, 6, 24),
         {{D(2026, 6, 13), 1}, {D(2026, 6, 14), 0}, {D(2026, 6, 21), 0}},
         {"Week 22 (13 jun)", "Week 23", "Week 24 (21-24 jun)"}},
        // Per month across the year: every label names its year.
        {pkMonth,
         D(2026, 12, 5),
         D(2027, 1, 31),
         {{D(2026, 12, 5), 208}, {D(2027, 1, 1), 0}},
         {"5-31 dec 2026", "jan 2027"}},
        // Per day every bucket is whole.
        {pkDay,
         D(2026, 6, 12),
         D(2026, 6, 13),
         {{D(2026, 6, 12), 100}, {D(2026, 6, 13), 1}},
         {"12-6", "13-6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatDateTime("dd-mm-yyyy", c.Van) + " per " + std::to_string(c.Periode));
        TChart chart;
        TChartSeries& s = chart.AddSeries("x");
        s.AddXY(99, 99);  // cleared first
        FillSeriesFromCounts(chart, s, c.Periode, c.Van, c.Tot, rows);
        EXPECT_EQ(Bars(s), c.Expected);
        EXPECT_EQ(Labels(s), c.Labels);
    }
}

TEST(BucketLabel, PartialBucketsNameTheirDays) {
    EXPECT_EQ(BucketLabel(pkMonth, D(2026, 6, 20), true, D(2026, 6, 13), D(2027, 1, 1)), "13-30 jun 2026");
    EXPECT_EQ(BucketLabel(pkMonth, D(2027, 1, 1), true, D(2026, 6, 13), D(2027, 1, 1)), "1 jan 2027");
    EXPECT_EQ(BucketLabel(pkMonth, D(2026, 7, 1), false, D(2026, 6, 13), D(2026, 12, 13)), "jul");
    // A week across two months.
    EXPECT_EQ(BucketLabel(pkWeek, D(2026, 6, 28), false, D(2026, 6, 1), D(2026, 7, 2)),
              "Week 25 (28 jun-2 jul)");
    EXPECT_EQ(BucketLabel(pkDay, D(2026, 6, 28), false, D(2026, 6, 28), D(2026, 6, 28)), "28-6");
    EXPECT_EQ(PeriodBuckets(pkWeek, D(2026, 6, 13), D(2026, 6, 12)), std::vector<double>{});
    EXPECT_FALSE(PeriodNamesYear(pkMonth, D(2026, 1, 1), D(2026, 12, 31)));
    EXPECT_TRUE(PeriodNamesYear(pkWeek, D(2026, 1, 2), D(2026, 1, 10)));  // its first week starts in 2025
}

TEST(FillSeriesFromCounts, AxisRules) {
    TChart chart;
    TChartSeries& s = chart.AddSeries("x");
    const double van = EncodeDate(2023, 1, 1), tot = EncodeDate(2023, 12, 31);
    FillSeriesFromCounts(chart, s, pkMonth, van, tot, {{false, EncodeDate(2023, 2, 3), 10}});
    EXPECT_EQ(chart.BottomAxis.Minimum, van - 3);
    EXPECT_EQ(chart.BottomAxis.Maximum, tot + 3);
    EXPECT_FALSE(chart.BottomAxis.Automatic);
    EXPECT_EQ(chart.LeftAxis.Minimum, 0);
    EXPECT_EQ(chart.LeftAxis.Maximum, 12);
    EXPECT_EQ(s.Point(1).Label, "feb");
    // A smaller result does not lower the vertical maximum.
    FillSeriesFromCounts(chart, s, pkMonth, van, tot, {{false, EncodeDate(2023, 2, 3), 1}});
    EXPECT_EQ(chart.LeftAxis.Maximum, 12);
    FillSeriesFromCounts(chart, s, pkDay, van, tot, {{false, EncodeDate(2023, 2, 3), 20}});
    EXPECT_EQ(chart.LeftAxis.Maximum, 22);
    EXPECT_EQ(s.Point(33).Label, "3-2");
    EXPECT_EQ(s.Point(33).Y, 20);
}

TEST(ChartPrintRect, TenthsAndThirds) {
    EXPECT_EQ(ChartPrintRect(2000, 3000), (TPrintRect{200, 1000, 1800, 2700}));
    EXPECT_EQ(ChartPrintRect(4961, 7016), (TPrintRect{496, 2338, 4465, 6315}));
}

TEST(ProduktTypeCondition, BasisAndSwitch) {
    EXPECT_EQ(ProduktTypeCondition(true, true), "WHERE PRODUKTTYPEID IN (1, 3, 5, 9)");
    EXPECT_EQ(ProduktTypeCondition(false, false), "WHERE ISVERGUNNING=1 OR PRODUKTTYPEID IN (17, 19, 33)");
    EXPECT_EQ(ProduktTypeCondition(false, true), "WHERE ISVERGUNNING=1 OR PRODUKTTYPEID IN (17, 19, 28, 33)");
}
