/*
 * Helpers shared by the permit reports. They cover a fixed list of reasons, a case-insensitive SQL
 * equality guarded by code-point length, a last-match field lookup, resolution of a pair of
 * exclusive flags, whole-day period bounds and readable lines for the subject criteria.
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
    // Built once on first call; callers receive a reference to the same list.
    static const std::vector<std::string> items{"vernieuwing",
                                                "nieuwe vestiging",
                                                "overname zonder wijziging",
                                                "overname met wijziging, namelijk",
                                                "uitbreiding of wijziging bestaande inrichting",
                                                "wijziging beheerdersbijlage"};
    return items;
}

// Counts code points, not bytes: "Café" is 5 bytes but 4 characters, so it fits a column length of
// 4. Invalid UTF-8, or more characters than the column holds, gives "1 = 0", which matches no row.
TSqlStatement LowerEquals(const std::string& LowerColumn, const std::string& typed,
                          std::size_t ColumnLength) {
    std::size_t characters = 0;
    char32_t cp = 0;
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

// Compares names case-insensitively and keeps the last match. For example, fields NAAM, ID, naam
// give 2; no match gives -1.
int LastFieldIndex(const TFbQuery& query, const std::string& name) {
    int found = -1;
    for (int i = 0; i < query.FieldCount(); ++i) {
        if (SameText(query.Fields(i).FieldName(), name)) {
            found = i;
        }
    }
    return found;
}

// Both flags given with the same value raise a TSettingError. Only the other flag given returns
// its inverse, so given other=1 yields false. In every remaining case the checked value of on
// decides, its default included.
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

// Van is cut to the start of its day, and the end below is the start of the day after Tot. A tot
// of 10.75 gives 11, so the whole last day lies before the end.
double PeriodeBegin(double van) {
    return std::floor(van);
}

double PeriodeEinde(double tot) {
    return std::floor(tot) + 1;
}

std::string PeriodeCriterium(double van, double tot) {
    return "Periode: " + FormatDateTime("dd-mm-yyyy", van) + " t/m " + FormatDateTime("dd-mm-yyyy", tot);
}

// Blank texts after Trim, empty operators and unset optional dates give no line. A postcode range
// is shown only when the second postcode is filled.
std::vector<std::string> SubjectCriteriaText(const TSubjectCriteria& c) {
    std::vector<std::string> lines;
    const auto text = [&](const char* label, const std::string& value) {
        if (!Trim(value).empty()) {
            lines.push_back(std::string(label) + ": " + value);
        }
    };
    const auto date = [&](const char* label, const std::optional<TDateTime>& value) {
        if (value) {
            lines.push_back(std::string(label) + ": " + FormatDateTime("dd-mm-yyyy", *value));
        }
    };
    text("Naam bevat", c.Naam);
    text("Handelsnaam bevat", c.Handelsnaam);
    if (c.SubjectType == TSubjectType::Bedrijf) {
        lines.push_back("Soort subject: bedrijf");
    } else if (c.SubjectType == TSubjectType::Persoon) {
        lines.push_back("Soort subject: persoon");
    }
    text("Straat", c.Straat);
    text("KvK-nummer", c.KvKNummer);
    if (!Trim(c.Postcode2).empty()) {
        lines.push_back("Postcode: van " + c.Postcode1 + " tot " + c.Postcode2);
    } else {
        text("Postcode", c.Postcode1);
    }
    text("Plaats", c.Plaats);
    text("Stadsdeel", c.StadsdeelTekst);
    text("Gebied", c.GebiedTekst);
    if (!c.TerrasAantalOperator.empty()) {
        lines.push_back("Aantal terrassen: " + c.TerrasAantalOperator + " " +
                        FormatFloatShort(c.TerrasAantal));
    }
    if (!c.TerrasOppervlakteOperator.empty()) {
        lines.push_back("Terrasoppervlakte: " + c.TerrasOppervlakteOperator + " " +
                        FormatFloatShort(c.TerrasOppervlakte) + " m2");
    }
    if (c.StatischArchief) {
        lines.push_back("Ook verwijderde subjecten (statisch archief)");
    }
    text("Contactpersoon", c.AanvraagNaam);
    text("Bijzonderheden", c.Bijzonderheden);
    text("Burgerservicenummer", c.BSN);
    text("Leidinggevende", c.Leidinggevende);
    text("Extra info bevat", c.ExtraInfo1.Text);
    text("Extra info bevat", c.ExtraInfo2.Text);
    if (c.Vergunning) {
        lines.push_back("Soort vergunning: " + c.Vergunning->Tekst);
    }
    text("Registratienummer", c.RegistratieNummer);
    date("Aanvraagdatum na", c.AanvraagDatumNa);
    date("Aanvraagdatum voor", c.AanvraagDatumVoor);
    date("Verleningsdatum na", c.VerleningdatumNa);
    date("Verleningsdatum voor", c.VerleningdatumVoor);
    date("Geldig na", c.GeldigNa);
    date("Geldig tot", c.GeldigTot);
    return lines;
}

// Exact, case-sensitive name match; the first match is returned by reference so callers can change
// it in place. An unknown name throws std::out_of_range.
TSettingSpec& FindSettingSpec(std::vector<TSettingSpec>& specs, const std::string& name) {
    for (TSettingSpec& spec : specs) {
        if (spec.Name == name) {
            return spec;
        }
    }
    throw std::out_of_range("geen instelling " + name);
}

std::string ItemList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        // The separator is added only once the list is non-empty, so leading empty items add
        // nothing: {"", "a"} gives "a".
        list += (list.empty() ? "" : ", ") + item;
    }
    return list;
}
