#pragma once

#include <vector>

#include "AanvragenReport.h"
#include "UserPicker.h"
#include "sfmListFrame.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class TFoldSection;
class TsfmZoekScherm;

// "Afgeronde aanvragen" (and, through TsfmLopendeAanvragen, "Lopende aanvragen"): the applications of a
// period as a list or counted per product type, narrowed by the embedded subject search screen. The list is
// recalculated when the product, the user, the decision or "Aggregeren" changes and on "Grafiek"; the
// period and the channel take effect at the next "Grafiek".
class TsfmAanvragen : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmAanvragen(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;

    // The module's settings the controls hold now.
    TSettingValues CurrentSettings() const override;

    QComboBox* cbxProduktType;
    QDateTimeEdit* dtpVan;
    QDateTimeEdit* dtpTot;
    TUserPicker* cbxGebruiker;
    QComboBox* cbxBesluit = nullptr;  // decided applications only
    QCheckBox* chkIndienKanaal;
    QComboBox* cbxIndienKanaal;
    QCheckBox* chkAggregate;
    TsfmZoekScherm* sfmZoekScherm1;

  protected:
    TsfmAanvragen(QWidget* AOwner, TAanvragenSoort Soort);

  private:
    void Recalculate();
    void dtpVanChange();
    void dtpTotChange();

    bool FInitialized = false;
    TFoldSection* FZoeken = nullptr;
};
