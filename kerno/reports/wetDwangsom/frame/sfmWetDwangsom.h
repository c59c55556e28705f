#pragma once

#include <vector>

#include "UserPicker.h"
#include "sfmListFrame.h"

class QSpinBox;

// "Wet dwangsom": the processes past (or within a number of weeks of) their legal deadline. Changing the
// weeks or the user takes effect at the next "Resultaat"; a click on a column header orders the list by that
// column, and a recalculation keeps that order.
class TsfmWetDwangsom : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmWetDwangsom(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;

    // The weeks and the user as the module's settings.
    TSettingValues CurrentSettings() const override;

    QSpinBox* numWeken;
    TUserPicker* cbxGebruiker;
};
