#include "subjecten.h"

#include "ReportSettings.h"
#include "SubjectCriteriaWords.h"
#include "SubjectSettings.h"
#include "SubjectenReport.h"
#include "XODateTime.h"

const TReportModuleSpec& SubjectenModule() {
    static const TReportModuleSpec spec = [] {
        TReportModuleSpec s;
        s.Key = "subjecten";
        s.Caption = "Subjecten";
        s.Group = ReportGroup::Algemeen;
        s.Settings = [](TReportContext&) { return SubjectSettingSpecs(); };
        s.Compute = [](TReportContext& context, const TSettingValues& values) {
            const TSettingValues checked = CheckSettings(SubjectSettingSpecs(), values);
            const TSubjectCriteria criteria = SubjectCriteriaFromSettings(checked);
            TReportResult result;
            result.Title = "Subjecten";
            result.Criteria = SubjectCriteriaWords(criteria);
            if (result.Criteria.empty()) {
                result.Criteria.push_back(criteria.StatischArchief
                                              ? "Alle subjecten, ook verwijderde"
                                              : "Alle subjecten die niet verwijderd zijn");
            }
            result.Tables.push_back(ComputeSubjectenExport(context.Database, criteria));
            // The worksheet keeps the name users know: "Export Pelvan" and the day of the computation.
            result.Tables.back().SheetName = "Export Pelvan " + FormatDateTime("dd-mm-yyyy", context.Now);
            return result;
        };
        // No export of its own: the workbook of every result writes the list, the counts as numbers.
        return s;
    }();
    return spec;
}
