#include "subjecten.h"

#include "ReportSettings.h"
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
            TReportResult result;
            result.Tables.push_back(
                ComputeSubjectenExport(context.Database, SubjectCriteriaFromSettings(checked)));
            return result;
        };
        s.Export = [](const TReportResult& result, TmodExcel& excel) {
            if (!result.Tables.empty()) {
                ExportSubjecten(result.Tables.front(), excel, Date());
            }
        };
        return s;
    }();
    return spec;
}
