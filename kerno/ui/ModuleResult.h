#pragma once

#include "ReportModule.h"

// What the list and chart frames do with their module's result, the same way batch export does: compute it
// from the settings of the controls, and export the result that is shown.

// The module's result for these settings, computed with the program's session and clock. A failure other than
// a setting that does not fit names the report before its reason; a module without a computation raises.
TReportResult ComputeModuleResult(const TReportModuleSpec& module, const TSettingValues& settings);

// The shown result into a workbook: the module's own export while it has one, else the workbook of every
// result.
void ExportModuleResult(const TReportModuleSpec& module, const TReportResult& result);
