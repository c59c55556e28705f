#pragma once

#include <string>
#include <vector>

#include "Chart.h"

class TFbBaseDatabase;

// Period kinds of the statistical reports.
enum TPeriodKind : int { pkMonth = 0, pkWeek = 1, pkDay = 2 };

// The start of the period holding ADate, without time: the first of the month, the Sunday on or before the
// date (weeks run from Sunday to Saturday), or the day itself for any other kind.
double PeriodStart(int Periode, double ADate);

// The start of the period after the one that starts at X.
double NextPeriodStart(int Periode, double X);
// The axis grouping of a period kind.
TDateBucket DateBucketOf(int Periode);
// The label of a slot of the chart view: PeriodLabel, with the year when the shown period crosses a year
// ("jan 2026", "Week 0 2026", "1-1-2026").
std::string BucketLabel(int Periode, double X, bool WithYear);

// The label of a period start: "Week n" (n = whole weeks since 1 January of its year, the week holding
// 1 January being 0), the short month name ("jan"), or "d-m".
std::string PeriodLabel(int Periode, double X);

// The counting query of MaakSeries: flag-history records with any of the codes, per date, optionally only
// for processes matching Filter (and then of the user, when GebruikerID is not -1). Codes are quoted safely.
std::string MaakSeriesSql(int GebruikerID, const std::vector<std::string>& Codes, const std::string& Filter);

// One row of that query.
struct TDateCount {
    bool DateIsNull = false;
    double Datum = 0;
    double Count = 0;
};

// Fills the series from the rows: one point per period, in the order periods are first met, counts of rows in
// the same period summed. Sets the bottom axis to Van - 3 .. Tot + 3 days with the period Van .. Tot grouped
// by Periode (what the chart view shows), and the left axis minimum to 0,
// and raises the left maximum to the largest count + 2 when that is higher (it is never lowered).
void FillSeriesFromCounts(TChart& Chart, TChartSeries& Series, int Periode, double Van, double Tot,
                          const std::vector<TDateCount>& Rows);

// The whole MaakSeries: runs the query on the session and fills the series. Raises "Geen vlaggen
// meegegeven in TsfmGestarteProcessen.MaakSeries" without codes; a failing query leaves the series as it was.
void MaakSeries(TFbBaseDatabase& Database, TChart& Chart, TChartSeries& Series, int GebruikerID, int Periode,
                double Van, double Tot, const std::vector<std::string>& Codes, const std::string& Filter);
