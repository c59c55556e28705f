/*
 * Provides the "Leidinggevenden" module, built once by DoorlooptijdModuleSpec for the Leiding lead
 * time.
 */
#include "leidinggevenden.h"

#include "DoorlooptijdReport.h"

const TReportModuleSpec& LeidinggevendenModule() {
    static const TReportModuleSpec module =
        DoorlooptijdModuleSpec("leidinggevenden", "Leidinggevenden", TDoorlooptijdModule::Leiding);
    return module;
}
