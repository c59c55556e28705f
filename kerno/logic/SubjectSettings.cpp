#include "SubjectSettings.h"

#include <cmath>
#include <optional>

#include "ReportSettings.h"
#include "SubjectQueryBuilder.h"

namespace {

using TextField = std::string TSubjectCriteria::*;
using DateField = std::optional<TDateTime> TSubjectCriteria::*;

struct TTextSetting {
    const char* Name;
    TextField Field;
    const char* Description;
};

struct TDateSetting {
    const char* Name;
    DateField Field;
    const char* Description;
};

const TTextSetting kTexts[] = {
    {"txtNaam", &TSubjectCriteria::Naam, "Naam van het subject (bevat)"},
    {"txtHandelsnaam", &TSubjectCriteria::Handelsnaam, "Handelsnaam van het bedrijf"},
    {"txtStraat", &TSubjectCriteria::Straat, "Straat"},
    {"txtKvKNummer", &TSubjectCriteria::KvKNummer, "KvK-nummer"},
    {"txtPostcode1", &TSubjectCriteria::Postcode1, "Postcode van"},
    {"txtPostcode2", &TSubjectCriteria::Postcode2, "Postcode tot"},
    {"txtPlaats", &TSubjectCriteria::Plaats, "Plaats"},
    {"txtAanvraagNaam", &TSubjectCriteria::AanvraagNaam, "Contactpersoon"},
    {"txtBijzonderheden", &TSubjectCriteria::Bijzonderheden,
     "Bijzonderheden (* voor alle met bijzonderheden)"},
    {"txtBSN", &TSubjectCriteria::BSN, "Burgerservicenummer"},
    {"txtLeidinggevende", &TSubjectCriteria::Leidinggevende, "Leidinggevende"},
    {"txtRegistratieNummer", &TSubjectCriteria::RegistratieNummer, "Registratienummer van de vergunning"},
};

const TDateSetting kDates[] = {
    {"dtpAanvraagDatumNa", &TSubjectCriteria::AanvraagDatumNa, "Aanvraagdatum na"},
    {"dtpAanvraagDatumVoor", &TSubjectCriteria::AanvraagDatumVoor, "Aanvraagdatum voor"},
    {"dtpVerleningdatumNa", &TSubjectCriteria::VerleningdatumNa, "Verleningsdatum na"},
    {"dtpVerleningdatumVoor", &TSubjectCriteria::VerleningdatumVoor, "Verleningsdatum voor"},
    {"dtpGeldigNa", &TSubjectCriteria::GeldigNa, "Geldig na"},
    {"dtpGeldigTot", &TSubjectCriteria::GeldigTot, "Geldig tot"},
};

const std::vector<std::string> kSubjectTypes{"Bedrijf of persoon", "Bedrijf", "Persoon"};
const std::vector<std::string> kOperators{"", "=", "<=", "<", ">=", ">"};
const std::vector<std::string> kOndernemingsvormen{"", "Commerciele horecaonderneming", "Slijterij",
                                                   "Paracommerciele instelling", "Alcolholvrij"};
const std::vector<std::string> kRechtsvormen{"",   "ONBEKEND", "Eenmanszaak", "VOF",       "BV",
                                             "NV", "CV",       "Stichting",   "Vereniging"};

bool Has(const TSettingValues& values, const char* name) {
    return values.find(name) != values.end();
}

int IndexIn(const std::vector<std::string>& items, const std::string& value) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == value) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace

std::vector<TSettingSpec> SubjectSettingSpecs() {
    std::vector<TSettingSpec> specs;
    for (const TTextSetting& t : kTexts) {
        specs.push_back(Setting(t.Name, TSettingKind::Text, "", t.Description));
    }
    specs.push_back(
        Setting("cbxSubjectType", TSettingKind::Choice, kSubjectTypes[0], "Soort subject", kSubjectTypes));
    specs.push_back(
        Setting("cbxTerrasAantal", TSettingKind::Choice, "", "Vergelijking aantal terrassen", kOperators));
    specs.push_back(
        Setting("numTerrasAantal", TSettingKind::WholeNumber, "0", "Aantal terrassen", {"0", "99"}));
    specs.push_back(Setting("cbxTerrasOppervlakte", TSettingKind::Choice, "",
                            "Vergelijking terrasoppervlakte", kOperators));
    specs.push_back(Setting("numTerrasOppervlakte", TSettingKind::WholeNumber, "1", "Terrasoppervlakte (m2)",
                            {"1", "50000"}));
    specs.push_back(Setting("chkStatischArchief", TSettingKind::Flag, "0",
                            "Ook verwijderde subjecten (statisch archief)"));
    specs.push_back(
        Setting("cbxOndernemingsvorm", TSettingKind::Choice, "", "Ondernemingsvorm", kOndernemingsvormen));
    specs.push_back(Setting("cbxRechtsvorm", TSettingKind::Choice, "", "Rechtsvorm", kRechtsvormen));
    for (const TDateSetting& d : kDates) {
        specs.push_back(
            Setting(d.Name, TSettingKind::Date, "", d.Description + std::string(" (leeg: geen datum)")));
    }
    return specs;
}

TSubjectCriteria SubjectCriteriaFromSettings(const TSettingValues& values) {
    TSubjectCriteria c;
    for (const TTextSetting& t : kTexts) {
        if (Has(values, t.Name)) {
            c.*t.Field = SettingText(values, t.Name);
        }
    }
    for (const TDateSetting& d : kDates) {
        if (Has(values, d.Name) && SettingHasDate(values, d.Name)) {
            c.*d.Field = SettingDate(values, d.Name);
        }
    }
    if (Has(values, "cbxSubjectType")) {
        c.SubjectType =
            static_cast<TSubjectType>(IndexIn(kSubjectTypes, SettingText(values, "cbxSubjectType")));
    }
    if (Has(values, "cbxTerrasAantal")) {
        c.TerrasAantalOperator = SettingText(values, "cbxTerrasAantal");
    }
    if (Has(values, "numTerrasAantal")) {
        c.TerrasAantal = SettingWholeNumber(values, "numTerrasAantal");
    }
    if (Has(values, "cbxTerrasOppervlakte")) {
        c.TerrasOppervlakteOperator = SettingText(values, "cbxTerrasOppervlakte");
    }
    if (Has(values, "numTerrasOppervlakte")) {
        c.TerrasOppervlakte = SettingWholeNumber(values, "numTerrasOppervlakte");
    }
    if (Has(values, "chkStatischArchief")) {
        c.StatischArchief = SettingFlag(values, "chkStatischArchief");
    }
    if (Has(values, "cbxOndernemingsvorm")) {
        c.Ondernemingsvorm = IndexIn(kOndernemingsvormen, SettingText(values, "cbxOndernemingsvorm"));
    }
    if (Has(values, "cbxRechtsvorm")) {
        c.Rechtsvorm = IndexIn(kRechtsvormen, SettingText(values, "cbxRechtsvorm"));
    }
    return c;
}

TSettingValues SubjectCriteriaToSettings(const TSubjectCriteria& c) {
    TSettingValues values;
    for (const TTextSetting& t : kTexts) {
        values[t.Name] = c.*t.Field;
    }
    for (const TDateSetting& d : kDates) {
        values[d.Name] = (c.*d.Field).has_value() ? DateSettingText(*(c.*d.Field)) : std::string();
    }
    const auto item = [](const std::vector<std::string>& items, int index) {
        return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)]
                                                                    : std::string();
    };
    values["cbxSubjectType"] = item(kSubjectTypes, static_cast<int>(c.SubjectType));
    values["cbxTerrasAantal"] = c.TerrasAantalOperator;
    values["numTerrasAantal"] = std::to_string(static_cast<long long>(std::lround(c.TerrasAantal)));
    values["cbxTerrasOppervlakte"] = c.TerrasOppervlakteOperator;
    values["numTerrasOppervlakte"] = std::to_string(static_cast<long long>(std::lround(c.TerrasOppervlakte)));
    values["chkStatischArchief"] = FlagSettingText(c.StatischArchief);
    values["cbxOndernemingsvorm"] = item(kOndernemingsvormen, c.Ondernemingsvorm);
    values["cbxRechtsvorm"] = item(kRechtsvormen, c.Rechtsvorm);
    return values;
}

std::string SubjectFilter(const TSubjectCriteria& criteria, TDatabaseType databaseType,
                          const std::string& formatText, const TSubjectFilterOptions& options) {
    TSubjectQueryOptions queryOptions;
    queryOptions.SeperateVergunningSQL = options.SeperateVergunningSQL;
    queryOptions.JustSubjectID = options.JustSubjectID;
    queryOptions.DatabaseType = databaseType;
    TSubjectQuery query = MakeSubjectQuery(criteria, queryOptions, options.LookingForZaken);
    query.StatischArchief = criteria.StatischArchief;
    return SubjectFilterText(query, formatText, options.AllIfEmpty);
}
