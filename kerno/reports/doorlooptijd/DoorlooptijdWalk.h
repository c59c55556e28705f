#pragma once

#include <string>
#include <vector>

#include "DoorlooptijdCodes.h"

// The lead times of a flag history: one walk over the rows (ordered by process, date and code) with one
// remembered start date, and the two ways the reports sum them up.

struct TFlagRow {
    int ProcesNr = 0;
    // 0 when the date is empty.
    double Datum = 0;
    std::string Code;
};

struct TLeadTime {
    double StartDatum = 0;
    int Days = 0;
};

// A start flag sets the remembered start date (0 at the first row of every process); an end flag dated on or
// after a remembered date that is not 0 gives the whole days between them and leaves the remembered date as
// it is, so two end flags after one start both count. An end flag never pairs with the start of another
// process.
std::vector<TLeadTime> WalkLeadTimes(const TDoorlooptijdDef& def, const std::vector<TFlagRow>& rows);

// The lead times whose stage started within the period Van .. Tot (from 00:00 on Van up to the end of Tot).
std::vector<TLeadTime> StartedInPeriod(const std::vector<TLeadTime>& leadTimes, double Van, double Tot);

// Whole days from start to end, the fraction cut off (to the millisecond, so that a time stored as a
// fraction of a day does not lose a day).
int WholeDaysBetween(double start, double end);

// n / d rounded to the nearest whole number, halves to the even one (d > 0, n >= 0).
long long DivideRoundHalfEven(long long n, long long d);

struct TPeriodAverage {
    double Periode = 0;
    int Average = 0;
    int Count = 0;
};

// Per start period (month, week from Sunday or day of the start date), in first-seen order: the running
// average, rounded after every addition, and the number of stages.
std::vector<TPeriodAverage> AveragePerStartPeriod(const std::vector<TLeadTime>& leadTimes, int Periode);

struct TDaysCount {
    int Days = 0;
    int Count = 0;
};

// Per number of days, in first-seen order: the number of stages that took that long.
std::vector<TDaysCount> CountPerDays(const std::vector<TLeadTime>& leadTimes);
