#pragma once

#include "sfmListFrame.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;

// "Publicatie vergunningen": the permits granted (or applied for) in a period, for publication; with the
// reason and events switches.
class TsfmPublicatieVergunningen : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmPublicatieVergunningen(QWidget* AOwner);

    void Initialize() override;

    QDateEdit* dtpVan;
    QDateEdit* dtpTot;
    QRadioButton* rbBekendmaking;
    QRadioButton* rbAanvraagDatum;
    QCheckBox* chkReden;
    QComboBox* cbxRedenAanvraag;
    QCheckBox* chkEvenementen;

  protected:
    TSettingValues CurrentSettings() const override;

  private:
    void chkRedenClick();
};
