#pragma once

#include "Chart.h"
#include "DoorlooptijdCodes.h"
#include "ReportModule.h"
#include "sfmMamaFrame.h"

class QDateEdit;
class QPushButton;
class QRadioButton;
class TPeriodKindButtons;
class QTabWidget;
class QWidget;
class TChartView;
class TResultHeading;

// The frame of the lead-time reports: a period, the choice between the chart "naar startdatum" (average
// lead time per period in which stages started) and "naar aantal" (stages per number of days), each chart
// on a page of a page control whose tabs are hidden. The frame turns its controls into the module's settings
// and computes through the module, as batch export does; each mode keeps its last result, and print and
// export render the result of the chosen mode.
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
    const TReportModuleSpec& Module() const { return FModule; }
    // The result of the selected mode (nothing before its first calculation).
    const TReportResult& Result() const;
    // The settings the controls hold now (dtpVan, dtpTot, rbStartDatum, rbAantal, rbPerMaand, rbPerWeek,
    // rbPerDag).
    TSettingValues CurrentSettings() const;

  protected:
    void cmdCalcClick();
    void rbStartDatumClick();
    void rbAantalClick();
    // The title and criteria of the chosen mode's result above the charts.
    void ShowHeading();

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
    TResultHeading* FHeading;

  private:
    const TDoorlooptijdDef& FDef;
    const TReportModuleSpec& FModule;
    TReportResult FResultStartDatum;
    TReportResult FResultAantal;
    TChart FChartStartDatum;
    TChart FChartAantal;
};
