#pragma once

#include <string>

#include "ResultTable.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"
#include "xodblib.h"

class TFbBaseDatabase;

// "Subjecten": the subjects that meet the subject search screen's criteria; its statement is the search
// screen's subject query itself (whole subject rows, permit criteria included). Without any criterion it
// lists every subject that is not deleted; with "Statisch archief" the deleted ones too.

TSqlStatement SubjectenSql(const TSubjectCriteria& Criteria, TDatabaseType DatabaseType);

// The list: "Naam", "Straat", "Telefoonnummer", "Contactpersoon", "Soort".
TResultTable ComputeSubjecten(TFbBaseDatabase& Database, const TSubjectCriteria& Criteria);

// The export's rows: the five subject columns ("Subjectsoort" for the kind) and, per business of the
// subject, the number of its terraces, of its rooms (LOKALITEIT) and of its gaming machines (SPEELAUTO);
// 0 in the three counts for a subject without a business.
TResultTable ComputeSubjectenExport(TFbBaseDatabase& Database, const TSubjectCriteria& Criteria);
