#pragma once

#include "Chart.h"
#include "UserPicker.h"
#include "sfmChartFrame.h"

// "Werkvoorraad": one bar per work queue with the number of process steps waiting in it now, for all users
// or for one. Choosing another user recomputes at once. The chosen user is the module's setting; the chart,
// the printout and the workbook come from the module's result.
class TsfmBakken : public TsfmChartFrame {
    Q_OBJECT
  public:
    explicit TsfmBakken(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;
    TSettingValues CurrentSettings() const override;

    // The chart shown (the result's; the empty chart before the first computation).
    const TChart& ChartModel() const;

    TUserPicker* cbxGebruiker;

  private:
    bool FInitialized = false;
};
