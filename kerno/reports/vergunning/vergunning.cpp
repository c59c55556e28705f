/*
 * Gives the permit lead-time module, built once from the shared lead-time spec.
 */
#include "vergunning.h"

#include "DoorlooptijdReport.h"

const TReportModuleSpec& VergunningModule() {
    static const TReportModuleSpec module =
        DoorlooptijdModuleSpec("vergunning", "Vergunning", TDoorlooptijdModule::Vergunning);
    return module;
}
