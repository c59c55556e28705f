#include "ReportSeries.h"

#include <cmath>
#include <map>

#include "Format.h"
#include "QueryCloser.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"

double PeriodStart(int Periode, double ADate) {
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

std::string MaakSeriesSql(int GebruikerID, const std::vector<std::string>& Codes, const std::string& Filter) {
    if (Codes.empty()) {
        throw XOException("Geen vlaggen meegegeven in TsfmGestarteProcessen.MaakSeries");
    }
    std::string sql = "select count(vlaghistorieid), datum from vlaghistorie where (";
    for (std::size_t i = 0; i < Codes.size(); ++i) {
        sql += Format("(code='%s') ", EscapeSQLString(Codes[i]));
        if (i + 1 < Codes.size()) {
            sql += "OR";
        }
    }
    sql += ")";
    if (!Filter.empty()) {
        if (GebruikerID == -1) {
            sql += Format(" and procesnr in ( select procesid from proces where %s)", Filter);
        } else {
            sql += Format(" and procesnr in ( select procesid from proces where %s and gebruikernr = %d)",
                          Filter, GebruikerID);
        }
    }
    sql += "group by datum";
    return sql;
}

void FillSeriesFromCounts(TChart& Chart, TChartSeries& Series, int Periode, double Van, double Tot,
                          const std::vector<TDateCount>& Rows) {
    Series.Clear();
    Chart.BottomAxis.SetMaximum(Tot + 3);
    Chart.BottomAxis.SetMinimum(Van - 3);
    Chart.BottomAxis.SetPeriod(DateBucketOf(Periode), DateOf(Van), DateOf(Tot));
    Chart.LeftAxis.SetMinimum(0);

    std::vector<double> xs;
    std::vector<double> counts;
    std::vector<std::string> labels;
    std::map<double, std::size_t> positions;
    for (const TDateCount& row : Rows) {
        if (row.DateIsNull) {
            continue;
        }
        double x = std::floor(PeriodStart(Periode, row.Datum));
        auto [it, isNew] = positions.emplace(x, xs.size());
        if (isNew) {
            xs.push_back(x);
            counts.push_back(row.Count);
            labels.push_back(PeriodLabel(Periode, x));
        } else {
            counts[it->second] += row.Count;
        }
    }
    double largest = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        Series.AddXY(xs[i], counts[i], labels[i], ChartDefaultColor);
        largest = std::max(largest, counts[i]);
    }
    if (largest + 2 > Chart.LeftAxis.Maximum) {
        Chart.LeftAxis.SetMaximum(largest + 2);
    }
    Chart.Changed();
}

void MaakSeries(TFbBaseDatabase& Database, TChart& Chart, TChartSeries& Series, int GebruikerID, int Periode,
                double Van, double Tot, const std::vector<std::string>& Codes, const std::string& Filter) {
    std::string sql = MaakSeriesSql(GebruikerID, Codes, Filter);
    std::vector<TDateCount> rows;
    {
        TFbQuery& q = Database.OpenQuery(sql, ltDebug);
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            TDateCount row;
            row.DateIsNull = q.Fields(1).IsNull();
            if (!row.DateIsNull) {
                row.Datum = q.Fields(1).AsDateTime();
                row.Count = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
            }
            rows.push_back(row);
        }
    }
    FillSeriesFromCounts(Chart, Series, Periode, Van, Tot, rows);
}
