#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"

// The criteria that many modules share, as settings named after their controls, read from the database where
// their choices come from and read back into values. The frames use the same choices (see the shared
// criteria widgets of kerno/ui), so a name chosen on screen is a value that --set accepts.

// cbxGebruiker: "allemaal" (id -1), then every user with a name, ordered by name.
struct TGebruikerChoice {
    std::vector<int> IDs;
    std::vector<std::string> Names;

    static TGebruikerChoice Read(TFbBaseDatabase& Database);
    TSettingSpec Setting() const;
    // The id of the chosen (checked) value, -1 for "allemaal".
    int IdOf(const std::string& name) const;
};

// cbxProduktType: "Alle vergunningen" (key 0), then the product types ordered by description.
struct TProduktTypeChoice {
    std::vector<int> Keys;
    std::vector<std::string> Names;

    static TProduktTypeChoice Read(TFbBaseDatabase& Database, bool BasisOnly, bool IncBijzonderheid);
    TSettingSpec Setting() const;
    int KeyOf(const std::string& name) const;
};

// dtpVan and dtpTot, from six months ago up to today.
std::vector<TSettingSpec> PeriodSettings(double Now);
// The period as the settings give it (days, no time).
void ReadPeriod(const TSettingValues& values, double& Van, double& Tot);

// rbPerMaand, rbPerWeek, rbPerDag (per month at start).
std::vector<TSettingSpec> PeriodKindSettings();
// pkMonth, pkWeek or pkDay; TSettingError when more than one of the three is set to 1 besides the month.
int ReadPeriodKind(const TSettingValues& values);
