// The chart view over a flag history of three years: the chosen period decides the shown of the time axis.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDate>
#include <QValueAxis>

#include <map>
#include <set>

#include "ChartView.h"
#include "ReportSeries.h"
#include "XODateTime.h"

namespace {

QDate ToQDate(double days) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
}

double FromQDate(const QDate& date) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

// Flags on most days of 2024 to 2026: a count that varies with the day, no flags at all in August 2026 and
// none in the first week of January 2026, rows of one day sometimes split in two.
std::vector<TDateCount> ThreeYearHistory() {
    std::vector<TDateCount> rows;
    for (QDate d(2024, 1, 1); d <= QDate(2026, 12, 31); d = d.addDays(1)) {
        if ((d.year() == 2026 && d.month() == 8) || (d >= QDate(2026, 1, 1) && d <= QDate(2026, 1, 7)) ||
            d.day() % 5 == 0) {
            continue;
        }
        const double count = 1 + (d.dayOfYear() % 4);
        rows.push_back({false, FromQDate(d) + 0.4, count});
        if (d.day() == 11) {
            rows.push_back({false, FromQDate(d), 2});
        }
    }
    rows.push_back({true, 0, 5});  // a row without date counts nowhere
    return rows;
}

// The buckets of the period computed with Qt's calendar, independently of the report code: first day of
// each bucket -> count of the history's rows in it that lie within the period.
std::map<QDate, double> Expected(const std::vector<TDateCount>& rows, int periode, const QDate& van,
                                 const QDate& tot) {
    auto bucketOf = [periode](const QDate& d) {
        if (periode == pkMonth) {
            return QDate(d.year(), d.month(), 1);
        }
        if (periode == pkWeek) {
            return d.addDays(-(d.dayOfWeek() % 7));  // Qt counts Monday 1 .. Sunday 7; weeks start on Sunday
        }
        return d;
    };
    std::map<QDate, double> buckets;
    for (QDate b = bucketOf(van); b <= bucketOf(tot);
         b = periode == pkMonth ? b.addMonths(1) : b.addDays(periode == pkWeek ? 7 : 1)) {
        buckets[b] = 0;
    }
    for (const TDateCount& row : rows) {
        if (row.DateIsNull || ToQDate(row.Datum) < van || ToQDate(row.Datum) > tot) {
            continue;
        }
        auto it = buckets.find(bucketOf(ToQDate(row.Datum)));
        if (it != buckets.end()) {
            it->second += row.Count;
        }
    }
    return buckets;
}

struct TPeriodCase {
    int Periode;
    QDate Van;
    QDate Tot;
    std::size_t Slots;
    const char* FirstLabel;
    const char* LastLabel;
};

}  // namespace

TEST(ChartViewPeriodTest, TheTimeAxisHoldsExactlyTheBucketsOfThePeriodWithTheirCounts) {
    const std::vector<TDateCount> rows = ThreeYearHistory();
    const TPeriodCase cases[] = {
        // Six months per month: June up to December, August empty.
        {pkMonth, QDate(2026, 6, 13), QDate(2026, 12, 13), 7, "13-30 jun", "1-13 dec"},
        // Per week across New Year: the Sundays from 30 November 2025 to 25 January 2026.
        {pkWeek, QDate(2025, 12, 1), QDate(2026, 1, 31), 9, "Week 47 (1-6 dec 2025)", "Week 3 2026"},
        // Per day across New Year, the first week of January without flags.
        {pkDay, QDate(2025, 12, 20), QDate(2026, 1, 10), 22, "20-12-2025", "10-1-2026"},
        // Per month across years: the year in every label.
        {pkMonth, QDate(2024, 11, 1), QDate(2025, 2, 28), 4, "nov 2024", "feb 2025"},
    };
    for (const TPeriodCase& c : cases) {
        SCOPED_TRACE(c.Van.toString(Qt::ISODate).toStdString() + " per " + std::to_string(c.Periode));
        TChart chart;
        TChartSeries& series = chart.AddSeries("Aanvragen");
        chart.BottomAxis.DateTime = true;
        FillSeriesFromCounts(chart, series, c.Periode, FromQDate(c.Van), FromQDate(c.Tot), rows);
        // The model holds the buckets of the period only, as the view shows them.
        ASSERT_EQ(static_cast<std::size_t>(series.Count()), c.Slots);

        TChartView view;
        view.resize(900, 500);
        view.SetModel(&chart);
        const auto expected = Expected(rows, c.Periode, c.Van, c.Tot);
        const auto& shown = view.Slots();
        ASSERT_EQ(shown.size(), c.Slots);
        ASSERT_EQ(expected.size(), c.Slots);
        std::set<QString> labels;
        std::size_t i = 0;
        for (const auto& [bucket, count] : expected) {
            EXPECT_EQ(ToQDate(shown[i].X), bucket) << i;
            EXPECT_EQ(shown[i].Values.at(0), count) << bucket.toString(Qt::ISODate).toStdString();
            labels.insert(shown[i].Label);
            ++i;
        }
        EXPECT_EQ(labels.size(), shown.size()) << "labels are unique";
        EXPECT_EQ(shown.front().Label, c.FirstLabel);
        EXPECT_EQ(shown.back().Label, c.LastLabel);

        // What Qt draws: one category per slot with the slot's label, one bar value per slot.
        auto* axis = qobject_cast<QBarCategoryAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        ASSERT_EQ(axis->count(), static_cast<int>(c.Slots));
        EXPECT_EQ(axis->at(0), c.FirstLabel);
        auto* bars = qobject_cast<QBarSeries*>(view.chart()->series().value(0));
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->count(), 1);
        for (int s = 0; s < static_cast<int>(c.Slots); ++s) {
            EXPECT_EQ(bars->barSets().at(0)->at(s), shown[static_cast<std::size_t>(s)].Values.at(0));
        }
    }
}

TEST(ChartViewPeriodTest, AnEmptyMonthIsAnEmptySlotAndNoDateFallsOutside) {
    const std::vector<TDateCount> rows = ThreeYearHistory();
    TChart chart;
    TChartSeries& series = chart.AddSeries("Aanvragen");
    chart.BottomAxis.DateTime = true;
    FillSeriesFromCounts(chart, series, pkMonth, FromQDate(QDate(2026, 6, 13)),
                         FromQDate(QDate(2026, 12, 13)), rows);
    TChartView view;
    view.SetModel(&chart);
    ASSERT_EQ(view.Slots().size(), 7u);
    EXPECT_EQ(view.Slots()[2].Label, "aug");
    EXPECT_EQ(view.Slots()[2].Values.at(0), 0);
    // The model's points of the half year in the same months, the rest of the history not drawn.
    double drawn = 0;
    for (const auto& slot : view.Slots()) {
        drawn += slot.Values.at(0);
    }
    double inPeriod = 0;
    for (const TChartPoint& p : series.Points()) {
        if (ToQDate(p.X) >= QDate(2026, 6, 1) && ToQDate(p.X) <= QDate(2026, 12, 31)) {
            inPeriod += p.Y;
        }
    }
    EXPECT_EQ(drawn, inPeriod);
}

TEST(ChartViewPeriodTest, TheViewRedrawsWhenItsModelChanges) {
    TChart chart;
    TChartSeries& series = chart.AddSeries("Aanvragen");
    chart.BottomAxis.DateTime = true;
    TChartView view;
    view.SetModel(&chart);
    EXPECT_TRUE(view.Slots().empty());
    FillSeriesFromCounts(chart, series, pkDay, FromQDate(QDate(2026, 3, 1)), FromQDate(QDate(2026, 3, 3)),
                         {{false, FromQDate(QDate(2026, 3, 2)), 4}});
    view.RefreshIfChanged();
    ASSERT_EQ(view.Slots().size(), 3u);
    EXPECT_EQ(view.Slots()[1].Values.at(0), 4);
    // A copy of another model with the same contents is still a change of what is shown.
    TChart other = chart;
    other.Series(0).Clear();
    other.Changed();
    chart = other;
    view.RefreshIfChanged();
    EXPECT_EQ(view.Slots()[1].Values.at(0), 0);
}

// Lead time in days is a number: a value axis over the model's range, a bar per number of days.
TEST(ChartViewPeriodTest, NumbersWithoutLabelsStandOnAValueAxis) {
    TChart chart;
    TChartSeries& series = chart.AddSeries("Per periode");
    series.AddXY(3, 2);
    series.AddXY(10, 5);
    series.AddXY(3, 1);
    chart.BottomAxis.SetMinMax(0, 12);
    chart.LeftAxis.SetMinMax(0, 7);
    chart.Changed();
    TChartView view;
    view.SetModel(&chart);
    auto* axis = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_DOUBLE_EQ(axis->min(), -0.5);
    EXPECT_DOUBLE_EQ(axis->max(), 12.5);
    ASSERT_EQ(view.Slots().size(), 2u);
    EXPECT_EQ(view.Slots()[0].X, 3);
    EXPECT_EQ(view.Slots()[0].Values.at(0), 3);
    EXPECT_EQ(view.Slots()[1].Values.at(0), 5);
    EXPECT_NE(qobject_cast<QAreaSeries*>(view.chart()->series().value(0)), nullptr);
}
