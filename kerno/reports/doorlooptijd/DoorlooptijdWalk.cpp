/*
 * Derives lead times from flag rows and sums them up for the two charts. WalkLeadTimes makes one
 * pass with a single remembered start date, resetting it at each new process number.
 * StartedInPeriod then keeps the stages whose start lies in the period. AveragePerStartPeriod and
 * CountPerDays group what is left, each using a map from key to position in the result vector, so
 * the groups stay in first-seen order and the caller sorts them.
 */
#include "DoorlooptijdWalk.h"

#include <cmath>
#include <map>

#include "ReportSeries.h"
#include "XODateTime.h"

std::vector<TLeadTime> WalkLeadTimes(const TDoorlooptijdDef& def, const std::vector<TFlagRow>& rows) {
    std::vector<TLeadTime> result;
    double start = 0;
    int proces = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TFlagRow& row = rows[i];
        // A stage opens and closes within one process: the start of another process never pairs.
        if (i == 0 || row.ProcesNr != proces) {
            proces = row.ProcesNr;
            start = 0;
        }
        switch (FlagRole(def, row.Code)) {
            case TFlagRole::Start:
                start = row.Datum;
                break;
            case TFlagRole::End:
                // A start of 0 means none yet in this process. Example: start on day 10 and end at
                // day 13.5 gives 3 days; a later end at day 15 gives 5, because start is kept.
                if (start != 0 && row.Datum >= start) {
                    result.push_back({start, WholeDaysBetween(start, row.Datum)});
                }
                break;
            case TFlagRole::Other:
                break;
        }
    }
    return result;
}

std::vector<TLeadTime> StartedInPeriod(const std::vector<TLeadTime>& leadTimes, double Van, double Tot) {
    std::vector<TLeadTime> result;
    const double begin = DateOf(Van);
    // The bound is exclusive and one day past Tot, so a stage that starts at any time on Tot still
    // counts; for Tot at 17:00 on 31 August the bound is 00:00 on 1 September.
    const double end = DateOf(Tot) + 1;
    for (const TLeadTime& lt : leadTimes) {
        if (lt.StartDatum >= begin && lt.StartDatum < end) {
            result.push_back(lt);
        }
    }
    return result;
}

int WholeDaysBetween(double start, double end) {
    // Rounding to the millisecond before the integer division: 2.9999999999 days becomes 259200000
    // ms and so 3 days, where truncating the double directly would give 2.
    const long long ms = std::llround((end - start) * MSecsPerDay);
    return static_cast<int>(ms / static_cast<long long>(MSecsPerDay));
}

long long DivideRoundHalfEven(long long n, long long d) {
    long long q = n / d;
    long long r2 = 2 * (n % d);
    // Examples: 7/2 gives q 3, and r2 equals d with q odd, so 4; 5/2 stays 2; 7/3 has r2 2 < 3, so
    // it stays 2.
    if (r2 > d || (r2 == d && q % 2 != 0)) {
        ++q;
    }
    return q;
}

std::vector<TPeriodAverage> AveragePerStartPeriod(const std::vector<TLeadTime>& leadTimes, int Periode) {
    std::vector<TPeriodAverage> result;
    std::map<double, std::size_t> positions;
    for (const TLeadTime& lt : leadTimes) {
        const double bucket = std::floor(PeriodStart(Periode, lt.StartDatum));
        auto [it, isNew] = positions.emplace(bucket, result.size());
        if (isNew) {
            result.push_back({bucket, lt.Days, 1});
        } else {
            TPeriodAverage& p = result[it->second];
            // The new average is built from the previous rounded one: days 1 and 2 give (1 + 2) /
            // 2, rounded to 2; adding another 2 gives (2*2 + 2) / 3 = 2.
            p.Average = static_cast<int>(
                DivideRoundHalfEven(static_cast<long long>(p.Count) * p.Average + lt.Days, p.Count + 1));
            ++p.Count;
        }
    }
    return result;
}

std::vector<TDaysCount> CountPerDays(const std::vector<TLeadTime>& leadTimes) {
    std::vector<TDaysCount> result;
    std::map<int, std::size_t> positions;
    for (const TLeadTime& lt : leadTimes) {
        auto [it, isNew] = positions.emplace(lt.Days, result.size());
        if (isNew) {
            result.push_back({lt.Days, 1});
        } else {
            ++result[it->second].Count;
        }
    }
    return result;
}
