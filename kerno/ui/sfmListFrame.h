#pragma once

#include <QGroupBox>
#include <QString>

#include "ReportModule.h"
#include "sfmMamaFrame.h"

class QGridLayout;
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
    // Grid of the criteria box; the calculate button sits in its own column at the right.
    QGridLayout* CriteriaLayout() { return FCriteriaLayout; }
    TResultTableView* ResultView() { return FResultView; }
    TResultHeading* Heading() { return FHeading; }

    // Shows the result; the default shows the heading and puts the first table into the list.
    virtual void ShowResult();
    // Forgets the result (a change of criteria that makes it stale) and updates print and export.
    void ClearResult();

    void keyPressEvent(QKeyEvent* event) override;

  private:
    const TReportModuleSpec& FModule;
    TReportResult FResult;
    QGroupBox* FCriteriaBox;
    QGridLayout* FCriteriaLayout;
    TResultHeading* FHeading;
    TResultTableView* FResultView;
};
