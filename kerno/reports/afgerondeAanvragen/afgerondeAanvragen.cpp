/*
 * Gives the "Afgeronde aanvragen" module: the shared applications module spec, built once for the
 * decided kind.
 */
#include "afgerondeAanvragen.h"

#include "AanvragenModule.h"

const TReportModuleSpec& AfgerondeAanvragenModule() {
    static const TReportModuleSpec spec = AanvragenModuleSpec(TAanvragenSoort::Afgerond);
    return spec;
}
