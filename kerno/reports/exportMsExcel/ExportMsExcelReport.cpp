/*
 * Builds the company sheet or the person sheet of the base-data export as a TResultTable, and
 * writes such a table into a workbook. Each Compute function gives a TSheetBuilder the titles its
 * options ask for and walks a query of companies or persons. For each record the Cells helpers
 * append one cell per title in the same order, so a title list and its Cells function must change
 * together. Lookups that need more than the current record run their own queries, each closed by a
 * TQueryCloser before the next cell is made. Finish turns the kept titles and rows into the
 * table's columns and rows, and WriteExportSheet puts that table in Excel.
 */
#include "ExportMsExcelReport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Format.h"
#include "LegesPeriode.h"
#include "Postcode.h"
#include "QueryCloser.h"
#include "ReportLookups.h"
#include "ResultTableExcel.h"
#include "SubjectQueryBuilder.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "modPersoonLib.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

using TCells = std::vector<TResultCell>;
using K = TColumnKind;

// A plain field cell: the field's text, a date as d-mmm-yyyy with English month names, "" for null; numbers
// and dates keep their value, so that the sheet types them by the column's kind.
TResultCell FieldCell(const TDataSet& q, const std::string& field) {
    const TFbField f = q.FieldByName(field);
    // A null field of any kind gives a default-built cell and never reaches the switch.
    if (f.IsNull()) {
        return {};
    }
    // Whole numbers take the same path as decimals and keep their value as a double, e.g. 42
    // becomes the text "42" with the value 42.0.
    switch (f.Kind()) {
        case TFbFieldKind::DateTime:
            return {FormatDateTimeEnglish("d-mmm-yyyy", f.AsDateTime()), f.AsDateTime()};
        case TFbFieldKind::Integer:
        case TFbFieldKind::Float:
            return {f.AsString(), f.AsFloat()};
        default:
            return TResultCell::OfText(f.AsString());
    }
}

// The normalized postcode is kept as text only, matching the Identifier kind of every postcode
// title.
TResultCell PostcodeCell(const TDataSet& q, const std::string& field) {
    return TResultCell::OfText(NormalizePostcodeString(FieldAsText(q, field)));
}

TResultCell Text(std::string text) {
    return TResultCell::OfText(std::move(text));
}

// A numeric cell whose shown text the caller picks, e.g. the area 123.45 with the text FloatToStr
// made of it.
TResultCell Number(double value, std::string text) {
    return {std::move(text), value};
}

// A whole number as its decimal text plus the same value as a double: 7 gives the text "7" and the
// value 7.0.
TResultCell Number(int value) {
    return {std::to_string(value), static_cast<double>(value)};
}

// Yes/no columns hold the text JA or NEE, not a flag value.
TResultCell JaNee(bool value) {
    return Text(value ? "JA" : "NEE");
}

// One entry of a title list: the caption as a literal and the column's kind.
struct TTitle {
    const char* Caption;
    TColumnKind Kind;
};

// Builds a sheet: titles with their kinds first, then rows; the table is widened to its widest row at the
// end (the person rows under a company are longer than the company's titles when it has no address).
class TSheetBuilder {
  public:
    // Assigning an empty table first drops whatever the caller's table held, so Finish always
    // builds on zero columns and rows. The builder keeps a reference, so the table must outlive
    // it.
    explicit TSheetBuilder(TResultTable& table) : table_(table) { table_ = TResultTable{}; }
    void Title(const std::string& caption, TColumnKind kind = K::Text) { titles_.push_back({caption, kind}); }
    void Titles(std::initializer_list<TTitle> titles) {
        for (const TTitle& t : titles) {
            Title(t.Caption, t.Kind);
        }
    }
    void Row(TCells cells) { rows_.push_back(std::move(cells)); }
    // Call once, after the last Row, because the rows are moved into the table.
    void Finish(const std::string& sheetName) {
        // Width example: 3 company titles without Adres or the other column options, plus person
        // rows of 8 cells, give 8 columns; the last 5 get an empty caption and AddColumn's default
        // kind.
        std::size_t width = titles_.size();
        for (const auto& row : rows_) {
            width = std::max(width, row.size());
        }
        for (std::size_t c = 0; c < width; ++c) {
            if (c < titles_.size()) {
                table_.AddColumn(titles_[c].first, titles_[c].second);
            } else {
                table_.AddColumn("");
            }
        }
        for (auto& row : rows_) {
            table_.AddRow(std::move(row));
        }
        table_.SheetName = sheetName;
    }

  private:
    // The builder fills this table but does not own it.
    TResultTable& table_;
    // Caption and kind of each title, kept until Finish.
    std::vector<std::pair<std::string, TColumnKind>> titles_;
    // Rows are kept until Finish because the widest row is known only after the last one.
    std::vector<TCells> rows_;
};

// The 12 address titles, in the order AdresCells appends its cells.
void AdresTitles(TSheetBuilder& sheet) {
    sheet.Titles({{"STRAAT", K::Text},
                  {"POSTCODE", K::Identifier},
                  {"SOORT", K::Text},
                  {"STADSDEEL", K::Text},
                  {"GEBIED", K::Text},
                  {"PLAATS", K::Text},
                  {"POSTADRES, STRAAT", K::Text},
                  {"POSTADRES, POSTCODE", K::Identifier},
                  {"POSTADES, PLAATS", K::Text},
                  {"POSTBUSNUMMER", K::Identifier},
                  {"POSTB POSTCODE", K::Identifier},
                  {"POSTBUS PLAATS", K::Text}});
}

// The 20 extra-data titles, in the order ExtraCells appends its cells.
void ExtraTitles(TSheetBuilder& sheet) {
    sheet.Titles({{"TELEFOONNUMMER", K::Identifier},
                  {"FAXNUMMER", K::Identifier},
                  {"EMAILADRES", K::Text},
                  {"BESCHRIJVING", K::Text},
                  {"WEBPAGINA", K::Text},
                  {"KVKNUMMER", K::Identifier},
                  {"KVKINSCHRIJFDATUM", K::Date},
                  {"BIJZONDERHEDEN", K::Text},
                  {"DOELSTELLING", K::Text},
                  {"POLITIETEAM", K::Text},
                  {"ONDERNEMINGSVORM", K::Text},
                  {"ONDERNEMINGSTYPE", K::Text},
                  {"RECHTSVORM", K::Text},
                  {"TOT_OPP", K::Decimal},
                  {"TOT_TERRAS", K::WholeNumber},
                  {"TOT_TERRAS_OPP", K::WholeNumber},
                  {"DHVERGUNNING", K::Text},
                  {"EXPL_VERGUNNING", K::Text},
                  {"AANGEMELD_DH", K::Text},
                  {"AANGEMELD_EXPL", K::Text}});
}

// The 5 presence-permit titles, in the order AanwezigheidCells appends its cells.
void AanwezigheidTitles(TSheetBuilder& sheet) {
    sheet.Titles({{"AANWEZIGHEID", K::Text},
                  {"PERIODE", K::Text},
                  {"AANTAL KANS", K::WholeNumber},
                  {"AANTAL BEHENDIGHEID", K::WholeNumber},
                  {"EXPLOITANT", K::Text}});
}

// Appends the 12 address cells. Street, place and postcodes come from the company record; kind,
// city district and area are read from the subject row of subjectNr and turned into names by the
// lookups.
void AdresCells(TFbBaseDatabase& db, TmodDataParent& lookups, TReportLookups& gebieden, const TDataSet& q,
                int subjectNr, TCells& row) {
    row.push_back(FieldCell(q, "STRAAT"));
    row.push_back(PostcodeCell(q, "POSTCODE"));
    std::string soort;
    int gebied = 0;
    int stadsdeel = 0;
    {
        // The subject query is closed at the end of this block, before the lookups below run; 0 is
        // the fallback given to FieldAsInteger for both numbers.
        TFbQuery& s = db.OpenQueryFmt(
            "SELECT gebiednr, stadsdeelnr, subjectsoort FROM subject WHERE subjectid = %d", subjectNr);
        TQueryCloser closer(s);
        soort = FieldAsText(s, "SUBJECTSOORT");
        gebied = FieldAsInteger(s, "GEBIEDNR", 0);
        stadsdeel = FieldAsInteger(s, "STADSDEELNR", 0);
    }
    row.push_back(Text(soort));
    row.push_back(Text(lookups.GetStadsdeel(stadsdeel)));
    row.push_back(Text(gebieden.GebiedsNaam(gebied)));
    row.push_back(FieldCell(q, "PLAATS"));
    row.push_back(FieldCell(q, "POST_STRAAT"));
    row.push_back(PostcodeCell(q, "POST_POSTCODE"));
    row.push_back(FieldCell(q, "POST_PLAATS"));
    row.push_back(FieldCell(q, "POSTBUSNUMMER"));
    row.push_back(PostcodeCell(q, "POSTB_POSTCODE"));
    row.push_back(FieldCell(q, "POSTB_PLAATS"));
}

// Appends the 20 extra-data cells: seven plain fields, lookups by subject or company id, three
// descriptions of numbered codes, area and terrace totals from aggregate queries, and four yes/no
// answers.
void ExtraCells(TFbBaseDatabase& db, TmodDataParent& lookups, const TDataSet& q, int bedrijfID, int subjectNr,
                TCells& row) {
    for (const char* f : {"TELEFOONNUMMER", "FAXNUMMER", "EMAILADRES", "BESCHRIJVING", "WEBPAGINA",
                          "KVKNUMMER", "KVKINSCHRIJFDATUM"}) {
        row.push_back(FieldCell(q, f));
    }
    row.push_back(Text(lookups.GetBijzonderheden(subjectNr)));
    row.push_back(FieldCell(q, "DOELSTELLING"));
    row.push_back(Text(lookups.GetPolitieTeamNaam(bedrijfID)));
    // A null code gives an empty text without calling the lookup; otherwise the lookup turns the
    // code number into its description.
    auto described = [&](const char* field, auto lookup) {
        const TFbField f = q.FieldByName(field);
        row.push_back(Text(f.IsNull() ? "" : lookup(f.AsInteger())));
    };
    described("ONDERNEMINGSVORMNR", [&](int id) { return lookups.GetOndernemingsVormBeschrijving(id); });
    described("ONDERNEMINGSTYPENR", [&](int id) { return lookups.GetOndernemingsTypeBeschrijving(id); });
    described("RECHTSVORMNR", [&](int id) { return lookups.GetRechtsvormBeschrijving(id); });
    const std::string id = std::to_string(bedrijfID);
    // The summed area is divided by 100 and kept as a decimal: a sum of 12345 gives 123.45, shown
    // as FloatToStr writes it.
    const double opp =
        db.CountRecord("select SUM(OPPERVLAKTE) from lokaliteit where bedrijfnr=" + id) / 100.0;
    row.push_back(Number(opp, FloatToStr(opp)));
    row.push_back(Number(db.CountRecord("select count(terrasid) from terras where bedrijfnr=" + id)));
    // The terrace area is divided by 100 and rounded half away from zero by lround: 12350 gives
    // 124.
    row.push_back(Number(static_cast<int>(
        std::lround(db.CountRecord("select sum(oppervlakte) from terras where bedrijfnr=" + id) / 100.0))));
    // By title order, DHVERGUNNING and EXPL_VERGUNNING take the permit checks with 1 and 3, and
    // AANGEMELD_DH and AANGEMELD_EXPL take the process checks with the same numbers.
    row.push_back(JaNee(lookups.SubjectHeeftVergunning(subjectNr, 1)));
    row.push_back(JaNee(lookups.SubjectHeeftVergunning(subjectNr, 3)));
    int procesID = -1;
    row.push_back(JaNee(lookups.SubjectHeeftProces(subjectNr, 1, procesID)));
    row.push_back(JaNee(lookups.SubjectHeeftProces(subjectNr, 3, procesID)));
}

// Appends the 5 presence-permit cells for one company.
void AanwezigheidCells(TFbBaseDatabase& db, int bedrijfID, int subjectNr, TCells& row) {
    const int kans = db.CountRecordFmt(
        "SELECT COUNT(SPEELAUTOID) FROM SPEELAUTO WHERE BEDRIJFNR=%d AND SPEELAUTOTYPENR=1", bedrijfID);
    const int behendigheid = db.CountRecordFmt(
        "SELECT COUNT(SPEELAUTOID) FROM SPEELAUTO WHERE BEDRIJFNR=%d AND SPEELAUTOTYPENR=2", bedrijfID);
    // Presence is JA when the company has at least one machine of either type, e.g. 0 of type 1
    // and 2 of type 2.
    row.push_back(JaNee(kans > 0 || behendigheid > 0));
    {
        TFbQuery& l = db.OpenQueryFmt(
            "SELECT * FROM LEGES WHERE  SUBJECTNR=%d AND (PRODUKTTYPENR=5 OR PRODUKTTYPENR=11) ORDER BY "
            "PERIODESTART",
            subjectNr);
        TQueryCloser closer(l);
        if (l.IsEmpty()) {
            row.push_back(Text("onbekend"));
        } else {
            // The records are ordered by PERIODESTART, so Last moves to the one that starts
            // latest, and that period is shown.
            l.Last();
            row.push_back(Text(GetPeriod(l)));
        }
    }
    row.push_back(Number(kans));
    row.push_back(Number(behendigheid));
    std::string namen;
    {
        TFbQuery& e = db.OpenQueryFmt(
            "select distinct(NAAM) from exploitant where exploitantid in (select exploitantnr from speelauto "
            "where "
            "bedrijfnr=%d)",
            bedrijfID);
        TQueryCloser closer(e);
        // Distinct operator names are joined by ", ": names A and B give "A, B", and no operators
        // give an empty text.
        for (; !e.Eof(); e.Next()) {
            namen += (namen.empty() ? "" : ", ") + FieldAsText(e, "NAAM");
        }
    }
    row.push_back(Text(namen));
}

}  // namespace

// JustSubjectID makes the subject query yield only subject ids, which SubjectFilterStatement
// places inside the IN (...) of the company filter.
TSqlStatement BedrijfExportSql(const TSubjectCriteria& Subject) {
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = true;
    const TSubjectQuery query = MakeSubjectQuery(Subject, options, false);
    return "SELECT * FROM BEDRIJF " + SubjectFilterStatement(query, "WHERE SUBJECTNR IN (%s)", true);
}

void ComputeBedrijfExport(TFbBaseDatabase& Database, TExportLookups Lookups, const TSubjectCriteria& Subject,
                          const TBedrijfExportOpties& Opties, TResultTable& Table,
                          const TExportProgress& Progress) {
    // The titles are set before the loop, in the same order as the cells each record gets.
    TSheetBuilder sheet(Table);
    sheet.Title("BEDRIJFID", K::WholeNumber);
    sheet.Title("HANDELSNAAM");
    sheet.Title("RECHTSPERSOON");
    if (Opties.Adres) {
        AdresTitles(sheet);
    }
    if (Opties.ExtraGegevens) {
        ExtraTitles(sheet);
    }
    if (Opties.Aanwezigheidsvergunningen) {
        AanwezigheidTitles(sheet);
    }
    // The area names, each asked of the database once for the whole sheet.
    TReportLookups gebieden(Database);
    TFbQuery& q = Database.OpenQuery(BedrijfExportSql(Subject), ltDebug);
    TQueryCloser closer(q);
    // RecordCount is taken once as Progress's maximum. Progress counts companies and is reported
    // after each company and its persons.
    const int total = q.RecordCount();
    int done = 0;
    for (; !q.Eof(); q.Next()) {
        const int bedrijfID = FieldAsInteger(q, "BEDRIJFID", 0);
        const int subjectNr = FieldAsInteger(q, "SUBJECTNR", 0);
        TCells row{FieldCell(q, "BEDRIJFID"), FieldCell(q, "NAAM"), FieldCell(q, "HANDELSNAAM")};
        if (Opties.Adres) {
            AdresCells(Database, Lookups.DataParent, gebieden, q, subjectNr, row);
        }
        if (Opties.ExtraGegevens) {
            ExtraCells(Database, Lookups.DataParent, q, bedrijfID, subjectNr, row);
        }
        if (Opties.Aanwezigheidsvergunningen) {
            AanwezigheidCells(Database, bedrijfID, subjectNr, row);
        }
        // The company row is added before its person rows so that they follow it in the sheet.
        sheet.Row(std::move(row));
        if (Opties.Personen) {
            // Only natural persons (ISRECHTSPERSOON not 1) with a role at this subject are listed;
            // subjectNr is a number turned into text.
            TFbQuery& p = Database.OpenQuery(
                "SELECT PERSOONID,VOORNAAM,ACHTERNAAM,STRAAT,POSTCODE,PLAATS FROM PERSOON WHERE NOT "
                "ISRECHTSPERSOON=1 "
                "AND PERSOONID IN (SELECT PERSOONNR FROM ROLPERSOON WHERE SUBJECTNR = " +
                    std::to_string(subjectNr) + " )",
                ltDebug);
            TQueryCloser personen(p);
            for (; !p.Eof(); p.Next()) {
                // The first cell is the company id or an empty cell, so the person fields always
                // start in column 2 and line up under one another.
                TCells persoon{Opties.HerhaalBedrijfID ? Number(bedrijfID) : TResultCell{}};
                for (const char* f :
                     {"PERSOONID", "VOORNAAM", "ACHTERNAAM", "STRAAT", "POSTCODE", "PLAATS"}) {
                    persoon.push_back(FieldCell(p, f));
                }
                // The eighth cell is the person library's description for this person at this
                // subject, the same one the person sheet shows under TYPE.
                persoon.push_back(Text(Lookups.PersoonLib.GetPersoonBeschrijvingWillekeurigProdukt(
                    subjectNr, FieldAsInteger(p, "PERSOONID", 0), false)));
                sheet.Row(std::move(persoon));
            }
        }
        if (Progress) {
            Progress(++done, total);
        }
    }
    sheet.Finish("Bedrijven");
}

// Every natural person in the database is listed; the subject criteria play no part here.
void ComputePersoonExport(TFbBaseDatabase& Database, TExportLookups Lookups,
                          const TPersoonExportOpties& Opties, TResultTable& Table,
                          const TExportProgress& Progress) {
    TSheetBuilder sheet(Table);
    sheet.Title("PERSOONID", K::WholeNumber);
    if (Opties.PerBedrijf) {
        sheet.Title("BEDRIJFID", K::WholeNumber);
    }
    sheet.Title("VOORNAAM");
    sheet.Title("ACHTERNAAM");
    if (Opties.Adres) {
        // These 11 titles follow the address cells below: the description, street and postcode,
        // then the eight fields of the loop.
        sheet.Titles({{"TYPE", K::Text},
                      {"STRAAT", K::Text},
                      {"POSTCODE", K::Identifier},
                      {"PLAATS", K::Text},
                      {"TELEFOONNUMMER", K::Identifier},
                      {"MOBIEL", K::Identifier},
                      {"FAXNUMMER", K::Identifier},
                      {"EMAILADRES", K::Text},
                      {"GEBOORTEDATUM", K::Date},
                      {"GEBOORTEPLAATS", K::Text},
                      {"SOFINUMMER", K::Identifier}});
    }
    TFbQuery& q = Database.OpenQuery("SELECT * FROM PERSOON WHERE NOT ISRECHTSPERSOON=1", ltDebug);
    TQueryCloser closer(q);
    const int total = q.RecordCount();
    int done = 0;
    for (; !q.Eof(); q.Next()) {
        const int persoonID = FieldAsInteger(q, "PERSOONID", 0);
        std::vector<int> subjecten;
        {
            // Subjects marked deleted are left out, and null subject numbers are skipped below.
            TFbQuery& s = Database.OpenQueryFmt(
                "select distinct subjectnr from rolpersoon where persoonnr=%d and subjectnr not in (select "
                "subjectid "
                "from subject where deleted = 1)",
                persoonID);
            TQueryCloser subjects(s);
            for (; !s.Eof(); s.Next()) {
                if (!s.Fields(0).IsNull()) {
                    subjecten.push_back(s.Fields(0).AsInteger());
                }
            }
        }
        // One row per company with "per bedrijf", else one row for the first company (or none).
        std::vector<std::optional<int>> rijen;
        // Example: a person at subjects 7 and 9 gets two rows with PerBedrijf, each with its own
        // company id. Without it the person gets one row, described at 7, the first subject the
        // query returned. A person at no subject gets one row with "---" in the company and TYPE
        // cells.
        if (Opties.PerBedrijf && !subjecten.empty()) {
            rijen.assign(subjecten.begin(), subjecten.end());
        } else {
            rijen.push_back(subjecten.empty() ? std::nullopt : std::optional<int>(subjecten.front()));
        }
        for (const auto& subject : rijen) {
            TCells row{FieldCell(q, "PERSOONID")};
            if (Opties.PerBedrijf) {
                // The company id is looked up from the subject number.
                row.push_back(subject ? Number(Lookups.DataParent.GetBedrijfIDFromSubjectID(*subject))
                                      : Text("---"));
            }
            row.push_back(FieldCell(q, "VOORNAAM"));
            row.push_back(FieldCell(q, "ACHTERNAAM"));
            if (Opties.Adres) {
                row.push_back(Text(subject ? Lookups.PersoonLib.GetPersoonBeschrijvingWillekeurigProdukt(
                                                 *subject, persoonID, false)
                                           : "---"));
                row.push_back(FieldCell(q, "STRAAT"));
                row.push_back(PostcodeCell(q, "POSTCODE"));
                for (const char* f : {"PLAATS", "TELEFOONNUMMER", "MOBIEL", "FAXNUMMER", "EMAILADRES",
                                      "GEBOORTEDATUM", "GEBOORTEPLAATS", "SOFINUMMER"}) {
                    row.push_back(FieldCell(q, f));
                }
            }
            sheet.Row(std::move(row));
        }
        // Progress counts persons, not rows.
        if (Progress) {
            Progress(++done, total);
        }
    }
    sheet.Finish("Personen");
}

void WriteExportSheet(TmodExcel& Excel, const TResultTable& Table) {
    // Nothing is written when no workbook can be started.
    if (!Excel.SetupExcel()) {
        return;
    }
    // The destructor runs DisconnectExcel on every way out of this function, also when
    // WriteResultTable throws.
    struct Disconnect {
        TmodExcel& excel;
        ~Disconnect() { excel.DisconnectExcel(); }
    } disconnect{Excel};
    // No heading rows: the titles stay in row 1 and the records start in row 2, as the programs that read
    // this sheet expect. The cells are typed by the column kinds: identifiers (postcodes, KvK, telephone
    // and BSN numbers) stay text, so a leading zero is never lost.
    TResultTable table = Table;
    // The copy leaves the caller's title as it was, while the written table has none.
    table.Title.clear();
    WriteResultTable(Excel.Worksheet(), table, 1);
    Excel.MakeVisible(true);
}
