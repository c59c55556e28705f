#include "publicatieVergunningen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "BatchLookups.h"
#include "Format.h"
#include "PermitReportSupport.h"
#include "QueryCloser.h"
#include "ReportLookups.h"
#include "ReportSettings.h"
#include "ResultSort.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "xolib.h"

namespace {

std::string Text(const TFbQuery& q, const std::string& field) {
    const TFbField f = q.FieldByName(field);
    return f.IsNull() ? "" : f.AsString();
}

std::string TextAt(const TFbQuery& q, int index) {
    if (index < 0) {
        return "";
    }
    const TFbField f = q.Fields(index);
    return f.IsNull() ? "" : f.AsString();
}

TResultCell DateCell(double value, bool shown, const char* none) {
    if (shown) {
        return TResultCell{FormatDateTime("d mmmm yyyy", value), std::floor(value)};
    }
    return TResultCell::OfText(none);
}

// The texts of columns 6 to 9 of a row: the subject's name, kind, contact person and street.
struct TSubjectTekst {
    std::string Naam;
    std::string Soort;
    std::string Contactpersoon;
    std::string Straat;
};

// The subject texts for many keys per statement rather than one statement per row. Select selects the key
// (the column KeyColumn) first, then naam, straat, subjectsoort and contactpersoon; a key without a row is
// missing from the map, a key with more rows keeps the first.
std::map<int, TSubjectTekst> SubjectTeksten(TFbBaseDatabase& db, const char* select, const char* keyColumn,
                                            std::vector<int> ids) {
    std::map<int, TSubjectTekst> result;
    ForEachRowOfIds(db, std::move(ids), select, keyColumn, [&](int id, const TFbQuery& s) {
        result.emplace(id, TSubjectTekst{Text(s, "NAAM"), Text(s, "SUBJECTSOORT"), Text(s, "CONTACTPERSOON"),
                                         Text(s, "STRAAT")});
    });
    return result;
}

// Fills columns 6 to 9 of the rows from First on, row by row with the keys in Keys; a key without subject
// leaves the texts empty.
void SubjectCells(const std::map<int, TSubjectTekst>& teksten, const std::vector<int>& keys,
                  std::size_t first, TResultTable& list) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::vector<TResultCell>& row = list.Rows[first + i].Cells;
        const auto found = teksten.find(keys[i]);
        const TSubjectTekst none;
        const TSubjectTekst& tekst = found == teksten.end() ? none : found->second;
        row[5] = TResultCell::OfText(tekst.Naam);
        row[6] = TResultCell::OfText(tekst.Soort);
        row[7] = TResultCell::OfText(tekst.Contactpersoon);
        row[8] = TResultCell::OfText(tekst.Straat);
    }
}

// A registration number not listed yet is remembered and true; a permit without number is always listed.
bool FirstTime(const std::string& nummer, std::set<std::string>& shown) {
    return nummer.empty() || shown.insert(nummer).second;
}

}  // namespace

TSqlStatement PublicatieVergunningSql(const TPublicatieVergunningenCriteria& c) {
    const TSqlStatement reden =
        c.Reden ? " and " + LowerEquals("Lower(zaak.redenaanvraag)", c.RedenAanvraag, RedenAanvraagLength)
                : TSqlStatement();
    const char* const evenementen =
        c.Evenementen ? "and vergunning.produkttypenr = 22" : "and vergunning.produkttypenr <> 22";
    const char* const sql =
        c.AanvraagDatum
            ? "select vergunning.*, zaak.registratienummer from vergunning, zaak where "
              "vergunning.zaaknr=zaak.zaakid and aanvraagdatum >= %s and aanvraagdatum < %s %s %s"
            : "select vergunning.*, zaak.registratienummer from vergunning, zaak where "
              "vergunning.zaaknr=zaak.zaakid and verleningdatum >= %s and verleningdatum < %s %s %s";
    return SqlFormat(sql, SqlDateTime(PeriodeBegin(c.Van)), SqlDateTime(PeriodeEinde(c.Tot)), evenementen,
                     reden);
}

TSqlStatement PublicatieGeschiedenisSql(const TPublicatieVergunningenCriteria& c) {
    const TSqlStatement reden = c.Reden ? " and " + LowerEquals("Lower(ges_vergunning.redenaanvraag)",
                                                                c.RedenAanvraag, RedenAanvraagLength)
                                        : TSqlStatement();
    const char* const evenementen = c.Evenementen ? "and produkttype = 'Evenementenvergunning'"
                                                  : "and produkttype <> 'Evenementenvergunning'";
    const char* const sql =
        c.AanvraagDatum
            ? "select ges_vergunning.*, zaak.registratienummer from ges_vergunning, zaak where zaaknr = "
              "zaakid "
              "and aanvraagdatum >= %s and ges_vergunning.aanvraagdatum < %s %s %s and "
              "zaak.registratienummer is not null"
            : "select ges_vergunning.*, zaak.registratienummer from ges_vergunning, zaak where zaaknr = "
              "zaakid "
              "and ges_vergunning.verleningdatum >= %s and ges_vergunning.verleningdatum < %s %s %s and "
              "zaak.registratienummer is not null";
    return SqlFormat(sql, SqlDateTime(PeriodeBegin(c.Van)), SqlDateTime(PeriodeEinde(c.Tot)), evenementen,
                     reden);
}

TResultTable EmptyPublicatieList() {
    TResultTable list;
    list.AddColumn("Vergunning");
    list.AddColumn("Datum verlening", TColumnKind::Date, TSortKind::TypedValue);
    list.AddColumn("Datum geldig tot", TColumnKind::Date, TSortKind::TypedValue);
    list.AddColumn("Kenmerk", TColumnKind::Identifier);
    for (const char* caption : {"Reden aanvraag", "Naam", "Exploitatievorm", "Naam exploitant", "Adres"}) {
        list.AddColumn(caption);
    }
    list.SortColumn = 0;
    return list;
}

void ComputePublicatieList(TFbBaseDatabase& Database, const TPublicatieVergunningenCriteria& c,
                           TResultTable& List) {
    TReportLookups lookups(Database);
    std::set<std::string> shown;
    struct SortOnExit {
        TResultTable& list;
        // The list view sorts by the text of the first column; equal texts keep their order.
        ~SortOnExit() { StableSortRows(list.Rows, 0, TSortKind::LocaleText); }
    } sort{List};
    // The subject key of each listed permit and the archived business key of each listed history row, in
    // the order of the rows from FirstRow on; their texts are filled in after all rows are read.
    const std::size_t firstRow = List.Rows.size();
    std::vector<int> subjectIds, gesBedrijfIds;

    {
        TFbQuery& q = Database.OpenQuery(PublicatieVergunningSql(c), ltDebug);
        TQueryCloser closer(q);
        const int registratie = LastFieldIndex(q, "REGISTRATIENUMMER");
        for (; !q.Eof(); q.Next()) {
            const std::string nummer = TextAt(q, registratie);
            if (!FirstTime(nummer, shown)) {
                continue;
            }
            std::vector<TResultCell> row(9);
            row[0] = TResultCell::OfText(lookups.ProduktType(q.FieldByName("PRODUKTTYPENR").AsInteger()));
            const double verlening = q.FieldByName("VERLENINGDATUM").AsDateTime();
            row[1] = DateCell(verlening, verlening > 0, "");
            const double geldig = q.FieldByName("GELDIGHEIDSDATUM").AsDateTime();
            row[2] = DateCell(geldig, geldig >= 10, " - ");
            row[3] = TResultCell::OfText(nummer);
            row[4] = TResultCell::OfText(Text(q, "REDENAANVRAAG"));
            subjectIds.push_back(q.FieldByName("SUBJECTNR").AsInteger());
            List.AddRow(std::move(row));
        }
    }

    TFbQuery& q = Database.OpenQuery(PublicatieGeschiedenisSql(c), ltDebug);
    TQueryCloser closer(q);
    const int registratie = LastFieldIndex(q, "REGISTRATIENUMMER");
    for (; !q.Eof(); q.Next()) {
        const std::string nummer = TextAt(q, registratie);
        if (!FirstTime(nummer, shown)) {
            continue;
        }
        std::vector<TResultCell> row(9);
        row[0] = TResultCell::OfText(Text(q, "PRODUKTTYPE"));
        const double verlening = q.FieldByName("VERLENINGDATUM").AsDateTime();
        row[1] = DateCell(verlening, verlening > 0, "");
        row[2] = TResultCell::OfText("");
        row[3] = TResultCell::OfText(nummer);
        row[4] = TResultCell::OfText(Text(q, "REDENAANVRAAG"));
        gesBedrijfIds.push_back(q.FieldByName("GES_BEDRIJFNR").AsInteger());
        List.AddRow(std::move(row));
    }

    // The subject texts of all rows, read after the rows in a few statements for many keys each instead of
    // one statement per row.
    SubjectCells(
        SubjectTeksten(Database, "select subjectid, naam, straat, subjectsoort, contactpersoon from subject",
                       "subjectid", subjectIds),
        subjectIds, firstRow, List);
    // The subject of the archived business's business, found by keys. (The nested "subjectid in (select
    // ...)" form read the whole subject table for every history row.)
    SubjectCells(
        SubjectTeksten(Database,
                       "select g.ges_bedrijfid, s.naam, s.straat, s.subjectsoort, s.contactpersoon "
                       "from ges_bedrijf g join bedrijf b on b.bedrijfid = g.bedrijfnr join subject s "
                       "on s.subjectid = b.subjectnr",
                       "g.ges_bedrijfid", gesBedrijfIds),
        gesBedrijfIds, firstRow + subjectIds.size(), List);
}

std::vector<TSettingSpec> PublicatieVergunningenSettings(TReportContext& Context) {
    const double today = std::floor(Context.Now);
    std::vector<TSettingSpec> specs{
        Setting("dtpVan", TSettingKind::Date, DateSettingText(today - 30), "Van"),
        Setting("dtpTot", TSettingKind::Date, DateSettingText(today + 1), "t/m"),
        Setting("rbAanvraagDatum", TSettingKind::Flag, "0", "1: de periode geldt de aanvraagdatum"),
        Setting("rbBekendmaking", TSettingKind::Flag, "1", "1: de periode geldt de besluitdatum (standaard)"),
        Setting("chkReden", TSettingKind::Flag, "0",
                "Reden: alleen vergunningen met de reden van cbxRedenAanvraag"),
        Setting("cbxRedenAanvraag", TSettingKind::Text, RedenAanvraagItems().front(),
                "Reden aanvraag (vrije tekst; bijvoorbeeld " + ItemList(RedenAanvraagItems()) + ")"),
        Setting("chkEvenementen", TSettingKind::Flag, "0",
                "1: alleen evenementenvergunningen; 0: alle andere vergunningen"),
    };
    // A typed reason is compared with its column; a longer one is refused, naming the setting.
    FindSettingSpec(specs, "cbxRedenAanvraag").MaxLength = RedenAanvraagLength;
    return specs;
}

TPublicatieVergunningenCriteria PublicatieVergunningenCriteria(TReportContext& Context,
                                                               const TSettingValues& Values) {
    const TSettingValues values = CheckSettings(PublicatieVergunningenSettings(Context), Values);
    TPublicatieVergunningenCriteria c;
    c.Van = SettingDate(values, "dtpVan");
    c.Tot = SettingDate(values, "dtpTot");
    c.AanvraagDatum = RadioChoice(Values, values, "rbAanvraagDatum", "rbBekendmaking");
    c.Reden = SettingFlag(values, "chkReden");
    c.RedenAanvraag = SettingText(values, "cbxRedenAanvraag");
    c.Evenementen = SettingFlag(values, "chkEvenementen");
    return c;
}

std::vector<std::string> PublicatieVergunningenCriteriaText(const TPublicatieVergunningenCriteria& c) {
    return {PeriodeCriterium(c.Van, c.Tot),
            c.AanvraagDatum ? "Periode geldt: aanvraagdatum" : "Periode geldt: besluitdatum",
            c.Evenementen ? "Produkt: Evenementenvergunningen"
                          : "Produkt: Alle vergunningen behalve evenementenvergunningen",
            c.Reden ? "Reden aanvraag: " + c.RedenAanvraag : "Reden aanvraag: alle redenen"};
}

TReportResult ComputePublicatieVergunningen(TReportContext& Context,
                                            const TPublicatieVergunningenCriteria& c) {
    TReportResult result;
    result.Title = PublicatieVergunningenModule().Caption;
    result.Criteria = PublicatieVergunningenCriteriaText(c);
    result.Tables.push_back(EmptyPublicatieList());
    ComputePublicatieList(Context.Database, c, result.Tables[0]);
    return result;
}

const TReportModuleSpec& PublicatieVergunningenModule() {
    static const TReportModuleSpec spec{
        "publicatieVergunningen",
        "Publicatie vergunningen",
        ReportGroup::Algemeen,
        [](TReportContext& context) { return PublicatieVergunningenSettings(context); },
        [](TReportContext& context, const TSettingValues& values) {
            return ComputePublicatieVergunningen(context, PublicatieVergunningenCriteria(context, values));
        },
        // The workbook is the result itself.
        {},
    };
    return spec;
}
