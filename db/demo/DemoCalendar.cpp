#include "DemoCalendar.h"

#include <cmath>
#include <ctime>

#include "Format.h"
#include "XOException.h"

namespace DemoCalendar {

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

TDate CivilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return TDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 1899-12-30 counted from 1970-01-01.
constexpr long kDelphiEpoch = -25569;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

double EncodeDate(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               kDelphiEpoch);
}

TDate DecodeDate(double moment) {
    return CivilFromDays(static_cast<long>(std::floor(moment)) + kDelphiEpoch);
}

double Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

double ParseIsoDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char dash1 = 0, dash2 = 0;
    int consumed = 0;
    if (text.size() != 10 ||
        std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &y, &dash1, &m, &dash2, &d, &consumed) != 5 ||
        consumed != 10 || dash1 != '-' || dash2 != '-' || y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1 ||
        d > DaysInMonth(y, m)) {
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
    const long seconds = std::lround(fraction * 86400.0) % 86400;
    return Format("%02d-%02d-%04d %02d:%02d:%02d", d.Day, d.Month, d.Year, static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

double AddMonths(double moment, int months) {
    const TDate d = DecodeDate(moment);
    int total = d.Year * 12 + (d.Month - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    const int day = d.Day > DaysInMonth(year, month) ? DaysInMonth(year, month) : d.Day;
    return EncodeDate(year, month, day) + (moment - std::floor(moment));
}

int DayOfWeek(double moment) {
    // 30 December 1899 was a Saturday.
    const long days = static_cast<long>(std::floor(moment));
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

}  // namespace DemoCalendar
