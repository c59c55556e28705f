/*
 * Turns a report module's spec into a worker job and exports the shown result, either through the
 * module's own export or through the general workbook export.
 */
#include "ModuleResult.h"

#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "ResultWorkbook.h"
#include "XODateTime.h"
#include "XOException.h"
#include "modExcel.h"
#include "modFrames.h"

TCalculationJob ModuleCalculation(const TReportModuleSpec& module, const TSettingValues& settings) {
    if (!module.Compute) {
        throw XOException("Het rapport '" + module.Caption + "' heeft geen berekening");
    }
    TCalculationJob job;
    // The clock, the switch and the session are taken when the job is made, not when the worker
    // runs it.
    job.Now = Now();
    job.IncBijzonderheid = modFrames().IncBijzonderheid();
    job.OpenSession = SessionLike(PelvanDatabase());
    // The settings are copied into the closure, but the module is held by reference, so it must
    // outlive the job.
    job.Compute = [&module, settings](TReportContext& context) {
        TReportResult result;
        NamedComputation(module.Caption, [&] { result = module.Compute(context, settings); });
        return result;
    };
    return job;
}

void ExportModuleResult(const TReportModuleSpec& module, const TReportResult& result) {
    if (module.Export) {
        module.Export(result, modExcel());
    } else {
        ExportReportResult(modExcel(), result);
    }
}
