#pragma once

// Date-time values as the system's data and texts use them: a TDateTime is a double counting days since
// 30 December 1899; the fraction is the time of day. Pictures follow the classic rules:
//   d dd ddd dddd ddddd(short date) dddddd(long date), m mm mmm mmmm (m after h/hh means minutes),
//   yy yyyy, h hh, n nn, s ss, z zzz, t (short time), tt (long time), c (short date + long time),
//   am/pm a/p ampm, "/" (date separator), ":" (time separator), '...' and "..." literals.
// Letters are case-insensitive; every other character is copied.

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "FormatSettings.h"

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;
constexpr double SecsPerDay = 86400.0;

bool IsLeapYear(int year);
// Days in the month (1..12) of the year; 0 for an invalid month.
int DaysInAMonth(int year, int month);

bool TryEncodeDate(int year, int month, int day, TDateTime& value);
// Raises XOException for a date outside 1-1-1 .. 31-12-9999 or an invalid day or month.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);

void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
TDateTime IncDay(TDateTime value, int days);

// Current local date and time (milliseconds), today, and the time of day.
TDateTime Now();
TDateTime Date();
TDateTime Time();
// Tests may fix the clock; an empty function restores the real one.
void SetNowOverride(std::function<TDateTime()> clock);

// Local time of a clock value / of a Unix time stamp.
TDateTime TimePointToDateTime(std::chrono::system_clock::time_point tp);
TDateTime UnixToLocalDateTime(std::time_t t);

std::string FormatDateTime(const std::string& picture, TDateTime value);
std::string FormatDateTime(const std::string& picture, TDateTime value, const TFormatSettings& settings);
// Appends the formatted value to out (no temporary string; used on the log's hot path).
void AppendFormatDateTime(std::string& out, const std::string& picture, TDateTime value,
                          const TFormatSettings& settings);

std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value);

// Reads a date written in the short date format of the settings: day, month and year in the order that format
// gives, separated by the date separator; "d-M" alone means the current year; two-digit years are placed by
// the century window. Surrounding blanks are allowed; anything else fails.
bool TryStrToDate(const std::string& text, TDateTime& value);
bool TryStrToDate(const std::string& text, TDateTime& value, const TFormatSettings& settings);
// The same, raising XOException "'<text>' is not a valid date" on failure.
TDateTime StrToDate(const std::string& text);
TDateTime StrToDate(const std::string& text, const TFormatSettings& settings);
TDateTime StrToDateDef(const std::string& text, TDateTime defaultValue);
// A date optionally followed by a blank and a time h:nn[:ss[.zzz]] (time separator of the settings).
bool TryStrToDateTime(const std::string& text, TDateTime& value,
                      const TFormatSettings& settings = FormatSettings);
