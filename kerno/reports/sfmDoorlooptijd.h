#pragma once

#include "Chart.h"
#include "DoorlooptijdCodes.h"
#include "sfmMamaFrame.h"

class QDateEdit;
class QPushButton;
class QRadioButton;
class TPeriodKindButtons;
class QTabWidget;
class QWidget;
class TChartView;

// The frame of the lead-time reports: a period, the choice between the chart "naar startdatum" (average
// lead time per period in which stages started) and "naar aantal" (stages per number of days), each chart
// on a page of a page control whose tabs are hidden. Print and export take the chart of the chosen mode.
class TsfmDoorlooptijd : public TsfmMamaFrame {
    Q_OBJECT
  public:
    TsfmDoorlooptijd(QWidget* AOwner, TDoorlooptijdModule Module);

    void Initialize() override;
    void Finalize() override;
    void Afdrukken() override;
    bool CanExportExcel() override;
    bool CanPrint() override;
    void ExportExcel() override;
    void RunCalculation() override;

    const TChart& StartDatumModel() const { return FChartStartDatum; }
    const TChart& AantalModel() const { return FChartAantal; }
    // The chart of the selected mode.
    const TChart& SelectedChart() const;

  protected:
    void cmdCalcClick();
    void rbStartDatumClick();
    void rbAantalClick();

    QDateEdit* dtpVan;
    QDateEdit* dtpTot;
    QRadioButton* rbStartDatum;
    QRadioButton* rbAantal;
    QPushButton* cmdCalc;
    QTabWidget* PageControl;
    QWidget* tabStartDatum;
    QWidget* tabAantal;
    TPeriodKindButtons* FPeriodKind;
    QRadioButton* rbPerMaand;
    QRadioButton* rbPerWeek;
    QRadioButton* rbPerDag;
    TChartView* ChartStartDatum;
    TChartView* ChartAantal;

  private:
    const TDoorlooptijdDef& FDef;
    TChart FChartStartDatum;
    TChart FChartAantal;
};
