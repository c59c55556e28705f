/*
 * Embeds the subject search screen in the list frame's criteria box and lists the subjects its
 * criteria select. The screen is initialized and shown in Initialize and closed in Finalize.
 */
#include "sfmSubjecten.h"

#include <QGridLayout>
#include <QGroupBox>

#include "PelvanDatabase.h"
#include "SubjectenReport.h"
#include "XODateTime.h"
#include "modExcel.h"
#include "modFrames.h"
#include "sfmZoekScherm.h"
#include "subjecten.h"

TsfmSubjecten::TsfmSubjecten(QWidget* AOwner) : TsfmListFrame(AOwner, SubjectenModule()) {
    sfmZoekScherm1 = new TsfmZoekScherm(CriteriaBox());
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    // It spans the first grid row across up to 99 columns, so it takes the full width of the
    // criteria grid.
    CriteriaLayout()->addWidget(sfmZoekScherm1, 0, 0, 1, 99);
}

void TsfmSubjecten::Initialize() {
    sfmZoekScherm1->Initialize();
    sfmZoekScherm1->DoOnShow();
}

void TsfmSubjecten::Finalize() {
    sfmZoekScherm1->Finalize();
}

TReportResult TsfmSubjecten::Compute(TReportContext& Context) {
    TReportResult result;
    result.Tables.push_back(ComputeSubjecten(Context.Database, sfmZoekScherm1->Criteria()));
    return result;
}

void TsfmSubjecten::ExportExcel() {
    ClearResult();
    const TResultTable rows = ComputeSubjectenExport(PelvanDatabase(), sfmZoekScherm1->Criteria());
    ExportSubjecten(rows, modExcel(), Date());
}
