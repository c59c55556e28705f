#pragma once

#include "ReportModule.h"

// "Vergunning": how long the permit application takes, per start period or per number of days (see
// DoorlooptijdReport.h).
const TReportModuleSpec& VergunningModule();
