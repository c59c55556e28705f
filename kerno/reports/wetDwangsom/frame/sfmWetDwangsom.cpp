/*
 * Screen frame of the deadline list. A week count and a user picker in the criteria box become the
 * module's settings, and the list is computed as soon as the frame is initialized.
 */
#include "sfmWetDwangsom.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include "UserPicker.h"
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
    // Up to 999 weeks ahead; the value goes to the settings as text.
    numWeken->setRange(0, 999);
    numWeken->setValue(0);
    over->setBuddy(numWeken);
    grid->addWidget(over, 1, 0);
    grid->addWidget(numWeken, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("weken"), box), 1, 2);
    auto* gebruiker = new QLabel(QStringLiteral("Gebruiker"), box);
    cbxGebruiker = new TUserPicker(box);
    gebruiker->setBuddy(cbxGebruiker);
    grid->addWidget(gebruiker, 2, 0);
    grid->addWidget(cbxGebruiker, 2, 1, 1, 2);
}

void TsfmWetDwangsom::Initialize() {
    cbxGebruiker->Fill();
    // The picker is filled first so that the first computation reads a filled user list.
    RunCalculation();
}

void TsfmWetDwangsom::Finalize() {
    cbxGebruiker->clear();
    cbxGebruiker->Forget();
}

TSettingValues TsfmWetDwangsom::CurrentSettings() const {
    // Any picker index up to 0, including -1 when the picker is empty, is sent as "allemaal", so
    // only a later entry's text names a user.
    return {{"numWeken", std::to_string(numWeken->value())},
            {"cbxGebruiker", cbxGebruiker->currentIndex() > 0 ? cbxGebruiker->currentText().toStdString()
                                                              : std::string("allemaal")}};
}
