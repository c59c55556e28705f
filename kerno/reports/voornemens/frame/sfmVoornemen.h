#pragma once

#include "sfmProcesStappen.h"

// "Voornemens": counts of its steps per period, the step lists chosen by the product type.
class TsfmVoornemen : public TsfmProcesStappen {
  public:
    explicit TsfmVoornemen(QWidget* AOwner) : TsfmProcesStappen(AOwner, TStapModule::Voornemen) {}
};
