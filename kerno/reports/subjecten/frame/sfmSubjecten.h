#pragma once

#include "sfmListFrame.h"

class TsfmZoekScherm;

// "Subjecten": the subjects that meet the criteria of the embedded subject search screen, with the numbers of
// terraces, rooms and gaming machines of their business. The list stays empty until "Resultaat"; print and
// export render the list that is shown.
class TsfmSubjecten : public TsfmListFrame {
    Q_OBJECT
  public:
    explicit TsfmSubjecten(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;
    // The search screen's criteria as the module's settings.
    TSettingValues CurrentSettings() const override;

    TsfmZoekScherm* sfmZoekScherm1;
};
