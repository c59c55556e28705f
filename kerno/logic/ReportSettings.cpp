/*
 * Checks and normalises a report module's name=value settings against its TSettingSpec list, and
 * reads checked values back as typed values. CheckSettings finds each given name with FindSetting,
 * passes the value through CheckSettingValue and then adds the Default of every setting not given.
 * Refuse raises the TSettingError for any value that does not fit, quoting the value through
 * QuotedSettingValue. The Setting readers look names up through ValueOf and parse again with the
 * same ReadDate and ReadWholeNumber, so a value CheckSettingValue accepted reads back the same
 * way.
 */
#include "ReportSettings.h"

#include <optional>

#include "Format.h"
#include "Utf8.h"
#include "xolib.h"

namespace {

// Empty items show as "(leeg)" so that an empty choice stays visible: {"a", "", "b"} gives "a,
// (leeg), b".
std::string JoinItems(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + (items[i].empty() ? std::string("(leeg)") : items[i]);
    }
    return text;
}

// Being noreturn lets the cases of CheckSettingValue's switch end on a Refuse call without a
// return or break.
[[noreturn]] void Refuse(const TSettingSpec& spec, const std::string& value, const std::string& allowed) {
    throw TSettingError(
        Format("Ongeldige waarde '%s' voor %s: %s.", QuotedSettingValue(value), spec.Name, allowed));
}

// Accepts one optional leading '-' and then digits only: no '+', no spaces, and "" or "-" fail. At
// most 12 digits keeps v * 10 far below the long long limit; "-042" gives -42.
bool ReadWholeNumber(const std::string& text, long long& value) {
    std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (text.size() == start || text.size() - start > 12) {
        return false;
    }
    long long v = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        v = v * 10 + (text[i] - '0');
    }
    value = start ? -v : v;
    return true;
}

// "jjjj-mm-dd" or "d-m-jjjj" (also with "/"); false for anything else or a day that does not exist.
bool ReadDate(const std::string& text, TDateTime& date) {
    // The separators may be mixed ("2024/01-05"); a third separator or any other character fails
    // at once. Empty parts, as in "--", fail in ReadWholeNumber below.
    std::string parts[3];
    int part = 0;
    for (char c : text) {
        if (c == '-' || c == '/') {
            if (++part > 2) {
                return false;
            }
        } else if (c >= '0' && c <= '9') {
            parts[part] += c;
        } else {
            return false;
        }
    }
    long long a = 0, b = 0, c = 0;
    if (part != 2 || !ReadWholeNumber(parts[0], a) || !ReadWholeNumber(parts[1], b) ||
        !ReadWholeNumber(parts[2], c)) {
        return false;
    }
    // The length of the first part picks the form: "5-1-2024" and "2024-01-05" both give year
    // 2024, month 1, day 5.
    long long year = parts[0].size() == 4 ? a : c;
    long long day = parts[0].size() == 4 ? c : a;
    // One outer part must have exactly four digits, so "5-1-24" is refused. The parts hold digits
    // only and cannot be negative, and these bounds keep them within int for the casts; month 0,
    // day 0 and day 30 of month 2 are left to TryEncodeDate.
    if ((parts[0].size() != 4 && parts[2].size() != 4) || year < 1 || year > 9999 || b > 12 || day > 31) {
        return false;
    }
    return TryEncodeDate(static_cast<int>(year), static_cast<int>(b), static_cast<int>(day), date);
}

// A missing name raises instead of reading as empty, so a name the module never declared fails at
// once.
const std::string& ValueOf(const TSettingValues& values, const std::string& name) {
    auto it = values.find(name);
    if (it == values.end()) {
        throw TSettingError(Format("De instelling %s ontbreekt.", name));
    }
    return it->second;
}

const char* KindText(TSettingKind kind) {
    switch (kind) {
        case TSettingKind::Choice:
            return "keuze";
        case TSettingKind::Flag:
            return "1 of 0";
        case TSettingKind::Date:
            return "datum jjjj-mm-dd";
        case TSettingKind::WholeNumber:
            return "geheel getal";
        case TSettingKind::Text:
            return "tekst";
    }
    return "";
}

// The number of characters of valid UTF-8 text; nullopt when the bytes are no valid UTF-8.
std::optional<std::size_t> Utf8Length(const std::string& text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        if (!NextUtf8CodePoint(text, pos, cp)) {
            return std::nullopt;
        }
        ++count;
    }
    return count;
}

}  // namespace

std::string QuotedSettingValue(const std::string& value) {
    // Walks the characters, so that the message stays valid UTF-8: control characters and bytes that are no
    // UTF-8 are written as \xNN, and the cut after 80 characters never splits one.
    std::string text;
    std::size_t pos = 0;
    int characters = 0;
    while (pos < value.size() && characters < 80) {
        const std::size_t start = pos;
        char32_t cp = 0;
        // A control character is escaped like an invalid sequence, byte by byte from start to pos:
        // a tab becomes \x09.
        if (!NextUtf8CodePoint(value, pos, cp) || cp < 0x20 || cp == 0x7F) {
            for (std::size_t i = start; i < pos; ++i) {
                text += Format("\\x%02X", static_cast<int>(static_cast<unsigned char>(value[i])));
            }
        } else {
            text.append(value, start, pos - start);
        }
        // An escaped run counts as one character, so the limit is 80 characters, not 80 bytes.
        ++characters;
    }
    if (pos < value.size()) {
        text += "...";
    }
    return text;
}

const TSettingSpec* FindSetting(const std::vector<TSettingSpec>& specs, const std::string& name) {
    for (const TSettingSpec& spec : specs) {
        if (spec.Name == name) {
            return &spec;
        }
    }
    return nullptr;
}

std::string CheckSettingValue(const TSettingSpec& spec, const std::string& value) {
    // Every value of every module is text the statements and the database read as UTF-8: bytes that are no
    // UTF-8 would reach the database and come back as its error, and a text longer than the column it is
    // compared with could never match.
    const std::optional<std::size_t> length = Utf8Length(value);
    if (!length) {
        Refuse(spec, value, "de tekst is geen geldige UTF-8");
    }
    // Counts characters, not bytes: "é" counts 1. Only Text settings with a positive MaxLength
    // have a limit.
    if (spec.Kind == TSettingKind::Text && spec.MaxLength > 0 && *length > spec.MaxLength) {
        Refuse(spec, value,
               Format("de tekst is %d tekens lang, er passen er ten hoogste %d", static_cast<int>(*length),
                      static_cast<int>(spec.MaxLength)));
    }
    switch (spec.Kind) {
        case TSettingKind::Choice: {
            // "#1" with Allowed {"ja", "nee"} returns "nee". A lone "#" is too short for this
            // branch and is matched as item text.
            if (value.size() > 1 && value[0] == '#') {
                long long index = -1;
                if (ReadWholeNumber(value.substr(1), index) && index >= 0 &&
                    index < static_cast<long long>(spec.Allowed.size())) {
                    return spec.Allowed[static_cast<std::size_t>(index)];
                }
                Refuse(spec, value,
                       Format("kies #0 t/m #%d of een van: %s", static_cast<int>(spec.Allowed.size()) - 1,
                              JoinItems(spec.Allowed)));
            }
            // The exact match is tried before the SameText one, and the text returned is the
            // Allowed item's, so "JA" against {"ja"} becomes "ja".
            for (const std::string& item : spec.Allowed) {
                if (item == value) {
                    return item;
                }
            }
            for (const std::string& item : spec.Allowed) {
                if (SameText(item, value)) {
                    return item;
                }
            }
            Refuse(spec, value, "kies een van: " + JoinItems(spec.Allowed));
        }
        case TSettingKind::Flag:
            // Only "1" or "0" is stored, so readers can compare with "1".
            if (value == "1" || SameText(value, "ja")) {
                return "1";
            }
            if (value == "0" || SameText(value, "nee")) {
                return "0";
            }
            Refuse(spec, value, "toegestaan zijn 1 en 0");
        case TSettingKind::Date: {
            // Empty means "no date" only when the default is empty; with a default, empty fails
            // ReadDate and is refused.
            if (value.empty() && spec.Default.empty()) {
                return value;
            }
            TDateTime date = 0;
            if (!ReadDate(value, date)) {
                Refuse(spec, value,
                       spec.Default.empty() ? "verwacht een datum jjjj-mm-dd, of leeg voor geen datum"
                                            : "verwacht een datum jjjj-mm-dd");
            }
            return DateSettingText(date);
        }
        case TSettingKind::WholeNumber: {
            long long number = 0;
            long long minimum = 0, maximum = 0;
            // Bounds apply only when Allowed holds exactly two entries that both read as whole
            // numbers, as {"1", "12"}.
            const bool bounded = spec.Allowed.size() == 2 && ReadWholeNumber(spec.Allowed[0], minimum) &&
                                 ReadWholeNumber(spec.Allowed[1], maximum);
            // The value is trimmed and the number written again, so " 007" is stored as "7" and
            // "-0" as "0".
            if (!ReadWholeNumber(Trim(value), number) ||
                (bounded && (number < minimum || number > maximum))) {
                Refuse(spec, value,
                       bounded ? Format("verwacht een geheel getal van %s t/m %s", spec.Allowed[0],
                                        spec.Allowed[1])
                               : std::string("verwacht een geheel getal"));
            }
            return std::to_string(number);
        }
        case TSettingKind::Text:
            return value;
    }
    return value;
}

// The first unknown name, in the map's order, raises, and the message lists every declared name.
TSettingValues CheckSettings(const std::vector<TSettingSpec>& specs, const TSettingValues& given) {
    TSettingValues values;
    for (const auto& [name, value] : given) {
        const TSettingSpec* spec = FindSetting(specs, name);
        if (spec == nullptr) {
            std::vector<std::string> names;
            for (const TSettingSpec& s : specs) {
                names.push_back(s.Name);
            }
            throw TSettingError(Format("Onbekende instelling '%s'. %s", QuotedSettingValue(name),
                                       names.empty() ? std::string("Deze module heeft geen instellingen.")
                                                     : "Instellingen van deze module: " + JoinItems(names)));
        }
        values[name] = CheckSettingValue(*spec, value);
    }
    for (const TSettingSpec& spec : specs) {
        if (values.find(spec.Name) == values.end()) {
            // Defaults are copied as written, without CheckSettingValue; after this every declared
            // name is present.
            values[spec.Name] = spec.Default;
        }
    }
    return values;
}

const std::string& SettingText(const TSettingValues& values, const std::string& name) {
    return ValueOf(values, name);
}

bool SettingFlag(const TSettingValues& values, const std::string& name) {
    const std::string& value = ValueOf(values, name);
    // Accepts "ja" as well as "1", which matters for defaults that were never normalised; anything
    // else is false.
    return value == "1" || SameText(value, "ja");
}

bool SettingHasDate(const TSettingValues& values, const std::string& name) {
    return !ValueOf(values, name).empty();
}

TDateTime SettingDate(const TSettingValues& values, const std::string& name) {
    TDateTime date = 0;
    // An empty value fails ReadDate and raises here; SettingHasDate tells the two cases apart.
    if (!ReadDate(ValueOf(values, name), date)) {
        throw TSettingError(Format("Ongeldige waarde '%s' voor %s: verwacht een datum jjjj-mm-dd.",
                                   QuotedSettingValue(ValueOf(values, name)), name));
    }
    return date;
}

int SettingWholeNumber(const TSettingValues& values, const std::string& name) {
    long long number = 0;
    // Twelve digits can exceed int, so the int32 range is checked before the cast: "3000000000"
    // raises.
    if (!ReadWholeNumber(Trim(ValueOf(values, name)), number) || number < INT32_MIN || number > INT32_MAX) {
        throw TSettingError(Format("Ongeldige waarde '%s' voor %s: verwacht een geheel getal.",
                                   QuotedSettingValue(ValueOf(values, name)), name));
    }
    return static_cast<int>(number);
}

int SettingChoiceIndex(const std::vector<TSettingSpec>& specs, const TSettingValues& values,
                       const std::string& name) {
    const TSettingSpec* spec = FindSetting(specs, name);
    if (spec == nullptr) {
        throw TSettingError(Format("Onbekende instelling '%s'.", name));
    }
    // Checked again, so a default written in other letter case or as "#n" still finds its item.
    // The result is -1 when no Allowed entry equals the checked text, which can happen for a
    // setting that is not a Choice.
    const std::string checked = CheckSettingValue(*spec, ValueOf(values, name));
    for (std::size_t i = 0; i < spec->Allowed.size(); ++i) {
        if (spec->Allowed[i] == checked) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string DateSettingText(TDateTime date) {
    return FormatDateTime("yyyy-mm-dd", date);
}

// MaxLength is not set here; for a WholeNumber, allowed is the {minimum, maximum} pair that
// CheckSettingValue and SettingsHelp read.
TSettingSpec Setting(std::string name, TSettingKind kind, std::string defaultValue, std::string description,
                     std::vector<std::string> allowed) {
    TSettingSpec spec;
    spec.Name = std::move(name);
    spec.Kind = kind;
    spec.Default = std::move(defaultValue);
    spec.Allowed = std::move(allowed);
    spec.Description = std::move(description);
    return spec;
}

// Each setting gives one line such as "  aantal  (geheel getal 1 t/m 12, standaard: 3)" for
// Allowed {"1", "12"} and default "3", then indented lines. A Text setting's Allowed is listed as
// examples, since CheckSettingValue does not restrict Text to it.
std::string SettingsHelp(const std::vector<TSettingSpec>& specs) {
    if (specs.empty()) {
        return "  (geen instellingen)\n";
    }
    std::string text;
    for (const TSettingSpec& spec : specs) {
        text += Format("  %s  (%s", spec.Name, KindText(spec.Kind));
        if (spec.Kind == TSettingKind::WholeNumber && spec.Allowed.size() == 2) {
            text += Format(" %s t/m %s", spec.Allowed[0], spec.Allowed[1]);
        }
        if (spec.Kind == TSettingKind::Text && spec.MaxLength > 0) {
            text += Format(", ten hoogste %d tekens", static_cast<int>(spec.MaxLength));
        }
        text += Format(", standaard: %s)\n", spec.Default.empty() ? std::string("leeg") : spec.Default);
        if (!spec.Description.empty()) {
            text += "      " + spec.Description + "\n";
        }
        if (spec.Kind == TSettingKind::Choice) {
            text += "      mogelijk: " + JoinItems(spec.Allowed) + "\n";
        } else if (spec.Kind == TSettingKind::Text && !spec.Allowed.empty()) {
            text += "      bijvoorbeeld: " + JoinItems(spec.Allowed) + "\n";
        }
    }
    return text;
}
