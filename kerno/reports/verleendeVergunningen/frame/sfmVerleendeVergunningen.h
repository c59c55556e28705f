#pragma once

#include "sfmListFrame.h"

class QCheckBox;
class QComboBox;
class TResultTableView;
class TsfmZoekScherm;

// "Verleende vergunningen": reason, decision (preset to "verleend"), intake channel, the switch to the permit
// tables and the subject search screen; the list of decided applications and below it the statistics per
// product type. Every control is a setting of the module: the frame computes through the module as batch
// export does.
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
    TResultTableView* lstvStatistiek;

  protected:
    TSettingValues CurrentSettings() const override;
    // The list, and the statistics (the result's second table) below it.
    void ShowResult() override;
    // The rows of the list and the totals of the amounts in the statistics.
    QString SummaryText() const override;

  private:
    // Each check box enables its combo box.
    void ApplyEnableRule();
};
