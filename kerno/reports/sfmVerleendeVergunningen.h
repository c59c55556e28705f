#pragma once

#include "sfmListFrame.h"

class QCheckBox;
class QComboBox;
class TsfmZoekScherm;

// "Verleende vergunningen": reason, decision (preset to "verleend"), intake channel, the switch to the permit
// tables and the subject search screen; the list of decided applications. The export writes the statistics
// per product type and the list.
class TsfmVerleendeVergunningen : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmVerleendeVergunningen(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;

    QCheckBox* chkReden;
    QComboBox* cbxRedenAanvraag;
    QCheckBox* chkBesluit;
    QComboBox* cbxBesluit;
    QCheckBox* chkVergunning;
    QCheckBox* chkIndienKanaal;
    QComboBox* cbxIndienKanaal;
    TsfmZoekScherm* sfmZoekScherm1;

  protected:
    TSettingValues CurrentSettings() const override;
    TReportResult Compute(TReportContext& Context) override;

  private:
    // Each check box enables its combo box.
    void ApplyEnableRule();
};
