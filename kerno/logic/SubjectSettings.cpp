/*
 * Maps the subject search criteria to and from named settings, describes those settings, and turns
 * criteria into a filter statement. The tables kTexts, kIds, kExtraInfos and kDates pair each
 * setting name with a member pointer into TSubjectCriteria, so SubjectSettingSpecs,
 * SubjectCriteriaFromSettings and SubjectCriteriaToSettings walk the same lists; the other
 * settings are handled one by one. Reading applies only the settings present in the values and
 * keeps the criteria's defaults for the rest. Malformed number lists raise TSettingError.
 * SubjectFilter hands the criteria and options to the query builder.
 */
#include "SubjectSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Format.h"
#include "ReportSettings.h"
#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
#include "xolib.h"

namespace {

using TextField = std::string TSubjectCriteria::*;
using DateField = std::optional<TDateTime> TSubjectCriteria::*;

// One free-text setting: its name, the criteria member it fills, its description and the length
// limit put on its spec.
struct TTextSetting {
    const char* Name;
    TextField Field;
    const char* Description;
    // The length of the column the text is compared with.
    std::size_t MaxLength;
};

// One date setting: its name, the optional date member it fills and its description.
struct TDateSetting {
    const char* Name;
    DateField Field;
    const char* Description;
};

// Text settings appear in the specs in this order, each MaxLength becoming that spec's length
// limit.
const TTextSetting kTexts[] = {
    {"txtNaam", &TSubjectCriteria::Naam, "Naam van het subject (bevat)", 100},
    {"txtHandelsnaam", &TSubjectCriteria::Handelsnaam, "Handelsnaam van het bedrijf", 100},
    {"txtStraat", &TSubjectCriteria::Straat, "Straat", 100},
    {"txtKvKNummer", &TSubjectCriteria::KvKNummer, "KvK-nummer", 20},
    {"txtPostcode1", &TSubjectCriteria::Postcode1, "Postcode van", 10},
    {"txtPostcode2", &TSubjectCriteria::Postcode2, "Postcode tot", 10},
    {"txtPlaats", &TSubjectCriteria::Plaats, "Plaats", 50},
    {"cbxStadsdeel", &TSubjectCriteria::StadsdeelTekst, "Stadsdeel zoals getypt of gekozen", 100},
    {"cbxGebied", &TSubjectCriteria::GebiedTekst, "Gebied zoals getypt of gekozen", 100},
    {"txtAanvraagNaam", &TSubjectCriteria::AanvraagNaam, "Contactpersoon", 100},
    {"txtBijzonderheden", &TSubjectCriteria::Bijzonderheden,
     "Bijzonderheden (* voor alle met bijzonderheden)", 1000},
    {"txtBSN", &TSubjectCriteria::BSN, "Burgerservicenummer", 20},
    {"txtLeidinggevende", &TSubjectCriteria::Leidinggevende, "Leidinggevende", 100},
    {"txtRegistratieNummer", &TSubjectCriteria::RegistratieNummer, "Registratienummer van de vergunning", 30},
};

// The choices of lists that the search screen fills from the database, as the numbers (ids) of the chosen
// items: empty for no choice.
using IdField = std::optional<int> TSubjectCriteria::*;
// One id setting: its name, the optional id member it fills and its description.
struct TIdSetting {
    const char* Name;
    IdField Field;
    const char* Description;
};
// Each of these settings holds one number or nothing. ReadId rejects a list of several numbers and
// also "-".
const TIdSetting kIds[] = {
    {"cbxStadsdeelNr", &TSubjectCriteria::StadsdeelID,
     "Nummer van het stadsdeel van cbxStadsdeel (leeg: de tekst is geen stadsdeel)"},
    {"cbxPolitieTeamNr", &TSubjectCriteria::PolitieTeamID, "Nummer van het gekozen politieteam"},
    {"cbxSubjectSoortNr", &TSubjectCriteria::SubjectSoortID, "Nummer van het gekozen type inrichting"},
    {"cbxSubpersoonSoortNr", &TSubjectCriteria::SubpersoonSoortID, "Nummer van de gekozen dossiersoort"},
};

// The two "Extra info" rows: the chosen info name as the numbers of its info rows, and the text.
struct TExtraInfoSetting {
    // Name of the setting with the comma-separated info numbers; the text setting's name follows,
    // and both fill the same criterion.
    const char* Ids;
    const char* Text;
    TExtraInfoCriterion TSubjectCriteria::*Field;
};
const TExtraInfoSetting kExtraInfos[] = {
    {"cbxInfo1", "txtExtraInfo1", &TSubjectCriteria::ExtraInfo1},
    {"cbxInfo2", "txtExtraInfo2", &TSubjectCriteria::ExtraInfo2},
};

// A date is read only when its setting holds a date, so an empty date leaves the member empty.
const TDateSetting kDates[] = {
    {"dtpAanvraagDatumNa", &TSubjectCriteria::AanvraagDatumNa, "Aanvraagdatum na"},
    {"dtpAanvraagDatumVoor", &TSubjectCriteria::AanvraagDatumVoor, "Aanvraagdatum voor"},
    {"dtpVerleningdatumNa", &TSubjectCriteria::VerleningdatumNa, "Verleningsdatum na"},
    {"dtpVerleningdatumVoor", &TSubjectCriteria::VerleningdatumVoor, "Verleningsdatum voor"},
    {"dtpGeldigNa", &TSubjectCriteria::GeldigNa, "Geldig na"},
    {"dtpGeldigTot", &TSubjectCriteria::GeldigTot, "Geldig tot"},
};

// The position of the chosen text in this list becomes the TSubjectType value, and
// SubjectCriteriaToSettings maps the value back by position.
const std::vector<std::string> kSubjectTypes{"Bedrijf of persoon", "Bedrijf", "Persoon"};
// Comparison choices for the terrace count and area. The chosen operator is kept as its text, not
// as an index.
const std::vector<std::string> kOperators{"", "=", "<=", "<", ">=", ">"};
// Ondernemingsvorm and Rechtsvorm are kept as indexes into these lists. The empty first item is
// index 0, which is also what an unknown text reads as.
const std::vector<std::string> kOndernemingsvormen{"", "Commerciele horecaonderneming", "Slijterij",
                                                   "Paracommerciele instelling", "Alcolholvrij"};
const std::vector<std::string> kRechtsvormen{"",   "ONBEKEND", "Eenmanszaak", "VOF",       "BV",
                                             "NV", "CV",       "Stichting",   "Vereniging"};

// Only the key's presence counts: an empty text still counts as given and overrides the default.
bool Has(const TSettingValues& values, const char* name) {
    return values.find(name) != values.end();
}

// An unknown text gives 0 rather than an error. For example "Onbekend" for cbxRechtsvorm reads as
// index 0, the empty item, because only the exact "ONBEKEND" matches index 1.
int IndexIn(const std::vector<std::string>& items, const std::string& value) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == value) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// "4,9,12" as numbers; "-" is a chosen item without numbers. Raises TSettingError naming the setting for
// anything else, before any statement runs.
std::vector<int> ReadIds(const char* name, const std::string& text) {
    std::vector<int> ids;
    // "-" gives an empty list, which IdsText writes back as "-".
    if (text == "-") {
        return ids;
    }
    std::size_t start = 0;
    // The <= bound reads the part after the last comma too, since find then returns npos and is
    // clamped to the size. "4,9,12" yields "4", "9", "12", and start ends at 7, past the size 6.
    // An empty text, a trailing comma or ",," leaves an empty part, which fails the digit check
    // and raises.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string part = Trim(text.substr(start, end - start));
        // One leading minus is allowed, but at least one digit must follow it.
        const std::size_t first = !part.empty() && part[0] == '-' ? 1 : 0;
        // At most nine characters keeps every accepted part within int range, so stoi cannot
        // overflow. "999999999" and "-99999999" are the longest accepted.
        bool digits = part.size() > first && part.size() <= 9;
        for (std::size_t i = first; i < part.size(); ++i) {
            digits = digits && part[i] >= '0' && part[i] <= '9';
        }
        if (!digits) {
            throw TSettingError(
                Format("Ongeldige waarde '%s' voor %s: verwacht nummers gescheiden door komma's.",
                       QuotedSettingValue(text), name));
        }
        ids.push_back(std::stoi(part));
        start = end + 1;
    }
    return ids;
}

std::optional<int> ReadId(const char* name, const std::string& text) {
    // An empty text means no choice. "-" is no empty choice: ReadIds returns no numbers for it,
    // and the count check below then raises.
    if (text.empty()) {
        return std::nullopt;
    }
    const std::vector<int> ids = ReadIds(name, text);
    if (ids.size() != 1) {
        throw TSettingError(
            Format("Ongeldige waarde '%s' voor %s: verwacht een nummer.", QuotedSettingValue(text), name));
    }
    return ids.front();
}

// Inverse of ReadIds: {4,9,12} becomes "4,9,12", and an empty list becomes "-", so a chosen info
// without numbers survives writing and reading back.
std::string IdsText(const std::vector<int>& ids) {
    if (ids.empty()) {
        return "-";
    }
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += (i > 0 ? "," : "") + std::to_string(ids[i]);
    }
    return text;
}

// Settings handled one by one, outside the tables. Their names are kept here so reading, writing
// and the specs use the same text.
const char* const kAOAdres = "chkAOAdres";
const char* const kAdresNr = "AdresNr";
const char* const kVergunning = "cbxVergunning";
const char* const kVergunningNr = "cbxVergunningNr";
const char* const kVergunningModule = "cbxVergunningModule";

}  // namespace

// Specs come in a fixed order: texts, ids, each extra info's ids then text, the address, the
// permit, choices and numbers, then dates. Id settings are plain text settings whose content is
// only checked when read.
std::vector<TSettingSpec> SubjectSettingSpecs() {
    std::vector<TSettingSpec> specs;
    for (const TTextSetting& t : kTexts) {
        specs.push_back(Setting(t.Name, TSettingKind::Text, "", t.Description));
        specs.back().MaxLength = t.MaxLength;
    }
    for (const TIdSetting& id : kIds) {
        specs.push_back(
            Setting(id.Name, TSettingKind::Text, "", id.Description + std::string(" (leeg: geen)")));
    }
    for (const TExtraInfoSetting& info : kExtraInfos) {
        specs.push_back(
            Setting(info.Ids, TSettingKind::Text, "",
                    "Extra info: de nummers van de gekozen info, gescheiden door komma's (leeg: geen)"));
        specs.push_back(Setting(info.Text, TSettingKind::Text, "", "Extra info: de tekst die de info bevat"));
        specs.back().MaxLength = 1000;
    }
    specs.push_back(Setting(kAOAdres, TSettingKind::Flag, "0", "Aangetroffen op het adres AdresNr"));
    specs.push_back(Setting(kAdresNr, TSettingKind::Text, "", "Nummer van het adres uit de stratentabel"));
    specs.push_back(Setting(kVergunning, TSettingKind::Text, "", "Vergunning zoals de lijst haar noemt"));
    specs.back().MaxLength = 100;
    specs.push_back(Setting(kVergunningNr, TSettingKind::Text, "",
                            "Produkttype van de vergunning, met de APV-module: produkttype,module"));
    specs.push_back(Setting(kVergunningModule, TSettingKind::Text, "", "Naam van de APV-module"));
    specs.back().MaxLength = 100;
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
        // A present but empty date leaves the member as it was.
        if (Has(values, d.Name) && SettingHasDate(values, d.Name)) {
            c.*d.Field = SettingDate(values, d.Name);
        }
    }
    for (const TIdSetting& id : kIds) {
        if (Has(values, id.Name)) {
            // An empty id text gives nullopt and clears the member.
            c.*id.Field = ReadId(id.Name, SettingText(values, id.Name));
        }
    }
    for (const TExtraInfoSetting& info : kExtraInfos) {
        TExtraInfoCriterion& row = c.*info.Field;
        // Only a non-empty id text marks the info as chosen; "-" chooses it without numbers.
        if (Has(values, info.Ids) && !SettingText(values, info.Ids).empty()) {
            row.InfoSelected = true;
            row.InfoIDs = ReadIds(info.Ids, SettingText(values, info.Ids));
        }
        if (Has(values, info.Text)) {
            row.Text = SettingText(values, info.Text);
        }
    }
    if (Has(values, kAOAdres)) {
        c.AOAdres = SettingFlag(values, kAOAdres);
    }
    if (Has(values, kAdresNr)) {
        // An empty AdresNr gives -1, which SubjectCriteriaToSettings writes back as empty.
        c.AdresID = ReadId(kAdresNr, SettingText(values, kAdresNr)).value_or(-1);
    }
    // The permit is taken only when its number is given. cbxVergunning and cbxVergunningModule
    // alone set nothing.
    if (Has(values, kVergunningNr) && !SettingText(values, kVergunningNr).empty()) {
        const std::vector<int> numbers = ReadIds(kVergunningNr, SettingText(values, kVergunningNr));
        // "-" yields no numbers and is rejected here, as are three or more numbers. "12" gives
        // product type 12 without module (-1), and "12,3" gives module 3.
        if (numbers.empty() || numbers.size() > 2) {
            throw TSettingError(
                Format("Ongeldige waarde '%s' voor %s: verwacht produkttype of produkttype,module.",
                       QuotedSettingValue(SettingText(values, kVergunningNr)), kVergunningNr));
        }
        TVergunningKeuze keuze;
        keuze.ProduktType = numbers[0];
        keuze.APVModule = numbers.size() == 2 ? numbers[1] : -1;
        keuze.Tekst = Has(values, kVergunning) ? SettingText(values, kVergunning) : std::string();
        keuze.APVModuleNaam =
            Has(values, kVergunningModule) ? SettingText(values, kVergunningModule) : std::string();
        c.Vergunning = keuze;
    }
    if (Has(values, "cbxSubjectType")) {
        // An unknown text reads as index 0, the first subject type.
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

// Writes a key for every setting that SubjectSettingSpecs declares, empty where the criteria hold
// nothing, so each written value reads back to the same criteria field.
TSettingValues SubjectCriteriaToSettings(const TSubjectCriteria& c) {
    TSettingValues values;
    for (const TTextSetting& t : kTexts) {
        values[t.Name] = c.*t.Field;
    }
    for (const TDateSetting& d : kDates) {
        values[d.Name] = (c.*d.Field).has_value() ? DateSettingText(*(c.*d.Field)) : std::string();
    }
    for (const TIdSetting& id : kIds) {
        values[id.Name] = (c.*id.Field).has_value() ? std::to_string(*(c.*id.Field)) : std::string();
    }
    for (const TExtraInfoSetting& info : kExtraInfos) {
        const TExtraInfoCriterion& row = c.*info.Field;
        values[info.Ids] = row.InfoSelected ? IdsText(row.InfoIDs) : std::string();
        values[info.Text] = row.Text;
    }
    values[kAOAdres] = FlagSettingText(c.AOAdres);
    // A negative AdresID is written as empty, the text that reading turns back into -1.
    values[kAdresNr] = c.AdresID >= 0 ? std::to_string(c.AdresID) : std::string();
    values[kVergunning] = c.Vergunning ? c.Vergunning->Tekst : std::string();
    // The module is written after a comma only when it is not -1, matching the one or two numbers
    // SubjectCriteriaFromSettings accepts.
    values[kVergunningNr] =
        !c.Vergunning ? std::string()
        : c.Vergunning->APVModule == -1
            ? std::to_string(c.Vergunning->ProduktType)
            : std::to_string(c.Vergunning->ProduktType) + "," + std::to_string(c.Vergunning->APVModule);
    values[kVergunningModule] = c.Vergunning ? c.Vergunning->APVModuleNaam : std::string();
    // An index outside the list gives an empty text, which IndexIn reads back as index 0.
    const auto item = [](const std::vector<std::string>& items, int index) {
        return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)]
                                                                    : std::string();
    };
    values["cbxSubjectType"] = item(kSubjectTypes, static_cast<int>(c.SubjectType));
    values["cbxTerrasAantal"] = c.TerrasAantalOperator;
    // Rounded half away from zero, so 2.5 is written as "3".
    values["numTerrasAantal"] = std::to_string(static_cast<long long>(std::lround(c.TerrasAantal)));
    values["cbxTerrasOppervlakte"] = c.TerrasOppervlakteOperator;
    values["numTerrasOppervlakte"] = std::to_string(static_cast<long long>(std::lround(c.TerrasOppervlakte)));
    values["chkStatischArchief"] = FlagSettingText(c.StatischArchief);
    values["cbxOndernemingsvorm"] = item(kOndernemingsvormen, c.Ondernemingsvorm);
    values["cbxRechtsvorm"] = item(kRechtsvormen, c.Rechtsvorm);
    return values;
}

TSqlStatement SubjectFilter(const TSubjectCriteria& criteria, TDatabaseType databaseType,
                            const std::string& formatText, const TSubjectFilterOptions& options) {
    TSubjectQueryOptions queryOptions;
    // Only these options reach the query builder; the database type comes from the separate
    // argument.
    queryOptions.SeperateVergunningSQL = options.SeperateVergunningSQL;
    queryOptions.JustSubjectID = options.JustSubjectID;
    queryOptions.DatabaseType = databaseType;
    TSubjectQuery query = MakeSubjectQuery(criteria, queryOptions, options.LookingForZaken);
    // The archive flag goes onto the built query directly, not through the query options.
    query.StatischArchief = criteria.StatischArchief;
    return SubjectFilterStatement(query, formatText, options.AllIfEmpty);
}
