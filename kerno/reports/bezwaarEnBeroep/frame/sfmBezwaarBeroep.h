#pragma once

#include "bezwaarEnBeroep.h"
#include "sfmListFrame.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class TsfmZoekScherm;

// "Bezwaar en beroep": the objections and appeals of a period with type, interim relief and rulings, for
// the subjects found by the embedded search screen. Changing the type, the relief tick or a ruling
// recalculates.
class TsfmBezwaarBeroep : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmBezwaarBeroep(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;

    // The module's settings the controls hold; a ruling list that cannot be used counts as empty.
    TSettingValues CurrentSettings() const override;

    void cbxBezwaarBeroepTypeChange();
    void chkVoVoClick();
    void cbxBzbOverigeChange();

    QComboBox* cbxBezwaarBeroepType;
    QDateTimeEdit* dtpVan;
    QDateTimeEdit* dtpTot;
    QCheckBox* chkVoVo;
    QComboBox* cbxVrzRechter;
    QComboBox* cbxAdviesABC;
    QComboBox* cbxBobUitspraak;
    TsfmZoekScherm* sfmZoekScherm1;

  private:
    void UpdateEnabled();
    void Recalculate();
    // Set while the frame changes its own lists, so that each change does not recalculate.
    bool FUpdating = false;
};
