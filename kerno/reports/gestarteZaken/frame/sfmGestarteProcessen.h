#pragma once

#include <string>

#include "sfmProcesStappen.h"

class TsfmZoekScherm;

// "Gestarte zaken": applications, changes, checks, re-checks and enforcements started per period, for all
// product types together, optionally only for the processes of the subjects found by the embedded search
// screen.
class TsfmGestarteProcessen : public TsfmProcesStappen {
    Q_OBJECT
  public:
    explicit TsfmGestarteProcessen(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;

    // The step settings and those of the embedded subject search screen (SubjectSettings.h).
    TSettingValues CurrentSettings() const override;

    TsfmZoekScherm* sfmZoekScherm1;

  private:
    // The strip in which the search screen scrolls sideways on a narrow screen.
    QWidget* FStrip;
};
