/*
 * Tests the chart model without drawing. An axis leaves automatic mode once an end is set, a
 * series keeps its points in order with label and colour, and the title's first line reads as
 * empty text when there is none.
 */
#include <gtest/gtest.h>

#include "Chart.h"

TEST(ChartAxis, SettingAnEndFixesTheRange) {
    TChartAxis axis;
    EXPECT_TRUE(axis.Automatic);
    axis.SetMaximum(10);
    EXPECT_FALSE(axis.Automatic);
    EXPECT_DOUBLE_EQ(axis.Maximum, 10);
    axis.SetMinMax(-3, 4);
    EXPECT_DOUBLE_EQ(axis.Minimum, -3);
    EXPECT_DOUBLE_EQ(axis.Maximum, 4);
}

TEST(ChartSeries, KeepsPointsInOrderWithLabelsAndColours) {
    TChart chart;
    TChartSeries& s = chart.AddSeries("Per periode");
    EXPECT_FALSE(chart.HasPoints());
    s.AddXY(1, 5, "Intake");
    s.AddXY(2, 7.5, "", ChartRGB(255, 0, 0));
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Point(0).Label, "Intake");
    EXPECT_EQ(s.Point(0).Color, ChartDefaultColor);
    // ChartRGB puts red in the highest of three bytes: ChartRGB(255, 0, 0) is 0xFF0000.
    EXPECT_EQ(s.Point(1).Color, 0xFF0000u);
    EXPECT_DOUBLE_EQ(s.MaxY(), 7.5);
    EXPECT_TRUE(chart.HasPoints());
    // Clear empties the series but keeps it in the chart.
    s.Clear();
    EXPECT_FALSE(chart.HasPoints());
    EXPECT_EQ(chart.SeriesCount(), 1);
}

TEST(Chart, FirstTitleLineIsEmptyUntilSet) {
    TChart chart;
    EXPECT_EQ(chart.FirstTitleLine(), "");
    chart.Title = {"Eerste", "Tweede"};
    EXPECT_EQ(chart.FirstTitleLine(), "Eerste");
    chart.Title.clear();
    EXPECT_EQ(chart.FirstTitleLine(), "");
}
