#pragma once

#include "PermitFrameControls.h"
#include "sfmListFrame.h"

class QDateEdit;
class QRadioButton;

// "Aanvraag en verlening": the applications received or the decisions taken in a period, from the flag
// history. The date column sorts by date.
class TsfmVergunningAanvraagVerlening : public TsfmListFrame {
    Q_OBJECT
    // Made before the control pointers below, which point into it.
    TPermitPeriodControls FPeriod;

  public:
    explicit TsfmVergunningAanvraagVerlening(QWidget* AOwner);

    void Initialize() override;

    QDateEdit* dtpVan = FPeriod.dtpVan;
    QDateEdit* dtpTot = FPeriod.dtpTot;
    QRadioButton* rbBekendmaking = FPeriod.rbBekendmaking;
    QRadioButton* rbAanvraagDatum = FPeriod.rbAanvraagDatum;

  protected:
    TSettingValues CurrentSettings() const override;
    void ShowResult() override;
};
