#pragma once

#include "ProcesStappenReport.h"
#include "ReportModule.h"
#include "SubjectCriteria.h"

// "Gestarte zaken": applications, changes, checks, re-checks and enforcements started per period, for all
// product types together, optionally only for the processes of the subjects that the embedded subject search
// screen finds. Settings: those of the step counts (ProcesStappenReport.h) and those of the search screen
// (SubjectSettings.h).

std::vector<TSettingSpec> GestarteZakenSettings(TReportContext& Context);
// The subject condition of the counted processes ("SUBJECTNR IN (...)"); empty without subject criteria.
TSqlStatement GestarteZakenSubjectFilter(TReportContext& Context, const TSubjectCriteria& Subject);
// Raises TSettingError for a value that does not fit, before any statement of the report runs.
TStapCriteria GestarteZakenCriteriaFromSettings(TReportContext& Context, const TSettingValues& Values);

const TReportModuleSpec& GestarteZakenModule();
