/*
 * Turns a cell value into text that a spreadsheet reads as a date. It tries two shapes in turn:
 * first a purely numeric date, then "number monthword digits" with a Dutch month name. A value
 * that matches neither shape, or fails any check along the way, comes back unchanged.
 */
#include "ExcelText.h"

#include <array>
#include <cctype>

#include "XODateTime.h"
#include "xolib.h"

namespace {

// Each table is indexed by month minus one, and the Dutch and English tables of the same length
// line up position by position.
constexpr std::array<const char*, 12> kDutchLong{"januari",   "februari", "maart",    "april",
                                                 "mei",       "juni",     "juli",     "augustus",
                                                 "september", "oktober",  "november", "december"};
// "may" is lower case in the long table: a text such as "3 mei 2011" becomes "3 may 2011".
constexpr std::array<const char*, 12> kEnglishLong{"January",   "February", "March",    "April",
                                                   "may",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kDutchShort{"jan", "feb", "mrt", "apr", "mei", "jun",
                                                  "jul", "aug", "sep", "okt", "nov", "dec"};
constexpr std::array<const char*, 12> kEnglishShort{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// True only for a non-empty run of digits. The empty case rejects values such as " mei 2011" or "3
// mei ", where a part between blanks is missing.
bool IsDigitRun(const std::string& s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool OnlyDateCharacters(const std::string& s) {
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ' ' && c != '-' && c != '/') {
            return false;
        }
    }
    return true;
}

int IndexOf(const std::array<const char*, 12>& table, const std::string& word) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (word == table[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::string ExcelCellText(const std::string& AValue) {
    // The length and character checks keep words and short numbers away from TryStrToDate. Only a
    // string that parses under the regional date format takes this path.
    if (AValue.size() >= 6 && OnlyDateCharacters(AValue)) {
        TDateTime date = 0;
        if (TryStrToDate(AValue, date)) {
            int year = 0, month = 0, day = 0;
            DecodeDate(date, year, month, day);
            return std::to_string(day) + " " + kEnglishShort[static_cast<std::size_t>(month - 1)] + " " +
                   FormatDateTime("yyyy", date);
        }
    }

    auto blank = AValue.find(' ');
    if (blank == std::string::npos) {
        return AValue;
    }
    std::string number = AValue.substr(0, blank);
    // A leading minus is allowed on the first number, so "-3 mei 2011" still qualifies.
    if (!number.empty() && number.front() == '-') {
        number.erase(0, 1);
    }
    if (!IsDigitRun(number)) {
        return AValue;
    }
    auto next = AValue.find(' ', blank + 1);
    if (next == std::string::npos) {
        return AValue;
    }
    std::string word = LowerCase(AValue.substr(blank + 1, next - blank - 1));
    std::string rest = AValue.substr(next + 1);
    // Everything after the second blank must be digits, so "3 mei 2011 10:00" stays unchanged.
    if (!IsDigitRun(rest)) {
        return AValue;
    }
    // The long table is tried first, so "mei", which is in both tables, takes the long entry,
    // while "mrt" is only short and becomes "Mar". The text searched for in AValue is the
    // lowercased word.
    if (int i = IndexOf(kDutchLong, word); i >= 0) {
        return ReplaceAll(AValue, word, kEnglishLong[static_cast<std::size_t>(i)]);
    }
    if (int i = IndexOf(kDutchShort, word); i >= 0) {
        return ReplaceAll(AValue, word, kEnglishShort[static_cast<std::size_t>(i)]);
    }
    return AValue;
}
