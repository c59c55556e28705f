/*
 * Fills a read-only combo box from FillGebruikerList, one item per returned name in order, with
 * the ids in FIDs at the same positions, so item i maps to FIDs[i]. After Forget, or for an index
 * outside FIDs, SelectedID gives -1.
 */
#include "UserPicker.h"

#include <string>

#include "GebruikerList.h"
#include "PelvanDatabase.h"

TUserPicker::TUserPicker(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("cbxGebruiker"));
    setEditable(false);
    setMinimumContentsLength(20);
}

void TUserPicker::Fill() {
    std::vector<std::string> names;
    FillGebruikerList(PelvanDatabase(), FIDs, names);
    clear();
    for (const std::string& name : names) {
        addItem(QString::fromStdString(name));
    }
    setCurrentIndex(0);
}

void TUserPicker::Forget() {
    FIDs.clear();
}

int TUserPicker::SelectedID() const {
    const int index = currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= FIDs.size()) {
        return -1;
    }
    return FIDs[static_cast<std::size_t>(index)];
}
