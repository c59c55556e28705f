/*
 * Turns the text values of a permit report's settings into typed values. Each reader looks the
 * setting up by name, falls back to the spec's default, and either returns the typed value or
 * throws TSettingError with a Dutch message that names the setting and what it takes. RadioChoice
 * and CheckNames check a pair of settings or the given names as a whole. DateSetting writes dates
 * in the yyyy-mm-dd form that Date reads back. Outside the namespace the file also gives the
 * shared reason list, the SQL-ready form of typed text, and the lookup of the last column with a
 * given name.
 */
#include "PermitSettings.h"

#include <charconv>

#include "FbQuery.h"
#include "Format.h"
#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
#include "xodblib.h"
#include "xolib.h"

namespace PermitSettings {

// Only a missing name falls back to the default: a setting given with an empty value returns that
// empty text.
std::string ValueOf(const TSettingValues& values, const TSettingSpec& spec) {
    const auto it = values.find(spec.Name);
    return it == values.end() ? spec.Default : it->second;
}

bool Flag(const TSettingValues& values, const TSettingSpec& spec) {
    const std::string v = ValueOf(values, spec);
    if (v == "1") {
        return true;
    }
    if (v == "0") {
        return false;
    }
    // Any other text, such as "true" or an empty value, is refused rather than read as false.
    throw TSettingError(Format("Waarde '%s' voor %s moet 1 of 0 zijn.", v, spec.Name));
}

double Date(const TSettingValues& values, const TSettingSpec& spec) {
    const std::string v = ValueOf(values, spec);
    int y = 0;
    int m = 0;
    int d = 0;
    double result = 0;
    // The text must be exactly ten characters with dashes at positions 4 and 7, and each digit
    // group must parse up to its end: "2025-3-01" fails on length, and "2025-0x-01" fails because
    // from_chars stops before the end of the group.
    const bool form = v.size() == 10 && v[4] == '-' && v[7] == '-' &&
                      std::from_chars(v.data(), v.data() + 4, y).ptr == v.data() + 4 &&
                      std::from_chars(v.data() + 5, v.data() + 7, m).ptr == v.data() + 7 &&
                      std::from_chars(v.data() + 8, v.data() + 10, d).ptr == v.data() + 10;
    // TryEncodeDate rejects dates that have the right form but are not in the calendar, such as
    // 2025-02-30, so both failures give the same message.
    if (!form || !TryEncodeDate(y, m, d, result)) {
        throw TSettingError(Format("Datum '%s' voor %s is ongeldig: verwacht jjjj-mm-dd.", v, spec.Name));
    }
    return result;
}

int WholeNumber(const TSettingValues& values, const TSettingSpec& spec) {
    const std::string v = ValueOf(values, spec);
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole text must be consumed: "12a", " 12" and "+12" fail, and so does a number outside
    // int's range, because ec is then set.
    bool ok = !v.empty() && ec == std::errc() && end == v.data() + v.size();
    // A range applies only when Allowed holds exactly two entries, read as an inclusive minimum
    // and maximum: with {"0","999"}, 999 passes and 1000 fails.
    if (ok && spec.Allowed.size() == 2) {
        ok = n >= std::stoi(spec.Allowed[0]) && n <= std::stoi(spec.Allowed[1]);
    }
    if (!ok) {
        if (spec.Allowed.size() == 2) {
            throw TSettingError(Format("Waarde '%s' voor %s is geen geheel getal van %s t/m %s.", v,
                                       spec.Name, spec.Allowed[0], spec.Allowed[1]));
        }
        throw TSettingError(Format("Waarde '%s' voor %s is geen geheel getal.", v, spec.Name));
    }
    return n;
}

int Choice(const TSettingValues& values, const TSettingSpec& spec) {
    const std::string v = ValueOf(values, spec);
    // The comparison is exact, so case counts. The position of the first equal entry is returned.
    for (std::size_t i = 0; i < spec.Allowed.size(); ++i) {
        if (spec.Allowed[i] == v) {
            return static_cast<int>(i);
        }
    }
    std::string items;
    for (const std::string& a : spec.Allowed) {
        items += (items.empty() ? "" : ", ") + a;
    }
    throw TSettingError(Format("Keuzelijst %s heeft geen item '%s'. Mogelijk: %s", spec.Name, v, items));
}

// Both Flag calls run before any check, so a value other than 1 or 0 on either button throws even
// when the other button decides. Traced: on=1 alone gives true, other=1 alone gives false, and
// on=1 with other=0 gives true. Both 1 or both 0 throw.
bool RadioChoice(const TSettingValues& values, const TSettingSpec& on, const TSettingSpec& other) {
    const bool onGiven = values.count(on.Name) > 0;
    const bool otherGiven = values.count(other.Name) > 0;
    const bool onValue = Flag(values, on);
    const bool otherValue = Flag(values, other);
    if (onGiven && otherGiven && onValue == otherValue) {
        throw TSettingError(
            Format("%s en %s sluiten elkaar uit: zet precies een van beide op 1.", on.Name, other.Name));
    }
    if (onGiven) {
        return onValue;
    }
    if (otherGiven) {
        return !otherValue;
    }
    // Neither button given: the default of `on` decides, and the default of `other` is not
    // compared with it.
    return onValue;
}

// Each given name must equal some spec name exactly. The first unknown name met throws, with all
// spec names listed. Values are not checked here.
void CheckNames(const TSettingValues& values, const std::vector<TSettingSpec>& specs) {
    for (const auto& [name, value] : values) {
        bool known = false;
        for (const TSettingSpec& s : specs) {
            known = known || s.Name == name;
        }
        if (!known) {
            std::string names;
            for (const TSettingSpec& s : specs) {
                names += (names.empty() ? "" : ", ") + s.Name;
            }
            throw TSettingError(Format("De module heeft geen instelling '%s'. Mogelijk: %s", name, names));
        }
    }
}

// The same form that Date accepts, so a default written with this reads back unchanged.
std::string DateSetting(double value) {
    return FormatDateTime("yyyy-mm-dd", value);
}

}  // namespace PermitSettings

// The function-local static is built on the first call, and every caller gets a reference to that
// one vector.
const std::vector<std::string>& RedenAanvraagItems() {
    static const std::vector<std::string> items{"vernieuwing",
                                                "nieuwe vestiging",
                                                "overname zonder wijziging",
                                                "overname met wijziging, namelijk",
                                                "uitbreiding of wijziging bestaande inrichting",
                                                "wijziging beheerdersbijlage"};
    return items;
}

// Quotes are doubled last, so the cutting and lower-casing before it cannot undo a doubled quote.
std::string LowerSQLText(const std::string& typed) {
    return EscapeSQLString(LowerCaseSQL(SanitizeCriterionText(typed)));
}

// found is overwritten at each match, so the last column with the name wins. Without any match the
// result is -1.
int LastFieldIndex(const TFbQuery& query, const std::string& name) {
    int found = -1;
    for (int i = 0; i < query.FieldCount(); ++i) {
        if (SameText(query.Fields(i).FieldName(), name)) {
            found = i;
        }
    }
    return found;
}
