#pragma once

#include <string>
#include <vector>

#include "Chart.h"

class TFbBaseDatabase;
class TSqlStatement;

// Period kinds of the statistical reports.
enum TPeriodKind : int { pkMonth = 0, pkWeek = 1, pkDay = 2 };

// The start of the period holding ADate, without time: the first of the month, the Sunday on or before the
// date (weeks run from Sunday to Saturday), or the day itself for any other kind.
double PeriodStart(int Periode, double ADate);

// The start of the period after the one that starts at X.
double NextPeriodStart(int Periode, double X);
// The axis grouping of a period kind.
TDateBucket DateBucketOf(int Periode);

// The buckets of the chosen period Van .. Tot (whole days, both included), in order: per bucket the first day
// of it that lies inside the period. The first and last bucket may be partial ("13 June" for June when the
// period starts on 13 June); a bucket counts only the days from its first day inside the period up to the
// next bucket or the end of the period.
std::vector<double> PeriodBuckets(int Periode, double Van, double Tot);

// Whether the labels of the period's buckets name their year: the first and the last bucket lie in
// different years.
bool PeriodNamesYear(int Periode, double Van, double Tot);

// The label of the bucket holding X within the period Van .. Tot: PeriodLabel, with the year when WithYear
// ("jan 2026", "Week 0 2026", "1-1-2026"). A bucket that the period cuts shows the days it holds:
// "13-30 jun 2026", "Week 23 (13-14 jun)".
std::string BucketLabel(int Periode, double X, bool WithYear, double Van, double Tot);
// The label of a whole bucket (no period cuts it).
std::string BucketLabel(int Periode, double X, bool WithYear);

// The label of a period start: "Week n" (n = whole weeks since 1 January of its year, the week holding
// 1 January being 0), the short month name ("jan"), or "d-m".
std::string PeriodLabel(int Periode, double X);

// The period as a criteria line: "Periode: 13-06-2026 t/m 13-12-2026".
std::string PeriodWords(double Van, double Tot);
// "per maand", "per week" or "per dag".
std::string PeriodKindWords(int Periode);

// The counting query of MaakSeries: flag-history records with any of the codes dated within the period
// Van .. Tot (from 00:00 on Van up to, not including, 00:00 after Tot; both moments are parameters), per
// date, optionally only for processes matching Filter (and then of the user, when GebruikerID is not -1).
// Codes are quoted safely.
TSqlStatement MaakSeriesSql(int GebruikerID, const std::vector<std::string>& Codes,
                            const TSqlStatement& Filter, double Van, double Tot);

// One row of that query.
struct TDateCount {
    bool DateIsNull = false;
    double Datum = 0;
    double Count = 0;
};

// Fills the series from the rows: one point per bucket of the period Van .. Tot (PeriodBuckets), x the
// bucket's first day inside the period, y the sum of the counts of the rows dated in that bucket and inside
// the period (0 for a bucket without rows), the label BucketLabel. Rows outside the period are not counted.
// Sets the bottom axis to Van - 3 .. Tot + 3 days with the period Van .. Tot grouped by Periode (what the
// chart view shows), and the left axis minimum to 0, and raises the left maximum to the largest count + 2
// when that is higher (it is never lowered).
void FillSeriesFromCounts(TChart& Chart, TChartSeries& Series, int Periode, double Van, double Tot,
                          const std::vector<TDateCount>& Rows);

// The whole MaakSeries: runs the query on the session and fills the series. Raises "Geen vlaggen
// meegegeven in TsfmGestarteProcessen.MaakSeries" without codes; a failing query leaves the series as it was.
void MaakSeries(TFbBaseDatabase& Database, TChart& Chart, TChartSeries& Series, int GebruikerID, int Periode,
                double Van, double Tot, const std::vector<std::string>& Codes, const TSqlStatement& Filter);
// The same with a filter without values of its own.
void MaakSeries(TFbBaseDatabase& Database, TChart& Chart, TChartSeries& Series, int GebruikerID, int Periode,
                double Van, double Tot, const std::vector<std::string>& Codes, const std::string& Filter);
