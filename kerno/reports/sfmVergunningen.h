#pragma once

#include "Chart.h"
#include "sfmMamaFrame.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class TChartView;
class TsfmZoekScherm;
struct TVergunningenCriteria;

// "Vergunningen": the bar chart of the permits (or exemptions) in force during the chosen year, recomputed on
// every change of the year; the export is the month-by-month overview of that year.
class TsfmVergunningen : public TsfmMamaFrame {
    Q_OBJECT
  public:
    explicit TsfmVergunningen(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;
    void Afdrukken() override;
    bool CanExportExcel() override { return true; }
    bool CanPrint() override { return true; }
    void ExportExcel() override;
    void RunCalculation() override;

    const TChart& ChartModel() const { return FChart; }

    QSpinBox* txtJaar;
    QCheckBox* cbxOntheffing;
    QPushButton* cmdCalc;
    TsfmZoekScherm* sfmZoekScherm1;
    TChartView* Chart;

  private:
    TVergunningenCriteria Criteria() const;

    TChart FChart;
    bool FFollowYear = false;
};
