#pragma once

#include "ComboItems.h"

class QComboBox;

// Replaces the items of a combo box by the lookup's items; key-value pairs and ids are attached in the
// frame base's key and value roles (an id as key with value -1).
void SetComboItems(QComboBox* Combo, const TComboItems& Items);

// "Alle vergunningen" (key 0, value -1) followed by the product types ordered by description, each with key
// PRODUKTTYPEID and value -1; "Alle vergunningen" selected. Type 28 is included only with IncBijzonderheid.
void FillProduktTypeCombo(QComboBox* Combo, bool BasisOnly, bool IncBijzonderheid);
