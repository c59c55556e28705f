/*
 * Decides whether a cell text becomes a number, a date or a date with time, and does the calendar
 * arithmetic and format-code translation that go with it. ClassifyCellText is the entry point: it
 * tries TryNumber, then TryDate, and any text left after the date must pass TryTime. Any failure
 * along the way leaves the text as text. TryDate splits the text into day, month and year and
 * hands them to TryDayMonthYear, which checks the digits and the year and then lets
 * TryEncodeDateSerial turn a valid date into a serial day count. MonthFromName serves the
 * month-name date forms, and StoredNumberFormat stands apart from the rest.
 */
#include "CellText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

// Index i of each of the four month tables holds month i+1, so MonthFromName can return the
// position plus one. Spellings that the languages share, such as "september", match in both.
constexpr std::array<std::string_view, 12> kDutchLong{"januari",   "februari", "maart",    "april",
                                                      "mei",       "juni",     "juli",     "augustus",
                                                      "september", "oktober",  "november", "december"};
constexpr std::array<std::string_view, 12> kEnglishLong{"january",   "february", "march",    "april",
                                                        "may",       "june",     "july",     "august",
                                                        "september", "october",  "november", "december"};
constexpr std::array<std::string_view, 12> kDutchShort{"jan", "feb", "mrt", "apr", "mei", "jun",
                                                       "jul", "aug", "sep", "okt", "nov", "dec"};
constexpr std::array<std::string_view, 12> kEnglishShort{"jan", "feb", "mar", "apr", "may", "jun",
                                                         "jul", "aug", "sep", "oct", "nov", "dec"};

// Compares against ASCII '0'..'9' directly, so the result does not depend on the locale or on
// whether char is signed.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// False for an empty view, so an empty piece between separators never passes as digits.
bool AllDigits(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// Callers pass only runs already checked with AllDigits, of at most four digits, so the result
// stays small; "07" gives 7.
int ToInt(std::string_view s) {
    int v = 0;
    for (char c : s) {
        v = v * 10 + (c - '0');
    }
    return v;
}

// "12", "-3", "12,5", "1234,56", "1.234,56". An integer longer than seven digits stays text: such long
// digit runs in our data are citizen service, chamber of commerce or file numbers, not counts or amounts.
bool TryNumber(std::string_view s, double& value) {
    // The minus is taken off first, and the rest is parsed as an unsigned amount and negated at
    // the end.
    std::string_view body = s;
    bool negative = false;
    if (!body.empty() && body.front() == '-') {
        negative = true;
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return false;
    }
    std::string_view intPart = body;
    std::string_view fracPart;
    bool hasComma = false;
    if (auto comma = body.find(','); comma != std::string_view::npos) {
        hasComma = true;
        intPart = body.substr(0, comma);
        fracPart = body.substr(comma + 1);
        // The fraction must be a non-empty digit run of at most 15 digits, so "12," and "12,5,0"
        // are refused.
        if (!AllDigits(fracPart) || fracPart.size() > 15) {
            return false;
        }
    }
    std::string digits;
    if (intPart.find('.') != std::string_view::npos) {
        // Thousands grouping is only unambiguous together with a decimal comma.
        if (!hasComma) {
            return false;
        }
        std::size_t first = intPart.find('.');
        std::string_view lead = intPart.substr(0, first);
        if (lead.empty() || lead.size() > 3 || !AllDigits(lead) || lead.front() == '0') {
            return false;
        }
        digits.assign(lead);
        // rest keeps its leading dot, and each pass consumes exactly one group ".ddd". So "1.23,5"
        // is refused for a short group, and "1.2345,0" for the digit left over after ".234".
        std::string_view rest = intPart.substr(first);
        while (!rest.empty()) {
            if (rest.size() < 4 || rest.front() != '.' || !AllDigits(rest.substr(1, 3))) {
                return false;
            }
            digits.append(rest.substr(1, 3));
            rest.remove_prefix(4);
        }
    } else {
        if (!AllDigits(intPart)) {
            return false;
        }
        // A leading zero marks a code such as "0612" and keeps it text; a lone "0" passes.
        if (intPart.size() > 1 && intPart.front() == '0') {
            return false;
        }
        digits.assign(intPart);
    }
    if (digits.size() > (hasComma ? 12u : 7u)) {
        return false;
    }
    // A bare "-0" stays text, while "-0,5" still becomes -0.5.
    if (negative && digits == "0" && !hasComma) {
        return false;
    }
    // Rebuilt in the form strtod reads, without grouping and with a dot before the fraction:
    // "-1.234,56" becomes "1234.56" and then -1234.56.
    std::string text = digits;
    if (hasComma) {
        text += '.';
        text.append(fracPart);
    }
    value = std::strtod(text.c_str(), nullptr);
    if (negative) {
        value = -value;
    }
    return true;
}

// "h:nn" or "h:nn:ss" (hours 0-23).
bool TryTime(std::string_view s, double& fraction) {
    // The hour is the part before the first colon, and a second colon splits minutes from seconds.
    // So "9:05" and "09:05:30" pass, while "9:5" and "24:00" do not.
    auto c1 = s.find(':');
    if (c1 == std::string_view::npos) {
        return false;
    }
    std::string_view h = s.substr(0, c1);
    std::string_view rest = s.substr(c1 + 1);
    std::string_view m = rest;
    std::string_view sec;
    if (auto c2 = rest.find(':'); c2 != std::string_view::npos) {
        m = rest.substr(0, c2);
        sec = rest.substr(c2 + 1);
        if (sec.size() != 2 || !AllDigits(sec)) {
            return false;
        }
    }
    if (h.empty() || h.size() > 2 || !AllDigits(h) || m.size() != 2 || !AllDigits(m)) {
        return false;
    }
    int hh = ToInt(h), mm = ToInt(m), ss = sec.empty() ? 0 : ToInt(sec);
    if (hh > 23 || mm > 59 || ss > 59) {
        return false;
    }
    // Fraction of a day: "14:05" gives 50700 / 86400 ≈ 0.5868, which the caller adds to the date
    // serial.
    fraction = (hh * 3600 + mm * 60 + ss) / 86400.0;
    return true;
}

// Takes the pieces in day, month, year order whatever order the source had: a one- or two-digit
// day and month and a four-digit year. Calendar validity, such as 31-04, is left to
// TryEncodeDateSerial.
bool TryDayMonthYear(std::string_view d, std::string_view m, std::string_view y, double& serial) {
    if (d.empty() || d.size() > 2 || m.empty() || m.size() > 2 || y.size() != 4) {
        return false;
    }
    if (!AllDigits(d) || !AllDigits(m) || !AllDigits(y)) {
        return false;
    }
    int year = ToInt(y);
    // Serial numbers before March 1900 differ between spreadsheet programs; keep such dates as text.
    if (year < 1901) {
        return false;
    }
    return TryEncodeDateSerial(year, ToInt(m), ToInt(d), serial);
}

// The date part: "d-m-yyyy", "dd-mm-yyyy", "yyyy-mm-dd", "d mmm yyyy", "d mmmm yyyy".
bool TryDate(std::string_view s, double& serial, std::string_view& rest) {
    // Numeric forms have no blank inside; month-name forms have exactly two.
    auto blank = s.find(' ');
    // first is the whole text when there is no blank. Two dashes in it mean a numeric form, and
    // the text after the first blank, if any, is handed back as rest for the time.
    std::string_view first = s.substr(0, blank);
    if (std::count(first.begin(), first.end(), '-') == 2) {
        auto p1 = first.find('-');
        auto p2 = first.find('-', p1 + 1);
        std::string_view a = first.substr(0, p1);
        std::string_view b = first.substr(p1 + 1, p2 - p1 - 1);
        std::string_view c = first.substr(p2 + 1);
        rest = blank == std::string_view::npos ? std::string_view() : s.substr(blank + 1);
        // A four-digit first piece means year first: "2024-03-05" passes day "05", month "03" and
        // year "2024". Otherwise "5-3-2024" is read day first, and TryDayMonthYear then requires a
        // four-digit last piece.
        if (a.size() == 4) {
            return b.size() == 2 && c.size() == 2 && TryDayMonthYear(c, b, a, serial);
        }
        return TryDayMonthYear(a, b, c, serial);
    }
    if (blank == std::string_view::npos) {
        return false;
    }
    // "3 mrt 2024 14:05" splits into day "3", month word "mrt", year "2024" and rest "14:05".
    std::string_view after = s.substr(blank + 1);
    auto blank2 = after.find(' ');
    if (blank2 == std::string_view::npos) {
        return false;
    }
    std::string_view monthWord = after.substr(0, blank2);
    std::string_view yearAndRest = after.substr(blank2 + 1);
    auto blank3 = yearAndRest.find(' ');
    std::string_view year = yearAndRest.substr(0, blank3);
    rest = blank3 == std::string_view::npos ? std::string_view() : yearAndRest.substr(blank3 + 1);
    int month = MonthFromName(std::string(monthWord));
    if (month == 0) {
        return false;
    }
    // The month number goes back through TryDayMonthYear as text, so both forms share its checks;
    // "12" has two digits and passes its length check.
    std::string monthDigits = std::to_string(month);
    return TryDayMonthYear(first, monthDigits, year, serial);
}

}  // namespace

bool TryEncodeDateSerial(int year, int month, int day, double& serial) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Day ranges follow the Gregorian rules: 29-02-2023 and 29-02-1900 fail, while 29-02-2024 and
    // 29-02-2000 pass.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int maxDay = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > maxDay) {
        return false;
    }
    // Days from civil (proleptic Gregorian), then shifted so that 30 December 1899 is day 0.
    int y = year - (month <= 2 ? 1 : 0);
    // Years are counted from March, which puts February last so that the leap day needs no special
    // case. That is why January and February belong to the previous year y.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    // mp runs from 0 for March to 11 for February, and (153*mp+2)/5 is the number of days before
    // that month in the March-based year.
    int mp = (month + 9) % 12;
    int doy = (153 * mp + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long daysSinceEpoch = static_cast<long>(era) * 146097 + doe - 719468;  // 1970-01-01 = 0
    // 25569 is the serial of 1 January 1970. For 1970-01-01 the steps give y 1969, era 4, yoe 369,
    // mp 10, doy 306 and doe 135080, and 4*146097+135080-719468 = 0, so the serial is 25569.
    serial = static_cast<double>(daysSinceEpoch + 25569);
    return true;
}

int MonthFromName(const std::string& name) {
    std::string lower;
    lower.reserve(name.size());
    // Lower-cased byte by byte, so only ASCII letters change; "MRT" and "Maart" both give 3.
    for (char c : name) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (int i = 0; i < 12; ++i) {
        if (lower == kDutchLong[i] || lower == kEnglishLong[i] || lower == kDutchShort[i] ||
            lower == kEnglishShort[i]) {
            return i + 1;
        }
    }
    return 0;
}

TCellValue ClassifyCellText(const std::string& text) {
    TCellValue result;
    // An empty text, or one longer than 40 characters, stays text without any parsing.
    if (text.empty() || text.size() > 40) {
        return result;
    }
    if (IsDigit(text.front()) || text.front() == '-') {
        double number = 0;
        if (TryNumber(text, number)) {
            result.Kind = TCellKind::Number;
            result.Number = number;
            return result;
        }
    }
    // A date needs a leading digit, so a text like "-3-2024", which TryNumber refused, ends here
    // as text.
    if (!IsDigit(text.front())) {
        return result;
    }
    double serial = 0;
    std::string_view rest;
    if (!TryDate(text, serial, rest)) {
        return result;
    }
    if (rest.empty()) {
        result.Kind = TCellKind::Date;
        result.Number = serial;
        return result;
    }
    // Text after the date that is no valid time, such as "5-3-2024 later", keeps the whole cell as
    // text, because result still has kind Text.
    double fraction = 0;
    if (TryTime(rest, fraction)) {
        result.Kind = TCellKind::DateTime;
        result.Number = serial + fraction;
    }
    return result;
}

std::string StoredNumberFormat(const std::string& format) {
    std::string out;
    out.reserve(format.size());
    bool quoted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Inside double quotes everything is literal, and a backslash copies itself and the next
        // character, so "\j" stays as it is. Outside these, only j and u change: "u:mm" becomes
        // "h:mm".
        if (c == '"') {
            quoted = !quoted;
            out += c;
        } else if (quoted) {
            out += c;
        } else if (c == '\\' && i + 1 < format.size()) {
            out += c;
            out += format[++i];
        } else if (c == 'j' || c == 'J') {
            out += 'y';
        } else if (c == 'u' || c == 'U') {
            out += 'h';
        } else {
            out += c;
        }
    }
    return out;
}
