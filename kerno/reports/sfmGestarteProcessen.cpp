#include "sfmGestarteProcessen.h"

#include <QHBoxLayout>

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

std::string TsfmGestarteProcessen::SubjectFilter() {
    std::string filter;
    MakeSubjectFilter(*sfmZoekScherm1, false, "SUBJECTNR IN (%s)", filter, false);
    return filter;
}
