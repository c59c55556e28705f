/*
 * Defines the process-wide settings, built from the struct's Dutch defaults, and the English
 * preset.
 */
#include "FormatSettings.h"

TFormatSettings FormatSettings;

TFormatSettings TFormatSettings::English() {
    // Starts from the defaults and replaces every field except TwoDigitYearCenturyWindow, which
    // stays 50.
    TFormatSettings s;
    s.DateSeparator = '/';
    s.TimeSeparator = ':';
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ',';
    s.ShortDateFormat = "M/d/yyyy";
    s.LongDateFormat = "dddd, mmmm d, yyyy";
    s.ShortTimeFormat = "h:nn AMPM";
    s.LongTimeFormat = "h:nn:ss AMPM";
    s.TimeAMString = "AM";
    s.TimePMString = "PM";
    // Index 0 stays empty so that month 1 maps to "Jan", matching the 1-based indexing of the name
    // arrays.
    s.ShortMonthNames = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.LongMonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                        "July", "August",  "September", "October", "November", "December"};
    s.ShortDayNames = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.LongDayNames = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return s;
}
