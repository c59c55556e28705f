/*
 * Builds the criteria of the report on subjects past the legal term: a number of weeks beyond the
 * term and a user. Initialize refills the user combo from FillGebruikerList, selects its first
 * entry and computes at once. Finalize empties the combo.
 */
#include "sfmWetDwangsom.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include "wetDwangsom.h"

TsfmWetDwangsom::TsfmWetDwangsom(QWidget* AOwner) : TsfmListFrame(AOwner, WetDwangsomModule()) {
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    grid->addWidget(
        new QLabel(QStringLiteral("Toon subjecten die over de wettelijke termijn heen gaan"), box), 0, 0, 1,
        4);
    auto* over = new QLabel(QStringLiteral("Over"), box);
    numWeken = new QSpinBox(box);
    numWeken->setObjectName(QStringLiteral("numWeken"));
    numWeken->setRange(0, 999);
    numWeken->setValue(0);
    over->setBuddy(numWeken);
    grid->addWidget(over, 1, 0);
    grid->addWidget(numWeken, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("weken"), box), 1, 2);
    auto* gebruiker = new QLabel(QStringLiteral("Gebruiker"), box);
    cbxGebruiker = new QComboBox(box);
    cbxGebruiker->setObjectName(QStringLiteral("cbxGebruiker"));
    gebruiker->setBuddy(cbxGebruiker);
    grid->addWidget(gebruiker, 2, 0);
    // The combo spans the columns of the number and of its "weken" label.
    grid->addWidget(cbxGebruiker, 2, 1, 1, 2);
}

void TsfmWetDwangsom::Initialize() {
    std::vector<int> ids;
    std::vector<std::string> names;
    FillGebruikerList(ids, names);
    cbxGebruiker->clear();
    for (const std::string& name : names) {
        cbxGebruiker->addItem(QString::fromStdString(name));
    }
    // Index 0 is the entry that CurrentSettings saves as "allemaal".
    cbxGebruiker->setCurrentIndex(0);
    RunCalculation();
}

void TsfmWetDwangsom::Finalize() {
    cbxGebruiker->clear();
}

TSettingValues TsfmWetDwangsom::CurrentSettings() const {
    return {{"numWeken", std::to_string(numWeken->value())},
            {"cbxGebruiker", cbxGebruiker->currentIndex() > 0 ? cbxGebruiker->currentText().toStdString()
                                                              : std::string("allemaal")}};
}
