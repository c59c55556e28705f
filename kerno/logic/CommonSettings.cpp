/*
 * Builds the setting specs that reports share and reads their values back: a user choice and a
 * product-type choice loaded from the database, a From/To period, and a month, week or day period
 * kind. Each choice keeps parallel vectors of names and ids or keys. A chosen name is turned back
 * into its id by its position in Names.
 */
#include "CommonSettings.h"

#include "GebruikerList.h"
#include "ProduktTypeFilter.h"
#include "ReportSeries.h"
#include "ReportSettings.h"
#include "XODateTime.h"
#include "modDataParent.h"
#include "xolib.h"

namespace {

// The first exact, case-sensitive match wins, so of two equal names the later one's id is never
// returned; -1 means absent.
int PositionOf(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

TGebruikerChoice TGebruikerChoice::Read(TFbBaseDatabase& Database) {
    TGebruikerChoice choice;
    FillGebruikerList(Database, choice.IDs, choice.Names);
    return choice;
}

TSettingSpec TGebruikerChoice::Setting() const {
    // With no users the default is "allemaal", a name that IdOf does not find, so it yields -1.
    return ::Setting("cbxGebruiker", TSettingKind::Choice, Names.empty() ? "allemaal" : Names.front(),
                     "Gebruiker", Names);
}

int TGebruikerChoice::IdOf(const std::string& name) const {
    const int position = PositionOf(Names, name);
    // An unknown name gives -1.
    return position < 0 ? -1 : IDs.at(static_cast<std::size_t>(position));
}

TProduktTypeChoice TProduktTypeChoice::Read(TFbBaseDatabase& Database, bool BasisOnly,
                                            bool IncBijzonderheid) {
    TComboItems items;
    TmodDataParent(&Database).GetProduktTypeList(items, ProduktTypeCondition(BasisOnly, IncBijzonderheid),
                                                 true);
    TProduktTypeChoice choice;
    // Key 0 at position 0 stands for all permits, so KeyOf returns 0 both for that entry and for
    // an unknown name.
    choice.Keys.push_back(0);
    choice.Names.push_back("Alle vergunningen");
    for (const TComboItem& item : items) {
        const TIntKeyValue* kv = item.KeyValue();
        // An item without an integer key-value gets key -1.
        choice.Keys.push_back(kv != nullptr ? kv->Key() : -1);
        choice.Names.push_back(item.Text);
    }
    return choice;
}

TSettingSpec TProduktTypeChoice::Setting() const {
    // Names.front() depends on Read having added the "Alle vergunningen" entry first.
    return ::Setting("cbxProduktType", TSettingKind::Choice, Names.front(), "Produkt", Names);
}

int TProduktTypeChoice::KeyOf(const std::string& name) const {
    const int position = PositionOf(Names, name);
    return position < 0 ? 0 : Keys.at(static_cast<std::size_t>(position));
}

std::vector<TSettingSpec> PeriodSettings(double Now) {
    const double today = DateOf(Now);
    // The default period runs from six months before today up to today.
    return {Setting("dtpVan", TSettingKind::Date, DateSettingText(IncMonthExt(-6, today)), "Van"),
            Setting("dtpTot", TSettingKind::Date, DateSettingText(today), "t/m")};
}

void ReadPeriod(const TSettingValues& values, double& Van, double& Tot) {
    Van = SettingDate(values, "dtpVan");
    Tot = SettingDate(values, "dtpTot");
}

std::vector<TSettingSpec> PeriodKindSettings() {
    return {Setting("rbPerMaand", TSettingKind::Flag, "1", "Per maand (1 of 0)"),
            Setting("rbPerWeek", TSettingKind::Flag, "0", "Per week (1 of 0)"),
            Setting("rbPerDag", TSettingKind::Flag, "0", "Per dag (1 of 0)")};
}

int ReadPeriodKind(const TSettingValues& values) {
    const bool week = SettingFlag(values, "rbPerWeek");
    const bool dag = SettingFlag(values, "rbPerDag");
    // rbPerMaand is never read: month is the result whenever week and day are both 0, and having
    // both set to 1 is refused.
    if (week && dag) {
        throw TSettingError(
            "rbPerWeek en rbPerDag staan beide op 1: kies een van rbPerMaand, rbPerWeek en rbPerDag.");
    }
    return dag ? pkDay : (week ? pkWeek : pkMonth);
}
