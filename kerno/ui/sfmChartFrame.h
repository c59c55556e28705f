#pragma once

#include <QGroupBox>
#include <QString>

#include "ReportModule.h"
#include "sfmMamaFrame.h"

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class TChartView;
class TResultHeading;

// The base of the chart reports, the twin of TsfmListFrame: a row with the criteria box ("Selectie criteria",
// which the module fills with its controls, the calculate button below them) and room beside it, the
// heading with the result's title and criteria, and the result's first chart below. The frame reads its
// controls into the module's settings, hands them to the module's computation on the frame's worker (with
// "Bezig… 0:05", progress and "Stoppen" shown while it runs) and shows the result when complete; it runs
// no SQL itself. Print and export render the result that is shown, never the widgets:
//   CanPrint, CanExportExcel  the result holds a chart with points or a table with rows
//   Afdrukken                 the result through the print dialog
//   ExportExcel               the result's workbook (through modExcel): the module's own export while it
//                             has one, else the workbook of every result (ExportReportResult)
// Enter anywhere in the frame runs the calculate button.
class TsfmChartFrame : public TsfmMamaFrame {
    Q_OBJECT
  public:
    TsfmChartFrame(QWidget* AOwner, const TReportModuleSpec& Module,
                   const QString& CalcCaption = QStringLiteral("Grafiek"));

    void Initialize() override {}
    void Finalize() override {}
    void Afdrukken() override;
    bool CanPrint() override;
    bool CanExportExcel() override;
    void ExportExcel() override;
    // Starts the computation of the result through the module with the controls' settings on the frame's
    // worker; the result is shown when complete. After a database error, a setting that does not fit or a
    // stop, the frame keeps what it showed before; an error reaches the user.
    void RunCalculation() override;

    const TReportModuleSpec& Module() const { return FModule; }
    const TReportResult& Result() const { return FResult; }
    // The settings the controls hold now.
    virtual TSettingValues CurrentSettings() const { return {}; }

    QPushButton* cmdCalc;

  protected:
    // The row with the criteria box; a module adds its own widgets beside it (the subject search screen).
    QHBoxLayout* TopRow() { return FTopRow; }
    QGroupBox* CriteriaBox() { return FCriteriaBox; }
    // Grid of the criteria box; the calculate button sits below it at the right.
    QGridLayout* CriteriaLayout() { return FCriteriaLayout; }
    TResultHeading* Heading() { return FHeading; }
    TChartView* ChartView() { return FChartView; }

    // Shows the result: the heading and the first chart (none without one). A frame that shows more
    // overrides it and calls the base.
    virtual void ShowResult();
    // Why the result shown has no figures, said in the middle of the chart; empty while it has figures
    // (a bar that is not 0) or before any calculation.
    virtual QString EmptyReason() const;
    // Puts a wide part of the criteria (the subject search screen) beside the criteria box, in a strip that
    // scrolls sideways where the window is too narrow for it; returns the strip.
    QWidget* AddBesideCriteria(QWidget* widget);
    // Forgets the result (a change of criteria that makes it stale) and updates print and export.
    void ClearResult();

    void keyPressEvent(QKeyEvent* event) override;

  private:
    const TReportModuleSpec& FModule;
    TReportResult FResult;
    QHBoxLayout* FTopRow;
    QGroupBox* FCriteriaBox;
    QGridLayout* FCriteriaLayout;
    TResultHeading* FHeading;
    TChartView* FChartView;
};
