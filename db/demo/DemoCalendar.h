#pragma once

#include <string>

// Calendar helpers of the demo data on top of the base library's date functions. Moments are TDateTime
// values: days since 30 December 1899 as a double, the fraction being the time of day.
namespace DemoCalendar {

struct TDate {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
};

double EncodeDate(int year, int month, int day);
TDate DecodeDate(double moment);
// The local calendar date of the machine, at midnight.
double Today();
// "yyyy-mm-dd"; raises XOException on any other form or an impossible date.
double ParseIsoDate(const std::string& text);
std::string FormatIsoDate(double moment);
// "dd-mm-yyyy hh:nn:ss", the form the case-management product writes into flag descriptions.
std::string FormatDutchDateTime(double moment);
// The same day-of-month in a month `months` later (negative for earlier), clipped to the month's length.
double AddMonths(double moment, int months);
int DayOfWeek(double moment);  // 0 = Sunday

}  // namespace DemoCalendar
