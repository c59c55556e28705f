/*
 * Specialises the process-step count frame for started processes by placing a subject search
 * screen beside its criteria. The screen is readied after the base frame in Initialize and closed
 * before it in Finalize, and its criteria join the saved settings.
 */
#include "sfmGestarteProcessen.h"

#include <QHBoxLayout>

#include "SubjectSettings.h"
#include "sfmZoekScherm.h"

TsfmGestarteProcessen::TsfmGestarteProcessen(QWidget* AOwner)
    : TsfmProcesStappen(AOwner, TStapModule::GestarteProcessen) {
    sfmZoekScherm1 = new TsfmZoekScherm(this);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    TopRow()->addWidget(sfmZoekScherm1, 1);
}

void TsfmGestarteProcessen::Initialize() {
    TsfmProcesStappen::Initialize();
    sfmZoekScherm1->ShowForSubjectIds();
}

void TsfmGestarteProcessen::Finalize() {
    sfmZoekScherm1->Finalize();
    TsfmProcesStappen::Finalize();
}

TSettingValues TsfmGestarteProcessen::CurrentSettings() const {
    TSettingValues values = TsfmProcesStappen::CurrentSettings();
    // A subject setting overwrites any base setting of the same name.
    for (auto& [name, value] : SubjectCriteriaToSettings(sfmZoekScherm1->Criteria())) {
        values[name] = value;
    }
    return values;
}
