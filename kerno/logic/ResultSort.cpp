#include "ResultSort.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "CellText.h"
#include "Utf8.h"
#include "XODateTime.h"
#include "xolib.h"

namespace {

int Sign(double d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// The base letter of a letter of the Latin-1 range, lower-cased ("É" -> 'e'); other code points lower-cased
// where they are plain ASCII and otherwise kept.
char32_t BaseLetter(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') {
        return cp + ('a' - 'A');
    }
    if (cp < 0xC0 || cp > 0xFF) {
        return cp;
    }
    // U+00C0 .. U+00FF; '\0' keeps the code point (signs and letters without a base letter).
    static constexpr char kBase[] =
        "aaaaaaaceeeeiiii"     // C0..CF
        "dnooooo\0ouuuuy\0s"   // D0..DF
        "aaaaaaaceeeeiiii"     // E0..EF
        "dnooooo\0ouuuuy\0y";  // F0..FF
    char base = kBase[cp - 0xC0];
    return base == '\0' ? cp : static_cast<char32_t>(base);
}

// Lower case with the accents kept: the tie-break between texts that differ only in their accents.
char32_t LowerKeepAccent(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) {
        return cp + 0x20;
    }
    return cp;
}

template <typename Fold>
int CompareFolded(std::string_view a, std::string_view b, Fold fold) {
    std::size_t pa = 0, pb = 0;
    while (pa < a.size() && pb < b.size()) {
        char32_t ca = 0, cb = 0;
        if (!NextUtf8CodePoint(a, pa, ca)) {
            ca = static_cast<unsigned char>(a[pa - 1]);
        }
        if (!NextUtf8CodePoint(b, pb, cb)) {
            cb = static_cast<unsigned char>(b[pb - 1]);
        }
        ca = fold(ca);
        cb = fold(cb);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (pa < a.size()) {
        return 1;
    }
    return pb < b.size() ? -1 : 0;
}

bool ReadWhole(std::string_view text, long long& value) {
    if (text.empty() || text.size() > 18) {
        return false;
    }
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

// "13 juni 2026", "3 mei 26": a day, a month name (Dutch or English, full or short) and a year.
std::optional<double> MonthNameDateDays(const std::string& text) {
    auto first = text.find(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    auto second = text.find(' ', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    std::string yearText = text.substr(second + 1);
    if (auto blank = yearText.find(' '); blank != std::string::npos) {
        yearText.erase(blank);  // a time after the date
    }
    long long day = 0, year = 0;
    int month = MonthFromName(text.substr(first + 1, second - first - 1));
    if (month == 0 || !ReadWhole(text.substr(0, first), day) || !ReadWhole(yearText, year)) {
        return std::nullopt;
    }
    if (yearText.size() <= 2) {
        year += 2000;
    }
    TDateTime value = 0;
    if (year > 9999 || !TryEncodeDate(static_cast<int>(year), month, static_cast<int>(day), value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int CompareLocaleText(const std::string& a, const std::string& b) {
    if (int primary = CompareFolded(a, b, BaseLetter); primary != 0) {
        return primary;
    }
    return CompareFolded(a, b, LowerKeepAccent);
}

std::u32string LocaleTextKey(const std::string& text) {
    // The base letters, a separator, then the lower-cased letters with their accents: the base letters decide
    // first and the accents break a tie, as in CompareLocaleText. Every code point is stored one higher so
    // that the separator (0) sorts before any of them: a text that is the start of a longer one comes first.
    std::u32string key;
    key.reserve(2 * text.size() + 1);
    std::u32string accents;
    accents.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        if (!NextUtf8CodePoint(text, pos, cp)) {
            cp = static_cast<unsigned char>(text[pos - 1]);
        }
        key.push_back(BaseLetter(cp) + 1);
        accents.push_back(LowerKeepAccent(cp) + 1);
    }
    key.push_back(0);
    key += accents;
    return key;
}

std::optional<double> DateTextDays(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // The numeric form "d-m-yyyy" (or with "/"), optionally followed by a time that does not count.
    std::string datePart = trimmed.substr(0, trimmed.find(' '));
    TDateTime value = 0;
    if (datePart.find_first_not_of("0123456789-/") == std::string::npos &&
        TryNumericTextToDate(datePart, value)) {
        return value;
    }
    return MonthNameDateDays(trimmed);
}

long long WholeNumberOrMinusOne(const std::string& text) {
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    long long value = 0;
    if (!ReadWhole(digits, value)) {
        return -1;
    }
    return negative ? -value : value;
}

int CompareNaturalText(const std::string& a, const std::string& b) {
    const std::string la = LowerCase(a), lb = LowerCase(b);
    // Dates and plain numbers as the base library's value comparison reads them.
    TDateTime da = 0, db = 0;
    if (TryNumericTextToDate(la, da) && TryNumericTextToDate(lb, db)) {
        return Sign(da - db);
    }
    if (IsFloatText(la) && IsFloatText(lb)) {
        return Sign(TextToFloat(la) - TextToFloat(lb));
    }
    // Otherwise character by character, a run of digits against a run of digits by its value wherever the
    // runs stand, also at the very start ("9 dagen" before "10 dagen").
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, j = 0;
    while (i < la.size() && j < lb.size()) {
        if (isDigit(la[i]) && isDigit(lb[j])) {
            std::size_t ei = i, ej = j;
            while (ei < la.size() && isDigit(la[ei])) {
                ++ei;
            }
            while (ej < lb.size() && isDigit(lb[ej])) {
                ++ej;
            }
            std::string_view ra(la.data() + i, ei - i), rb(lb.data() + j, ej - j);
            while (ra.size() > 1 && ra.front() == '0') {
                ra.remove_prefix(1);
            }
            while (rb.size() > 1 && rb.front() == '0') {
                rb.remove_prefix(1);
            }
            if (ra.size() != rb.size()) {
                return ra.size() < rb.size() ? -1 : 1;
            }
            if (int c = ra.compare(rb); c != 0) {
                return c < 0 ? -1 : 1;
            }
            i = ei;
            j = ej;
            continue;
        }
        if (la[i] != lb[j]) {
            return static_cast<unsigned char>(la[i]) < static_cast<unsigned char>(lb[j]) ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < la.size()) {
        return 1;
    }
    return j < lb.size() ? -1 : 0;
}

int CompareCells(TSortKind kind, const TResultCell& a, const TResultCell& b) {
    switch (kind) {
        case TSortKind::LocaleText:
            return CompareLocaleText(a.Text, b.Text);
        case TSortKind::DateText: {
            // An empty or unreadable date counts as the zero date, so it sorts before every date.
            double days = DateTextDays(a.Text).value_or(0) - DateTextDays(b.Text).value_or(0);
            return Sign(std::round(days));
        }
        case TSortKind::WholeNumber: {
            long long na = WholeNumberOrMinusOne(a.Text), nb = WholeNumberOrMinusOne(b.Text);
            return na < nb ? -1 : (na > nb ? 1 : 0);
        }
        case TSortKind::NaturalText:
            return CompareNaturalText(a.Text, b.Text);
        case TSortKind::TypedValue:
            if (a.Value.has_value() != b.Value.has_value()) {
                return a.Value.has_value() ? 1 : -1;
            }
            return a.Value ? Sign(*a.Value - *b.Value) : 0;
    }
    return 0;
}

void StableSortRows(std::vector<TResultRow>& Rows, std::size_t Column, TSortKind Kind) {
    if (Kind != TSortKind::LocaleText) {
        std::stable_sort(Rows.begin(), Rows.end(), [&](const TResultRow& a, const TResultRow& b) {
            return CompareCells(Kind, a.Cells[Column], b.Cells[Column]) < 0;
        });
        return;
    }
    // A list column repeats few texts (product types, decisions): each different text gets its key once, the
    // texts are ranked by their keys and the rows sorted by the rank of their text.
    std::unordered_map<std::string_view, std::size_t> textIndex;
    std::vector<std::size_t> rowText(Rows.size());
    std::vector<std::u32string> keys;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        const std::string& text = Rows[r].Cells[Column].Text;
        auto [it, added] = textIndex.emplace(text, keys.size());
        if (added) {
            keys.push_back(LocaleTextKey(text));
        }
        rowText[r] = it->second;
    }
    std::vector<std::size_t> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    std::sort(byKey.begin(), byKey.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    // Texts with equal keys ("Abc", "abc") share a rank, so that their rows keep their order among each
    // other.
    std::vector<std::size_t> rank(keys.size());
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        rank[byKey[i]] = i > 0 && keys[byKey[i]] == keys[byKey[i - 1]] ? rank[byKey[i - 1]] : i;
    }
    std::vector<std::size_t> order(Rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rank[rowText[a]] < rank[rowText[b]]; });
    std::vector<TResultRow> sorted;
    sorted.reserve(Rows.size());
    for (std::size_t index : order) {
        sorted.push_back(std::move(Rows[index]));
    }
    Rows.swap(sorted);
}
