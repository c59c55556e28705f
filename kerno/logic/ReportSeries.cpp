/*
 * Builds the date axis and the counts of the statistical charts. PeriodStart and NextPeriodStart
 * step through months, weeks from Sunday, or days. PeriodBuckets clips those steps to the chosen
 * period, and the label functions name each bucket, naming cut buckets by their days. MaakSeries
 * builds the counting query and reads its rows into TDateCount values, and FillSeriesFromCounts
 * sums them per bucket into the series and sets the axes.
 */
#include "ReportSeries.h"

#include <algorithm>
#include <cmath>

#include "Format.h"
#include "QueryCloser.h"
#include "SqlStatement.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"

double PeriodStart(int Periode, double ADate) {
    // DateOf drops the time part, so every result is a whole day.
    double d = DateOf(ADate);
    switch (Periode) {
        case pkMonth: {
            int year = 0, month = 0, day = 0;
            DecodeDate(d, year, month, day);
            return EncodeDate(year, month, 1);
        }
        case pkWeek:
            // DayOfWeek counts 1 for Sunday up to 7 for Saturday.
            return d - (DayOfWeek(d) - 1);
        default:
            return d;
    }
}

std::string PeriodLabel(int Periode, double X) {
    switch (Periode) {
        case pkWeek: {
            double jan1 = EncodeDate(YearOf(X), 1, 1);
            // Counts whole days since 1 January of X's own year and divides down to weeks: 15
            // January gives 14 days and "Week 2".
            auto days = static_cast<long>(std::floor(X) - jan1);
            return "Week " + std::to_string(days / 7);
        }
        case pkMonth:
            return FormatDateTime("mmm", X);
        default:
            return FormatDateTime("d-m", X);
    }
}

double NextPeriodStart(int Periode, double X) {
    switch (Periode) {
        case pkMonth: {
            int year = 0, month = 0, day = 0;
            DecodeDate(DateOf(X), year, month, day);
            return month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
        }
        case pkWeek:
            // Week and day add 7 or 1 days, so for weeks X must already be a Sunday for the result
            // to stay on Sundays.
            return DateOf(X) + 7;
        default:
            return DateOf(X) + 1;
    }
}

TDateBucket DateBucketOf(int Periode) {
    switch (Periode) {
        case pkMonth:
            return TDateBucket::Month;
        case pkWeek:
            return TDateBucket::Week;
        default:
            return TDateBucket::Day;
    }
}

std::string BucketLabel(int Periode, double X, bool WithYear) {
    if (!WithYear) {
        return PeriodLabel(Periode, X);
    }
    switch (Periode) {
        case pkMonth:
            return FormatDateTime("mmm yyyy", X);
        case pkWeek:
            return PeriodLabel(Periode, X) + FormatDateTime(" yyyy", X);
        default:
            return FormatDateTime("d-m-yyyy", X);
    }
}

namespace {

// "13-30 jun", "28 jun-4 jul" or "13 jun": the days First .. Last.
std::string DayRange(double First, double Last) {
    if (First == Last) {
        return FormatDateTime("d mmm", First);
    }
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    DecodeDate(First, y1, m1, d1);
    DecodeDate(Last, y2, m2, d2);
    if (y1 == y2 && m1 == m2) {
        return std::to_string(d1) + "-" + FormatDateTime("d mmm", Last);
    }
    return FormatDateTime("d mmm", First) + "-" + FormatDateTime("d mmm", Last);
}

}  // namespace

std::string BucketLabel(int Periode, double X, bool WithYear, double Van, double Tot) {
    // Example, per month, period 13 Jun .. 13 Dec: an X in June gives start 1 Jun, last 30 Jun,
    // from 13 Jun and to 30 Jun. The bucket is cut, so the label becomes the day range.
    const double start = PeriodStart(Periode, X);
    const double last = NextPeriodStart(Periode, start) - 1;
    const double from = std::max(start, DateOf(Van));
    const double to = std::min(last, DateOf(Tot));
    const bool cut = from != start || to != last;
    // Uses the whole-bucket label when nothing is cut, when X lies outside the period (from after
    // to), or for days.
    if (!cut || from > to || (Periode != pkMonth && Periode != pkWeek)) {
        return BucketLabel(Periode, start, WithYear);
    }
    const std::string days = DayRange(from, to) + (WithYear ? FormatDateTime(" yyyy", to) : std::string());
    if (Periode == pkMonth) {
        return days;
    }
    return PeriodLabel(pkWeek, start) + " (" + days + ")";
}

std::vector<double> PeriodBuckets(int Periode, double Van, double Tot) {
    std::vector<double> buckets;
    const double first = DateOf(Van);
    const double last = DateOf(Tot);
    // A reversed period yields no buckets, so the chart gets no points.
    if (first > last) {
        return buckets;
    }
    // The first step starts at the period start on or before Van, and max lifts it to Van. Per
    // month with Van on 13 Jun, the buckets are 13 Jun, 1 Jul, 1 Aug, and so on up to the last
    // start not after Tot.
    for (double x = PeriodStart(Periode, first); x <= last; x = NextPeriodStart(Periode, x)) {
        buckets.push_back(std::max(x, first));
    }
    return buckets;
}

bool PeriodNamesYear(int Periode, double Van, double Tot) {
    // Compares the years of the first and last period starts. A week that starts in late December
    // therefore makes the labels name years, even when Van and Tot share a year.
    return DateOf(Van) <= DateOf(Tot) &&
           YearOf(PeriodStart(Periode, Van)) != YearOf(PeriodStart(Periode, Tot));
}

std::string PeriodWords(double Van, double Tot) {
    return "Periode: " + FormatDateTime("dd-mm-yyyy", Van) + " t/m " + FormatDateTime("dd-mm-yyyy", Tot);
}

std::string PeriodKindWords(int Periode) {
    switch (Periode) {
        case pkMonth:
            return "per maand";
        case pkWeek:
            return "per week";
        default:
            return "per dag";
    }
}

TSqlStatement MaakSeriesSql(int GebruikerID, const std::vector<std::string>& Codes,
                            const TSqlStatement& Filter, double Van, double Tot) {
    if (Codes.empty()) {
        throw XOException("Geen vlaggen meegegeven in TsfmGestarteProcessen.MaakSeries");
    }
    std::string text = "select count(vlaghistorieid), datum from vlaghistorie where (";
    // The codes are joined as "(code='A') OR(code='B') ", each one escaped, inside one pair of
    // brackets, so the date conditions that follow apply to all of them.
    for (std::size_t i = 0; i < Codes.size(); ++i) {
        text += Format("(code='%s') ", EscapeSQLString(Codes[i]));
        if (i + 1 < Codes.size()) {
            text += "OR";
        }
    }
    text += ")";
    // The period: from 00:00 on its first day up to (not including) 00:00 after its last day.
    TSqlStatement sql(text);
    sql += " and datum >= " + SqlDateTime(DateOf(Van)) + " and datum < " + SqlDateTime(DateOf(Tot) + 1);
    if (!Filter.IsEmpty()) {
        // The user condition is added only together with a filter. Without a filter, every user is
        // counted, whatever GebruikerID is.
        if (GebruikerID == -1) {
            sql += SqlFormat(" and procesnr in ( select procesid from proces where %s)", Filter);
        } else {
            sql += SqlFormat(" and procesnr in ( select procesid from proces where %s and gebruikernr = %d)",
                             Filter, GebruikerID);
        }
    }
    // The query gives one row per distinct datum value, and FillSeriesFromCounts floors each one
    // to its day before summing.
    sql += TSqlStatement(" group by datum");
    return sql;
}

void FillSeriesFromCounts(TChart& Chart, TChartSeries& Series, int Periode, double Van, double Tot,
                          const std::vector<TDateCount>& Rows) {
    Series.Clear();
    Chart.BottomAxis.SetMaximum(Tot + 3);
    Chart.BottomAxis.SetMinimum(Van - 3);
    Chart.BottomAxis.SetPeriod(DateBucketOf(Periode), DateOf(Van), DateOf(Tot));
    Chart.LeftAxis.SetMinimum(0);

    const std::vector<double> buckets = PeriodBuckets(Periode, Van, Tot);
    std::vector<double> counts(buckets.size(), 0.0);
    const double begin = DateOf(Van);
    const double end = DateOf(Tot) + 1;
    for (const TDateCount& row : Rows) {
        if (row.DateIsNull || row.Datum < begin || row.Datum >= end) {
            continue;
        }
        // The last bucket that starts on or before the row's day.
        const double day = std::floor(row.Datum);
        // upper_bound finds the first bucket that starts after the day, and the bucket before it
        // holds the row. With buckets 13 Jun and 1 Jul, a row on 20 Jun lands in the first.
        const auto it = std::upper_bound(buckets.begin(), buckets.end(), day);
        if (it != buckets.begin()) {
            counts[static_cast<std::size_t>(it - buckets.begin() - 1)] += row.Count;
        }
    }
    const bool withYear = PeriodNamesYear(Periode, Van, Tot);
    double largest = 0;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        Series.AddXY(buckets[i], counts[i], BucketLabel(Periode, buckets[i], withYear, Van, Tot),
                     ChartDefaultColor);
        largest = std::max(largest, counts[i]);
    }
    if (largest + 2 > Chart.LeftAxis.Maximum) {
        Chart.LeftAxis.SetMaximum(largest + 2);
    }
    Chart.Changed();
}

void MaakSeries(TFbBaseDatabase& Database, TChart& Chart, TChartSeries& Series, int GebruikerID, int Periode,
                double Van, double Tot, const std::vector<std::string>& Codes, const TSqlStatement& Filter) {
    const TSqlStatement sql = MaakSeriesSql(GebruikerID, Codes, Filter, Van, Tot);
    std::vector<TDateCount> rows;
    {
        TFbQuery& q = Database.OpenQuery(sql, ltDebug);
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            TDateCount row;
            row.DateIsNull = q.Fields(1).IsNull();
            if (!row.DateIsNull) {
                row.Datum = q.Fields(1).AsDateTime();
                // A null count reads as 0. A row with a null date is kept here but skipped when
                // the series is filled.
                row.Count = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
            }
            rows.push_back(row);
        }
    }
    FillSeriesFromCounts(Chart, Series, Periode, Van, Tot, rows);
}

void MaakSeries(TFbBaseDatabase& Database, TChart& Chart, TChartSeries& Series, int GebruikerID, int Periode,
                double Van, double Tot, const std::vector<std::string>& Codes, const std::string& Filter) {
    MaakSeries(Database, Chart, Series, GebruikerID, Periode, Van, Tot, Codes, TSqlStatement(Filter));
}
