/*
 * General helpers: text trimming, case folding and replacing; integer, float and boolean
 * conversion with a chosen decimal separator; random GUID text; and a comparison that tries dates,
 * then numbers, then text with numeric digit runs. Dates are encoded and decoded through
 * EncodeDate inside years 1 to 9999 and through average year and month lengths outside them, with
 * helpers for Dutch month names. File helpers wrap POSIX stat, unlink, opendir and rmdir, and the
 * shell helpers start programs with posix_spawnp and keep a per-thread last exit code.
 */
#include "xolib.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "XOException.h"

// Passed to posix_spawnp so children inherit this process's environment.
extern char** environ;

namespace {

bool IsTrimChar(char c) {
    // Space and every control byte; the unsigned cast keeps bytes above 127, such as UTF-8 parts,
    // from being trimmed.
    return static_cast<unsigned char>(c) <= 32;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr double kDaysPerYear = 365.2422454;
// One twelfth of kDaysPerYear.
constexpr double kDaysPerMonth = 30.436853783333333334;
constexpr double kYearOffset = 1.7882454;
// DecodeDateExt treats minus this value as the first day of year 1.
constexpr double kDaysBeforeYear1 = 693593;

// Reads the whole text as an optional sign, digits, optional decimal separator and digits, optional exponent.
bool ParseFloat(const std::string& text, char decimalSeparator, double& value) {
    // Builds a normalised copy for from_chars: a '+' is dropped and the separator becomes '.'.
    // With separator ',', "-1,5e3" becomes "-1.5e3", which reads as -1500.
    std::string s;
    s.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            s.push_back('-');
        }
        ++i;
    }
    bool digits = false;
    while (i < n && IsDigit(text[i])) {
        s.push_back(text[i++]);
        digits = true;
    }
    // The separator counts only after the integer digits; "1,5" with separator '.' stops at ','
    // and fails the end check.
    if (i < n && text[i] == decimalSeparator) {
        s.push_back('.');
        ++i;
        while (i < n && IsDigit(text[i])) {
            s.push_back(text[i++]);
            digits = true;
        }
    }
    // At least one digit must come before any exponent, so "e5", "+" and "," fail.
    if (!digits) {
        return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        s.push_back('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            s.push_back(text[i++]);
        }
        bool expDigits = false;
        while (i < n && IsDigit(text[i])) {
            s.push_back(text[i++]);
            expDigits = true;
        }
        if (!expDigits) {
            return false;
        }
    }
    if (i != n) {
        return false;
    }
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // Out-of-range values fail here, and value keeps its earlier content.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return false;
    }
    value = v;
    return true;
}

// Reads a run of digits (with an optional leading "-") as a number; false when it does not read.
bool ReadWhole(const std::string& text, int& value) {
    // Inherits TryStrToInt's trimming and its acceptance of one leading '+'.
    return TryStrToInt(text, value);
}

}  // namespace

// ---- Text and numbers ----

std::string Trim(const std::string& text) {
    // Trims both ends with the same byte test; text made only of trim bytes gives an empty string.
    std::size_t b = 0, e = text.size();
    while (b < e && IsTrimChar(text[b])) {
        ++b;
    }
    while (e > b && IsTrimChar(text[e - 1])) {
        --e;
    }
    return text.substr(b, e - b);
}

std::string TrimLeft(const std::string& text) {
    std::size_t b = 0;
    while (b < text.size() && IsTrimChar(text[b])) {
        ++b;
    }
    return text.substr(b);
}

std::string TrimRight(const std::string& text) {
    std::size_t e = text.size();
    while (e > 0 && IsTrimChar(text[e - 1])) {
        --e;
    }
    return text.substr(0, e);
}

// Only ASCII letters change; other bytes pass unchanged.
std::string LowerCase(const std::string& text) {
    std::string r = text;
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return r;
}

std::string UpperCase(const std::string& text) {
    std::string r = text;
    for (char& c : r) {
        c = UpCaseChar(c);
    }
    return r;
}

// Compares the lowered copies byte by byte, e.g. "a" against "B" gives -1.
int CompareText(const std::string& a, const std::string& b) {
    const std::string la = LowerCase(a), lb = LowerCase(b);
    return la < lb ? -1 : (la == lb ? 0 : 1);
}

bool SameText(const std::string& a, const std::string& b) {
    return CompareText(a, b) == 0;
}

std::string AddSuffixIfNotEmpty(const std::string& text, const std::string& suffix) {
    return text.empty() ? std::string() : text + suffix;
}

// A negative count empties the text.
void TruncateText(std::string& text, int count) {
    if (count < 0) {
        count = 0;
    }
    if (text.size() > static_cast<std::size_t>(count)) {
        text.resize(static_cast<std::size_t>(count));
    }
}

char UpCaseChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The index is 1-based and erase stops at the end, e.g. ("abcdef", 2, 3) gives "aef".
std::string DeleteText(const std::string& text, int index, int count) {
    std::string r = text;
    if (index < 1 || count <= 0 || static_cast<std::size_t>(index) > r.size()) {
        return r;
    }
    r.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
    return r;
}

// Moves the part out of text, e.g. ("abcdef", 5, 10) returns "ef" and leaves "abcd"; a start below
// 1 counts as 1.
std::string CutText(std::string& text, int from, int count) {
    if (from < 1) {
        from = 1;
    }
    if (count <= 0 || static_cast<std::size_t>(from) > text.size()) {
        return {};
    }
    std::string part = text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
    text.erase(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
    return part;
}

std::string ReplaceChar(const std::string& text, char oldChar, char newChar) {
    std::string r = text;
    for (char& c : r) {
        if (c == oldChar) {
            c = newChar;
        }
    }
    return r;
}

// Non-overlapping matches from left to right; inserted text is not searched again, e.g. ("aaa",
// "aa", "b") gives "ba".
std::string ReplaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
    if (text.empty() || search.empty()) {
        return text;
    }
    std::string r;
    r.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t found = text.find(search, pos);
        if (found == std::string::npos) {
            r.append(text, pos, std::string::npos);
            break;
        }
        r.append(text, pos, found - pos);
        r += replacement;
        pos = found + search.size();
    }
    return r;
}

// Allows a leading '-' only, with no spaces and no '+'.
bool IsIntegerText(const std::string& text) {
    if (text.empty() || !(text[0] == '-' || IsDigit(text[0]))) {
        return false;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// Checks characters only; TryStrToFloat decides whether the form is valid.
bool IsFloatText(const std::string& text, const TFormatSettings& settings) {
    if (text.empty() || !(text[0] == '-' || IsDigit(text[0]))) {
        return false;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!IsDigit(text[i]) && text[i] != settings.DecimalSeparator) {
            return false;
        }
    }
    return true;
}

// The explicit check rejects "+-5", which from_chars would otherwise read after the '+' is
// skipped. Overflow fails, and value keeps its earlier content on failure.
bool TryStrToInt(const std::string& text, int& value) {
    const std::string t = Trim(text);
    if (t.empty()) {
        return false;
    }
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (*b == '+') {
        ++b;
        if (b == e || *b == '-') {
            return false;
        }
    }
    int v = 0;
    auto res = std::from_chars(b, e, v);
    if (res.ec != std::errc() || res.ptr != e) {
        return false;
    }
    value = v;
    return true;
}

// -1 on failure, so bad text and "-1" give the same result.
int TextToInt(const std::string& text) {
    int v;
    return TryStrToInt(text, v) ? v : -1;
}

int TextToIntOrZero(const std::string& text) {
    int v;
    return TryStrToInt(text, v) ? v : 0;
}

bool TryStrToFloat(const std::string& text, double& value, const TFormatSettings& settings) {
    return ParseFloat(Trim(text), settings.DecimalSeparator, value);
}

// Tries the text as given with the default settings, then with '.' turned into ',' and with ','
// turned into '.', so "1.5" and "1,5" both read; unreadable text gives 0.
double TextToFloat(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    double v;
    if (TryStrToFloat(text, v) || TryStrToFloat(ReplaceChar(text, '.', ','), v) ||
        TryStrToFloat(ReplaceChar(text, ',', '.'), v)) {
        return v;
    }
    return 0;
}

std::string FloatToStr(double value, const TFormatSettings& settings) {
    char buf[64];
    // Up to 15 significant digits, e.g. 0.1 gives "0.1" and 1e20 gives "1e+20".
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    // printf honours the C locale's decimal point; accept either.
    for (char& c : s) {
        if (c == '.' || c == ',') {
            c = settings.DecimalSeparator;
        }
    }
    return s;
}

std::string FloatToStrF(double value, int decimals, const TFormatSettings& settings) {
    char buf[512];
    // A negative count of decimals is treated as 0.
    std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals, value);
    std::string s = buf;
    for (char& c : s) {
        if (c == '.' || c == ',') {
            c = settings.DecimalSeparator;
        }
    }
    return s;
}

bool TextToBool(const std::string& text) {
    // Matched after UpperCase but without trimming, so " yes" is false; every other text is false.
    static const char* const yes[] = {"J", "JA", "Y", "YES", "T", "TRUE", "1", "ON"};
    const std::string u = UpperCase(text);
    for (const char* y : yes) {
        if (u == y) {
            return true;
        }
    }
    return false;
}

int BoolToInt(bool value) {
    return value ? 1 : 0;
}
bool IntToBool(int value) {
    // Only 1 is true; 2 or -1 give false.
    return value == 1;
}
std::string BoolToJaNee(bool value) {
    return value ? "ja" : "nee";
}
std::string BoolToTrueFalse(bool value) {
    return value ? "true" : "false";
}

// 16 random bytes with the UUID version-4 and variant bits set, written as 32 lowercase hex digits
// with no dashes or braces.
std::string NewGuidString() {
    unsigned char bytes[16];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        // An error or a zero-byte read stops the loop, and random_device then refills all 16
        // bytes.
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (got < sizeof bytes) {
        std::random_device rd;
        for (auto& b : bytes) {
            b = static_cast<unsigned char>(rd());
        }
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant
    static const char hex[] = "0123456789abcdef";
    std::string s;
    s.reserve(32);
    for (unsigned char b : bytes) {
        s.push_back(hex[b >> 4]);
        s.push_back(hex[b & 0x0F]);
    }
    return s;
}

// Equal texts give 0. When both read as dates they compare as dates, else when both look numeric
// they compare as numbers. Otherwise the first differing byte decides, except inside digit runs.
int CompareValues(const std::string& a, const std::string& b, const TFormatSettings& settings) {
    if (a == b) {
        return 0;
    }
    TDateTime da, db;
    if (TryNumericTextToDate(a, da) && TryNumericTextToDate(b, db)) {
        return da > db ? 1 : -1;
    }
    if (IsFloatText(a, settings) && IsFloatText(b, settings)) {
        double fa = 0, fb = 0;
        TryStrToFloat(a, fa, settings);
        TryStrToFloat(b, fb, settings);
        return fa > fb ? 1 : -1;
    }
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) {
            continue;
        }
        // Applies only after the first character, e.g. "item9" against "item10": at '9' against
        // '1' the runs "9" and "10" differ in length, so the result is -1.
        if (i >= 1 && IsDigit(a[i]) && IsDigit(b[i])) {
            auto run = [](const std::string& s, std::size_t pos) {
                std::size_t start = pos, end = pos;
                while (start > 0 && IsDigit(s[start - 1])) {
                    --start;
                }
                while (end < s.size() && IsDigit(s[end])) {
                    ++end;
                }
                return s.substr(start, end - start);
            };
            const std::string ra = run(a, i), rb = run(b, i);
            if (ra.size() != rb.size()) {
                return ra.size() > rb.size() ? 1 : -1;
            }
            int na, nb;
            // Runs of equal length compare by value, e.g. "a07" against "a10" gives -1; runs that
            // read as 0 fall back to the byte comparison.
            if (TryStrToInt(ra, na) && TryStrToInt(rb, nb) && na > 0 && nb > 0) {
                return na > nb ? 1 : -1;
            }
        }
        return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
    return b.size() < a.size() ? 1 : 0;
}

// Uses '/'; an empty path stays empty, so no root folder is made from nothing.
std::string AddTrailingBackslash(const std::string& path) {
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + "/";
}

std::string RemoveTrailingBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '/') {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

// ---- Dates ----

TDateTime EncodeDateExt(int year, int month, int day) {
    // Years 1 to 9999 go through EncodeDate and may throw on a bad month or day; other years use
    // average lengths without any check.
    if (year >= 1 && year <= 9999) {
        return EncodeDate(year, month, day);
    }
    double t;
    if (year > 0) {
        t = (year - 1) * kDaysPerYear - kDaysBeforeYear1 + kYearOffset;
    } else {
        t = year * kDaysPerYear - kDaysBeforeYear1;
    }
    // Whole months use the average month length, and the day is added after rounding.
    return std::nearbyint((month - 1) * kDaysPerMonth + std::trunc(t)) + day - 1;
}

void DecodeDateExt(TDateTime date, int& year, int& month, int& day) {
    // The day decides, not the time of day: 1-1-0001 23:59 (-693593.999) still lies in the calendar.
    const double whole = std::trunc(date);
    // Tested on whole days so that a time of day cannot push a value past either end of the range.
    if (whole >= -kDaysBeforeYear1 && whole < 2958466) {
        DecodeDate(date, year, month, day);
        return;
    }
    // First estimate of the year from the days counted since the first day of year 1.
    int y = static_cast<int>(std::trunc((date + kDaysBeforeYear1) / kDaysPerYear));
    const bool positive = y > 0;
    if (positive) {
        date -= kYearOffset;
    } else {
        y -= 1;
    }
    const double c = date + kDaysBeforeYear1;
    int m = static_cast<int>(std::trunc(c / kDaysPerMonth - y * 12.0));
    // A negative month means the year estimate was one too high, so it moves back to December of
    // the previous year.
    if (m < 0) {
        y -= 1;
        m = 11;
    }
    month = m + 1;
    day = static_cast<int>(std::trunc(c - y * kDaysPerYear - m * kDaysPerMonth)) + 1;
    year = positive ? y + 1 : y;
}

// The months split into years and a remainder with the sign kept. E.g. March plus 14 gives May of
// the next year, and January minus 1 gives December of the previous year. A day past the month's
// end is clamped, e.g. the 31st becomes the last day of a 30-day month.
TDateTime IncMonthExt(int months, TDateTime value) {
    int y, m, d;
    DecodeDateExt(value, y, m, d);
    y += months / 12;
    m += months % 12;
    if (m > 12) {
        m -= 12;
        ++y;
    } else if (m <= 0) {
        m += 12;
        --y;
    }
    const int dim = DaysInAMonth(y, m);
    if (d > dim) {
        d = dim;
    }
    // The time of day counts forward from midnight, also on a day before 30-12-1899 (a negative number).
    const TDateTime day = EncodeDateExt(y, m, d);
    return day >= 0 ? day + TimeOf(value) : day - TimeOf(value);
}

// Reads three numbers split by any single character. When the first number is below 32 it is the
// day (day, month, year), else the year (year, month, day). An exception from EncodeDate gives
// false.
bool TryNumericTextToDate(const std::string& text, TDateTime& date) {
    std::size_t pos = 0;
    auto number = [&](int& value) {
        std::size_t start = pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
        }
        if (!ReadWhole(text.substr(start, pos - start), value)) {
            return false;
        }
        // Any single character is skipped as the separator; text with only one number fails
        // because the second read gets an empty string.
        if (pos < text.size()) {
            ++pos;  // the separator
        }
        return true;
    };
    int first, second, third;
    if (!number(first) || !number(second)) {
        return false;
    }
    const std::string rest = text.substr(pos);
    // The rest must be one whole number, so a trailing time makes the text fail.
    if (!IsIntegerText(rest) || !ReadWhole(rest, third)) {
        return false;
    }
    try {
        date = first < 32 ? EncodeDateExt(third, second, first) : EncodeDateExt(first, second, third);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {
const char* const kDutchLong[12] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                    "juli",    "augustus", "september", "oktober", "november", "december"};
const char* const kEnglishLong[12] = {"January", "February", "March",     "April",   "may",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
const char* const kDutchShort[12] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                     "jul", "aug", "sep", "okt", "nov", "dec"};
const char* const kEnglishShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Each name is searched case-insensitively, and only its first occurrence is replaced. The lowered
// copy is made again for each name; lowering keeps the length, so its positions fit r.
std::string ReplaceMonthNames(const std::string& text, const char* const* from, const char* const* to) {
    std::string r = text;
    for (int i = 0; i < 12; ++i) {
        const std::size_t pos = LowerCase(r).find(from[i]);
        if (pos != std::string::npos) {
            r.replace(pos, std::strlen(from[i]), to[i]);
        }
    }
    return r;
}
}  // namespace

std::string DutchLongMonthsToEnglish(const std::string& text) {
    return ReplaceMonthNames(text, kDutchLong, kEnglishLong);
}

std::string DutchShortMonthsToEnglish(const std::string& text) {
    return ReplaceMonthNames(text, kDutchShort, kEnglishShort);
}

// E.g. "5 maart 21": after lowering and conversion s is "5 March 21", the day is 5, "March" gives
// month 3 and "21" gives year 2021. Without a month name the month is 1, and a missing or negative
// day becomes 1.
TDateTime DutchTextToDate(const std::string& text) {
    if (Trim(text).empty()) {
        return 0;
    }
    std::string s = DutchLongMonthsToEnglish(LowerCase(text));
    std::size_t run = 0;
    while (run < s.size() && (s[run] == '-' || IsDigit(s[run]))) {
        ++run;
    }
    int day = TextToInt(s.substr(0, run));
    // Also drops the one character after the day, usually the space.
    s.erase(0, std::min(s.size(), run + 1));
    int month = 1;
    for (int i = 0; i < 12; ++i) {
        if (s.find(kEnglishLong[i]) != std::string::npos) {
            month = i + 1;
            break;
        }
    }
    std::size_t start = 0;
    while (start < s.size() && !(s[start] == '-' || IsDigit(s[start]))) {
        ++start;
    }
    s.erase(0, start);
    int year = TextToIntOrZero(Trim(s));
    if (year < 100) {
        year += 2000;
    }
    if (day < 1) {
        day = 1;
    }
    return EncodeDateExt(year, month, day);
}

// ---- Files ----

bool SafeDeleteFile(const std::string& fileName) {
    // Reports failure by return value only; nothing is thrown.
    return ::unlink(fileName.c_str()) == 0;
}

bool FileExists(const std::string& fileName) {
    struct stat st {};
    // Regular files only; stat follows symbolic links.
    return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& folder) {
    struct stat st {};
    return !folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file leaves lines unchanged and throws nothing; a file that exists but cannot be
// opened or read throws. Lines are assigned only after the whole file has been split.
void LoadStringsFromUTF8File(const std::string& fileName, std::vector<std::string>& lines) {
    if (!FileExists(fileName)) {
        return;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        throw XOException("Cannot open file " + fileName + ": " + std::strerror(errno));
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        throw XOException("Cannot read file " + fileName);
    }
    std::string text = ss.str();
    std::size_t pos = 0;
    // A leading three-byte UTF-8 byte order mark is skipped.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        pos = 3;
    }
    std::vector<std::string> result;
    while (pos < text.size()) {
        // "\n", "\r" and "\r\n" each end a line; text after the last break becomes a line, and a
        // final break adds no empty line.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) {
            result.emplace_back(text, pos);
            break;
        }
        result.emplace_back(text, pos, end - pos);
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    }
    lines = std::move(result);
}

// The folder keeps its trailing '/', and the extension keeps its dot, e.g. "/a/b.c.txt" gives
// "/a/", "b.c" and ".txt".
void SplitFileName(const std::string& fullName, std::string* folder, std::string* bareName,
                   std::string* extension) {
    const std::size_t slash = fullName.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = fullName.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    if (folder) {
        *folder = fullName.substr(0, nameStart);
    }
    if (bareName) {
        *bareName = dot == std::string::npos ? name : name.substr(0, dot);
    }
    if (extension) {
        *extension = dot == std::string::npos ? std::string() : name.substr(dot);
    }
}

// "*" and "*.*" match everything, dot files included; other masks go through fnmatch with
// FNM_PERIOD, so a leading dot must be matched literally.
bool MatchesMask(const std::string& name, const std::string& mask) {
    if (mask == "*.*" || mask == "*") {
        return true;
    }
    return ::fnmatch(mask.c_str(), name.c_str(), FNM_PERIOD) == 0;
}

// Names are collected before anything is deleted, so readdir walks an unchanged folder. lstat
// makes a link to a folder count as a file, so it is unlinked and not followed. Only subfolders
// whose names match the mask are visited.
void DeleteFolderFiles(const std::string& folder, const std::string& mask, bool removeFolders) {
    const std::string dir = AddTrailingBackslash(folder);
    std::vector<std::string> files, folders;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || !MatchesMask(name, mask)) {
                continue;
            }
            struct stat st {};
            if (::lstat((dir + name).c_str(), &st) != 0) {
                continue;
            }
            (S_ISDIR(st.st_mode) ? folders : files).push_back(dir + name);
        }
        ::closedir(d);
    }
    for (const auto& f : files) {
        SafeDeleteFile(f);
    }
    for (const auto& f : folders) {
        DeleteFolderFiles(f, mask, removeFolders);
    }
    if (removeFolders) {
        ::rmdir(RemoveTrailingBackslash(folder).c_str());
    }
}

bool DeleteFolder(const std::string& folder) {
    DeleteFolderFiles(folder, "*.*", false);
    // True only when the folder itself could be removed.
    return ::rmdir(RemoveTrailingBackslash(folder).c_str()) == 0;
}

bool FolderIsEmpty(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) {
        // A folder that cannot be opened counts as empty.
        return true;
    }
    bool empty = true;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(d);
    return empty;
}

// ---- Shell ----

namespace {
// Per thread, so a run on one thread does not overwrite another's result; -1 before any run.
thread_local int gLastExitCode = -1;

// argv points into file and args, which must stay alive until the call returns; posix_spawnp
// searches PATH for the program.
bool Spawn(const std::string& file, const std::vector<std::string>& args, pid_t& pid) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(file.c_str()));
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child gets its own process group, so that a terminal's Ctrl+C for us does not reach it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    const int rc = ::posix_spawnp(&pid, file.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0;
}
}  // namespace

void ShellOpen(const std::string& fileName) {
    pid_t pid;
    // A failed start is ignored.
    if (Spawn("xdg-open", {fileName}, pid)) {
        // Reap the helper in the background so that it leaves no zombie.
        std::thread([pid] {
            int status;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
}

// hidden and maximized have no effect. False only when the program could not be started. Waiting
// polls every 10 ms; without waiting the child is reaped in the background and the exit code stays
// -1.
bool ShellExecuteAndWait(const std::string& fileName, const std::vector<std::string>& parameters, bool wait,
                         bool /*hidden*/, bool /*maximized*/) {
    gLastExitCode = -1;
    pid_t pid;
    if (!Spawn(fileName, parameters, pid)) {
        return false;
    }
    if (!wait) {
        std::thread([pid] {
            int status;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return true;
    }
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            // A child ended by a signal leaves -1.
            gLastExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        // Any other waitpid error ends the wait with exit code -1, though the call still returns
        // true.
        if (r < 0 && errno != EINTR) {
            break;
        }
        // Poll gently instead of spinning a core.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

int LastShellExitCode() {
    return gLastExitCode;
}
