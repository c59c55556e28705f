#pragma once

#include "ReportModule.h"

// "Inrichtingseisen": how long the check of the establishment requirements takes, per start period or per
// number of days (see DoorlooptijdReport.h).
const TReportModuleSpec& InrichtingseisenModule();
