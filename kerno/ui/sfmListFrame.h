#pragma once

#include <QGroupBox>
#include <QString>

#include "ReportModule.h"
#include "sfmMamaFrame.h"

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class TResultHeading;
class TResultTableView;

// The base of the list reports: a criteria box ("Selectiecriteria") that the module fills with its controls,
// the calculate button, the strip shown while a calculation runs ("Bezig… 0:05", progress, "Stoppen"), the
// heading with the result's title and criteria, and the result list below. The frame reads its controls into
// criteria, hands them to the module's computation on the frame's worker and shows the result when it is
// complete; it runs no SQL itself. Print, export and the row count come from the result, never from the
// widgets:
//   CanExportExcel  the result holds a row
//   ExportExcel     the result's workbook (through modExcel): the module's own export while it has one, else
//                   the workbook of every result (ExportReportResult)
//   CanPrint        the result holds a row
//   Afdrukken       the result through the print dialog, as paged tables
// Enter anywhere in the frame runs the calculate button.
// Layout: the criteria box and what a module puts beside it (AddBesideCriteria) stand in one row at the top,
// the list takes the remaining height. An empty list says why (EmptyReason); the main window's status bar
// shows the rows and the totals of the amounts of the list in front (ResultTableSummary).
class TsfmListFrame : public TsfmMamaFrame {
    Q_OBJECT
  public:
    TsfmListFrame(QWidget* AOwner, const TReportModuleSpec& Module,
                  const QString& CalcCaption = QStringLiteral("Resultaat"));

    void Initialize() override {}
    void Finalize() override {}
    void Afdrukken() override;
    bool CanPrint() override;
    bool CanExportExcel() override;
    void ExportExcel() override;
    void RunCalculation() override;

    const TReportModuleSpec& Module() const { return FModule; }
    const TReportResult& Result() const { return FResult; }
    // Rows of the result's first table (0 without one).
    int RowCount() const;
    // The settings the controls hold now; RunCalculation hands them to the module's computation, the one way
    // a list is computed (batch export computes with settings alike).
    virtual TSettingValues CurrentSettings() const { return {}; }

    QPushButton* cmdCalc;

  protected:
    QGroupBox* CriteriaBox() { return FCriteriaBox; }
    // Grid of the criteria box; the calculate button sits beside it at the top right of the box.
    QGridLayout* CriteriaLayout() { return FCriteriaLayout; }
    // Puts a wide part of the criteria (the subject search screen) beside the criteria box, in a strip that
    // scrolls sideways where the window is too narrow for it; returns the strip.
    QWidget* AddBesideCriteria(QWidget* widget);
    // Why a computed result shows no rows, said over the empty list.
    virtual QString EmptyReason() const;
    // The status bar line of the result shown: its rows and the totals of its amounts.
    virtual QString SummaryText() const;
    // Shows the summary in the main window's status bar (while the frame is in front).
    void ShowSummary();
    TResultTableView* ResultView() { return FResultView; }
    TResultHeading* Heading() { return FHeading; }

    // Shows the result; the default shows the heading and puts the first table into the list.
    virtual void ShowResult();
    // Forgets the result (a change of criteria that makes it stale) and updates print and export.
    void ClearResult();

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    const TReportModuleSpec& FModule;
    TReportResult FResult;
    QHBoxLayout* FTopRow;
    QGroupBox* FCriteriaBox;
    QGridLayout* FCriteriaLayout;
    TResultHeading* FHeading;
    TResultTableView* FResultView;
};
