/*
 * Computes the Vergunningen module, which gives a bar chart of the permits or exemptions in force
 * during one year, counted per kind, and a monthly overview table of that year. Settings are
 * checked and turned into criteria. Their subject part becomes an SQL clause on subject numbers,
 * and the history table gets that clause rewritten through its business link. The chart labels
 * bars from the type table and takes one grouped count query. The overview adds, per month and per
 * fixed kind, current permits counted by type number and history permits counted by name.
 */
#include "vergunningen.h"

#include <cmath>
#include <map>

#include "Format.h"
#include "PermitReportSupport.h"
#include "QueryCloser.h"
#include "ReportSettings.h"
#include "SubjectCriteriaWords.h"
#include "SubjectQueryBuilder.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"

namespace {

// One row of the type table: the id that the count query groups on and the description that labels
// the bar.
struct TTypeRow {
    int Id = 0;
    std::string Beschrijving;
};

// Reads every row of the exemption-type or product-type table, taking the id from the column that
// table uses for it; a null description becomes an empty label. The rows keep the order the query
// returns, which becomes the order of the bars.
std::vector<TTypeRow> ReadTypes(TFbBaseDatabase& db, bool ontheffing) {
    std::vector<TTypeRow> types;
    TFbQuery& q =
        db.OpenQuery(ontheffing ? "select * from typeontheffing" : "select * from produkttype", ltDebug);
    TQueryCloser closer(q);
    const std::string idField = ontheffing ? "TYPEONTHEFFINGID" : "PRODUKTTYPEID";
    for (; !q.Eof(); q.Next()) {
        const TFbField b = q.FieldByName("BESCHRIJVING");
        types.push_back(TTypeRow{q.FieldByName(idField).AsInteger(), b.IsNull() ? "" : b.AsString()});
    }
    return types;
}

}  // namespace

// The fixed kinds of the monthly overview, in row order. Each pairs the name that history rows are
// matched on by text with the product type number that current permit rows are matched on. The
// list is built once, on first call.
const std::vector<TVergunningSoort>& VergunningSoorten() {
    static const std::vector<TVergunningSoort> soorten{{"Exploitatievergunning", 3},
                                                       {"Voorlopige vergunning", 23},
                                                       {"Vergunning Drank en Horeca", 1},
                                                       {"Nacht-, ochtendontheffing", 27},
                                                       {"Aanwezigheidsvergunning", 5},
                                                       {"Tap-ontheffing (art. 35)", 9},
                                                       {"Evenementenvergunning", 22},
                                                       {"Exploitatie speelautomatenhal", 26},
                                                       {"Seksinrichting", 24},
                                                       {"Escortbedrijf", 25}};
    return soorten;
}

// Asks the subject query builder for subject numbers only and wraps them as " AND SUBJECTNR IN
// (...)", a clause that the count statements append after their own conditions.
TSqlStatement VergunningenSubjectFilter(const TSubjectCriteria& Subject, TDatabaseType DatabaseType) {
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = true;
    options.DatabaseType = DatabaseType;
    return SubjectFilterStatement(MakeSubjectQuery(Subject, options, false), " AND SUBJECTNR IN (%s)", false);
}

// Makes the subject clause usable on the history table. An empty clause stays empty, so history
// rows are then not restricted. Otherwise a leading " AND" is dropped and the rest becomes the
// condition on bedrijf, reached through ges_bedrijf. For example, " AND SUBJECTNR IN (q)" becomes
// "and ges_bedrijfnr in (select ges_bedrijfid from ges_bedrijf where bedrijfnr in (select
// bedrijfid from bedrijf where ( SUBJECTNR IN (q))))".
TSqlStatement VergunningenHistorySubjectFilter(const TSqlStatement& SubjectFilter) {
    if (SubjectFilter.IsEmpty()) {
        return {};
    }
    const std::string prefix = " AND";
    TSqlStatement condition = SubjectFilter;
    if (SubjectFilter.Text().compare(0, prefix.size(), prefix) == 0) {
        condition.DropLeadingText(prefix.size());
    }
    return "and ges_bedrijfnr in (select ges_bedrijfid from ges_bedrijf where bedrijfnr in (select bedrijfid "
           "from bedrijf where (" +
           condition + ")))";
}

// Counts per kind what is in force at some moment of year J: granted before 1 January of J+1, and
// with no end of validity or one after 1 January of J. Both comparisons are strict, so a permit
// whose validity ends exactly on 1 January of J is left out. The first column is the count and the
// second the kind number; the subject clause follows the conditions.
TSqlStatement VergunningenCountSql(int Jaar, bool Ontheffing, const TSqlStatement& SubjectFilter) {
    const TSqlStatement start = SqlDateTime(EncodeDate(Jaar, 1, 1));
    const TSqlStatement einde = SqlDateTime(EncodeDate(Jaar + 1, 1, 1));
    if (Ontheffing) {
        return SqlFormat(
            "select count(typeontheffingnr), typeontheffingnr from ontheffing where (geldigheidsdatumeinde "
            "is null "
            "or geldigheidsdatumeinde > %s) and datumverlening < %s %s group by typeontheffingnr",
            start, einde, SubjectFilter);
    }
    return SqlFormat(
        "select count(produkttypenr), produkttypenr from vergunning where (geldigheidsdatum is null or "
        "geldigheidsdatum > %s) and verleningdatum < %s %s group by produkttypenr",
        start, einde, SubjectFilter);
}

// Empties the chart and sets its titles and one series whose points each get their own colour. A
// Jaar of 0 or below gives a title without a year, such as "Aantal vergunningen".
void SetupVergunningenChart(TChart& Chart, int Jaar, bool Ontheffing) {
    Chart.ClearSeries();
    const std::string wat = Ontheffing ? "ontheffingen" : "vergunningen";
    Chart.SetTitle(Jaar > 0 ? Format("Aantal %s in %d", wat, Jaar) : "Aantal " + wat);
    Chart.BottomAxis.Title = Ontheffing ? "Ontheffing" : "Vergunning";
    Chart.LeftAxis.Title = "Aantal";
    // The bars count what is in force during the year; the workbook names its column after the series.
    TChartSeries& series = Chart.AddSeries(Format("Aantal %s", wat));
    series.ColorEachPoint = true;
    Chart.Changed();
}

// Fills the chart's single series with one bar for each kind that has a count. Bars take x = 0, 1,
// 2 … in type-table order, so kinds without permits leave no gap.
void ComputeVergunningenChart(TFbBaseDatabase& Database, const TVergunningenCriteria& c, TChart& Chart) {
    SetupVergunningenChart(Chart, c.Jaar, c.Ontheffing);
    TChartSeries& series = Chart.Series(0);
    series.Clear();
    Chart.Changed();
    // Signals the chart again on every way out of this function, including the early return and
    // any exception from the queries, so that listeners see the final state of the series.
    struct ChangedOnExit {
        TChart& chart;
        ~ChangedOnExit() { chart.Changed(); }
    } changed{Chart};

    const std::vector<TTypeRow> types = ReadTypes(Database, c.Ontheffing);
    const TSqlStatement filter = VergunningenSubjectFilter(c.Subject, Database.DatabaseType());
    TFbQuery& q = Database.OpenQuery(VergunningenCountSql(c.Jaar, c.Ontheffing, filter), ltDebug);
    TQueryCloser closer(q);
    // Without kinds there is nothing to label a bar with, so the series stays empty.
    if (types.empty()) {
        return;
    }
    // Count rows by kind; the group of permits without a kind has no product type to show.
    std::map<int, int> counts;
    // The statement groups by kind number, so each number arrives once; a repeat would overwrite
    // the earlier count.
    for (; !q.Eof(); q.Next()) {
        const TFbField kind = q.Fields(1);
        if (!kind.IsNull()) {
            counts[kind.AsInteger()] = q.Fields(0).AsInteger();
        }
    }
    Chart.BottomAxis.SetMinMax(-1, q.RecordCount() + 1);
    int x = 0;
    // A counted kind number that does not occur in the type table gets no bar.
    for (const TTypeRow& type : types) {
        const auto it = counts.find(type.Id);
        if (it != counts.end()) {
            series.AddXY(x++, it->second, type.Beschrijving, ChartDefaultColor);
        }
    }
}

// The two blocks of the monthly overview, in row order. Each names the date column of vergunning
// and ges_vergunning that places a permit in a month.
const std::vector<TMaandBlok>& MaandBlokken() {
    static const std::vector<TMaandBlok> blokken{
        {"Aanvragen die hebben geleid tot een vergunning", "aanvraagdatum"}, {"Besluiten", "verleningdatum"}};
    return blokken;
}

// Counts current permits per product type number whose block date lies in [Start, Einde), the
// half-open month. A permit dated on the first of the next month is therefore counted there and
// only there.
TSqlStatement MaandVergunningSql(const TMaandBlok& blok, double Start, double Einde,
                                 const TSqlStatement& SubjectFilter) {
    return SqlFormat(
        "select produkttypenr, count(produkttypenr) from vergunning where  (%s >= %s and %s < %s) %s group "
        "by "
        "produkttypenr",
        blok.DatumVeld, SqlDateTime(Start), blok.DatumVeld, SqlDateTime(Einde), SubjectFilter);
}

// Receives the history form of the subject clause and groups by the kind's name in produkttype
// rather than by a number.
TSqlStatement MaandGeschiedenisSql(const TMaandBlok& blok, double Start, double Einde,
                                   const TSqlStatement& HistorySubjectFilter) {
    // History permits whose registration number no case carries. This is what "registratienummer not in
    // (select registratienummer from zaak where registratienummer is not null)" means, null included (a
    // permit without a number counts only while no case has a number), but written as look-ups by the
    // indexed number: the "not in" form read the whole case table for every history permit.
    return SqlFormat(
        "select produkttype, count(produkttype) from ges_vergunning where (%s >= %s and %s < %s) and "
        "((registratienummer is not null and not exists (select 1 from zaak z where z.registratienummer = "
        "ges_vergunning.registratienummer)) or (registratienummer is null and not exists (select 1 from "
        "zaak z where z.registratienummer is not null))) %s group by produkttype",
        blok.DatumVeld, SqlDateTime(Start), blok.DatumVeld, SqlDateTime(Einde), HistorySubjectFilter);
}

namespace {

// counts[k][m]: kind k, month m (0-based) of the block.
std::vector<std::vector<int>> MaandCounts(TFbBaseDatabase& Database, const TMaandBlok& blok,
                                          const TVergunningenCriteria& c) {
    // Runs two grouped queries for each of the 12 months and, per fixed kind, adds the current
    // count found by its type number to the history count found by its name. A null kind is
    // skipped, and a kind absent from a month's result adds 0. Example: in March, 4 current
    // permits with the first kind's number and 2 history rows with its name give counts[0][2] = 6.
    const auto& soorten = VergunningSoorten();
    const TSqlStatement filter = VergunningenSubjectFilter(c.Subject, Database.DatabaseType());
    const TSqlStatement historyFilter = VergunningenHistorySubjectFilter(filter);
    std::vector<std::vector<int>> counts(soorten.size(), std::vector<int>(12, 0));
    for (int m = 1; m <= 12; ++m) {
        const double start = EncodeDate(c.Jaar, m, 1);
        // December ends at 1 January of the next year instead of at a month 13.
        const double einde = m == 12 ? EncodeDate(c.Jaar + 1, 1, 1) : EncodeDate(c.Jaar, m + 1, 1);
        std::map<int, int> perType;
        {
            // Each query has its own scope, so its closer releases it before the next one opens.
            TFbQuery& q = Database.OpenQuery(MaandVergunningSql(blok, start, einde, filter), ltDebug);
            TQueryCloser closer(q);
            for (; !q.Eof(); q.Next()) {
                if (!q.Fields(0).IsNull()) {
                    perType[q.Fields(0).AsInteger()] = q.Fields(1).AsInteger();
                }
            }
        }
        std::map<std::string, int> perName;
        {
            TFbQuery& q =
                Database.OpenQuery(MaandGeschiedenisSql(blok, start, einde, historyFilter), ltDebug);
            TQueryCloser closer(q);
            for (; !q.Eof(); q.Next()) {
                if (!q.Fields(0).IsNull()) {
                    perName[q.Fields(0).AsString()] = q.Fields(1).AsInteger();
                }
            }
        }
        // Counts for kinds outside VergunningSoorten are read but never reach the table.
        for (std::size_t k = 0; k < soorten.size(); ++k) {
            const auto t = perType.find(soorten[k].ProduktType);
            const auto n = perName.find(soorten[k].Naam);
            counts[k][static_cast<std::size_t>(m - 1)] =
                (t == perType.end() ? 0 : t->second) + (n == perName.end() ? 0 : n->second);
        }
    }
    return counts;
}

// A count cell with both the text shown and the numeric value.
TResultCell Count(int n) {
    return TResultCell{std::to_string(n), static_cast<double>(n)};
}

}  // namespace

// Builds the monthly overview with the columns Overzicht, Soort, one per month named with "mmmm",
// and Totaal. Each block gives one row per fixed kind and then its totals row, so 2 blocks of 10
// kinds give 22 rows.
TResultTable ComputeMaandOverzicht(TFbBaseDatabase& Database, const TVergunningenCriteria& c) {
    const auto& soorten = VergunningSoorten();
    TResultTable table;
    table.SheetName = "Maandoverzicht";
    table.Title = {Format("Overzicht Horeca & Evenementen %d", c.Jaar)};
    table.AddColumn("Overzicht");
    table.AddColumn("Soort");
    for (int m = 1; m <= 12; ++m) {
        table.AddColumn(FormatDateTime("mmmm", EncodeDate(c.Jaar, m, 1)), TColumnKind::WholeNumber,
                        TSortKind::TypedValue);
    }
    table.AddColumn("Totaal", TColumnKind::WholeNumber, TSortKind::TypedValue);

    // MaandCounts runs 24 queries per block, which makes 48 for the whole overview.
    for (const TMaandBlok& blok : MaandBlokken()) {
        const std::vector<std::vector<int>> counts = MaandCounts(Database, blok, c);
        std::vector<int> monthTotals(12, 0);
        for (std::size_t k = 0; k < soorten.size(); ++k) {
            std::vector<TResultCell> row{TResultCell::OfText(blok.Titel),
                                         TResultCell::OfText(soorten[k].Naam)};
            int total = 0;
            for (std::size_t m = 0; m < 12; ++m) {
                row.push_back(Count(counts[k][m]));
                total += counts[k][m];
                monthTotals[m] += counts[k][m];
            }
            row.push_back(Count(total));
            table.AddRow(std::move(row));
        }
        std::vector<TResultCell> totals{TResultCell::OfText(blok.Titel), TResultCell::OfText("Totaal")};
        int total = 0;
        for (int t : monthTotals) {
            totals.push_back(Count(t));
            total += t;
        }
        totals.push_back(Count(total));
        // The totals row is the only one added with the flag true. Its Totaal, the sum of the
        // month totals, equals the sum of the kinds' totals.
        table.AddRow(std::move(totals), true);
    }
    return table;
}

// The criteria lines: the year with the span it covers, the kind, and then the subject criteria
// taken from the checked values kept in c.Settings.
std::vector<std::string> VergunningenCriteriaWords(const TVergunningenCriteria& c) {
    std::vector<std::string> lines{
        Format("Jaar: %d (in werking van 01-01-%d t/m 31-12-%d)", c.Jaar, c.Jaar, c.Jaar),
        c.Ontheffing ? "Soort: ontheffingen" : "Soort: vergunningen"};
    for (std::string& line : SubjectCriteriaWords(c.Settings)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// The year defaults to the year of the context's moment and is limited to 1980 to 2030, the range
// of the frame's spin box; the exemption flag defaults to off. The search screen's settings
// follow.
std::vector<TSettingSpec> VergunningenSettings(TReportContext& Context) {
    std::vector<TSettingSpec> specs{
        Setting("txtJaar", TSettingKind::WholeNumber, std::to_string(YearOf(Context.Now)), "Jaar",
                {"1980", "2030"}),
        Setting("cbxOntheffing", TSettingKind::Flag, "0", "1: ontheffingen in plaats van vergunningen"),
    };
    for (TSettingSpec& spec : SubjectSettingSpecs()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

// The values are checked against the specs first, so Jaar and Ontheffing are read from checked
// values; the checked set is kept for the criteria words.
TVergunningenCriteria VergunningenCriteria(TReportContext& Context, const TSettingValues& Values) {
    const TSettingValues values = CheckSettings(VergunningenSettings(Context), Values);
    TVergunningenCriteria c;
    c.Settings = values;
    c.Jaar = SettingWholeNumber(values, "txtJaar");
    c.Ontheffing = SettingFlag(values, "cbxOntheffing");
    c.Subject = SubjectCriteriaFromSettings(values);
    return c;
}

// The chart is put into the result before it is filled, so it is computed in place as Charts[0],
// the chart the frame shows. The monthly overview is the only table.
TReportResult ComputeVergunningen(TReportContext& Context, const TVergunningenCriteria& c) {
    TReportResult result;
    result.Title = Format("%s %d", c.Ontheffing ? "Ontheffingen" : "Vergunningen", c.Jaar);
    result.Criteria = VergunningenCriteriaWords(c);
    result.Charts.emplace_back();
    ComputeVergunningenChart(Context.Database, c, result.Charts[0]);
    result.Tables.push_back(ComputeMaandOverzicht(Context.Database, c));
    return result;
}

const TReportModuleSpec& VergunningenModule() {
    static const TReportModuleSpec spec{
        "vergunningen",
        "Vergunningen",
        ReportGroup::Algemeen,
        [](TReportContext& context) { return VergunningenSettings(context); },
        [](TReportContext& context, const TSettingValues& values) {
            // Every computation checks the values again through VergunningenCriteria.
            return ComputeVergunningen(context, VergunningenCriteria(context, values));
        },
        // The workbook is the result's: the chart, then the monthly overview.
        nullptr,
    };
    return spec;
}
