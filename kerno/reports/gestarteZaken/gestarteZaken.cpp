/*
 * Sets up the "Gestarte zaken" module. It combines the shared step settings of its step module
 * with the subject search settings. Checked values become step criteria plus a subject filter and
 * its description in words, and the step computation then runs on them.
 */
#include "gestarteZaken.h"

#include "ReportSettings.h"
#include "SubjectCriteriaWords.h"
#include "SubjectSettings.h"
#include "uFbBaseDatabase.h"

namespace {

// The step module definition that every function here shares.
const TStapModuleDef& Def() {
    return StapModule(TStapModule::GestarteProcessen);
}

// The step settings come first; the subject search settings are appended after them.
std::vector<TSettingSpec> SettingsWith(TReportContext& Context, const TStapChoices& Choices) {
    std::vector<TSettingSpec> specs = StapSettings(Context, Def(), Choices);
    for (TSettingSpec& spec : SubjectSettingSpecs()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

}  // namespace

std::vector<TSettingSpec> GestarteZakenSettings(TReportContext& Context) {
    return SettingsWith(Context, TStapChoices::Read(Context, Def()));
}

TSqlStatement GestarteZakenSubjectFilter(TReportContext& Context, const TSubjectCriteria& Subject) {
    // The subject query selects subject ids only, with the permit criteria inside it.
    TSubjectFilterOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = true;
    return SubjectFilter(Subject, Context.Database.DatabaseType(), "SUBJECTNR IN (%s)", options);
}

TStapCriteria GestarteZakenCriteriaFromSettings(TReportContext& Context, const TSettingValues& Values) {
    // The choices are read once and used for both the check and the criteria, so the two agree.
    const TStapChoices choices = TStapChoices::Read(Context, Def());
    const TSettingValues checked = CheckSettings(SettingsWith(Context, choices), Values);
    TStapCriteria criteria = StapCriteriaFromSettings(Def(), choices, checked);
    // The filter is built from the checked values, after CheckSettings has refused any bad value.
    criteria.SubjectFilter = GestarteZakenSubjectFilter(Context, SubjectCriteriaFromSettings(checked));
    criteria.SubjectWords = SubjectCriteriaWords(checked);
    return criteria;
}

const TReportModuleSpec& GestarteZakenModule() {
    // Built once; its computation reads and checks the settings on each call.
    static const TReportModuleSpec module{
        "gestarteZaken",
        "Gestarte zaken",
        ReportGroup::Algemeen,
        GestarteZakenSettings,
        [](TReportContext& context, const TSettingValues& values) {
            return ComputeStapResult(context, Def(), GestarteZakenCriteriaFromSettings(context, values));
        },
        {},
    };
    return module;
}
