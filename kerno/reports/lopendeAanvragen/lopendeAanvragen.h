#pragma once

#include "ReportModule.h"

// "Lopende aanvragen": the undecided applications of a period (see AanvragenReport.h).
const TReportModuleSpec& LopendeAanvragenModule();
