#pragma once

#include <string>
#include <vector>

#include "Chart.h"
#include "ProcesStappenCodes.h"
#include "ReportModule.h"
#include "UserPicker.h"
#include "sfmChartFrame.h"

class QComboBox;
class QDateEdit;
class QRadioButton;
class TPeriodKindButtons;

// The frame of the process-step count reports: user, period and period kind (and, for the
// product-dependent members, the product type) as criteria, one bar chart with a series per step list.
// The members differ only in their vocabulary and in what they add to the criteria. The frame turns its
// controls into the module's settings and computes through the module (TsfmChartFrame), as batch export
// does; print and export render the result shown.
class TsfmProcesStappen : public TsfmChartFrame {
    Q_OBJECT
  public:
    TsfmProcesStappen(QWidget* AOwner, TStapModule Module);

    void Initialize() override;
    void Finalize() override;
    // Something to print or export: one of the tested series counts a step.
    bool CanExportExcel() override;
    bool CanPrint() override;

    // The chart shown: the result's, or the empty chart of the module before the first calculation.
    const TChart& ChartModel() const;
    // The settings the controls hold now, named as the module's settings (cbxGebruiker, dtpVan, dtpTot,
    // cbxProduktType, rbPerMaand, rbPerWeek, rbPerDag).
    TSettingValues CurrentSettings() const override;

  protected:
    // No step counted: for a product type without steps "kies een vergunning", else no step in the period.
    QString EmptyReason() const override;

    TUserPicker* cbxGebruiker;
    QDateEdit* dtpVan;
    QDateEdit* dtpTot;
    QComboBox* cbxProduktType = nullptr;
    TPeriodKindButtons* FPeriodKind;
    QRadioButton* rbPerMaand;
    QRadioButton* rbPerWeek;
    QRadioButton* rbPerDag;

  private:
    const TStapModuleDef& FDef;
    TChart FEmptyChart;
};
