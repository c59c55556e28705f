#pragma once

#include "ReportModule.h"

// "Voornemens": counts of its process steps per period, the step lists chosen by the product type
// (see ProcesStappenReport.h).
const TReportModuleSpec& VoornemensModule();
