#pragma once

#include <array>
#include <string>

// Regional settings used by every formatting and reading call. The process has one instance, FormatSettings,
// set to Dutch conventions; code that needs other conventions (a file format, a database dialect) takes a
// copy and changes the copy.
struct TFormatSettings {
    char DateSeparator = '-';
    char TimeSeparator = ':';
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    std::string ShortDateFormat = "d-M-yyyy";
    std::string LongDateFormat = "dddd d mmmm yyyy";
    std::string ShortTimeFormat = "h:nn";
    std::string LongTimeFormat = "h:nn:ss";
    std::string TimeAMString = "";
    std::string TimePMString = "";
    // Index 1..12 (index 0 unused).
    std::array<std::string, 13> ShortMonthNames{"",    "jan", "feb", "mrt", "apr", "mei", "jun",
                                                "jul", "aug", "sep", "okt", "nov", "dec"};
    std::array<std::string, 13> LongMonthNames{"",        "januari",  "februari", "maart",    "april",
                                               "mei",     "juni",     "juli",     "augustus", "september",
                                               "oktober", "november", "december"};
    // Index 1..7 for Sunday..Saturday (index 0 unused), as DayOfWeek counts.
    std::array<std::string, 8> ShortDayNames{"", "zo", "ma", "di", "wo", "do", "vr", "za"};
    std::array<std::string, 8> LongDayNames{"",         "zondag",    "maandag", "dinsdag",
                                            "woensdag", "donderdag", "vrijdag", "zaterdag"};
    // Two-digit years are placed within this many years before the current year.
    int TwoDigitYearCenturyWindow = 50;

    static TFormatSettings Dutch() { return TFormatSettings{}; }
    // Invariant English conventions ("/" dates in month-day-year order, "." decimals), for file formats.
    static TFormatSettings English();
};

// The settings of the process (Dutch by default).
extern TFormatSettings FormatSettings;
