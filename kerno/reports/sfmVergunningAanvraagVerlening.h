#pragma once

#include "sfmListFrame.h"

class QDateEdit;
class QRadioButton;

// "Aanvraag en verlening": the applications received or the decisions taken in a period, from the flag
// history. The date column sorts by date.
class TsfmVergunningAanvraagVerlening : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmVergunningAanvraagVerlening(QWidget* AOwner);

    void Initialize() override;

    QDateEdit* dtpVan;
    QDateEdit* dtpTot;
    QRadioButton* rbBekendmaking;
    QRadioButton* rbAanvraagDatum;

  protected:
    TSettingValues CurrentSettings() const override;
    void ShowResult() override;
};
