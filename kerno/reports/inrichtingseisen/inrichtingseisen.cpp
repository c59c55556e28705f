/*
 * Builds the Inrichtingseisen module spec once through DoorlooptijdModuleSpec.
 */
#include "inrichtingseisen.h"

#include "DoorlooptijdReport.h"

const TReportModuleSpec& InrichtingseisenModule() {
    static const TReportModuleSpec module =
        DoorlooptijdModuleSpec("inrichtingseisen", "Inrichtingseisen", TDoorlooptijdModule::Inrichting);
    return module;
}
