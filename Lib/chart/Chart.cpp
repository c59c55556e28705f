/*
 * Holds the chart model's setters and counters. Axis range setters switch off automatic ranging,
 * series keep their points in order of adding, and one revision counter is shared by every chart.
 * A report adds series, fills points, then calls Changed so views see a new revision.
 */
#include "Chart.h"

#include <algorithm>
#include <atomic>

void TChartAxis::SetMinimum(double value) {
    Minimum = value;
    Automatic = false;
}

void TChartAxis::SetMaximum(double value) {
    Maximum = value;
    Automatic = false;
}

// Only records the bucketing; Automatic, Minimum and Maximum stay as they were.
void TChartAxis::SetPeriod(TDateBucket bucket, double first, double last) {
    Bucket = bucket;
    PeriodFirst = first;
    PeriodLast = last;
}

void TChartAxis::SetMinMax(double min, double max) {
    Minimum = min;
    Maximum = max;
    Automatic = false;
}

void TChartSeries::AddXY(double x, double y, const std::string& label, TChartColor color) {
    points_.push_back(TChartPoint{x, y, label, color});
}

double TChartSeries::MaxY() const {
    // Starting at 0 means an empty series, or one whose values are all negative (say -3 and -1),
    // gives 0.
    double result = 0;
    for (const auto& p : points_) {
        result = std::max(result, p.Y);
    }
    return result;
}

TChart::TChart() {
    // A chart shows one title line until a report sets its own.
    Title = {""};
}

TChartSeries& TChart::AddSeries(const std::string& title) {
    // The returned reference points into series_, so a later AddSeries may reallocate and
    // invalidate it.
    series_.emplace_back();
    series_.back().Title = title;
    return series_.back();
}

void TChart::ClearSeries() {
    series_.clear();
}

bool TChart::HasPoints() const {
    return std::any_of(series_.begin(), series_.end(), [](const TChartSeries& s) { return s.Count() > 0; });
}

void TChart::Changed() {
    // One counter for all charts and threads. The atomic increment gives each call a distinct
    // value from 1 up, so a chart never changed keeps 0.
    static std::atomic<std::uint64_t> last{0};
    revision_ = ++last;
}
