#include "PermitReportSupport.h"

#include <cmath>

#include "FbQuery.h"
#include "Format.h"
#include "ReportSettings.h"
#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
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

double PeriodeBegin(double van) {
    return std::floor(van);
}

double PeriodeEinde(double tot) {
    return std::floor(tot) + 1;
}

std::string PeriodeCriterium(double van, double tot) {
    return "Periode: " + FormatDateTime("dd-mm-yyyy", van) + " t/m " + FormatDateTime("dd-mm-yyyy", tot);
}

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
