/*
 * Gives the settings, the computation and the spreadsheet export of the event calendar module. Its
 * one setting is the first day of the week, given as yyyy-mm-dd text with today as the fallback.
 * The computation passes that date to ComputeEvenementenWeek, which fills the result. The export
 * writes only the event details table. EvenementenkalenderModule ties settings, computation and
 * export together in one static spec.
 */
#include "evenementenkalender.h"

#include <exception>

#include "EvenementenWeek.h"
#include "Format.h"
#include "modExcel.h"

namespace {

constexpr const char* StartDateSetting = "dtpStartDate";
// Wide enough for the detail lines of an event.
constexpr double DetailColumnWidth = 34;

// Shape and digits are checked first, so std::stoi only ever sees digit strings. TryEncodeDate
// then rejects impossible dates such as 2025-02-30.
bool ReadIsoDate(const std::string& text, TDateTime& value) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return TryEncodeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                         std::stoi(text.substr(8, 2)), value);
}

}  // namespace

TEvenementenkalenderCriteria EvenementenkalenderCriteria(const TSettingValues& values, TDateTime now) {
    TEvenementenkalenderCriteria criteria;
    // Today without its time is used only when the setting is absent. A value that is present but
    // empty or malformed is an error.
    criteria.StartDate = DateOf(now);
    const auto found = values.find(StartDateSetting);
    if (found != values.end() && !ReadIsoDate(found->second, criteria.StartDate)) {
        throw TSettingError(
            Format("%s: '%s' is geen datum; geef een datum als jjjj-mm-dd, bijvoorbeeld 2026-12-14.",
                   StartDateSetting, found->second));
    }
    return criteria;
}

TReportResult ComputeEvenementenkalender(TReportContext& context, const TSettingValues& values) {
    const TEvenementenkalenderCriteria criteria = EvenementenkalenderCriteria(values, context.Now);
    TReportResult result;
    ComputeEvenementenWeek(context.Database, criteria.StartDate, result);
    return result;
}

void ExportEvenementenkalender(const TReportResult& result, TmodExcel& excel) {
    // A result without the details table exports nothing and starts no Excel session.
    if (result.Tables.size() <= EvenementDetailsTable) {
        return;
    }
    const TResultTable& details = result.Tables[EvenementDetailsTable];
    if (!excel.SetupExcel()) {
        return;
    }
    try {
        TWorksheet& sheet = excel.Worksheet();
        for (int c = 0; c < details.ColumnCount(); ++c) {
            sheet.WriteText(1, c + 1, details.Columns[c].Caption);
            // Every column gets the same width.
            sheet.SetColumnWidth(c + 1, DetailColumnWidth);
        }
        sheet.SetBold(1, 1, 1, details.ColumnCount());
        for (int r = 0; r < details.RowCount(); ++r) {
            for (int c = 0; c < details.ColumnCount(); ++c) {
                const std::string& text = details.At(r, c).Text;
                if (!text.empty()) {
                    sheet.WriteText(r + 2, c + 1, text);
                }
            }
        }
        // Only the data rows, 2 to RowCount+1, are wrapped. With no rows that range would run from
        // 2 to 1, so it is skipped.
        if (details.RowCount() > 0) {
            // The details run over several lines within their cell.
            sheet.SetWrap(2, 1, details.RowCount() + 1, details.ColumnCount(), true);
        }
        excel.MakeVisible(true);
    } catch (...) {
        // Excel is disconnected before the error goes on, just as on the normal path below.
        excel.DisconnectExcel();
        throw;
    }
    excel.DisconnectExcel();
}

const TReportModuleSpec& EvenementenkalenderModule() {
    static const TReportModuleSpec spec{
        "evenementenkalender",
        "Evenementenkalender",
        0,
        [](TReportContext& context) {
            return std::vector<TSettingSpec>{{StartDateSetting,
                                              TSettingKind::Date,
                                              FormatDateTime("yyyy-mm-dd", context.Now),
                                              {},
                                              "Eerste dag van de week (standaard vandaag)"}};
        },
        ComputeEvenementenkalender,
        ExportEvenementenkalender,
    };
    return spec;
}
