/*
 * Holds the helpers the permit reports use to turn their settings into SQL conditions and criteria
 * lines. Each function stands alone; the only state is the reason list, built on first use.
 */
#include "PermitReportSupport.h"

#include <cmath>
#include <stdexcept>

#include "FbQuery.h"
#include "Format.h"
#include "ReportSettings.h"
#include "SubjectQueryBuilder.h"
#include "Utf8.h"
#include "XODateTime.h"
#include "xodblib.h"
#include "xolib.h"

const std::vector<std::string>& RedenAanvraagItems() {
    // The vector is built on the first call, and the same one is returned every time.
    static const std::vector<std::string> items{"vernieuwing",
                                                "nieuwe vestiging",
                                                "overname zonder wijziging",
                                                "overname met wijziging, namelijk",
                                                "uitbreiding of wijziging bestaande inrichting",
                                                "wijziging beheerdersbijlage"};
    return items;
}

TSqlStatement LowerEquals(const std::string& LowerColumn, const std::string& typed,
                          std::size_t ColumnLength) {
    std::size_t characters = 0;
    char32_t cp = 0;
    // The loop counts code points, not bytes. For example, "é" is two bytes but one character, so
    // the limit counts it once.
    for (std::size_t pos = 0; pos < typed.size(); ++characters) {
        if (!NextUtf8CodePoint(typed, pos, cp)) {
            return TSqlStatement("1 = 0");
        }
    }
    if (characters > ColumnLength) {
        return TSqlStatement("1 = 0");
    }
    return LowerColumn + " = " + SqlValue(LowerCaseSQL(typed));
}

int LastFieldIndex(const TFbQuery& query, const std::string& name) {
    int found = -1;
    // The loop does not stop at a match, so the last column of that name wins. The result is -1
    // when there is none.
    for (int i = 0; i < query.FieldCount(); ++i) {
        if (SameText(query.Fields(i).FieldName(), name)) {
            found = i;
        }
    }
    return found;
}

bool RadioChoice(const TSettingValues& given, const TSettingValues& checked, const std::string& on,
                 const std::string& other) {
    const bool onValue = SettingFlag(checked, on);
    const bool otherValue = SettingFlag(checked, other);
    const bool onGiven = given.count(on) > 0;
    const bool otherGiven = given.count(other) > 0;
    // For example, on=1 and other=1 given together throw, while on=1 and other=0 are accepted.
    if (onGiven && otherGiven && onValue == otherValue) {
        throw TSettingError(
            Format("%s en %s sluiten elkaar uit: zet precies een van beide op 1.", on, other));
    }
    // When only the other button is given, on is its opposite. Otherwise, with on given or neither
    // given, on's checked value decides.
    if (!onGiven && otherGiven) {
        return !otherValue;
    }
    return onValue;
}

double PeriodeBegin(double van) {
    return std::floor(van);
}

double PeriodeEinde(double tot) {
    // For example, tot 45000.75 gives 45001, so a column value of 45000.99 still falls before the
    // end.
    return std::floor(tot) + 1;
}

std::string PeriodeCriterium(double van, double tot) {
    return "Periode: " + FormatDateTime("dd-mm-yyyy", van) + " t/m " + FormatDateTime("dd-mm-yyyy", tot);
}

TSettingSpec& FindSettingSpec(std::vector<TSettingSpec>& specs, const std::string& name) {
    for (TSettingSpec& spec : specs) {
        if (spec.Name == name) {
            return spec;
        }
    }
    // The message names the missing setting.
    throw std::out_of_range("geen instelling " + name);
}

std::string ItemList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        list += (list.empty() ? "" : ", ") + item;
    }
    return list;
}
