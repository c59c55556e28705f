#include "PermitReportSupport.h"

#include "FbQuery.h"
#include "Format.h"
#include "ReportSettings.h"
#include "SubjectQueryBuilder.h"
#include "xodblib.h"
#include "xolib.h"

const std::vector<std::string>& RedenAanvraagItems() {
    static const std::vector<std::string> items{"vernieuwing",
                                                "nieuwe vestiging",
                                                "overname zonder wijziging",
                                                "overname met wijziging, namelijk",
                                                "uitbreiding of wijziging bestaande inrichting",
                                                "wijziging beheerdersbijlage"};
    return items;
}

std::string LowerSQLText(const std::string& typed) {
    return EscapeSQLString(LowerCaseSQL(SanitizeCriterionText(typed)));
}

int LastFieldIndex(const TFbQuery& query, const std::string& name) {
    int found = -1;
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
    if (onGiven && otherGiven && onValue == otherValue) {
        throw TSettingError(
            Format("%s en %s sluiten elkaar uit: zet precies een van beide op 1.", on, other));
    }
    if (!onGiven && otherGiven) {
        return !otherValue;
    }
    return onValue;
}

std::string ItemList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        list += (list.empty() ? "" : ", ") + item;
    }
    return list;
}
