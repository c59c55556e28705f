#pragma once

#include "sfmDoorlooptijd.h"

// "Leidinggevenden": how long the check of the managers takes.
class TsfmDoorlooptijdLeiding : public TsfmDoorlooptijd {
  public:
    explicit TsfmDoorlooptijdLeiding(QWidget* AOwner)
        : TsfmDoorlooptijd(AOwner, TDoorlooptijdModule::Leiding) {}
};
