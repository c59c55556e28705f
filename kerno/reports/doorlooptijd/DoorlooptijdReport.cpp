/*
 * Turns a lead-time definition and a period into a chart and a report result. Settings are checked
 * into criteria, and the chart of the chosen mode is set up. The history rows from Van on are read
 * in process and date order, and WalkLeadTimes pairs them into lead times. The fill functions then
 * keep the stages started in Van .. Tot and plot either averages per start period or counts per
 * whole days. All steps work on series 0 of one TChart, which OnlySeries creates when the chart
 * has none.
 */
#include "DoorlooptijdReport.h"

#include <algorithm>

#include "CommonSettings.h"
#include "Format.h"
#include "QueryCloser.h"
#include "ReportSeries.h"
#include "ReportSettings.h"
#include "SqlStatement.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"

namespace {

constexpr TChartColor Green = ChartRGB(0, 128, 0);

std::string PeriodTitle(const std::string& picture, double Van, double Tot) {
    return Format(picture, FormatDateTime("dd mmmm yy", Van), FormatDateTime("dd mmmm yy", Tot));
}

// The colour is set only when the series is created here; an existing series keeps whatever colour
// it has.
TChartSeries& OnlySeries(TChart& Chart, const char* title) {
    if (Chart.SeriesCount() == 0) {
        TChartSeries& series = Chart.AddSeries(title);
        series.Color = Green;
    }
    return Chart.Series(0);
}

constexpr const char* StartDatumSeries = "Gemiddelde doorlooptijd (dagen)";
constexpr const char* AantalSeries = "Aantal stappen";

// Starts a calculation: the series cleared, both minimums 0, the title set.
TChartSeries& BeginChart(TChart& Chart, const std::string& title, const char* seriesTitle) {
    TChartSeries& series = OnlySeries(Chart, seriesTitle);
    series.Clear();
    Chart.BottomAxis.SetMinimum(0);
    Chart.LeftAxis.SetMinimum(0);
    Chart.SetTitle(title);
    return series;
}

}  // namespace

// The order by procesnr, datum and code is what WalkLeadTimes relies on: it resets its remembered
// start when the process number changes and pairs an end only with an earlier start.
TSqlStatement DoorlooptijdSql(const TDoorlooptijdDef& def, double Van) {
    std::string sql = "select * from vlaghistorie where (";
    for (std::size_t i = 0; i < def.QueryCodes.size(); ++i) {
        if (i > 0) {
            sql += " or ";
        }
        // Each code is escaped before it is quoted into the text, so a quote inside a code cannot
        // end the literal.
        sql += "code='" + EscapeSQLString(def.QueryCodes[i]) + "'";
    }
    sql += ") and datum >= ";
    // DateOf drops the time of Van, so flags from 00:00 on that day are included; there is no
    // upper bound, because an end may lie after Tot.
    return sql + SqlDateTime(DateOf(Van)) + " order by procesnr, datum, code";
}

std::vector<TFlagRow> ReadDoorlooptijdFlags(TFbBaseDatabase& Database, const TDoorlooptijdDef& def,
                                            double Van) {
    std::vector<TFlagRow> rows;
    TFbQuery& q = Database.OpenQuery(DoorlooptijdSql(def, Van), ltDebug);
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        TFlagRow row;
        const auto& proces = q.FieldByName("PROCESNR");
        const auto& datum = q.FieldByName("DATUM");
        const auto& code = q.FieldByName("CODE");
        // Empty fields become 0 or an empty string; a start dated 0 then counts as no start in the
        // walk, and an empty code is Other or, in an any-other module, not an end.
        row.ProcesNr = proces.IsNull() ? 0 : proces.AsInteger();
        row.Datum = datum.IsNull() ? 0 : datum.AsDateTime();
        row.Code = code.IsNull() ? std::string() : code.AsString();
        rows.push_back(std::move(row));
    }
    return rows;
}

void SetupStartDatumChart(TChart& Chart, const TDoorlooptijdDef& def) {
    // Clearing the series first makes OnlySeries create a fresh green series under this mode's
    // title.
    Chart.ClearSeries();
    Chart.SetTitle("Lege grafiek");
    Chart.ShowLegend = false;
    Chart.BottomAxis.DateTime = true;
    Chart.BottomAxis.Title = def.StartDatumBottomTitle;
    Chart.LeftAxis.Title = "Aantal dagen";
    OnlySeries(Chart, StartDatumSeries);
    Chart.Changed();
}

void SetupAantalChart(TChart& Chart, const TDoorlooptijdDef& def) {
    Chart.ClearSeries();
    Chart.SetTitle("Lege grafiek");
    Chart.ShowLegend = def.AantalLegend;
    Chart.BottomAxis.DateTime = false;
    Chart.BottomAxis.Title = def.AantalBottomTitle;
    Chart.LeftAxis.Title = def.AantalLeftTitle;
    OnlySeries(Chart, AantalSeries);
    Chart.Changed();
}

void FillStartDatumChart(TChart& Chart, const TDoorlooptijdDef& def, const std::vector<TLeadTime>& leadTimes,
                         int Periode, double Van, double Tot) {
    TChartSeries& series = OnlySeries(Chart, StartDatumSeries);
    series.Clear();
    // Example for Vergunning with Van 1 March and Tot 31 August: the axis runs from 19 February to
    // 10 September, ten days beyond each end.
    Chart.BottomAxis.SetMinMax(DateOf(Van) + def.StartAxisFrom, DateOf(Tot) + def.StartAxisTo);
    Chart.BottomAxis.SetPeriod(DateBucketOf(Periode), DateOf(Van), DateOf(Tot));
    std::vector<TPeriodAverage> averages =
        AveragePerStartPeriod(StartedInPeriod(leadTimes, Van, Tot), Periode);
    // AveragePerStartPeriod returns buckets in first-seen order, so they are sorted by period
    // start before being added as points.
    std::sort(averages.begin(), averages.end(),
              [](const TPeriodAverage& a, const TPeriodAverage& b) { return a.Periode < b.Periode; });
    const bool withYear = PeriodNamesYear(Periode, Van, Tot);
    int largest = 0;
    for (const TPeriodAverage& p : averages) {
        // A bucket that begins before Van, such as the month of 1 January when Van is 15 January,
        // is drawn at Van so it stays inside the period.
        const double x = std::max(p.Periode, DateOf(Van));
        series.AddXY(x, p.Average, BucketLabel(Periode, x, withYear, Van, Tot));
        largest = std::max(largest, p.Average);
    }
    // The largest average starts at 0, so an empty result gives a left axis of 0 to 2.
    Chart.LeftAxis.SetMinMax(0, largest + 2);
    Chart.Changed();
}

void FillAantalChart(TChart& Chart, const std::vector<TLeadTime>& leadTimes, double Van, double Tot) {
    TChartSeries& series = OnlySeries(Chart, AantalSeries);
    series.Clear();
    std::vector<TDaysCount> counts = CountPerDays(StartedInPeriod(leadTimes, Van, Tot));
    // CountPerDays also returns first-seen order, so the bars are sorted by number of days.
    std::sort(counts.begin(), counts.end(),
              [](const TDaysCount& a, const TDaysCount& b) { return a.Days < b.Days; });
    int largestDays = 0;
    int largestCount = 0;
    for (const TDaysCount& d : counts) {
        series.AddXY(d.Days, d.Count);
        largestDays = std::max(largestDays, d.Days);
        largestCount = std::max(largestCount, d.Count);
    }
    // The days axis runs from 0 to past the longest lead time, so that every bar is in view.
    Chart.BottomAxis.SetMinMax(0, std::max(largestDays, 5) + 2);
    Chart.LeftAxis.SetMinMax(0, largestCount + 2);
    Chart.Changed();
}

void ComputeStartDatum(TFbBaseDatabase& Database, const TDoorlooptijdDef& def, int Periode, double Van,
                       double Tot, TChart& Chart) {
    BeginChart(Chart, PeriodTitle(def.StartDatumTitle, Van, Tot), StartDatumSeries);
    // Changed is called once the title is set and the series cleared, before the query runs, so a
    // view shows the cleared chart even when reading the history fails.
    Chart.Changed();
    const auto rows = ReadDoorlooptijdFlags(Database, def, Van);
    FillStartDatumChart(Chart, def, WalkLeadTimes(def, rows), Periode, Van, Tot);
}

void ComputeAantal(TFbBaseDatabase& Database, const TDoorlooptijdDef& def, double Van, double Tot,
                   TChart& Chart) {
    BeginChart(Chart, PeriodTitle(def.AantalTitle, Van, Tot), AantalSeries);
    Chart.Changed();
    const auto rows = ReadDoorlooptijdFlags(Database, def, Van);
    FillAantalChart(Chart, WalkLeadTimes(def, rows), Van, Tot);
}

std::vector<TSettingSpec> DoorlooptijdSettings(TReportContext& Context) {
    // The period settings come first, then the two mode flags (start date on by default), then the
    // grouping flags.
    std::vector<TSettingSpec> specs = PeriodSettings(Context.Now);
    specs.push_back(Setting("rbStartDatum", TSettingKind::Flag, "1", "Grafiek naar startdatum (1 of 0)"));
    specs.push_back(Setting("rbAantal", TSettingKind::Flag, "0", "Grafiek naar aantal (1 of 0)"));
    for (TSettingSpec& spec : PeriodKindSettings()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

TDoorlooptijdCriteria DoorlooptijdCriteriaFromSettings(TReportContext& Context,
                                                       const TSettingValues& Values) {
    // Values are checked against the same specs the module advertises, so an unknown or ill-formed
    // value is refused before any query.
    const TSettingValues checked = CheckSettings(DoorlooptijdSettings(Context), Values);
    TDoorlooptijdCriteria criteria;
    ReadPeriod(checked, criteria.Van, criteria.Tot);
    // Only rbAantal decides the mode; rbStartDatum is checked but not read here.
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

std::vector<std::string> DoorlooptijdCriteriaWords(const TDoorlooptijdCriteria& Criteria) {
    return {PeriodWords(Criteria.Van, Criteria.Tot),
            Criteria.Aantal ? std::string("Grafiek: naar aantal dagen")
                            : "Grafiek: naar startdatum, " + PeriodKindWords(Criteria.Periode),
            "Geteld: de stappen die in de periode begonnen"};
}

TReportResult ComputeDoorlooptijdResult(TReportContext& Context, const TDoorlooptijdDef& def,
                                        const TDoorlooptijdCriteria& Criteria) {
    TReportResult result;
    // The result holds exactly one chart, set up for the chosen mode before the calculation fills
    // it.
    result.Charts.emplace_back();
    if (Criteria.Aantal) {
        SetupAantalChart(result.Charts.back(), def);
    } else {
        SetupStartDatumChart(result.Charts.back(), def);
    }
    ComputeDoorlooptijdChart(Context, def, Criteria, result.Charts.back());
    // The title comes from the chart, which BeginChart has given the period title with both dates
    // filled in.
    result.Title = result.Charts.back().FirstTitleLine();
    result.Criteria = DoorlooptijdCriteriaWords(Criteria);
    return result;
}

TReportModuleSpec DoorlooptijdModuleSpec(const char* Key, const char* Caption, TDoorlooptijdModule Module) {
    // The pointer refers to a function-local static in DoorlooptijdModule, so the lambda can hold
    // it for as long as the program runs.
    const TDoorlooptijdDef* def = &DoorlooptijdModule(Module);
    return TReportModuleSpec{
        Key,
        Caption,
        ReportGroup::Doorlooptijden,
        DoorlooptijdSettings,
        [def](TReportContext& context, const TSettingValues& values) {
            return ComputeDoorlooptijdResult(context, *def,
                                             DoorlooptijdCriteriaFromSettings(context, values));
        },
        {},
    };
}
