#include "PermitReportSupport.h"

#include "FbQuery.h"
#include "Format.h"
#include "ReportSettings.h"
#include "SubjectQueryBuilder.h"
#include "modExcel.h"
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

void ExportPermitList(const TReportResult& Result, const std::vector<std::string>& Captions,
                      TmodExcel& Excel) {
    if (Result.Tables.empty() || !Excel.SetupExcel()) {
        return;
    }
    struct Disconnect {
        TmodExcel& excel;
        ~Disconnect() { excel.DisconnectExcel(); }
    } disconnect{Excel};
    const TResultTable& list = Result.Tables[0];
    const int columns = static_cast<int>(Captions.size());
    for (int col = 0; col < columns; ++col) {
        Excel.Cell(1, col + 1, Captions[static_cast<std::size_t>(col)]);
    }
    for (int row = 0; row < list.RowCount(); ++row) {
        Excel.Cell(row + 2, 1, list.At(row, 0).Text);
        if (list.At(row, 0).Text.empty()) {
            continue;
        }
        for (int col = 1; col < columns; ++col) {
            if (!list.At(row, col).Text.empty()) {
                Excel.Cell(row + 2, col + 1, list.At(row, col).Text);
            }
        }
    }
    Excel.MakeVisible(true);
}
