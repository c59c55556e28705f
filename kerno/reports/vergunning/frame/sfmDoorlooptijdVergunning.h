#pragma once

#include "sfmDoorlooptijd.h"

// "Vergunning": how long the permit application takes.
class TsfmDoorlooptijdVergunning : public TsfmDoorlooptijd {
  public:
    explicit TsfmDoorlooptijdVergunning(QWidget* AOwner)
        : TsfmDoorlooptijd(AOwner, TDoorlooptijdModule::Vergunning) {}
};
