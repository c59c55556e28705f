#pragma once

#include <string>
#include <vector>

#include "Chart.h"
#include "ProcesStappenCodes.h"
#include "UserPicker.h"
#include "sfmMamaFrame.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class TChartView;
class TPeriodKindButtons;

// The frame of the process-step count reports: user, period and period kind (and, for the
// product-dependent members, the product type) as criteria, one bar chart with a series per step list.
// The members differ only in their vocabulary and in what they add to the criteria.
class TsfmProcesStappen : public TsfmMamaFrame {
    Q_OBJECT
  public:
    TsfmProcesStappen(QWidget* AOwner, TStapModule Module);

    void Initialize() override;
    void Finalize() override;
    void Afdrukken() override;
    bool CanExportExcel() override;
    bool CanPrint() override;
    void ExportExcel() override;
    void RunCalculation() override;

    const TChart& ChartModel() const { return FChart; }

  protected:
    // The subject condition of the processes counted; none by default.
    virtual std::string SubjectFilter() { return std::string(); }
    // The row beside the criteria, where a member adds its own criteria.
    QHBoxLayout* TopRow() const { return FTopRow; }

    void cmdCalcClick();
    TUserPicker* cbxGebruiker;
    QDateEdit* dtpVan;
    QDateEdit* dtpTot;
    QComboBox* cbxProduktType = nullptr;
    TPeriodKindButtons* FPeriodKind;
    QRadioButton* rbPerMaand;
    QRadioButton* rbPerWeek;
    QRadioButton* rbPerDag;
    QPushButton* cmdCalc;
    TChartView* Chart;

  private:
    const TStapModuleDef& FDef;
    TChart FChart;
    QHBoxLayout* FTopRow;
};
