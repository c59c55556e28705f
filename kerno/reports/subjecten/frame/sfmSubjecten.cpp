/*
 * Embeds the subject search screen across the whole first row of the criteria grid and passes the
 * lifecycle calls on to it, with Initialize also running its DoOnShow. The settings are its
 * criteria, converted by SubjectCriteriaToSettings.
 */
#include "sfmSubjecten.h"

#include <QGridLayout>
#include <QGroupBox>

#include "SubjectSettings.h"
#include "sfmZoekScherm.h"
#include "subjecten.h"

TsfmSubjecten::TsfmSubjecten(QWidget* AOwner) : TsfmListFrame(AOwner, SubjectenModule()) {
    sfmZoekScherm1 = new TsfmZoekScherm(CriteriaBox());
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    CriteriaLayout()->addWidget(sfmZoekScherm1, 0, 0, 1, -1);
}

void TsfmSubjecten::Initialize() {
    sfmZoekScherm1->Initialize();
    sfmZoekScherm1->DoOnShow();
}

void TsfmSubjecten::Finalize() {
    sfmZoekScherm1->Finalize();
}

TSettingValues TsfmSubjecten::CurrentSettings() const {
    return SubjectCriteriaToSettings(sfmZoekScherm1->Criteria());
}
