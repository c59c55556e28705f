#pragma once

#include "sfmListFrame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

// The frame of the fees list: six criteria, each counted only while its check box is checked (its control
// is enabled only then), the choice between the fees of companies and of persons, and the list with its
// total. The choice lists come from the module's settings; the frame runs no SQL.
class TsfmLeges : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmLeges(QWidget* AOwner);

    void Initialize() override;
    TSettingValues CurrentSettings() const override;

    QCheckBox* chkProduktType;
    QComboBox* cbxProduktType;
    QCheckBox* chkSoortLeges;
    QComboBox* cbxSoortLeges;
    QCheckBox* chkPeriode;
    QDateEdit* dtpPeriodeVan;
    QDateEdit* dtpPeriodeTot;
    QCheckBox* chkBetaald;
    QComboBox* cbxBetaald;
    QCheckBox* chkReden;
    QComboBox* cbxRedenAanvraag;
    QCheckBox* chkBetaalwijze;
    QComboBox* cbxBetaalwijze;
    QComboBox* cbxPersoonBedrijf;

  private:
    // Each criterion's control is enabled exactly when its check box is checked.
    void ApplyEnableRule();
};
