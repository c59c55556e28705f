/*
 * Wraps the XODateTime date functions for the demo data with moments as doubles, and adds ISO
 * parsing and formatting plus a Dutch date-time text.
 */
#include "DemoCalendar.h"

#include <cmath>
#include <cstdio>

#include "Format.h"
#include "XODateTime.h"
#include "XOException.h"
#include "xolib.h"

namespace DemoCalendar {

double EncodeDate(int year, int month, int day) {
    return ::EncodeDate(year, month, day);
}

TDate DecodeDate(double moment) {
    TDate d;
    ::DecodeDate(moment, d.Year, d.Month, d.Day);
    return d;
}

double Today() {
    return ::Date();
}

// Accepts only exactly ten characters yyyy-mm-dd with years 1900 to 9999 and a day that exists in
// that month; "2023-02-29" throws because February 2023 has 28 days.
double ParseIsoDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char dash1 = 0, dash2 = 0;
    int consumed = 0;
    if (text.size() != 10 ||
        std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &y, &dash1, &m, &dash2, &d, &consumed) != 5 ||
        consumed != 10 || dash1 != '-' || dash2 != '-' || y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1 ||
        d > DaysInAMonth(y, m)) {
        throw XOException(Format("Ongeldige datum '%s' (verwacht jjjj-mm-dd)", text));
    }
    return EncodeDate(y, m, d);
}

std::string FormatIsoDate(double moment) {
    const TDate d = DecodeDate(moment);
    return Format("%04d-%02d-%02d", d.Year, d.Month, d.Day);
}

std::string FormatDutchDateTime(double moment) {
    const TDate d = DecodeDate(moment);
    const double fraction = moment - std::floor(moment);
    // The day fraction is rounded to whole seconds and wrapped at 86400, so 0.5 gives 12:00:00 and
    // a fraction just below 1 gives 00:00:00 of the same date.
    const long seconds = std::lround(fraction * 86400.0) % 86400;
    return Format("%02d-%02d-%04d %02d:%02d:%02d", d.Day, d.Month, d.Year, static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

double AddMonths(double moment, int months) {
    return IncMonthExt(months, moment);
}

int DayOfWeek(double moment) {
    // One less than ::DayOfWeek.
    return ::DayOfWeek(moment) - 1;
}

}  // namespace DemoCalendar
