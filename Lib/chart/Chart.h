#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A plain chart model filled by report logic. The screen view, printing and the spreadsheet export all read
// the same model, so a report computes its result once and every output shows the same numbers.

// An RGB colour; ChartDefaultColor means "let the view pick the series or point colour".
using TChartColor = std::uint32_t;
constexpr TChartColor ChartDefaultColor = 0xFF000000u;

constexpr TChartColor ChartRGB(int r, int g, int b) {
    return static_cast<TChartColor>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}

// How the values of a date axis are grouped: one slot per month, per week (Sunday to Saturday) or per day.
enum class TDateBucket { None, Month, Week, Day };

class TChartAxis {
  public:
    std::string Title;
    double Minimum = 0;
    double Maximum = 0;
    // When on, the view chooses the range from the data and Minimum/Maximum are not used.
    bool Automatic = true;
    // The values on this axis are TDateTime days.
    bool DateTime = false;

    // For a date axis of period starts: the grouping and the period the user chose (days). The view shows one
    // slot per bucket from the bucket of PeriodFirst to the bucket of PeriodLast; Minimum and Maximum keep
    // the range the report set around it.
    TDateBucket Bucket = TDateBucket::None;
    double PeriodFirst = 0;
    double PeriodLast = 0;
    void SetPeriod(TDateBucket bucket, double first, double last);

    // Setting one end fixes the range, as a chart library does when a report sets it.
    void SetMinimum(double value);
    void SetMaximum(double value);
    void SetMinMax(double min, double max);
};

struct TChartPoint {
    double X = 0;
    double Y = 0;
    std::string Label;
    TChartColor Color = ChartDefaultColor;
};

class TChartSeries {
  public:
    std::string Title;
    TChartColor Color = ChartDefaultColor;
    // One colour per bar (the view then colours each point by itself).
    bool ColorEachPoint = false;
    // Value labels on the bars.
    bool ShowMarks = false;

    void Clear() { points_.clear(); }
    void AddXY(double x, double y, const std::string& label = "", TChartColor color = ChartDefaultColor);
    int Count() const { return static_cast<int>(points_.size()); }
    const std::vector<TChartPoint>& Points() const { return points_; }
    const TChartPoint& Point(int i) const { return points_.at(static_cast<std::size_t>(i)); }
    double MaxY() const;

  private:
    std::vector<TChartPoint> points_;
};

class TChart {
  public:
    TChart();

    // Title lines; the first is the main title.
    std::vector<std::string> Title;
    TChartAxis BottomAxis;
    TChartAxis LeftAxis;
    bool ShowLegend = true;

    void SetTitle(const std::string& line) { Title = {line}; }
    std::string FirstTitleLine() const { return Title.empty() ? std::string() : Title.front(); }

    TChartSeries& AddSeries(const std::string& title);
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TChartSeries& Series(int i) { return series_.at(static_cast<std::size_t>(i)); }
    const TChartSeries& Series(int i) const { return series_.at(static_cast<std::size_t>(i)); }
    void ClearSeries();
    bool HasPoints() const;

    // A number that is new after every change a report makes (unique over all models, so a copied model
    // that replaces another is a change too); views compare it to know when to redraw. Reports call
    // Changed() after filling the model.
    void Changed();
    std::uint64_t Revision() const { return revision_; }

  private:
    std::vector<TChartSeries> series_;
    std::uint64_t revision_ = 0;
};
