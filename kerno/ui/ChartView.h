#pragma once

#include <QChartView>

#include <cstdint>
#include <vector>

#include "Chart.h"

class QLabel;

// Draws a chart model with Qt Charts; the screen and printing use this same view.
//
// The bottom axis follows the model:
// - date values grouped per month, week or day (the axis's Bucket): a time axis with one slot per bucket of
//   the chosen period, in order, empty buckets shown as empty columns; the labels are unique and name the
//   year where the period crosses a year. Points outside the period are not drawn (the spreadsheet export
//   still writes them all).
// - numbers without labels (lead time in days): a value axis over the model's range, a bar per value.
// - otherwise one category per distinct X with the point's label (the work queues), within the model's range
//   when it has one.
// Bars of several series stand side by side; a series that colours each point gets one colour per bar and
// the legend lists the bars by label. Labels are dark so that they are readable on every bar.
// The labels of the bottom axis are never cut off: where they do not fit side by side they stand upright.
// Hovering over a bar shows its label, its series and its value. A chart without figures says why in the
// middle of the chart (SetEmptyText). The view asks for little room, so that it takes what its frame leaves.
class TChartView : public QChartView {
    Q_OBJECT
  public:
    explicit TChartView(QWidget* parent = nullptr);

    // One slot of the bottom axis as last drawn: its x (a bucket's first day, a category's x), its label and
    // the value of every series in it.
    struct TSlot {
        double X = 0;
        QString Label;
        std::vector<double> Values;
    };

    // The model stays the caller's. The view draws it now and again whenever its revision has changed when
    // RefreshIfChanged runs (the frame base calls that after every piece of work) or the view is shown.
    void SetModel(const TChart* model);
    const TChart* Model() const { return model_; }
    void Refresh();
    void RefreshIfChanged();

    const std::vector<TSlot>& Slots() const { return slots_; }

    // The colour used for point i of a series without colours of its own.
    static QColor DefaultColor(int i);

    // The text shown in the middle of the chart (empty: nothing shown); a frame sets it when its result has
    // no figures and says why.
    void SetEmptyText(const QString& text);
    QString EmptyText() const;
    bool EmptyTextShown() const;

    // What hovering over slot i of series s shows: "Controle inrichtingseisen: 23".
    QString BarText(int slot, int series) const;
    // The angle of the bottom axis labels as last fitted: 0 side by side, -90 upright.
    int BottomLabelsAngle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void DrawBars(const std::vector<TSlot>& columns);
    void DrawValueBars();
    // Stands the bottom labels upright when they do not fit side by side under their bars.
    void FitBottomLabels();
    void ShowBarTip(bool status, int slot, int series);
    void PlaceEmptyText();

    QLabel* FEmpty = nullptr;

    const TChart* model_ = nullptr;
    std::uint64_t drawnRevision_ = 0;
    bool drawn_ = false;
    std::vector<TSlot> slots_;
};
