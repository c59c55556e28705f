/*
 * Defines the "Subjecten" report module. Its settings are the subject search settings; its
 * computation lists the matching subjects, counts included, and puts the criteria into words; its
 * export writes the first table to a spreadsheet.
 */
#include "subjecten.h"

#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "SubjectenReport.h"
#include "XODateTime.h"

const TReportModuleSpec& SubjectenModule() {
    // The lambda runs once, on the first call, to fill the static spec.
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
            result.Criteria = SubjectCriteriaLines(criteria);
            // When no criterion is entered, one line still says which subjects are listed,
            // depending on StatischArchief.
            if (result.Criteria.empty()) {
                result.Criteria.push_back(criteria.StatischArchief
                                              ? "Alle subjecten, ook verwijderde"
                                              : "Alle subjecten die niet verwijderd zijn");
            }
            // The export variant is used, so the table shown already holds the count columns that
            // ExportSubjecten writes.
            result.Tables.push_back(ComputeSubjectenExport(context.Database, criteria));
            return result;
        };
        s.Export = [](const TReportResult& result, TmodExcel& excel) {
            if (!result.Tables.empty()) {
                // Today's date goes into the sheet name.
                ExportSubjecten(result.Tables.front(), excel, Date());
            }
        };
        return s;
    }();
    return spec;
}
