/*
 * Keeps dates as day counts from 30-12-1899, with the time of day as the fraction, converting
 * through proleptic Gregorian day arithmetic anchored at kEpochOffset. Encoding validates the
 * fields and joins date and time with WithTimeOfDay; decoding truncates the day part and reads the
 * milliseconds of the fraction, both behind CheckDateTimeRange. Formatting walks a picture once,
 * decodes the value lazily into one shared Parts and recurses into the settings' own formats.
 * Parsing reads numbers in the field order of the short date format. Now reads the system clock
 * unless a test override is set, caching the local-time conversion per thread and second.
 */
#include "XODateTime.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>

#include "Format.h"
#include "XOException.h"

namespace {

// Days from 1-1-1970 of a proleptic Gregorian date (valid for any year).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Moves January and February to the end of the previous year, so the leap day falls last, then
    // counts 400-year eras of 146097 days; 719468 shifts the count to 1-1-1970.
    // DaysFromCivil(1970,1,1): y=1969, era 4, yoe 369, doy 306, doe 135080, 584388+135080-719468 =
    // 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil: z=0 gives era 4, doe 135080, year 1969 with month 1 lifted to
// 1970, so 1-1-1970.
void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// Evaluates to -25569, so TryEncodeDate(1970,1,1) gives 0 - (-25569) = 25569.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);  // TDateTime 0 in Unix days

// A day and a time of day as one value. Before 30-12-1899 the day number is negative while the time of day
// still counts forward from midnight, so it is subtracted there: 29-12-1899 06:00 is -1.25, not -0.75.
TDateTime WithTimeOfDay(TDateTime day, TDateTime timeOfDay) {
    // Decoding agrees with this: DecodeDate truncates -1.25 to day -1 and TimeMSecs takes the
    // absolute fraction 0.25, which is 06:00.
    return day >= 0 ? day + timeOfDay : day - timeOfDay;
}

// A value that is not a number, or so far from today that its day count or year would overflow, is no date.
void CheckDateTimeRange(TDateTime value) {
    // A bound of 1e9 days is about 2.7 million years, which keeps the decoded year within int.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) {
        throw XOException(Format("Ongeldige datum- of tijdwaarde %g", value));
    }
}

// Milliseconds of the time part, rounded, never a whole day.
long long TimeMSecs(TDateTime value) {
    CheckDateTimeRange(value);
    // fabs makes the fraction of a negative value count forward from midnight, matching
    // WithTimeOfDay.
    double frac = std::fabs(value - std::trunc(value));
    long long ms = std::llround(frac * MSecsPerDay);
    // A fraction so close to 1 that it rounds to 86400000 would read as 24:00 of the same day, so
    // it is held at 23:59:59.999.
    if (ms >= 86400000LL) {
        ms = 86400000LL - 1;
    }
    return ms;
}

// gNowMutex guards gNowOverride; gHasNowOverride lets Now skip the lock entirely while no override
// is set.
std::mutex gNowMutex;
std::function<TDateTime()> gNowOverride;
std::atomic<bool> gHasNowOverride{false};

// digits is a minimum width, never a cut: (7,2) gives "07", (2024,2) gives "2024", (-5,2) gives
// "-05" with the sign before the padding.
void AppendNumber(std::string& out, int value, int digits) {
    char buf[16];
    int n = 0;
    unsigned v = value < 0 ? static_cast<unsigned>(-value) : static_cast<unsigned>(value);
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < digits) {
        buf[n++] = '0';
    }
    if (value < 0) {
        out.push_back('-');
    }
    while (n > 0) {
        out.push_back(buf[--n]);
    }
}

// what must be lowercase; text is compared case-insensitively, and running past the end of s gives
// false.
bool StartsWithNoCase(const std::string& s, size_t pos, const char* what) {
    for (size_t i = 0; what[i] != 0; ++i) {
        if (pos + i >= s.size() ||
            std::tolower(static_cast<unsigned char>(s[pos + i])) != static_cast<unsigned char>(what[i])) {
            return false;
        }
    }
    return true;
}

// Filled once per format call by Decode and shared by nested pictures, so a picture expanding
// several settings formats decodes the value only once.
struct Parts {
    int year, month, day, hour, min, sec, msec;
    bool decoded = false;
};

void AppendPicture(std::string& out, const std::string& pic, TDateTime value, const TFormatSettings& fs,
                   Parts& p, int depth);

// A picture of only literals and separators never decodes, so it never raises the range error.
void Decode(TDateTime value, Parts& p) {
    if (!p.decoded) {
        DecodeDateTime(value, p.year, p.month, p.day, p.hour, p.min, p.sec, p.msec);
        p.decoded = true;
    }
}

void AppendPicture(std::string& out, const std::string& pic, TDateTime value, const TFormatSettings& fs,
                   Parts& p, int depth) {
    // Top level is depth 0; settings formats expand at depths 1 and 2, and a ShortDateFormat
    // holding ddddd therefore expands itself twice before the third nesting appends nothing.
    if (depth > 2) {
        return;  // a settings format that refers to itself
    }
    const size_t n = pic.size();
    size_t i = 0;
    // The letter of the previous token; separators and literals leave it unchanged, so in "hh:mm"
    // the m still follows h and means minutes.
    char lastToken = ' ';
    // Consumes a run of one letter in either case and returns its length: "YyyY" gives 4.
    auto count = [&](char c) {
        size_t j = i;
        while (j < n && std::tolower(static_cast<unsigned char>(pic[j])) == c) {
            ++j;
        }
        size_t k = j - i;
        i = j;
        return static_cast<int>(k);
    };
    while (i < n) {
        const char ch = pic[i];
        const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        switch (lc) {
            case 'y': {
                Decode(value, p);
                int k = count('y');
                if (k <= 2) {
                    // 2024 gives 24; the +100 keeps a negative year within 0..99.
                    AppendNumber(out, ((p.year % 100) + 100) % 100, 2);
                } else {
                    // Three or more y's print the full year with at least four digits.
                    AppendNumber(out, p.year, 4);
                }
                lastToken = 'y';
                break;
            }
            case 'm': {
                Decode(value, p);
                int k = count('m');
                if (lastToken == 'h') {
                    AppendNumber(out, p.min, k >= 2 ? 2 : 1);
                } else if (k <= 2) {
                    // Month 3 prints "3" for m and "03" for mm.
                    AppendNumber(out, p.month, k);
                } else if (k == 3) {
                    // The name arrays are indexed directly with the month number 1..12.
                    out += fs.ShortMonthNames[p.month];
                } else {
                    out += fs.LongMonthNames[p.month];
                }
                lastToken = 'm';
                break;
            }
            case 'd': {
                Decode(value, p);
                int k = count('d');
                // One or two d's print the day number, three and four a day name indexed by
                // DayOfWeek (1..7), five the short date format and six or more the long date
                // format.
                switch (k) {
                    case 1:
                    case 2:
                        AppendNumber(out, p.day, k);
                        break;
                    case 3:
                        out += fs.ShortDayNames[DayOfWeek(value)];
                        break;
                    case 4:
                        out += fs.LongDayNames[DayOfWeek(value)];
                        break;
                    case 5:
                        AppendPicture(out, fs.ShortDateFormat, value, fs, p, depth + 1);
                        break;
                    default:
                        AppendPicture(out, fs.LongDateFormat, value, fs, p, depth + 1);
                        break;
                }
                lastToken = 'd';
                break;
            }
            case 'h': {
                Decode(value, p);
                int k = count('h');
                // With an am/pm marker later in the picture the hour runs 1..12.
                int hour = p.hour;
                bool twelve = false;
                // The search runs to the end of the picture, so any later marker counts, not only
                // one right after the hour; with it hour 0 prints 12 and hour 13 prints 1.
                for (size_t j = i; j < n; ++j) {
                    if (StartsWithNoCase(pic, j, "am/pm") || StartsWithNoCase(pic, j, "a/p") ||
                        StartsWithNoCase(pic, j, "ampm")) {
                        twelve = true;
                        break;
                    }
                }
                if (twelve) {
                    hour = hour % 12;
                    if (hour == 0) {
                        hour = 12;
                    }
                }
                AppendNumber(out, hour, k >= 2 ? 2 : 1);
                lastToken = 'h';
                break;
            }
            case 'n': {
                Decode(value, p);
                int k = count('n');
                AppendNumber(out, p.min, k >= 2 ? 2 : 1);
                lastToken = 'n';
                break;
            }
            case 's': {
                Decode(value, p);
                int k = count('s');
                AppendNumber(out, p.sec, k >= 2 ? 2 : 1);
                lastToken = 's';
                break;
            }
            case 'z': {
                Decode(value, p);
                int k = count('z');
                // z and zz print milliseconds unpadded, three or more z's pad to three: 7 ms gives
                // "7" or "007".
                AppendNumber(out, p.msec, k >= 3 ? 3 : 1);
                lastToken = 'z';
                break;
            }
            case 't': {
                int k = count('t');
                // One t expands the short time format; tt or more expand the long time format.
                AppendPicture(out, k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, fs, p, depth + 1);
                lastToken = 't';
                break;
            }
            case 'c': {
                // c consumes a single letter, so "cc" prints the whole form twice.
                ++i;
                AppendPicture(out, fs.ShortDateFormat, value, fs, p, depth + 1);
                // Midnight prints the date alone; as TimeMSecs rounds, a value within half a
                // millisecond of midnight counts as midnight too.
                if (TimeMSecs(value) != 0) {
                    out.push_back(' ');
                    AppendPicture(out, fs.LongTimeFormat, value, fs, p, depth + 1);
                }
                lastToken = 'c';
                break;
            }
            case 'a': {
                Decode(value, p);
                lastToken = 'a';
                // Hours 12..23 count as pm.
                const bool pm = p.hour >= 12;
                if (StartsWithNoCase(pic, i, "am/pm")) {
                    out += pm ? "pm" : "am";
                    // Only the case of the first letter decides: "Am/pm" prints "AM" or "PM".
                    if (std::isupper(static_cast<unsigned char>(ch))) {
                        out.replace(out.size() - 2, 2, pm ? "PM" : "AM");
                    }
                    i += 5;
                } else if (StartsWithNoCase(pic, i, "a/p")) {
                    out.push_back(std::isupper(static_cast<unsigned char>(ch)) ? (pm ? 'P' : 'A')
                                                                               : (pm ? 'p' : 'a'));
                    i += 3;
                } else if (StartsWithNoCase(pic, i, "ampm")) {
                    // The settings' own strings are used as they are, whatever the case in the
                    // picture.
                    out += pm ? fs.TimePMString : fs.TimeAMString;
                    i += 4;
                } else {
                    // A lone a that starts no marker is copied and does not set lastToken.
                    out.push_back(ch);
                    ++i;
                }
                break;
            }
            case '/':
                // "dd/mm" with a '-' date separator prints "05-03".
                out.push_back(fs.DateSeparator);
                ++i;
                break;
            case ':':
                out.push_back(fs.TimeSeparator);
                ++i;
                break;
            case '\'':
            case '"': {
                // Copies the text up to the next quote of the same kind, without the quotes; the
                // other kind inside is copied literally, and an unclosed quote copies the rest of
                // the picture.
                size_t end = pic.find(ch, i + 1);
                if (end == std::string::npos) {
                    out.append(pic, i + 1, std::string::npos);
                    i = n;
                } else {
                    out.append(pic, i + 1, end - i - 1);
                    i = end + 1;
                }
                break;
            }
            default:
                // Any other letter becomes lastToken, so an unknown letter between h and m makes
                // the m a month again.
                if (std::isalpha(static_cast<unsigned char>(ch))) {
                    lastToken = lc;
                }
                out.push_back(ch);
                ++i;
                break;
        }
    }
}

// Reads at most 9 digits so the value fits in int; a tenth digit stays unread and both parsers
// then fail on it. digits counts leading zeros, so "05" is a two-digit year. False when no digit
// stands at pos.
bool ScanNumber(const std::string& s, size_t& pos, int& value, int& digits) {
    size_t start = pos;
    long long v = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < 9) {
        v = v * 10 + (s[pos] - '0');
        ++pos;
    }
    digits = static_cast<int>(pos - start);
    value = static_cast<int>(v);
    return digits > 0;
}

void SkipBlanks(const std::string& s, size_t& pos) {
    // Only spaces count as blanks, not tabs.
    while (pos < s.size() && s[pos] == ' ') {
        ++pos;
    }
}

}  // namespace

bool IsLeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return (month == 2 && IsLeapYear(year)) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
    // The month check comes first, so DaysInAMonth never sees an invalid month here.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) {
        return false;
    }
    // 30-12-1899 gives 0 and 1-1-1970 gives 25569.
    value = static_cast<double>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime v;
    if (!TryEncodeDate(year, month, day, v)) {
        // The message lists the date as day-month-year.
        throw XOException(Format("Invalid date: %d-%d-%d", day, month, year));
    }
    return v;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) {
        return false;
    }
    // 12:00 gives 0.5 and 06:00 gives 0.25.
    value = ((hour * 3600000.0) + (min * 60000.0) + (sec * 1000.0) + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime v;
    if (!TryEncodeTime(hour, min, sec, msec, v)) {
        throw XOException(Format("Invalid time: %d:%d:%d.%d", hour, min, sec, msec));
    }
    return v;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
    // EncodeDateTime(1899,12,29,6,0,0,0) gives -1 - 0.25 = -1.25.
    return WithTimeOfDay(EncodeDate(year, month, day), EncodeTime(hour, min, sec, msec));
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    CheckDateTimeRange(value);
    // trunc rounds toward zero, so -1.25 decodes as day -1, which is 29-12-1899.
    CivilFromDays(static_cast<long long>(std::trunc(value)) + kEpochOffset, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
    long long ms = TimeMSecs(value);
    // 45296789 ms splits into 12 hours, 34 minutes, 56 seconds and 789 ms.
    hour = static_cast<int>(ms / 3600000);
    min = static_cast<int>(ms / 60000 % 60);
    sec = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec) {
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
}

int DayOfWeek(TDateTime value) {
    // The day number comes from trunc, as in DecodeDate; for d = -1 r is 5, giving 6 (Friday), the
    // +7 keeping negative remainders within 0..6.
    long long d = static_cast<long long>(std::trunc(value));
    // 30-12-1899 was a Saturday (7).
    long long r = ((d + 6) % 7 + 7) % 7;
    return static_cast<int>(r) + 1;
}

int YearOf(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return y;
}
int MonthOf(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return m;
}
int DayOf(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return d;
}
TDateTime DateOf(TDateTime value) {
    // Truncation toward zero keeps the sign, so -1.25 gives day -1.
    return std::trunc(value);
}
TDateTime TimeOf(TDateTime value) {
    // The absolute fraction, so -1.25 gives 0.25, which is 06:00.
    return std::fabs(value - std::trunc(value));
}
TDateTime IncDay(TDateTime value, int days) {
    return value + days;
}

TDateTime UnixToLocalDateTime(std::time_t t) {
    std::tm tm{};
    // localtime_r applies the local zone including daylight saving; tm_year counts from 1900 and
    // tm_mon from 0, hence the +1900 and +1. The result has whole-second resolution.
    localtime_r(&t, &tm);
    return WithTimeOfDay(
        static_cast<double>(DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                          static_cast<unsigned>(tm.tm_mday)) -
                            kEpochOffset),
        (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec) / SecsPerDay);
}

TDateTime TimePointToDateTime(std::chrono::system_clock::time_point tp) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(tp.time_since_epoch()).count();
    long long secs = ms / 1000;
    // C++ division truncates toward zero, so ms = -1 first gives secs 0 and rest -1; the
    // correction turns that into secs -1 and rest 999.
    long long rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --secs;
    }
    // localtime_r takes a process-wide lock; a thread that asks many times a second reuses its last answer.
    thread_local long long cachedSecs = -1;
    thread_local double cachedValue = 0;
    // The cache is keyed on the whole second only, and the milliseconds are added afresh on each
    // call.
    if (secs != cachedSecs) {
        cachedValue = UnixToLocalDateTime(static_cast<std::time_t>(secs));
        cachedSecs = secs;
    }
    // The milliseconds move the time of day forward, also on a day before 30-12-1899.
    return WithTimeOfDay(cachedValue, static_cast<double>(rest) / MSecsPerDay);
}

TDateTime Now() {
    // The relaxed flag is read without the lock; the function is copied under the lock and called
    // outside it, and an empty copy falls back to the system clock.
    if (gHasNowOverride.load(std::memory_order_relaxed)) {
        std::function<TDateTime()> f;
        {
            std::lock_guard<std::mutex> lock(gNowMutex);
            f = gNowOverride;
        }
        if (f) {
            return f();
        }
    }
    return TimePointToDateTime(std::chrono::system_clock::now());
}

TDateTime Date() {
    // Midnight at the start of today.
    return std::trunc(Now());
}
TDateTime Time() {
    return TimeOf(Now());
}

void SetNowOverride(std::function<TDateTime()> clock) {
    std::lock_guard<std::mutex> lock(gNowMutex);
    gNowOverride = std::move(clock);
    // The flag follows whether the function is non-empty, so passing an empty function switches
    // Now back to the system clock.
    gHasNowOverride = static_cast<bool>(gNowOverride);
}

void AppendFormatDateTime(std::string& out, const std::string& picture, TDateTime value,
                          const TFormatSettings& settings) {
    // A fresh, undecoded Parts for each call, so values from an earlier value never leak into this
    // one.
    Parts p{};
    AppendPicture(out, picture, value, settings, p, 0);
}

std::string FormatDateTime(const std::string& picture, TDateTime value, const TFormatSettings& settings) {
    std::string out;
    out.reserve(picture.size() + 16);
    AppendFormatDateTime(out, picture, value, settings);
    return out;
}

std::string FormatDateTime(const std::string& picture, TDateTime value) {
    return FormatDateTime(picture, value, FormatSettings);
}

std::string DateToStr(TDateTime value) {
    // ddddd is the short date format, tt the long time format, and c the short date plus the long
    // time unless the value is midnight.
    return FormatDateTime("ddddd", value);
}
std::string TimeToStr(TDateTime value) {
    return FormatDateTime("tt", value);
}
std::string DateTimeToStr(TDateTime value) {
    return FormatDateTime("c", value);
}

bool TryStrToDate(const std::string& text, TDateTime& value, const TFormatSettings& settings) {
    // Field order from the short date format: the first of d, m, y that occurs gives the order.
    std::string order;
    // "yyyy-mm-dd" gives "ymd" and "m/d/yy" gives "mdy"; a format lacking any of the three falls
    // back to "dmy".
    for (char c : settings.ShortDateFormat) {
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) {
            order.push_back(l);
        }
    }
    if (order.size() != 3) {
        order = "dmy";
    }
    size_t pos = 0;
    SkipBlanks(text, pos);
    int nums[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    // Up to three numbers joined only by the date separator; blanks are allowed before the first
    // and after the last, not between.
    while (count < 3) {
        if (!ScanNumber(text, pos, nums[count], digits[count])) {
            return false;
        }
        ++count;
        if (pos < text.size() && text[pos] == settings.DateSeparator && count < 3) {
            ++pos;
            continue;
        }
        break;
    }
    SkipBlanks(text, pos);
    // A single number, trailing text or a fourth field fails.
    if (pos != text.size() || count < 2) {
        return false;
    }
    int y = 0, m = 0, d = 0;
    int yDigits = 4;
    if (count == 3) {
        for (int k = 0; k < 3; ++k) {
            switch (order[k]) {
                case 'd':
                    d = nums[k];
                    break;
                case 'm':
                    m = nums[k];
                    break;
                default:
                    y = nums[k];
                    yDigits = digits[k];
                    break;
            }
        }
    } else {
        // Two numbers: day and month in the format's order, the current year.
        std::string dm;
        for (char c : order) {
            if (c != 'y') {
                dm.push_back(c);
            }
        }
        // "5-3" under order "dmy" gives day 5 and month 3 in the current year.
        for (int k = 0; k < 2; ++k) {
            (dm[k] == 'd' ? d : m) = nums[k];
        }
        y = YearOf(Now());
    }
    if (count == 3 && yDigits <= 2) {
        const int current = YearOf(Now());
        // Only a year written with one or two digits is windowed. With current 2024 and window 50,
        // "05" gives 2005, and "80" becomes 2080 and then, being above 2073, 1980.
        y += current / 100 * 100;
        if (settings.TwoDigitYearCenturyWindow > 0 && y < current - settings.TwoDigitYearCenturyWindow) {
            y += 100;
        }
        // A two-digit year may also lie ahead of the window; keep it within a century of now.
        if (y > current - settings.TwoDigitYearCenturyWindow + 99) {
            y -= 100;
        }
    }
    // TryEncodeDate rejects an impossible combination such as 31-2.
    return TryEncodeDate(y, m, d, value);
}

bool TryStrToDate(const std::string& text, TDateTime& value) {
    return TryStrToDate(text, value, FormatSettings);
}

TDateTime StrToDate(const std::string& text, const TFormatSettings& settings) {
    TDateTime v;
    if (!TryStrToDate(text, v, settings)) {
        throw XOException("'" + text + "' is not a valid date");
    }
    return v;
}

TDateTime StrToDate(const std::string& text) {
    return StrToDate(text, FormatSettings);
}

TDateTime StrToDateDef(const std::string& text, TDateTime defaultValue) {
    TDateTime v;
    // Uses the global FormatSettings and returns defaultValue on any failure.
    return TryStrToDate(text, v) ? v : defaultValue;
}

bool TryStrToDateTime(const std::string& text, TDateTime& value, const TFormatSettings& settings) {
    // An empty or all-blank text fails.
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        return false;
    }
    size_t blank = text.find(' ', start);
    // Without a blank after the date the text is a date alone, at midnight.
    if (blank == std::string::npos) {
        return TryStrToDate(text, value, settings);
    }
    TDateTime d;
    // The date part keeps its leading blanks, which TryStrToDate skips.
    if (!TryStrToDate(text.substr(0, blank), d, settings)) {
        return false;
    }
    size_t pos = blank;
    SkipBlanks(text, pos);
    int parts[4] = {0, 0, 0, 0};
    int k = 0;
    while (k < 4) {
        int digits;
        if (!ScanNumber(text, pos, parts[k], digits)) {
            return false;
        }
        ++k;
        // The time separator joins hour, minute and second; '.' or the decimal separator precedes
        // milliseconds, read as a plain count, so ".5" gives 5 ms.
        if (pos < text.size() && ((k < 3 && text[pos] == settings.TimeSeparator) ||
                                  (k == 3 && (text[pos] == '.' || text[pos] == settings.DecimalSeparator)))) {
            ++pos;
            continue;
        }
        break;
    }
    SkipBlanks(text, pos);
    // At least hour and minute are required.
    if (pos != text.size() || k < 2) {
        return false;
    }
    TDateTime t;
    if (!TryEncodeTime(parts[0], parts[1], parts[2], parts[3], t)) {
        return false;
    }
    value = WithTimeOfDay(d, t);
    return true;
}
