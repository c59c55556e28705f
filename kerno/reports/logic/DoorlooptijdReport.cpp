/*
 * Builds the two lead-time charts of a module from its flag history. DoorlooptijdModuleSpec wires
 * the settings list to a compute step. That step turns the checked settings into criteria, sets up
 * a fresh chart for the chosen mode and dispatches to ComputeAantal or ComputeStartDatum. Each of
 * those resets the chart, reads the flag rows with one ordered query, walks them into lead times
 * and fills the chart. Every chart helper works on the chart's first series, which OnlySeries
 * creates in green when the chart has none.
 */
#include "DoorlooptijdReport.h"

#include <algorithm>

#include "CommonSettings.h"
#include "Format.h"
#include "QueryCloser.h"
#include "ReportSeries.h"
#include "ReportSettings.h"
#include "XODateTime.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"

namespace {

// The colour given to the series when OnlySeries has to create it.
constexpr TChartColor Green = ChartRGB(0, 128, 0);

// Picture must take two string arguments: the start and end date, each written as "dd mmmm yy"
// with the full month name.
std::string PeriodTitle(const std::string& picture, double Van, double Tot) {
    return Format(picture, FormatDateTime("dd mmmm yy", Van), FormatDateTime("dd mmmm yy", Tot));
}

// Creates the series only when the chart has none, so repeated setup and fill calls reuse it. When
// several series exist, the first is returned and the others are left as they are.
TChartSeries& OnlySeries(TChart& Chart) {
    if (Chart.SeriesCount() == 0) {
        TChartSeries& series = Chart.AddSeries("Per periode");
        series.Color = Green;
    }
    return Chart.Series(0);
}

// Starts a calculation: the series cleared, both minimums 0, the title set.
TChartSeries& BeginChart(TChart& Chart, const std::string& title) {
    TChartSeries& series = OnlySeries(Chart);
    series.Clear();
    Chart.BottomAxis.SetMinimum(0);
    Chart.LeftAxis.SetMinimum(0);
    Chart.SetTitle(title);
    return series;
}

}  // namespace

// Joins one equality per code with or; for example, codes A and B give where code='A' or code='B'.
// The ordering keeps each process's rows together in date order, with the code breaking ties on
// the same moment.
std::string DoorlooptijdSql(const TDoorlooptijdDef& def) {
    std::string sql = "select * from vlaghistorie where ";
    for (std::size_t i = 0; i < def.QueryCodes.size(); ++i) {
        if (i > 0) {
            sql += " or ";
        }
        sql += "code='" + EscapeSQLString(def.QueryCodes[i]) + "'";
    }
    sql += " order by procesnr, datum, code";
    return sql;
}

// Null fields become 0 for the process number and date and an empty string for the code, so every
// row of the result is kept.
std::vector<TFlagRow> ReadDoorlooptijdFlags(TFbBaseDatabase& Database, const TDoorlooptijdDef& def) {
    std::vector<TFlagRow> rows;
    TFbQuery& q = Database.OpenQuery(DoorlooptijdSql(def), ltDebug);
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        TFlagRow row;
        const auto& proces = q.FieldByName("PROCESNR");
        const auto& datum = q.FieldByName("DATUM");
        const auto& code = q.FieldByName("CODE");
        row.ProcesNr = proces.IsNull() ? 0 : proces.AsInteger();
        row.Datum = datum.IsNull() ? 0 : datum.AsDateTime();
        row.Code = code.IsNull() ? std::string() : code.AsString();
        rows.push_back(std::move(row));
    }
    return rows;
}

// ClearSeries drops every series, so OnlySeries adds the single green one again. This mode shows
// dates on the bottom axis and never a legend.
void SetupStartDatumChart(TChart& Chart, const TDoorlooptijdDef& def) {
    Chart.ClearSeries();
    Chart.SetTitle("Lege grafiek");
    Chart.ShowLegend = false;
    Chart.BottomAxis.DateTime = true;
    Chart.BottomAxis.Title = def.StartDatumBottomTitle;
    Chart.LeftAxis.Title = "Aantal dagen";
    OnlySeries(Chart);
    Chart.Changed();
}

void SetupAantalChart(TChart& Chart, const TDoorlooptijdDef& def) {
    Chart.ClearSeries();
    Chart.SetTitle("Lege grafiek");
    Chart.ShowLegend = def.AantalLegend;
    Chart.BottomAxis.DateTime = false;
    Chart.BottomAxis.Title = def.AantalBottomTitle;
    Chart.LeftAxis.Title = def.AantalLeftTitle;
    OnlySeries(Chart);
    Chart.Changed();
}

// The bottom axis runs from the day of Van plus StartAxisFrom to the day of Tot plus StartAxisTo.
// The left axis ends 2 above the largest average: a largest average of 10 gives 0..12, and no
// periods at all give 0..2.
void FillStartDatumChart(TChart& Chart, const TDoorlooptijdDef& def, const std::vector<TLeadTime>& leadTimes,
                         int Periode, double Van, double Tot) {
    TChartSeries& series = OnlySeries(Chart);
    series.Clear();
    Chart.BottomAxis.SetMinMax(DateOf(Van) + def.StartAxisFrom, DateOf(Tot) + def.StartAxisTo);
    Chart.BottomAxis.SetPeriod(DateBucketOf(Periode), DateOf(Van), DateOf(Tot));
    int largest = 0;
    for (const TPeriodAverage& p : AveragePerStartPeriod(leadTimes, Periode)) {
        series.AddXY(p.Periode, p.Average);
        largest = std::max(largest, p.Average);
    }
    Chart.LeftAxis.SetMinMax(0, largest + 2);
    Chart.Changed();
}

void FillAantalChart(TChart& Chart, const std::vector<TLeadTime>& leadTimes) {
    TChartSeries& series = OnlySeries(Chart);
    series.Clear();
    int largestDays = 0;
    int largestCount = 0;
    for (const TDaysCount& d : CountPerDays(leadTimes)) {
        series.AddXY(d.Days, d.Count);
        largestDays = std::max(largestDays, d.Days);
        largestCount = std::max(largestCount, d.Count);
    }
    // The days axis runs from 0 to past the longest lead time, so that every bar is in view.
    Chart.BottomAxis.SetMinMax(0, std::max(largestDays, 5) + 2);
    // Counts get the same headroom of 2. For example, a longest lead time of 3 days and a largest
    // count of 8 give axes 0..7 and 0..10, with the floor of 5 applying to the days.
    Chart.LeftAxis.SetMinMax(0, largestCount + 2);
    Chart.Changed();
}

void ComputeStartDatum(TFbBaseDatabase& Database, const TDoorlooptijdDef& def, int Periode, double Van,
                       double Tot, TChart& Chart) {
    BeginChart(Chart, PeriodTitle(def.StartDatumTitle, Van, Tot));
    Chart.Changed();
    const auto rows = ReadDoorlooptijdFlags(Database, def);
    // WalkLeadTimes turns the ordered rows into lead times by the module's def.
    // FillStartDatumChart clears the series once more before adding the averages, so only the
    // walked points remain.
    FillStartDatumChart(Chart, def, WalkLeadTimes(def, rows), Periode, Van, Tot);
}

// No grouping is taken in this mode; Van and Tot appear only in the title.
void ComputeAantal(TFbBaseDatabase& Database, const TDoorlooptijdDef& def, double Van, double Tot,
                   TChart& Chart) {
    BeginChart(Chart, PeriodTitle(def.AantalTitle, Van, Tot));
    Chart.Changed();
    const auto rows = ReadDoorlooptijdFlags(Database, def);
    FillAantalChart(Chart, WalkLeadTimes(def, rows));
}

// The defaults select the start-date mode. The period settings are built from the context's
// current time.
std::vector<TSettingSpec> DoorlooptijdSettings(TReportContext& Context) {
    std::vector<TSettingSpec> specs = PeriodSettings(Context.Now);
    specs.push_back(Setting("rbStartDatum", TSettingKind::Flag, "1", "Grafiek naar startdatum (1 of 0)"));
    specs.push_back(Setting("rbAantal", TSettingKind::Flag, "0", "Grafiek naar aantal (1 of 0)"));
    for (TSettingSpec& spec : PeriodKindSettings()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

// Only rbAantal picks the mode. rbStartDatum is validated by CheckSettings but not read here, so
// rbAantal 0 always means the start-date chart.
TDoorlooptijdCriteria DoorlooptijdCriteriaFromSettings(TReportContext& Context,
                                                       const TSettingValues& Values) {
    const TSettingValues checked = CheckSettings(DoorlooptijdSettings(Context), Values);
    TDoorlooptijdCriteria criteria;
    ReadPeriod(checked, criteria.Van, criteria.Tot);
    criteria.Aantal = SettingFlag(checked, "rbAantal");
    criteria.Periode = ReadPeriodKind(checked);
    return criteria;
}

void ComputeDoorlooptijdChart(TReportContext& Context, const TDoorlooptijdDef& def,
                              const TDoorlooptijdCriteria& Criteria, TChart& Chart) {
    if (Criteria.Aantal) {
        ComputeAantal(Context.Database, def, Criteria.Van, Criteria.Tot, Chart);
    } else {
        ComputeStartDatum(Context.Database, def, Criteria.Periode, Criteria.Van, Criteria.Tot, Chart);
    }
}

// The result holds exactly one chart. It is set up for the mode and then filled in place through
// back(), which is why the Excel step can take Charts.at(0).
TReportResult ComputeDoorlooptijdResult(TReportContext& Context, const TDoorlooptijdDef& def,
                                        const TDoorlooptijdCriteria& Criteria) {
    TReportResult result;
    result.Charts.emplace_back();
    if (Criteria.Aantal) {
        SetupAantalChart(result.Charts.back(), def);
    } else {
        SetupStartDatumChart(result.Charts.back(), def);
    }
    ComputeDoorlooptijdChart(Context, def, Criteria, result.Charts.back());
    return result;
}

TReportModuleSpec DoorlooptijdModuleSpec(const char* Key, const char* Caption, TDoorlooptijdModule Module) {
    // The def is looked up once and its address is captured by the compute lambda, so the module's
    // def must outlive the returned spec.
    const TDoorlooptijdDef* def = &DoorlooptijdModule(Module);
    return TReportModuleSpec{
        Key,
        Caption,
        ReportGroup::Doorlooptijden,
        DoorlooptijdSettings,
        [def](TReportContext& context, const TSettingValues& values) {
            // Criteria are rebuilt from the values on every run, so a bad value raises before the
            // chart is touched.
            return ComputeDoorlooptijdResult(context, *def,
                                             DoorlooptijdCriteriaFromSettings(context, values));
        },
        [](const TReportResult& result, TmodExcel& excel) { excel.ExportToExcel(result.Charts.at(0)); },
    };
}
