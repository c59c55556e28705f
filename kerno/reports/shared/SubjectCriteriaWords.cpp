#include "SubjectCriteriaWords.h"

#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "XODateTime.h"

std::vector<std::string> SubjectCriteriaWords(const TSettingValues& values) {
    std::vector<std::string> lines;
    // The values of a screen without any criterion: a setting that holds its default or that value is none.
    const TSettingValues none = SubjectCriteriaToSettings(TSubjectCriteria{});
    for (const TSettingSpec& spec : SubjectSettingSpecs()) {
        const auto found = values.find(spec.Name);
        if (found == values.end() || found->second == spec.Default) {
            continue;
        }
        if (const auto empty = none.find(spec.Name); empty != none.end() && empty->second == found->second) {
            continue;
        }
        // The number of a chosen item beside its text ("cbxStadsdeelNr" beside "cbxStadsdeel"): the text
        // says it in words.
        const std::string& name = spec.Name;
        if (name.size() > 2 && name.compare(name.size() - 2, 2, "Nr") == 0 &&
            values.count(name.substr(0, name.size() - 2)) > 0) {
            continue;
        }
        std::string value = found->second;
        if (spec.Kind == TSettingKind::Date) {
            value = FormatDateTime("dd-mm-yyyy", SettingDate(values, spec.Name));
        } else if (spec.Kind == TSettingKind::Flag) {
            value = SettingFlag(values, spec.Name) ? "ja" : "nee";
        }
        // The description without its note on the empty value ("Aanvraagdatum na (leeg: geen datum)").
        std::string description = spec.Description;
        if (const auto note = description.find(" (leeg"); note != std::string::npos) {
            description.erase(note);
        }
        lines.push_back(description + ": " + value);
    }
    return lines;
}

std::vector<std::string> SubjectCriteriaWords(const TSubjectCriteria& criteria) {
    return SubjectCriteriaWords(SubjectCriteriaToSettings(criteria));
}
