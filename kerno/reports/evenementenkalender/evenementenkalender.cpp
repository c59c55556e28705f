/*
 * Turns the report settings into a start date, fills a result with the week's title, criteria and
 * two tables, and writes the details table to a workbook. The settings are checked before anything
 * is read from the database. Title and Criteria are set before the week is read, so a result left
 * partial by a database error still names its week.
 */
#include "evenementenkalender.h"

#include <vector>

#include "EvenementenWeek.h"
#include "ReportSettings.h"
#include "modExcel.h"

namespace {

constexpr const char* StartDateSetting = "dtpStartDate";
// Wide enough for the detail lines of an event.
constexpr double DetailColumnWidth = 34;

std::vector<TSettingSpec> SettingSpecs(TDateTime now) {
    // The default is the day of now, so it moves with the clock passed in.
    return {Setting(StartDateSetting, TSettingKind::Date, DateSettingText(DateOf(now)),
                    "Eerste dag van de week (standaard vandaag)")};
}

}  // namespace

TEvenementenkalenderCriteria EvenementenkalenderCriteria(const TSettingValues& values, TDateTime now) {
    // A bad date or an unknown setting raises here, before the database is touched.
    const TSettingValues checked = CheckSettings(SettingSpecs(now), values);
    return TEvenementenkalenderCriteria{SettingDate(checked, StartDateSetting)};
}

void ComputeEvenementenkalenderInto(TReportContext& context, const TSettingValues& values,
                                    TReportResult& result) {
    const TEvenementenkalenderCriteria criteria = EvenementenkalenderCriteria(values, context.Now);
    const TDateTime s = DateOf(criteria.StartDate);
    // Set first, so that also the rows read before a database error describe their week.
    result.Title = "Evenementenkalender";
    // s + 6 is the seventh day: a week from a Tuesday ends on the following Monday.
    result.Criteria = {"Week: " + FormatDateTime("dddd dd-mm-yyyy", s) + " t/m " +
                       FormatDateTime("dddd dd-mm-yyyy", s + 6)};
    ComputeEvenementenWeek(context.Database, s, result);
}

TReportResult ComputeEvenementenkalender(TReportContext& context, const TSettingValues& values) {
    TReportResult result;
    ComputeEvenementenkalenderInto(context, values, result);
    return result;
}

void ExportEvenementenkalender(const TReportResult& result, TmodExcel& excel) {
    // A result without the details table exports nothing and starts no workbook.
    if (result.Tables.size() <= EvenementDetailsTable) {
        return;
    }
    const TResultTable& details = result.Tables[EvenementDetailsTable];
    if (!excel.SetupExcel()) {
        return;
    }
    // A failure while writing disconnects the workbook before the error propagates.
    try {
        TWorksheet& sheet = excel.Worksheet();
        for (int c = 0; c < details.ColumnCount(); ++c) {
            sheet.WriteText(1, c + 1, details.Columns[c].Caption);
            sheet.SetColumnWidth(c + 1, DetailColumnWidth);
        }
        sheet.SetBold(1, 1, 1, details.ColumnCount());
        // Sheet rows and columns are 1-based and row 1 holds the captions, so result cell (r, c)
        // goes to sheet cell (r + 2, c + 1).
        for (int r = 0; r < details.RowCount(); ++r) {
            for (int c = 0; c < details.ColumnCount(); ++c) {
                const std::string& text = details.At(r, c).Text;
                if (!text.empty()) {
                    sheet.WriteText(r + 2, c + 1, text);
                }
            }
        }
        if (details.RowCount() > 0) {
            // The details run over several lines within their cell.
            sheet.SetWrap(2, 1, details.RowCount() + 1, details.ColumnCount(), true);
        }
        excel.MakeVisible(true);
    } catch (...) {
        excel.DisconnectExcel();
        throw;
    }
    excel.DisconnectExcel();
}

const TReportModuleSpec& EvenementenkalenderModule() {
    static const TReportModuleSpec spec{
        "evenementenkalender",      "Evenementenkalender",
        ReportGroup::Algemeen,      [](TReportContext& context) { return SettingSpecs(context.Now); },
        ComputeEvenementenkalender, ExportEvenementenkalender,
    };
    return spec;
}
