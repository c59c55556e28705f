#pragma once

#include "sfmAanvragen.h"

// "Lopende aanvragen": the undecided applications; as "Afgeronde aanvragen" without the decision choice.
class TsfmLopendeAanvragen : public TsfmAanvragen {
    Q_OBJECT
  public:
    explicit TsfmLopendeAanvragen(QWidget* AOwner) : TsfmAanvragen(AOwner, TAanvragenSoort::Lopend) {}
};
