#pragma once

#include "ReportModule.h"

// "Subjecten": the subjects of the subject search screen's criteria (see SubjectenReport.h). Its settings are
// those of the search screen; its computation gives the export's rows, with the counts of each business.
const TReportModuleSpec& SubjectenModule();
