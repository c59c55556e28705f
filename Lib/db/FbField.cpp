/*
 * Converts one cell of a query's current record to the type asked for. TFbQuery::Cell gives the
 * cell's bytes, or null for a null value or when there is no current record. Integer columns hold
 * an int64 with the column's scale, and float, date and time columns hold a double day value; text
 * and blob columns come through TFbQuery::CellText. The helpers parse text into numbers and format
 * numbers and dates as Dutch text with "," decimals and d-m-yyyy dates.
 */
#include "FbField.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "FbQuery.h"
#include "XOException.h"

namespace {
// Cells sit at any offset in the query's byte arena (after texts of any length), so values are
// copied out with memcpy instead of being read through a cast pointer.
std::int64_t ReadInt(const char* cell) {
    std::int64_t v;
    std::memcpy(&v, cell, sizeof v);
    return v;
}
double ReadDouble(const char* cell) {
    double v;
    std::memcpy(&v, cell, sizeof v);
    return v;
}

// Only spaces, tabs, CR and LF are trimmed; an all-blank text becomes "".
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) {
        return "";
    }
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole trimmed text must be a base-10 number. " 42 " gives 42, while "", "42x" and values
// outside long long (errno set) raise, quoting the text as given.
std::int64_t ParseInteger(const std::string& text) {
    const std::string t = Trim(text);
    if (!t.empty()) {
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(t.c_str(), &end, 10);
        if (errno == 0 && end && *end == '\0') {
            return v;
        }
    }
    throw XOException("'" + text + "' is not a valid integer value");
}

// A "," is accepted as decimal separator: "3,5" reads as 3.5. Every comma becomes a point, so
// "1.234,5" turns into "1.234.5" and raises.
double ParseFloat(const std::string& text) {
    std::string t = Trim(text);
    for (char& c : t) {
        if (c == ',') {
            c = '.';
        }
    }
    if (!t.empty()) {
        char* end = nullptr;
        const double v = std::strtod(t.c_str(), &end);
        if (end && *end == '\0') {
            return v;
        }
    }
    throw XOException("'" + text + "' is not a valid floating point value");
}

// Any n of 0 or less gives 1.
double Pow10(int n) {
    double r = 1;
    while (n-- > 0) {
        r *= 10;
    }
    return r;
}

// Regional (Dutch) number text: shortest form, "," as decimal separator.
std::string FloatText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s(buf);
    for (char& c : s) {
        if (c == '.') {
            c = ',';
        }
    }
    return s;
}

// Examples: (-12345, -2) gives "-123,45". (5, -3) pads "5" to "0005", giving "0,005". (1500, -2)
// gives "15" because the fraction "00" is dropped. (7, 2) gives "700".
std::string ScaledText(std::int64_t v, int scale) {
    if (scale >= 0) {
        std::string s = std::to_string(v);
        return scale == 0 ? s : s + std::string(static_cast<size_t>(scale), '0');
    }
    const bool negative = v < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits = std::to_string(magnitude);
    const auto decimals = static_cast<size_t>(-scale);
    if (digits.size() <= decimals) {
        // Pads to one digit more than the decimals, so the whole part is never empty and is at
        // least "0".
        digits.insert(0, decimals - digits.size() + 1, '0');
    }
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string frac = digits.substr(digits.size() - decimals);
    while (!frac.empty() && frac.back() == '0') {
        frac.pop_back();
    }
    std::string s = (negative ? "-" : "") + whole;
    if (!frac.empty()) {
        s += "," + frac;
    }
    return s;
}

void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
    // Days since 1970-01-01 to a proleptic Gregorian date.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Months come out counted from March, so January and February (m <= 2) fall in the following
    // calendar year.
    y = static_cast<int>(yy + (m <= 2));
}

// Example: 25569.25 splits into day 25569, which CivilFromDays(0) makes 1-1-1970, and 21600
// seconds, giving "1-1-1970 6:00:00". The fraction is taken as a positive time of day even for
// negative values.
std::string DateTimeText(double value, bool dateOnly, bool timeOnly) {
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    auto seconds = static_cast<long long>(std::llround(fraction * 86400.0));
    auto days = static_cast<long long>(whole);
    // A fraction that rounds to a whole day carries one day away from zero, with time 0.
    if (seconds >= 86400) {
        seconds = 0;
        days += value < 0 ? -1 : 1;
    }
    // 30-12-1899 is day 0; 1-1-1970 is day 25569.
    int y;
    unsigned m, d;
    CivilFromDays(days - 25569, y, m, d);
    char buf[64];
    std::string out;
    if (!timeOnly) {
        std::snprintf(buf, sizeof buf, "%u-%u-%d", d, m, y);
        out = buf;
    }
    // Time columns always show their time; other columns show it only when it is not midnight, so
    // a midnight timestamp prints as the date alone.
    if (!dateOnly && (timeOnly || seconds != 0)) {
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        if (!out.empty()) {
            out += ' ';
        }
        out += buf;
    }
    return out;
}
}  // namespace

const std::string& TFbField::FieldName() const {
    return query_->columns_[index_].name;
}

TFbFieldKind TFbField::Kind() const {
    return query_->columns_[index_].kind;
}

bool TFbField::IsNull() const {
    return query_->Cell(index_) == nullptr;
}

// Null reads as 0. Scaled integers are rounded, not truncated: 12345 with scale -2 is 123.45 and
// gives 123. Floats round half away from zero (2.5 gives 3), dates truncate to the day number, and
// text must parse as a whole integer.
std::int64_t TFbField::AsLargeInt() const {
    const char* cell = query_->Cell(index_);
    if (!cell) {
        return 0;
    }
    const auto& c = query_->columns_[index_];
    switch (c.kind) {
        case TFbFieldKind::Integer: {
            const std::int64_t v = ReadInt(cell);
            if (c.scale < 0) {
                return static_cast<std::int64_t>(std::llround(static_cast<double>(v) / Pow10(-c.scale)));
            }
            return c.scale > 0 ? v * static_cast<std::int64_t>(Pow10(c.scale)) : v;
        }
        case TFbFieldKind::Float:
            return static_cast<std::int64_t>(std::llround(ReadDouble(cell)));
        case TFbFieldKind::DateTime:
            return static_cast<std::int64_t>(std::trunc(ReadDouble(cell)));
        case TFbFieldKind::Text:
        case TFbFieldKind::Binary:
            return ParseInteger(query_->CellText(index_, cell));
        case TFbFieldKind::Null:
            return 0;
    }
    return 0;
}

// Values outside int raise, e.g. 3000000000 from a BIGINT.
int TFbField::AsInteger() const {
    const std::int64_t v = AsLargeInt();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        throw XOException("'" + std::to_string(v) + "' is not a valid integer value");
    }
    return static_cast<int>(v);
}

// Scaled integers are divided by the power of ten: 12345 with scale -2 gives 123.45. Dates give
// their day value, and text accepts "," as decimal point.
double TFbField::AsFloat() const {
    const char* cell = query_->Cell(index_);
    if (!cell) {
        return 0;
    }
    const auto& c = query_->columns_[index_];
    switch (c.kind) {
        case TFbFieldKind::Integer: {
            const auto v = static_cast<double>(ReadInt(cell));
            return c.scale < 0 ? v / Pow10(-c.scale) : v * Pow10(c.scale);
        }
        case TFbFieldKind::Float:
        case TFbFieldKind::DateTime:
            return ReadDouble(cell);
        case TFbFieldKind::Text:
        case TFbFieldKind::Binary:
            return ParseFloat(query_->CellText(index_, cell));
        case TFbFieldKind::Null:
            return 0;
    }
    return 0;
}

std::string TFbField::AsString() const {
    const char* cell = query_->Cell(index_);
    if (!cell) {
        return "";
    }
    const auto& c = query_->columns_[index_];
    switch (c.kind) {
        case TFbFieldKind::Integer:
            return ScaledText(ReadInt(cell), c.scale);
        case TFbFieldKind::Float:
            return FloatText(ReadDouble(cell));
        case TFbFieldKind::DateTime:
            return DateTimeText(ReadDouble(cell), c.isDate, c.isTime);
        case TFbFieldKind::Text:
        case TFbFieldKind::Binary:
            return query_->CellText(index_, cell);
        case TFbFieldKind::Null:
            return "";
    }
    return "";
}

// Numeric columns are taken as day values since 30-12-1899; a text is refused even when it reads
// like a date.
double TFbField::AsDateTime() const {
    const char* cell = query_->Cell(index_);
    if (!cell) {
        return 0;
    }
    const auto& c = query_->columns_[index_];
    switch (c.kind) {
        case TFbFieldKind::DateTime:
        case TFbFieldKind::Float:
        case TFbFieldKind::Integer:
            return AsFloat();
        case TFbFieldKind::Text:
        case TFbFieldKind::Binary:
            throw XOException("'" + query_->CellText(index_, cell) + "' is not a valid date and time");
        case TFbFieldKind::Null:
            return 0;
    }
    return 0;
}

// Null gives false without converting. A text must parse as an integer, so "0" is false and "ja"
// raises.
bool TFbField::AsBoolean() const {
    return !IsNull() && AsLargeInt() != 0;
}
