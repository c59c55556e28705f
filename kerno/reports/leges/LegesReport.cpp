/*
 * Builds the fees list. LegesSql selects fees with their company or person and their case,
 * filtered by the criteria. ComputeLeges then prices each row and fills a table whose columns
 * SetupLegesTable fixes, adding a bold total row at the end. A fee's amount is its stored value in
 * cents if it has one. Otherwise it is a rate taken from LEGESW, optionally added to a base amount
 * and scaled pro rata by the period. The fixed lists give the names of the numbered fee kinds and
 * the reasons a case may be searched for.
 */
#include "LegesReport.h"

#include <algorithm>
#include <cmath>

#include "Format.h"
#include "FormatSettings.h"
#include "LegesPeriode.h"
#include "Postcode.h"
#include "QueryCloser.h"
#include "ReportLookups.h"
#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
#include "XOException.h"
#include "modDataParent.h"
#include "uFbBaseDatabase.h"
#include "xolib.h"

// A fee kind's number is its index here: 0 is "Nieuwe vergunningen".
const std::vector<std::string>& LegesSoorten() {
    static const std::vector<std::string> items{"Nieuwe vergunningen", "Gewijzigde lokaliteit",
                                                "Gewijzigde leidinggevenden", "Geweigerde vergunningen"};
    return items;
}

// Index 0 and 1 follow the BETAALD value; ComputeLeges shows 1 as "ja".
const std::vector<std::string>& LegesBetaaldItems() {
    static const std::vector<std::string> items{"niet ontvangen", "ontvangen"};
    return items;
}

// The only non-empty reasons LegesSql accepts.
const std::vector<std::string>& LegesRedenen() {
    static const std::vector<std::string> items{"vernieuwing",
                                                "nieuwe vestiging",
                                                "overname zonder wijziging",
                                                "overname met wijziging, namelijk",
                                                "uitbreiding of wijziging bestaande inrichting",
                                                "wijziging beheerdersbijlage"};
    return items;
}

const std::vector<std::string>& LegesBetaalwijzen() {
    static const std::vector<std::string> items{"Betaalwijze onbekend...", "Pin", "Chip", "Bank of giro"};
    return items;
}

std::string LegesSoortText(int SoortLeges) {
    const auto& soorten = LegesSoorten();
    // For example 2 gives "Gewijzigde leidinggevenden" and 7 gives "onbekend (7)".
    if (SoortLeges >= 0 && SoortLeges < static_cast<int>(soorten.size())) {
        return soorten[static_cast<std::size_t>(SoortLeges)];
    }
    // A kind the list does not know is named as unknown, with its number, rather than left blank.
    return Format("onbekend (%d)", SoortLeges);
}

// Product types marked ISVERGUNNING=1 come first, with the APV permits appended after them in the
// same list.
TComboItems LegesProduktTypeItems(TFbBaseDatabase& Database) {
    TmodDataParent lookups(&Database);
    TComboItems items;
    lookups.GetProduktTypeList(items, "WHERE ISVERGUNNING=1", true);
    lookups.GetAPVVergunningenList(items, true);
    return items;
}

// The statement is built as lines joined by newlines. The person or company columns and join come
// first, and all filters sit inside a subquery on leges.legesid, joined by " and". With no filters
// the subquery selects every fee.
TSqlStatement LegesSql(const TLegesCriteria& Criteria) {
    std::vector<TSqlStatement> lines;
    if (Criteria.Persoon) {
        lines.emplace_back(
            "select subpersoon.bsnummer, subpersoon.achternaam, subpersoon.straat, subpersoon.postcode, "
            "subpersoon.plaats, pref_adres,subpersoon.voornaam,");
    } else {
        lines.emplace_back(
            "select bedrijf.kvknummer, bedrijf.naam, bedrijf.straat, bedrijf.postcode, bedrijf.plaats, "
            "pref_adres, bedrijf.handelsnaam,");
    }
    lines.emplace_back(
        "STRAAT,POSTCODE,PLAATS,POST_STRAAT,POST_POSTCODE,POST_PLAATS,POSTBUSNUMMER,AANVRAAGNAAM,POSTB_"
        "POSTCODE,POSTB_PLAATS,zaak.registratienummer,zaak.redenaanvraag,");
    lines.emplace_back(
        "leges.produkttypenr, leges.apvmodulenr, leges.zaaknr, leges.soortleges, leges.periodestart, "
        "leges.periodeeind, leges.waarde, leges.betaald, leges.aantal");
    if (Criteria.Persoon) {
        lines.emplace_back(
            "from subpersoon,leges,zaak where subpersoon.subjectnr = leges.subjectnr and zaak.zaakid = "
            "leges.zaaknr and leges.legesid in");
    } else {
        lines.emplace_back(
            "from bedrijf,leges,zaak where bedrijf.subjectnr = leges.subjectnr and zaak.zaakid = "
            "leges.zaaknr "
            "and leges.legesid in");
    }

    // The chosen values travel as parameters of the statement.
    std::vector<TSqlStatement> conditions;
    if (Criteria.ProduktType) {
        conditions.push_back(" leges.produkttypenr=" + SqlValue(Criteria.ProduktType->ProduktType) +
                             " and apvmodulenr = " + SqlValue(Criteria.ProduktType->APVModule));
    }
    if (Criteria.SoortLeges) {
        conditions.push_back(" leges.soortleges=" + SqlValue(*Criteria.SoortLeges));
    }
    if (Criteria.Periode) {
        // A period of whole days: from the first day at 00:00 up to the end of the last day, so that a fee
        // starting during the last day (a start with a time of day) counts, and one starting the day after
        // does not.
        conditions.push_back(" leges.periodestart>=" + SqlDateTime(DateOf(Criteria.Periode->first)) +
                             " and leges.periodestart<" + SqlDateTime(DateOf(Criteria.Periode->second) + 1));
    }
    if (Criteria.Betaald) {
        conditions.push_back(" leges.betaald=" + SqlValue(*Criteria.Betaald));
    }
    if (Criteria.Reden) {
        // Only the reasons of the list (or none chosen, which finds the cases with an empty reason) are
        // searched for; any other text is refused.
        const auto& redenen = LegesRedenen();
        // An empty reason is allowed and matches cases whose lowercased reason is empty.
        if (!Criteria.Reden->empty() &&
            std::find(redenen.begin(), redenen.end(), *Criteria.Reden) == redenen.end()) {
            throw XOException(Format("De reden '%s' is geen reden uit de lijst.", *Criteria.Reden));
        }
        // Compared in lower case on both sides, so the case of the stored reason does not matter.
        conditions.push_back(" Lower(zaak.redenaanvraag) = " + SqlValue(LowerCaseSQL(*Criteria.Reden)));
    }
    if (Criteria.Betaalwijze) {
        conditions.push_back(" leges.betaalwijze=" + SqlValue(*Criteria.Betaalwijze) + " ");
    }
    if (conditions.empty()) {
        lines.emplace_back("  (select legesid from leges)");
    } else {
        lines.emplace_back("  (select legesid from leges where");
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            if (i > 0) {
                lines.emplace_back(" and");
            }
            lines.push_back(conditions[i]);
        }
        lines.emplace_back(")");
    }
    return JoinSql(lines, "\n");
}

// Both dates are cut to whole days and counted inclusively. For example, 1 to 73 gives 73 days,
// and 7300 / 365 = 20. A year of 365 days gives 100, and 366 days also gives 100 through integer
// division.
int LegesProRataProcent(TDateTime Start, TDateTime Eind) {
    const auto days =
        static_cast<long long>(std::floor(Eind)) - static_cast<long long>(std::floor(Start)) + 1;
    // In whole numbers, so that 73 days are exactly 20 per cent and not 19.999...
    return static_cast<int>(days * 100 / 365);
}

// Worked example: base 45.55 euro, rate 1000, count 2 and 73 days. The base rounds to 4555 cents,
// (4555 + 2000) × 20 / 100 = 1311, so the result is 1311 cents.
long long LegesBedragCenten(const TLegesBedragInvoer& Fee, int Tarief, double BasisBedrag) {
    // A stored value wins over any computation.
    if (Fee.Waarde != 0) {
        return Fee.Waarde;
    }
    // Other product types take the rate as the amount, without base amount, count or pro rata
    // share.
    if (Fee.ProduktType != 5 && Fee.ProduktType != 11) {
        return Tarief;
    }
    const int procent = Fee.PeriodeEind ? LegesProRataProcent(Fee.PeriodeStart, *Fee.PeriodeEind) : 100;
    // The base amount is a euro amount with at most a few decimals; rounding it to whole hundredths of a
    // cent first keeps 45.55 from becoming 4554.9999 cents before the fraction is cut off.
    const double basisCenten = std::round(BasisBedrag * 100 * 10000) / 10000;
    const double bedrag = (basisCenten + static_cast<double>(Tarief) * Fee.Aantal) * procent / 100;
    // The small nudge keeps a value like 1310.9999999 from truncating to 1310; the fraction is
    // then cut toward zero.
    return static_cast<long long>(std::trunc(bedrag + (bedrag >= 0 ? 1e-9 : -1e-9)));
}

int LegesTarief(TFbBaseDatabase& Database, int ProduktType, int SoortLeges, TDateTime PeriodeStart) {
    // Rates are ordered by VANAF, so the last row is the newest rate that started on or before the
    // period start.
    TFbQuery& q = Database.OpenQueryFmt(
        "SELECT VANAF, WAARDE FROM LEGESW WHERE PRODUKTTYPENR=%d AND SOORTLEGES=%d AND VANAF<=%s ORDER BY "
        "VANAF",
        ProduktType, SoortLeges, DateTimeToSQL(Database.DatabaseType(), PeriodeStart));
    TQueryCloser closer(q);
    // No rate in effect at that date gives 0.
    if (q.IsEmpty()) {
        return 0;
    }
    q.Last();
    return FieldAsInteger(q, "WAARDE", 0);
}

double LegesBasisBedrag(TFbBaseDatabase& Database) {
    // Reads one fixed setting row as a number.
    return TextToFloat(Database.GetText("SELECT WAARDE FROM INSTELLING WHERE INSTELLINGID = 1907"));
}

std::string LegesBedragText(long long Cents) {
    // Padded to at least 8 characters. For example, 123456 cents becomes " 1234.56" before the
    // point is replaced by the locale's decimal separator.
    std::string text = Format("%8.2f", static_cast<double>(Cents) / 100);
    for (char& c : text) {
        if (c == '.') {
            c = FormatSettings.DecimalSeparator;
        }
    }
    return text;
}

// Resets the table before adding its 16 columns. ComputeLeges fills rows in exactly this order,
// and its total row writes to index 7 (Periode) and index 8 (Bedrag).
void SetupLegesTable(TResultTable& Table, bool Persoon) {
    Table = TResultTable{};
    Table.SheetName = "Leges";
    Table.AddColumn("Handelsnaam", TColumnKind::Text, TSortKind::LocaleText, 12);
    Table.AddColumn("Registratienummer", TColumnKind::Identifier, TSortKind::NaturalText, 7);
    Table.AddColumn("Straat", TColumnKind::Text, TSortKind::LocaleText, 14);
    Table.AddColumn("Postcode", TColumnKind::Identifier, TSortKind::LocaleText, 7);
    Table.AddColumn("Plaats", TColumnKind::Text, TSortKind::LocaleText, 7);
    Table.AddColumn("Vergunning", TColumnKind::Text, TSortKind::LocaleText, 15);
    Table.AddColumn("Soort", TColumnKind::Text, TSortKind::LocaleText, 11);
    Table.AddColumn("Periode", TColumnKind::Text, TSortKind::LocaleText, 13);
    Table.AddColumn("Bedrag", TColumnKind::Money, TSortKind::TypedValue, 6);
    Table.AddColumn("Ontvangen", TColumnKind::Text, TSortKind::LocaleText, 6);
    // From here on the columns take their default kinds where none is given.
    Table.AddColumn(Persoon ? "BSN" : "KvK nummer", TColumnKind::Identifier);
    Table.AddColumn(Persoon ? "Persoon" : "Rechtspersoon");
    Table.AddColumn("Straat (postadres)");
    Table.AddColumn("Postcode (postadres)", TColumnKind::Identifier);
    Table.AddColumn("Plaats (postadres)");
    Table.AddColumn("Contactpersoon");
}

namespace {

std::string Postcode(const TDataSet& q, const char* field) {
    return NormalizePostcodeString(FieldAsText(q, field));
}

std::string PersoonNaam(const TDataSet& q) {
    // Shown as "achternaam, voornaam".
    return FieldAsText(q, "ACHTERNAAM") + ", " + FieldAsText(q, "VOORNAAM");
}

}  // namespace

// The statement is built before any query runs, so an unknown reason raises before the database is
// touched.
void ComputeLeges(TFbBaseDatabase& Database, const TLegesCriteria& Criteria, TResultTable& Table) {
    SetupLegesTable(Table, Criteria.Persoon);
    const TSqlStatement sql = LegesSql(Criteria);
    const double basisBedrag = LegesBasisBedrag(Database);
    TReportLookups lookups(Database);

    TFbQuery& q = Database.OpenQuery(sql, ltDebug);
    TQueryCloser closer(q);
    if (q.IsEmpty()) {
        // An empty result leaves only the columns, without a total row.
        return;
    }
    long long totaal = 0;
    for (; !q.Eof(); q.Next()) {
        TLegesBedragInvoer fee;
        fee.Waarde = FieldAsInteger(q, "WAARDE", 0);
        fee.ProduktType = FieldAsInteger(q, "PRODUKTTYPENR", 0);
        fee.Aantal = FieldAsInteger(q, "AANTAL", 0);
        const int soort = FieldAsInteger(q, "SOORTLEGES", 0);
        const bool heeftStart = !q.FieldByName("PERIODESTART").IsNull();
        fee.PeriodeStart = q.FieldByName("PERIODESTART").AsDateTime();
        if (!q.FieldByName("PERIODEEIND").IsNull()) {
            fee.PeriodeEind = q.FieldByName("PERIODEEIND").AsDateTime();
        }
        int tarief = 0;
        // The rate is only looked up when there is no stored value and a start date to date it by.
        if (fee.Waarde == 0 && heeftStart) {
            tarief = LegesTarief(Database, fee.ProduktType, soort, fee.PeriodeStart);
        }
        const long long bedrag = LegesBedragCenten(fee, tarief, basisBedrag);
        totaal += bedrag;

        std::string straat, postcode, plaats;
        // Only the last three columns follow the preferred address: 0 is the visiting address, 1
        // the postal address and 2 the PO box. Any other value leaves them blank. Columns 2 to 4
        // always show STRAAT, POSTCODE and PLAATS.
        switch (FieldAsInteger(q, "PREF_ADRES", 0)) {
            case 0:
                straat = FieldAsText(q, "STRAAT");
                postcode = Postcode(q, "POSTCODE");
                plaats = FieldAsText(q, "PLAATS");
                break;
            case 1:
                straat = FieldAsText(q, "POST_STRAAT");
                postcode = Postcode(q, "POST_POSTCODE");
                plaats = FieldAsText(q, "POST_PLAATS");
                break;
            case 2:
                straat = FieldAsText(q, "POSTBUSNUMMER");
                postcode = Postcode(q, "POSTB_POSTCODE");
                plaats = FieldAsText(q, "POSTB_PLAATS");
                break;
            default:
                break;
        }
        // Product type 20 takes its name from the APV module number; every other type is named
        // through the product type lookup.
        const std::string vergunning = fee.ProduktType == 20
                                           ? lookups.APVModuleNaam(FieldAsInteger(q, "APVMODULENR", 0))
                                           : lookups.ProduktType(fee.ProduktType);
        const std::string naam = Criteria.Persoon ? PersoonNaam(q) : FieldAsText(q, "NAAM");
        Table.AddRow({
            TResultCell::OfText(naam),
            TResultCell::OfText(FieldAsText(q, "REGISTRATIENUMMER")),
            TResultCell::OfText(FieldAsText(q, "STRAAT")),
            TResultCell::OfText(Postcode(q, "POSTCODE")),
            TResultCell::OfText(FieldAsText(q, "PLAATS")),
            TResultCell::OfText(vergunning),
            TResultCell::OfText(LegesSoortText(soort)),
            TResultCell::OfText(GetPeriod(q)),
            TResultCell{LegesBedragText(bedrag), static_cast<double>(bedrag) / 100},
            TResultCell::OfText(FieldAsInteger(q, "BETAALD", 0) == 1 ? "ja" : "nee"),
            TResultCell::OfText(FieldAsText(q, Criteria.Persoon ? "BSNUMMER" : "KVKNUMMER")),
            TResultCell::OfText(Criteria.Persoon ? PersoonNaam(q) : FieldAsText(q, "HANDELSNAAM")),
            TResultCell::OfText(straat),
            TResultCell::OfText(postcode),
            TResultCell::OfText(plaats),
            TResultCell::OfText(FieldAsText(q, "AANVRAAGNAAM")),
        });
    }
    // Every cell is empty except the label under Periode and the sum of all rows' amounts under
    // Bedrag.
    std::vector<TResultCell> total(Table.Columns.size());
    total[7] = TResultCell::OfText("totaal");
    total[8] = TResultCell{LegesBedragText(totaal), static_cast<double>(totaal) / 100};
    // The total is no fee of its own: a bold row, as the totals of the other lists.
    Table.AddRow(std::move(total), true);
}
