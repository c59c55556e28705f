/*
 * Reads the settings of the "Wet dwangsom" report and declares its module. A number of weeks and a
 * user choice become TWetDwangsomCriteria, which go with the current time to ComputeWetDwangsom.
 * The export writes the first table. The reader checks names and values itself, and it turns the
 * chosen user name into its id through the same user list that the settings offer.
 */
#include "wetDwangsom.h"

#include <algorithm>

#include "Format.h"
#include "GebruikerList.h"
#include "XODateTime.h"

namespace {

constexpr int kMaxWeken = 999;

}  // namespace

TWetDwangsomCriteria WetDwangsomCriteriaFromSettings(TReportContext& Context, const TSettingValues& Values) {
    TWetDwangsomCriteria c;
    // This first pass checks every name: numWeken is read and checked here, cbxGebruiker is let
    // through, and any other name throws.
    for (const auto& [name, value] : Values) {
        if (name == "numWeken") {
            std::size_t used = 0;
            int weken = -1;
            // stoi throws on text that does not start with a number or is out of int range.
            // Setting used to 0 then makes the check below fail. Trailing text such as "5x" leaves
            // used at 1 of 2, which fails too.
            try {
                weken = std::stoi(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != value.size() || value.empty() || weken < 0 || weken > kMaxWeken) {
                throw TSettingError(
                    Format("Instelling numWeken: '%s' is geen geheel getal van 0 t/m %d.", value, kMaxWeken));
            }
            c.Weken = weken;
        } else if (name != "cbxGebruiker") {
            throw TSettingError(Format("De module heeft geen instelling %s.", name));
        }
    }
    auto gebruiker = Values.find("cbxGebruiker");
    // Without the setting, or with "allemaal", GebruikerID keeps the criteria's default.
    if (gebruiker != Values.end() && gebruiker->second != "allemaal") {
        std::vector<int> ids;
        std::vector<std::string> names;
        FillGebruikerList(Context.Database, ids, names);
        // The first user with exactly that name is taken. Its position in names picks the id at
        // the same position in ids.
        auto it = std::find(names.begin(), names.end(), gebruiker->second);
        if (it == names.end()) {
            std::string allowed;
            for (const std::string& n : names) {
                allowed += (allowed.empty() ? "'" : ", '") + n + "'";
            }
            throw TSettingError(Format("Instelling cbxGebruiker: '%s' is geen keuze. Mogelijk: %s",
                                       gebruiker->second, allowed));
        }
        c.GebruikerID = ids[static_cast<std::size_t>(it - names.begin())];
    }
    return c;
}

const TReportModuleSpec& WetDwangsomModule() {
    static const TReportModuleSpec spec = [] {
        TReportModuleSpec s;
        s.Key = "wetDwangsom";
        s.Caption = "Wet dwangsom";
        s.Group = 2;  // "Doorlooptijden"
        s.Settings = [](TReportContext& context) {
            std::vector<int> ids;
            std::vector<std::string> names;
            // The user list is read each time the settings are asked for, and its names are the
            // choices offered.
            FillGebruikerList(context.Database, ids, names);
            return std::vector<TSettingSpec>{
                {"numWeken",
                 TSettingKind::WholeNumber,
                 "0",
                 {"0", std::to_string(kMaxWeken)},
                 "Over ... weken (0: de termijnen die nu verstreken zijn)"},
                {"cbxGebruiker", TSettingKind::Choice, "allemaal", names, "Gebruiker"},
            };
        };
        s.Compute = [](TReportContext& context, const TSettingValues& values) {
            const TWetDwangsomCriteria criteria = WetDwangsomCriteriaFromSettings(context, values);
            TReportResult result;
            result.Tables.push_back(ComputeWetDwangsom(context.Database, criteria, context.Now));
            return result;
        };
        s.Export = [](const TReportResult& result, TmodExcel& excel) {
            if (!result.Tables.empty()) {
                ExportWetDwangsom(result.Tables.front(), excel, Date());
            }
        };
        return s;
    }();
    return spec;
}
