#pragma once

#include "ReportModule.h"

// "Leidinggevenden": how long the check of the managers takes, per start period or per number of days (see
// DoorlooptijdReport.h).
const TReportModuleSpec& LeidinggevendenModule();
