/*
 * Builds the Handhaving module spec once through StapModuleSpec.
 */
#include "handhaving.h"

#include "ProcesStappenReport.h"

const TReportModuleSpec& HandhavingModule() {
    static const TReportModuleSpec module =
        StapModuleSpec("handhaving", "Handhaving", TStapModule::Handhaving);
    return module;
}
