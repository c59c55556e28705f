/*
 * Builds the Lopend applications module spec on the first call and returns that same instance.
 */
#include "lopendeAanvragen.h"

#include "AanvragenModule.h"

const TReportModuleSpec& LopendeAanvragenModule() {
    static const TReportModuleSpec spec = AanvragenModuleSpec(TAanvragenSoort::Lopend);
    return spec;
}
