/*
 * Builds the work-queue chart. The queues are read from STATELIST, and each gets one counting
 * statement over the waiting states, optionally narrowed to one user's processes; each count
 * becomes one bar. Settings are checked into criteria first, then the chart is set up and filled,
 * and its title is copied into the report result.
 */
#include "werkvoorraad.h"

#include "CommonSettings.h"
#include "ReportSettings.h"

#include "Format.h"
#include "QueryCloser.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"

void SetupWerkvoorraadChart(TChart& Chart) {
    // Old series are cleared first, so a chart that was used before still ends with exactly one
    // series, which ComputeWerkvoorraad reaches as Series(0).
    Chart.ClearSeries();
    Chart.SetTitle("Lege grafiek");
    Chart.BottomAxis.Title = "Bakken";
    Chart.LeftAxis.Title = "Aantal";
    Chart.ShowLegend = true;
    // The bars count the steps waiting now; the workbook names its column after the series.
    TChartSeries& series = Chart.AddSeries("Aantal wachtende stappen");
    series.ColorEachPoint = true;
    series.ShowMarks = false;
    Chart.Changed();
}

std::vector<TWerkQueue> ReadWerkQueues(TFbBaseDatabase& Database) {
    std::vector<TWerkQueue> queues;
    // Ordered by id so the bars keep the same left-to-right order on every computation.
    TFbQuery& q = Database.OpenQuery("SELECT * FROM STATELIST ORDER BY STATELISTID", ltDebug);
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        TWerkQueue queue;
        queue.Id = q.FieldByName("STATELISTID").AsInteger();
        queue.Description =
            q.FieldByName("DESCRIPTION").IsNull() ? "" : q.FieldByName("DESCRIPTION").AsString();
        queues.push_back(std::move(queue));
    }
    return queues;
}

std::string WerkvoorraadCountSql(int QueueId, int GebruikerID) {
    std::string sql = Format(
        "select count(stateid) from state where edgenr in (select edgenr from edgestatelist where "
        "statelistnr = %d)",
        QueueId);
    // -1 means all users. Any other id appends an outer-level condition, e.g. queue 3 and user 7
    // give "... statelistnr = 3) and procesnr in (select procesid from proces where gebruikernr =
    // 7)".
    if (GebruikerID != -1) {
        sql += " and procesnr in (select procesid from proces where gebruikernr = " +
               std::to_string(GebruikerID) + ")";
    }
    return sql;
}

void ComputeWerkvoorraad(TFbBaseDatabase& Database, int GebruikerID, const std::string& GebruikerText,
                         double Today, TChart& Chart) {
    // A chart without series gets the standard setup, so that Series(0) below exists.
    if (Chart.SeriesCount() == 0) {
        SetupWerkvoorraadChart(Chart);
    }
    Chart.SetTitle(
        Format("Huidige werkvoorraad van %s (%s)", GebruikerText, FormatDateTime("dd-mm-yy", Today)));
    TChartSeries& series = Chart.Series(0);
    // Old bars are removed and the change is announced before the queries run, so a viewer sees
    // the emptied chart rather than stale counts.
    series.Clear();
    Chart.Changed();
    // The destructor announces the change on every exit, also when a database error raises, so the
    // bars added so far are shown.
    struct ChangedOnExit {
        TChart& chart;
        ~ChangedOnExit() { chart.Changed(); }
    } changed{Chart};

    std::vector<TWerkQueue> queues = ReadWerkQueues(Database);
    const auto n = static_cast<int>(queues.size());
    for (int i = 0; i < n; ++i) {
        int count = Database.CountRecord(WerkvoorraadCountSql(queues[i].Id, GebruikerID), ltDebug);
        // The axis runs from 0 to n + 1 so the bars at 1..n keep a margin; with 3 queues it spans
        // 0..4.
        Chart.BottomAxis.SetMinMax(0, n + 1);
        series.AddXY(i + 1, count, queues[i].Description, ChartDefaultColor);
    }
}

std::vector<TSettingSpec> WerkvoorraadSettings(TReportContext& Context) {
    return {TGebruikerChoice::Read(Context.Database).Setting()};
}

TWerkvoorraadCriteria WerkvoorraadCriteriaFromSettings(TReportContext& Context,
                                                       const TSettingValues& Values) {
    const TGebruikerChoice users = TGebruikerChoice::Read(Context.Database);
    // Values that do not fit the user setting raise here, before any counting statement runs.
    const TSettingValues checked = CheckSettings({users.Setting()}, Values);
    TWerkvoorraadCriteria criteria;
    criteria.GebruikerText = SettingText(checked, "cbxGebruiker");
    // The picked text is mapped back to a user id; WerkvoorraadCriteriaWords treats -1 as all
    // users.
    criteria.GebruikerID = users.IdOf(criteria.GebruikerText);
    return criteria;
}

void ComputeWerkvoorraadChart(TReportContext& Context, const TWerkvoorraadCriteria& Criteria, TChart& Chart) {
    // Only the date part of Now reaches the chart title.
    ComputeWerkvoorraad(Context.Database, Criteria.GebruikerID, Criteria.GebruikerText, DateOf(Context.Now),
                        Chart);
}

std::vector<std::string> WerkvoorraadCriteriaWords(const TWerkvoorraadCriteria& Criteria, double Now) {
    return {"Gebruiker: " +
                (Criteria.GebruikerID == -1 ? std::string("Alle gebruikers") : Criteria.GebruikerText),
            "Stand op: " + FormatDateTime("dd-mm-yyyy", Now)};
}

TReportResult ComputeWerkvoorraadResult(TReportContext& Context, const TWerkvoorraadCriteria& Criteria) {
    TReportResult result;
    result.Criteria = WerkvoorraadCriteriaWords(Criteria, Context.Now);
    result.Charts.emplace_back();
    // The chart is set up before computing, so the result's chart has its series even when
    // counting fails midway.
    SetupWerkvoorraadChart(result.Charts.back());
    ComputeWerkvoorraadChart(Context, Criteria, result.Charts.back());
    // The chart's title names the user and the day: "Huidige werkvoorraad van allemaal (13-12-26)".
    result.Title = result.Charts.back().FirstTitleLine();
    return result;
}

const TReportModuleSpec& WerkvoorraadModule() {
    static const TReportModuleSpec module{
        "werkvoorraad",
        "Werkvoorraad",
        ReportGroup::Algemeen,
        WerkvoorraadSettings,
        [](TReportContext& context, const TSettingValues& values) {
            return ComputeWerkvoorraadResult(context, WerkvoorraadCriteriaFromSettings(context, values));
        },
        // The workbook is the result's, written by the renderer of every result.
        nullptr,
    };
    return module;
}
