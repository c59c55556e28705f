#pragma once

#include <QChartView>

#include "Chart.h"

// Draws a chart model with Qt Charts: bars per point, one colour per bar where the series asks for it (then
// the legend lists the bars by label), axis titles, and the value range of the left axis. Labels are drawn in
// dark text so that they are readable on every bar and background.
class TChartView : public QChartView {
    Q_OBJECT
  public:
    explicit TChartView(QWidget* parent = nullptr);

    // The model stays the caller's; Refresh() draws it again after a change.
    void SetModel(const TChart* model);
    const TChart* Model() const { return model_; }
    void Refresh();

    // The colour used for point i of a series without colours of its own.
    static QColor DefaultColor(int i);

  private:
    const TChart* model_ = nullptr;
};
