#pragma once

#include "CalculationWorker.h"
#include "ReportModule.h"

// What the list and chart frames do with their module's result, the same way batch export does: compute it
// from the settings of the controls, and export the result that is shown.

// The computation of the module's result for these settings, for a frame's worker: the program's clock, its
// "Inclusief Bijzonderheid" switch and its session's parameters as they are now. A failure other than a
// setting that does not fit names the report before its reason; a module without a computation raises (here,
// before anything starts).
TCalculationJob ModuleCalculation(const TReportModuleSpec& module, const TSettingValues& settings);

// The shown result into a workbook: the module's own export while it has one, else the workbook of every
// result.
void ExportModuleResult(const TReportModuleSpec& module, const TReportResult& result);
