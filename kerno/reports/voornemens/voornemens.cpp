/*
 * Gives the "Voornemens" module, a process-step report built once on first use.
 */
#include "voornemens.h"

#include "ProcesStappenReport.h"

const TReportModuleSpec& VoornemensModule() {
    static const TReportModuleSpec module =
        StapModuleSpec("voornemens", "Voornemens", TStapModule::Voornemen);
    return module;
}
