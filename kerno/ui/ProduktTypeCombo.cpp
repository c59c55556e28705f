/*
 * Fills combo boxes from lookup items, attaching keys and values through the frame base. The
 * product type combo puts an "all" entry before the looked-up types.
 */
#include "ProduktTypeCombo.h"

#include <QComboBox>

#include "ProduktTypeFilter.h"
#include "modDataParent.h"
#include "sfmMamaFrame.h"

void SetComboItems(QComboBox* Combo, const TComboItems& Items) {
    Combo->clear();
    for (const TComboItem& item : Items) {
        if (const TIntKeyValue* kv = item.KeyValue()) {
            TsfmMamaFrame::AddKeyValueItem(Combo, item.Text, kv->Key(), kv->Value());
        } else if (const int* id = item.Id()) {
            TsfmMamaFrame::AddKeyValueItem(Combo, item.Text, *id, -1);
        } else {
            // An item without a pair or an id gets only its text, with no key or value.
            Combo->addItem(QString::fromStdString(item.Text));
        }
    }
}

void FillProduktTypeCombo(QComboBox* Combo, bool BasisOnly, bool IncBijzonderheid) {
    TComboItems items;
    modDataParent().GetProduktTypeList(items, ProduktTypeCondition(BasisOnly, IncBijzonderheid), true);
    // The entry is inserted after the lookup, so it is always first and is the one that index 0
    // selects.
    items.insert(items.begin(), TComboItem{"Alle vergunningen", TIntKeyValue(0, -1)});
    SetComboItems(Combo, items);
    Combo->setCurrentIndex(0);
}
