#pragma once

#include "sfmProcesStappen.h"

// "Handhaving": counts of its steps per period, the step lists chosen by the product type.
class TsfmHandhaving : public TsfmProcesStappen {
  public:
    explicit TsfmHandhaving(QWidget* AOwner) : TsfmProcesStappen(AOwner, TStapModule::Handhaving) {}
};
