#pragma once

#include "bestuurlijkeMaatregelen.h"
#include "sfmListFrame.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class TCheckedComboBox;
class TsfmZoekScherm;

// "Bestuurlijke maatregelen": the inspections of a period with the violations found and the measures taken,
// or the inspections whose case was not taken into treatment, for the subjects found by the embedded search
// screen. A tick in one of the three checked lists and "met spoedsluiting" recalculate; the other criteria
// count at the next calculation.
class TsfmBestuurlijkeMaatregel : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmBestuurlijkeMaatregel(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;

    // The module's settings the controls hold.
    TSettingValues CurrentSettings() const override;

    TCheckedComboBox* cbxDossiersoort;
    QDateTimeEdit* dtpVan;
    QDateTimeEdit* dtpTot;
    TCheckedComboBox* cbxAanleiding;
    TCheckedComboBox* cbxBeslissing;
    QCheckBox* chkSpoedsluiting;
    QCheckBox* chkNietInBehandeling;
    QLineEdit* txtRedenNietInBehandeling;
    QComboBox* cbxTypePand;
    QComboBox* cbxTypeControle;
    TsfmZoekScherm* sfmZoekScherm1;

  private:
    void Recalculate();
    bool FUpdating = false;
};
