#pragma once

#include "PermitFrameControls.h"
#include "sfmListFrame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;

// "Publicatie vergunningen": the permits granted (or applied for) in a period, for publication; with the
// reason and events switches.
class TsfmPublicatieVergunningen : public TsfmListFrame {
    Q_OBJECT
    // Made before the control pointers below, which point into it.
    TPermitPeriodControls FPeriod;

  public:
    explicit TsfmPublicatieVergunningen(QWidget* AOwner);

    void Initialize() override;

    QDateEdit* dtpVan = FPeriod.dtpVan;
    QDateEdit* dtpTot = FPeriod.dtpTot;
    QRadioButton* rbBekendmaking = FPeriod.rbBekendmaking;
    QRadioButton* rbAanvraagDatum = FPeriod.rbAanvraagDatum;
    QCheckBox* chkReden;
    QComboBox* cbxRedenAanvraag;
    QCheckBox* chkEvenementen;

  protected:
    TSettingValues CurrentSettings() const override;

  private:
    void chkRedenClick();
};
