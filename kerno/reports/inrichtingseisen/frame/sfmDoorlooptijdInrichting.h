#pragma once

#include "sfmDoorlooptijd.h"

// "Inrichtingseisen": how long the check of the establishment requirements takes.
class TsfmDoorlooptijdInrichting : public TsfmDoorlooptijd {
  public:
    explicit TsfmDoorlooptijdInrichting(QWidget* AOwner)
        : TsfmDoorlooptijd(AOwner, TDoorlooptijdModule::Inrichting) {}
};
