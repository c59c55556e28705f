#pragma once

#include "ReportModule.h"

// "Afgeronde aanvragen": the decided applications of a period (see AanvragenReport.h).
const TReportModuleSpec& AfgerondeAanvragenModule();
