#pragma once

#include <vector>

#include "Chart.h"
#include "UserPicker.h"
#include "sfmMamaFrame.h"

class QPushButton;
class TChartView;

// "Werkvoorraad": one bar per work queue with the number of process steps waiting in it now, for all users
// or for one. Choosing another user recomputes at once.
class TsfmBakken : public TsfmMamaFrame {
    Q_OBJECT
  public:
    explicit TsfmBakken(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;
    void Afdrukken() override;
    bool CanExportExcel() override;
    bool CanPrint() override;
    void ExportExcel() override;
    void RunCalculation() override;

    const TChart& ChartModel() const { return FChart; }

  private:
    void cmdGrafiekClick();
    void cbxGebruikerChange();

    TUserPicker* cbxGebruiker;
    QPushButton* cmdGrafiek;
    TChartView* Chart;
    TChart FChart;
    bool FInitialized = false;
};
