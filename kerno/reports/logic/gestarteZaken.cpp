/*
 * Defines the "Gestarte zaken" report as the shared process-step report for started processes
 * together with the subject search criteria. Its settings are the step settings followed by the
 * subject settings. The values are checked once against that combined list, then read both into
 * the step criteria and into a subject filter on SUBJECTNR.
 */
#include "gestarteZaken.h"

#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "uFbBaseDatabase.h"

namespace {

const TStapModuleDef& Def() {
    return StapModule(TStapModule::GestarteProcessen);
}

}  // namespace

std::vector<TSettingSpec> GestarteZakenSettings(TReportContext& Context) {
    std::vector<TSettingSpec> specs = StapSettings(Context, Def());
    // The subject specs are appended after the step specs, so one checked value set serves both
    // readers.
    for (TSettingSpec& spec : SubjectSettingSpecs()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

std::string GestarteZakenSubjectFilter(TReportContext& Context, const TSubjectCriteria& Subject) {
    // The subject query selects subject ids only, with the permit criteria inside it.
    TSubjectFilterOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = true;
    // The subject query takes the place of %s, so the filter keeps the rows whose SUBJECTNR is
    // among the selected subject ids.
    return SubjectFilter(Subject, Context.Database.DatabaseType(), "SUBJECTNR IN (%s)", options);
}

TStapCriteria GestarteZakenCriteriaFromSettings(TReportContext& Context, const TSettingValues& Values) {
    // Checking runs once over the combined specs, so a name from either part is accepted and both
    // readers get the same checked values.
    const TSettingValues checked = CheckSettings(GestarteZakenSettings(Context), Values);
    TStapCriteria criteria = StapCriteriaFromSettings(Context, Def(), checked);
    criteria.SubjectFilter = GestarteZakenSubjectFilter(Context, SubjectCriteriaFromSettings(checked));
    return criteria;
}

const TReportModuleSpec& GestarteZakenModule() {
    static const TReportModuleSpec module{
        "gestarteZaken",
        "Gestarte zaken",
        ReportGroup::Algemeen,
        GestarteZakenSettings,
        [](TReportContext& context, const TSettingValues& values) {
            return ComputeStapResult(context, Def(), GestarteZakenCriteriaFromSettings(context, values));
        },
        ExportStapResult,
    };
    return module;
}
