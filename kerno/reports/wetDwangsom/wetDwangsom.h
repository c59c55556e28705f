#pragma once

#include "ReportModule.h"
#include "WetDwangsomReport.h"

// "Wet dwangsom": the processes past (or within n weeks of) their legal deadline (see WetDwangsomReport.h).
const TReportModuleSpec& WetDwangsomModule();

// The criteria that the settings numWeken and cbxGebruiker describe; TSettingError for a value that does not
// fit.
TWetDwangsomCriteria WetDwangsomCriteriaFromSettings(TReportContext& Context, const TSettingValues& Values);
