#include "sfmGestarteProcessen.h"

#include "SubjectSettings.h"
#include "sfmZoekScherm.h"

TsfmGestarteProcessen::TsfmGestarteProcessen(QWidget* AOwner)
    : TsfmProcesStappen(AOwner, TStapModule::GestarteProcessen) {
    sfmZoekScherm1 = new TsfmZoekScherm(this);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    // The search screen is wider than a small screen leaves beside the criteria (1366 pixels, or larger
    // fonts). It scrolls sideways within its own strip, always shown whole in height, so the frame fits the
    // window and the chart below keeps its room.
    FStrip = AddBesideCriteria(sfmZoekScherm1);
    FStrip->setObjectName(QStringLiteral("scrZoekScherm"));
}

void TsfmGestarteProcessen::Initialize() {
    TsfmProcesStappen::Initialize();
    sfmZoekScherm1->ShowForSubjectIds();
    // The search screen shows fewer parts now; the strip takes their height.
    FStrip->updateGeometry();
}

void TsfmGestarteProcessen::Finalize() {
    sfmZoekScherm1->Finalize();
    TsfmProcesStappen::Finalize();
}

TSettingValues TsfmGestarteProcessen::CurrentSettings() const {
    TSettingValues values = TsfmProcesStappen::CurrentSettings();
    for (auto& [name, value] : SubjectCriteriaToSettings(sfmZoekScherm1->Criteria())) {
        values[name] = value;
    }
    return values;
}
