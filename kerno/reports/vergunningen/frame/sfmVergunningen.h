#pragma once

#include "sfmChartFrame.h"

class QCheckBox;
class QSpinBox;
class TsfmZoekScherm;

// "Vergunningen": the bar chart of the permits (or exemptions) in force during the chosen year, recomputed on
// every change of the year. The controls (year, exemptions, the subject search screen) are the module's
// settings; the computation, the printout and the workbook (the chart and the monthly overview of that year)
// all come from the module's result.
class TsfmVergunningen : public TsfmChartFrame {
    Q_OBJECT
  public:
    explicit TsfmVergunningen(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;
    TSettingValues CurrentSettings() const override;
    // The chart shown (the result's; the empty chart before the first computation).
    const TChart& ChartModel() const;

    QSpinBox* txtJaar;
    QCheckBox* cbxOntheffing;
    TsfmZoekScherm* sfmZoekScherm1;

  private:
    bool FFollowYear = false;
};
