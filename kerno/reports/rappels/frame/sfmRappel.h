#pragma once

#include "sfmProcesStappen.h"

// "Rappels": counts of its steps per period, the step lists chosen by the product type.
class TsfmRappel : public TsfmProcesStappen {
  public:
    explicit TsfmRappel(QWidget* AOwner) : TsfmProcesStappen(AOwner, TStapModule::Rappel) {}
};
