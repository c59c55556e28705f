#include <gtest/gtest.h>

#include "PrintLayout.h"
#include "ProduktTypeFilter.h"
#include "ReportSeries.h"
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

TEST(MaakSeriesSql, FollowsTheFixedTextAndQuotesCodes) {
    EXPECT_EQ(MaakSeriesSql(-1, {"dh3_1a-1d", "dh3_1a-1b"}, ""),
              "select count(vlaghistorieid), datum from vlaghistorie where ((code='dh3_1a-1d') "
              "OR(code='dh3_1a-1b') "
              ")group by datum");
    // Without a filter the user is not applied either.
    EXPECT_EQ(MaakSeriesSql(7, {"x"}, ""),
              "select count(vlaghistorieid), datum from vlaghistorie where ((code='x') )group by datum");
    EXPECT_EQ(
        MaakSeriesSql(-1, {"x"}, "produkttypenr=1"),
        "select count(vlaghistorieid), datum from vlaghistorie where ((code='x') ) and procesnr in ( select "
        "procesid from proces where produkttypenr=1)group by datum");
    EXPECT_EQ(
        MaakSeriesSql(7, {"x"}, "produkttypenr=1"),
        "select count(vlaghistorieid), datum from vlaghistorie where ((code='x') ) and procesnr in ( select "
        "procesid from proces where produkttypenr=1 and gebruikernr = 7)group by datum");
    EXPECT_EQ(MaakSeriesSql(-1, {"a'b"}, ""),
              "select count(vlaghistorieid), datum from vlaghistorie where ((code='a''b') )group by datum");
    try {
        MaakSeriesSql(-1, {}, "");
        FAIL() << "no error without codes";
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "Geen vlaggen meegegeven in TsfmGestarteProcessen.MaakSeries");
    }
}

TEST(FillSeriesFromCounts, WeeksAcrossNewYearShareTheBucketOfThePrecedingSunday) {
    TChart chart;
    TChartSeries& s = chart.AddSeries("x");
    // 1 January 2025 is a Wednesday: both days belong to the week of Sunday 29 December 2024.
    std::vector<TDateCount> rows{{false, EncodeDate(2025, 1, 1), 2},
                                 {false, EncodeDate(2025, 1, 2) + 0.5, 3}};
    FillSeriesFromCounts(chart, s, pkWeek, EncodeDate(2024, 12, 1), EncodeDate(2025, 1, 31), rows);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Point(0).X, EncodeDate(2024, 12, 29));
    EXPECT_EQ(s.Point(0).Y, 5);
    EXPECT_EQ(s.Point(0).Label, "Week 51");
}

TEST(FillSeriesFromCounts, SumsRowsOfOnePeriodAndKeepsFirstMetOrder) {
    TChart chart;
    TChartSeries& s = chart.AddSeries("x");
    s.AddXY(99, 99);  // cleared first
    std::vector<TDateCount> rows{{false, EncodeDate(2023, 3, 15), 1},
                                 {false, EncodeDate(2023, 1, 4), 2},
                                 {true, 0, 50},  // a row without date is skipped
                                 {false, EncodeDate(2023, 3, 16), 3},
                                 {false, EncodeDate(2023, 3, 17), 4}};
    FillSeriesFromCounts(chart, s, pkWeek, EncodeDate(2023, 1, 1), EncodeDate(2023, 3, 31), rows);
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Point(0).X, EncodeDate(2023, 3, 12));
    EXPECT_EQ(s.Point(0).Y, 8);
    EXPECT_EQ(s.Point(1).X, EncodeDate(2023, 1, 1));
    EXPECT_EQ(s.Point(1).Y, 2);
    EXPECT_EQ(s.Point(1).Label, "Week 0");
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
    EXPECT_EQ(s.Point(0).Label, "feb");
    // A smaller result does not lower the vertical maximum.
    FillSeriesFromCounts(chart, s, pkMonth, van, tot, {{false, EncodeDate(2023, 2, 3), 1}});
    EXPECT_EQ(chart.LeftAxis.Maximum, 12);
    FillSeriesFromCounts(chart, s, pkDay, van, tot, {{false, EncodeDate(2023, 2, 3), 20}});
    EXPECT_EQ(chart.LeftAxis.Maximum, 22);
    EXPECT_EQ(s.Point(0).Label, "3-2");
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
