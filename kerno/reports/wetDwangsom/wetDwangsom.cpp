/*
 * Defines the "wetDwangsom" report module: its two settings (weeks ahead and a user choice), how
 * the values given for them become TWetDwangsomCriteria, and the Compute step that turns those
 * criteria into a result. The settings list is rebuilt from the database on each call, so the user
 * names shown come from FillGebruikerList at that moment. Compute first reads the criteria, then
 * fills a title, three criteria lines and one table. The module spec is built once, on the first
 * call of WetDwangsomModule, and the same object is returned by reference afterwards.
 */
#include "wetDwangsom.h"

#include "Format.h"
#include "GebruikerList.h"
#include "ReportSettings.h"
#include "XODateTime.h"

namespace {

// Upper end of the numWeken range, passed to the setting as text ("999").
constexpr int kMaxWeken = 999;

// Only the names feed the choice; the ids filled beside them are not used here.
std::vector<TSettingSpec> WetDwangsomSettings(TReportContext& context) {
    std::vector<int> ids;
    std::vector<std::string> names;
    FillGebruikerList(context.Database, ids, names);
    return {
        Setting("numWeken", TSettingKind::WholeNumber, "0",
                "Over ... weken (0: de termijnen die nu verstreken zijn)", {"0", std::to_string(kMaxWeken)}),
        Setting("cbxGebruiker", TSettingKind::Choice, "allemaal", "Gebruiker", names)};
}

}  // namespace

TWetDwangsomCriteria WetDwangsomCriteriaFromSettings(TReportContext& Context, const TSettingValues& Values) {
    const std::vector<TSettingSpec> specs = WetDwangsomSettings(Context);
    // Values are checked against the specs before any is read.
    const TSettingValues checked = CheckSettings(specs, Values);
    TWetDwangsomCriteria c;
    c.Weken = SettingWholeNumber(checked, "numWeken");
    const int gebruiker = SettingChoiceIndex(specs, checked, "cbxGebruiker");
    // Index 0 leaves GebruikerID and Gebruiker as the criteria default them; a higher index
    // selects a user.
    if (gebruiker > 0) {
        std::vector<int> ids;
        std::vector<std::string> names;
        // The list is filled again so the ids line up with the names of the specs by position;
        // at() raises instead of reading past the end.
        FillGebruikerList(Context.Database, ids, names);
        c.GebruikerID = ids.at(static_cast<std::size_t>(gebruiker));
        c.Gebruiker = SettingText(checked, "cbxGebruiker");
    }
    return c;
}

const TReportModuleSpec& WetDwangsomModule() {
    // A static local initialised by a lambda is built once, on first use.
    static const TReportModuleSpec spec = [] {
        TReportModuleSpec s;
        s.Key = "wetDwangsom";
        s.Caption = "Wet dwangsom";
        s.Group = ReportGroup::Doorlooptijden;
        s.Settings = WetDwangsomSettings;
        s.Compute = [](TReportContext& context, const TSettingValues& values) {
            const TWetDwangsomCriteria criteria = WetDwangsomCriteriaFromSettings(context, values);
            TReportResult result;
            result.Title = "Wet Dwangsom, overschrijdingen";
            // Weken 0 states the current moment; e.g. Weken 3 states "over 3 weken" with the date
            // from WetDwangsomHorizon.
            result.Criteria.push_back(
                criteria.Weken == 0
                    ? "Termijn verstreken op " + FormatDateTime("dd-mm-yyyy hh:nn", context.Now)
                    : Format("Termijn verstreken over %d weken, op %s", criteria.Weken,
                             FormatDateTime("dd-mm-yyyy hh:nn", WetDwangsomHorizon(criteria, context.Now))));
            result.Criteria.push_back(WetDwangsomLegend(criteria, context.Now));
            result.Criteria.push_back(
                "Gebruiker: " + (criteria.GebruikerID ? criteria.Gebruiker : std::string("Alle gebruikers")));
            result.Tables.push_back(ComputeWetDwangsom(context.Database, criteria, context.Now));
            // The worksheet keeps the name users know: "Export Pelvan" and the day of the computation.
            result.Tables.back().SheetName = "Export Pelvan " + FormatDateTime("dd-mm-yyyy", context.Now);
            return result;
        };
        // No export of its own: the workbook of every result writes the list, the days as numbers.
        return s;
    }();
    return spec;
}
