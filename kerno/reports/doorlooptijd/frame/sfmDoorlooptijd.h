#pragma once

#include "Chart.h"
#include "DoorlooptijdCodes.h"
#include "ReportModule.h"
#include "sfmChartFrame.h"

class QDateEdit;
class QRadioButton;
class TPeriodKindButtons;
class QTabWidget;
class QWidget;
class TChartView;

// The frame of the lead-time reports: a period, the choice between the chart "naar startdatum" (average
// lead time per period in which stages started) and "naar aantal" (stages per number of days), each chart
// on a page of a page control whose tabs are hidden. The frame turns its controls into the module's settings
// and computes through the module (TsfmChartFrame), as batch export does; each mode keeps its last result,
// the heading above the pages shows the chosen mode's, and print and export render that one.
class TsfmDoorlooptijd : public TsfmChartFrame {
    Q_OBJECT
  public:
    TsfmDoorlooptijd(QWidget* AOwner, TDoorlooptijdModule Module);

    void Initialize() override;
    void Finalize() override;
    void Afdrukken() override;
    bool CanExportExcel() override;
    bool CanPrint() override;
    void ExportExcel() override;

    const TChart& StartDatumModel() const { return FChartStartDatum; }
    const TChart& AantalModel() const { return FChartAantal; }
    // The chart of the selected mode.
    const TChart& SelectedChart() const;
    // The result of the selected mode (nothing before its first calculation).
    const TReportResult& SelectedResult() const;
    // The settings the controls hold now (dtpVan, dtpTot, rbStartDatum, rbAantal, rbPerMaand, rbPerWeek,
    // rbPerDag).
    TSettingValues CurrentSettings() const override;

  protected:
    // Keeps the computed result as the chosen mode's and shows it on that mode's page.
    void ShowResult() override;
    void rbStartDatumClick();
    void rbAantalClick();
    // The title and criteria of the chosen mode's result above the charts.
    void ShowHeading();

    QDateEdit* dtpVan;
    QDateEdit* dtpTot;
    QRadioButton* rbStartDatum;
    QRadioButton* rbAantal;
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
    TReportResult FResultStartDatum;
    TReportResult FResultAantal;
    TChart FChartStartDatum;
    TChart FChartAantal;
};
