/*
 * Gives the Rappels report module, built once from the shared step-module spec.
 */
#include "rappels.h"

#include "ProcesStappenReport.h"

const TReportModuleSpec& RappelsModule() {
    static const TReportModuleSpec module = StapModuleSpec("rappels", "Rappels", TStapModule::Rappel);
    return module;
}
