/*
 * Produces the company and person export sheets as text tables and writes a table to Excel.
 * ComputeBedrijfExport and ComputePersoonExport each run one main query, then add per-row lookups
 * and side queries. They buffer titles and rows in a TSheetBuilder, which writes the table only in
 * Finish. Each option adds a title group and a matching cell group; the order and count of the two
 * must agree, since cells land under titles by position. A progress callback, when given, is told
 * about each finished main row along with the query's record count.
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
#include "SubjectQueryBuilder.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "modPersoonLib.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// A plain field cell: the field's text, a date as d-mmm-yyyy with English month names, "" for null.
std::string FieldCell(const TDataSet& q, const std::string& field) {
    // A null field gives an empty cell before its kind is checked, so a null date never reaches
    // the date formatting.
    const TFbField f = q.FieldByName(field);
    if (f.IsNull()) {
        return "";
    }
    // Date fields are written with English month names whatever the locale. Other kinds use the
    // field's own text.
    if (f.Kind() == TFbFieldKind::DateTime) {
        return FormatDateTimeEnglish("d-mmm-yyyy", f.AsDateTime());
    }
    return f.AsString();
}

// The text is read through FieldAsText and then normalised, so every postcode column shares one
// format.
std::string PostcodeCell(const TDataSet& q, const std::string& field) {
    return NormalizePostcodeString(FieldAsText(q, field));
}

std::string JaNee(bool value) {
    return value ? "JA" : "NEE";
}

// Builds a sheet: titles first, rows of texts; the table is widened to its widest row at the end.
class TSheetBuilder {
  public:
    // Resets the referenced table at once, so earlier contents are gone even if Finish is never
    // called. The table must outlive the builder.
    explicit TSheetBuilder(TResultTable& table) : table_(table) { table_ = TResultTable{}; }
    void Title(const std::string& caption) { titles_.push_back(caption); }
    void Row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    // Titles and rows are only buffered until here. The width is the larger of the title count and
    // the longest row, and columns past the titles get an empty caption. For example, 3 titles and
    // a row of 8 cells give 8 columns, the last five without caption. Texts are moved out of the
    // buffer into the table.
    void Finish(const std::string& sheetName) {
        std::size_t width = titles_.size();
        for (const auto& row : rows_) {
            width = std::max(width, row.size());
        }
        for (std::size_t c = 0; c < width; ++c) {
            table_.AddColumn(c < titles_.size() ? titles_[c] : "");
        }
        for (auto& row : rows_) {
            std::vector<TResultCell> cells;
            cells.reserve(row.size());
            for (auto& text : row) {
                cells.push_back(TResultCell::OfText(std::move(text)));
            }
            table_.AddRow(std::move(cells));
        }
        table_.SheetName = sheetName;
    }

  private:
    TResultTable& table_;
    std::vector<std::string> titles_;
    std::vector<std::vector<std::string>> rows_;
};

// Twelve captions, in the same order as the twelve cells AdresCells pushes.
void AdresTitles(TSheetBuilder& sheet) {
    for (const char* t :
         {"STRAAT", "POSTCODE", "SOORT", "STADSDEEL", "GEBIED", "PLAATS", "POSTADRES, STRAAT",
          "POSTADRES, POSTCODE", "POSTADES, PLAATS", "POSTBUSNUMMER", "POSTB POSTCODE", "POSTBUS PLAATS"}) {
        sheet.Title(t);
    }
}

// Twenty captions, matching the twenty cells of ExtraCells in order.
void ExtraTitles(TSheetBuilder& sheet) {
    for (const char* t :
         {"TELEFOONNUMMER",   "FAXNUMMER",         "EMAILADRES",      "BESCHRIJVING", "WEBPAGINA",
          "KVKNUMMER",        "KVKINSCHRIJFDATUM", "BIJZONDERHEDEN",  "DOELSTELLING", "POLITIETEAM",
          "ONDERNEMINGSVORM", "ONDERNEMINGSTYPE",  "RECHTSVORM",      "TOT_OPP",      "TOT_TERRAS",
          "TOT_TERRAS_OPP",   "DHVERGUNNING",      "EXPL_VERGUNNING", "AANGEMELD_DH", "AANGEMELD_EXPL"}) {
        sheet.Title(t);
    }
}

// Five captions, matching the five cells of AanwezigheidCells.
void AanwezigheidTitles(TSheetBuilder& sheet) {
    for (const char* t : {"AANWEZIGHEID", "PERIODE", "AANTAL KANS", "AANTAL BEHENDIGHEID", "EXPLOITANT"}) {
        sheet.Title(t);
    }
}

void AdresCells(TFbBaseDatabase& db, TmodDataParent& lookups, TReportLookups& gebieden, const TDataSet& q,
                int subjectNr, std::vector<std::string>& row) {
    row.push_back(FieldCell(q, "STRAAT"));
    row.push_back(PostcodeCell(q, "POSTCODE"));
    std::string soort;
    int gebied = 0;
    int stadsdeel = 0;
    {
        // One query per company for the subject's kind, area and district numbers. A missing
        // number defaults to 0 before it is handed to the name lookups.
        TFbQuery& s = db.OpenQueryFmt(
            "SELECT gebiednr, stadsdeelnr, subjectsoort FROM subject WHERE subjectid = %d", subjectNr);
        TQueryCloser closer(s);
        soort = FieldAsText(s, "SUBJECTSOORT");
        gebied = FieldAsInteger(s, "GEBIEDNR", 0);
        stadsdeel = FieldAsInteger(s, "STADSDEELNR", 0);
    }
    row.push_back(soort);
    row.push_back(lookups.GetStadsdeel(stadsdeel));
    row.push_back(gebieden.GebiedsNaam(gebied));
    row.push_back(FieldCell(q, "PLAATS"));
    row.push_back(FieldCell(q, "POST_STRAAT"));
    row.push_back(PostcodeCell(q, "POST_POSTCODE"));
    row.push_back(FieldCell(q, "POST_PLAATS"));
    row.push_back(FieldCell(q, "POSTBUSNUMMER"));
    row.push_back(PostcodeCell(q, "POSTB_POSTCODE"));
    row.push_back(FieldCell(q, "POSTB_PLAATS"));
}

void ExtraCells(TFbBaseDatabase& db, TmodDataParent& lookups, const TDataSet& q, int bedrijfID, int subjectNr,
                std::vector<std::string>& row) {
    for (const char* f : {"TELEFOONNUMMER", "FAXNUMMER", "EMAILADRES", "BESCHRIJVING", "WEBPAGINA",
                          "KVKNUMMER", "KVKINSCHRIJFDATUM"}) {
        row.push_back(FieldCell(q, f));
    }
    row.push_back(lookups.GetBijzonderheden(subjectNr));
    row.push_back(FieldCell(q, "DOELSTELLING"));
    row.push_back(lookups.GetPolitieTeamNaam(bedrijfID));
    // Each described column turns a null id into an empty cell. Otherwise it passes the integer id
    // to the given lookup and uses the description it returns.
    auto described = [&](const char* field, auto lookup) {
        const TFbField f = q.FieldByName(field);
        row.push_back(f.IsNull() ? "" : lookup(f.AsInteger()));
    };
    described("ONDERNEMINGSVORMNR", [&](int id) { return lookups.GetOndernemingsVormBeschrijving(id); });
    described("ONDERNEMINGSTYPENR", [&](int id) { return lookups.GetOndernemingsTypeBeschrijving(id); });
    described("RECHTSVORMNR", [&](int id) { return lookups.GetRechtsvormBeschrijving(id); });
    const std::string id = std::to_string(bedrijfID);
    row.push_back(
        FloatToStr(db.CountRecord("select SUM(OPPERVLAKTE) from lokaliteit where bedrijfnr=" + id) / 100.0));
    row.push_back(std::to_string(db.CountRecord("select count(terrasid) from terras where bedrijfnr=" + id)));
    row.push_back(std::to_string(
        std::lround(db.CountRecord("select sum(oppervlakte) from terras where bedrijfnr=" + id) / 100.0)));
    row.push_back(JaNee(lookups.SubjectHeeftVergunning(subjectNr, 1)));
    row.push_back(JaNee(lookups.SubjectHeeftVergunning(subjectNr, 3)));
    int procesID = -1;
    // Both process checks share the one procesID variable, passed to each call in turn.
    row.push_back(JaNee(lookups.SubjectHeeftProces(subjectNr, 1, procesID)));
    row.push_back(JaNee(lookups.SubjectHeeftProces(subjectNr, 3, procesID)));
}

// Both counts come from SPEELAUTO by type number. The first cell is JA when either count is above
// zero.
void AanwezigheidCells(TFbBaseDatabase& db, int bedrijfID, int subjectNr, std::vector<std::string>& row) {
    const int kans = db.CountRecordFmt(
        "SELECT COUNT(SPEELAUTOID) FROM SPEELAUTO WHERE BEDRIJFNR=%d AND SPEELAUTOTYPENR=1", bedrijfID);
    const int behendigheid = db.CountRecordFmt(
        "SELECT COUNT(SPEELAUTOID) FROM SPEELAUTO WHERE BEDRIJFNR=%d AND SPEELAUTOTYPENR=2", bedrijfID);
    row.push_back(JaNee(kans > 0 || behendigheid > 0));
    {
        TFbQuery& l = db.OpenQueryFmt(
            "SELECT * FROM LEGES WHERE  SUBJECTNR=%d AND (PRODUKTTYPENR=5 OR PRODUKTTYPENR=11) ORDER BY "
            "PERIODESTART",
            subjectNr);
        TQueryCloser closer(l);
        // Without a matching LEGES row the period reads "onbekend". Otherwise Last() picks the row
        // with the latest PERIODESTART, because of the ordering.
        if (l.IsEmpty()) {
            row.emplace_back("onbekend");
        } else {
            l.Last();
            row.push_back(GetPeriod(l));
        }
    }
    row.push_back(std::to_string(kans));
    row.push_back(std::to_string(behendigheid));
    std::string namen;
    {
        TFbQuery& e = db.OpenQueryFmt(
            "select distinct(NAAM) from exploitant where exploitantid in (select exploitantnr from speelauto "
            "where "
            "bedrijfnr=%d)",
            bedrijfID);
        TQueryCloser closer(e);
        for (; !e.Eof(); e.Next()) {
            // Joins the distinct names with ", "; no exploitant gives an empty cell.
            namen += (namen.empty() ? "" : ", ") + FieldAsText(e, "NAAM");
        }
    }
    row.push_back(namen);
}

}  // namespace

// The subject criteria yield only subject ids. The filter text wraps them in WHERE SUBJECTNR IN
// (...), which is appended to the BEDRIJF select.
std::string BedrijfExportSql(const TSubjectCriteria& Subject) {
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = true;
    const TSubjectQuery query = MakeSubjectQuery(Subject, options, false);
    return Format("SELECT * FROM BEDRIJF %s", SubjectFilterText(query, "WHERE SUBJECTNR IN (%s)", true));
}

// Title groups are added in the same order as the cell groups in the loop below. Each company row
// may be followed by its person rows in the same sheet.
void ComputeBedrijfExport(TFbBaseDatabase& Database, TExportLookups Lookups, const TSubjectCriteria& Subject,
                          const TBedrijfExportOpties& Opties, TResultTable& Table,
                          const TExportProgress& Progress) {
    TSheetBuilder sheet(Table);
    sheet.Title("BEDRIJFID");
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
    // The record count of the main query is the progress total. Person rows are not counted.
    const int total = q.RecordCount();
    int done = 0;
    for (; !q.Eof(); q.Next()) {
        const int bedrijfID = FieldAsInteger(q, "BEDRIJFID", 0);
        const int subjectNr = FieldAsInteger(q, "SUBJECTNR", 0);
        std::vector<std::string> row{FieldCell(q, "BEDRIJFID"), FieldCell(q, "NAAM"),
                                     FieldCell(q, "HANDELSNAAM")};
        if (Opties.Adres) {
            AdresCells(Database, Lookups.DataParent, gebieden, q, subjectNr, row);
        }
        if (Opties.ExtraGegevens) {
            ExtraCells(Database, Lookups.DataParent, q, bedrijfID, subjectNr, row);
        }
        if (Opties.Aanwezigheidsvergunningen) {
            AanwezigheidCells(Database, bedrijfID, subjectNr, row);
        }
        sheet.Row(std::move(row));
        if (Opties.Personen) {
            TFbQuery& p = Database.OpenQuery(
                "SELECT PERSOONID,VOORNAAM,ACHTERNAAM,STRAAT,POSTCODE,PLAATS FROM PERSOON WHERE NOT "
                "ISRECHTSPERSOON=1 "
                "AND PERSOONID IN (SELECT PERSOONNR FROM ROLPERSOON WHERE SUBJECTNR = " +
                    std::to_string(subjectNr) + " )",
                ltDebug);
            TQueryCloser personen(p);
            for (; !p.Eof(); p.Next()) {
                // A person row has 8 cells: the company id or an empty first cell, six person
                // fields and a description. So with no options beyond Personen, the sheet widens
                // from 3 to 8 columns and the last five have no caption.
                std::vector<std::string> persoon{Opties.HerhaalBedrijfID ? std::to_string(bedrijfID) : ""};
                for (const char* f :
                     {"PERSOONID", "VOORNAAM", "ACHTERNAAM", "STRAAT", "POSTCODE", "PLAATS"}) {
                    persoon.push_back(FieldCell(p, f));
                }
                persoon.push_back(Lookups.PersoonLib.GetPersoonBeschrijvingWillekeurigProdukt(
                    subjectNr, FieldAsInteger(p, "PERSOONID", 0), false));
                sheet.Row(std::move(persoon));
            }
        }
        // Reported once per company, after its person rows, as the count done so far and the
        // total.
        if (Progress) {
            Progress(++done, total);
        }
    }
    sheet.Finish("Bedrijven");
}

// Every person with ISRECHTSPERSOON other than 1 gets at least one row. The optional BEDRIJFID
// column sits between PERSOONID and VOORNAAM in both titles and cells.
void ComputePersoonExport(TFbBaseDatabase& Database, TExportLookups Lookups,
                          const TPersoonExportOpties& Opties, TResultTable& Table,
                          const TExportProgress& Progress) {
    TSheetBuilder sheet(Table);
    sheet.Title("PERSOONID");
    if (Opties.PerBedrijf) {
        sheet.Title("BEDRIJFID");
    }
    sheet.Title("VOORNAAM");
    sheet.Title("ACHTERNAAM");
    if (Opties.Adres) {
        for (const char* t : {"TYPE", "STRAAT", "POSTCODE", "PLAATS", "TELEFOONNUMMER", "MOBIEL", "FAXNUMMER",
                              "EMAILADRES", "GEBOORTEDATUM", "GEBOORTEPLAATS", "SOFINUMMER"}) {
            sheet.Title(t);
        }
    }
    TFbQuery& q = Database.OpenQuery("SELECT * FROM PERSOON WHERE NOT ISRECHTSPERSOON=1", ltDebug);
    TQueryCloser closer(q);
    const int total = q.RecordCount();
    int done = 0;
    for (; !q.Eof(); q.Next()) {
        const int persoonID = FieldAsInteger(q, "PERSOONID", 0);
        std::vector<int> subjecten;
        {
            TFbQuery& s = Database.OpenQueryFmt(
                "select distinct subjectnr from rolpersoon where persoonnr=%d and subjectnr not in (select "
                "subjectid "
                "from subject where deleted = 1)",
                persoonID);
            TQueryCloser subjects(s);
            for (; !s.Eof(); s.Next()) {
                // Null subject numbers are skipped. The list keeps the query's order, so "the
                // first company" is the first one it returns.
                if (!s.Fields(0).IsNull()) {
                    subjecten.push_back(s.Fields(0).AsInteger());
                }
            }
        }
        // One row per company with "per bedrijf", else one row for the first company (or none).
        std::vector<std::optional<int>> rijen;
        // For example, subjects 7 and 9 give two rows with PerBedrijf and otherwise one row for 7.
        // No subjects give a single row with no subject, whose company and description cells read
        // "---".
        if (Opties.PerBedrijf && !subjecten.empty()) {
            rijen.assign(subjecten.begin(), subjecten.end());
        } else {
            rijen.push_back(subjecten.empty() ? std::nullopt : std::optional<int>(subjecten.front()));
        }
        for (const auto& subject : rijen) {
            std::vector<std::string> row{FieldCell(q, "PERSOONID")};
            if (Opties.PerBedrijf) {
                row.push_back(subject ? std::to_string(Lookups.DataParent.GetBedrijfIDFromSubjectID(*subject))
                                      : "---");
            }
            row.push_back(FieldCell(q, "VOORNAAM"));
            row.push_back(FieldCell(q, "ACHTERNAAM"));
            if (Opties.Adres) {
                // The TYPE column holds the person's description within the subject, or "---"
                // without a subject.
                row.push_back(subject ? Lookups.PersoonLib.GetPersoonBeschrijvingWillekeurigProdukt(
                                            *subject, persoonID, false)
                                      : "---");
                row.push_back(FieldCell(q, "STRAAT"));
                row.push_back(PostcodeCell(q, "POSTCODE"));
                for (const char* f : {"PLAATS", "TELEFOONNUMMER", "MOBIEL", "FAXNUMMER", "EMAILADRES",
                                      "GEBOORTEDATUM", "GEBOORTEPLAATS", "SOFINUMMER"}) {
                    row.push_back(FieldCell(q, f));
                }
            }
            sheet.Row(std::move(row));
        }
        if (Progress) {
            Progress(++done, total);
        }
    }
    sheet.Finish("Personen");
}

// Returns without writing when SetupExcel fails. After a successful setup, the local guard's
// destructor disconnects Excel on every exit, an exception from Cell included.
void WriteExportSheet(TmodExcel& Excel, const TResultTable& Table) {
    if (!Excel.SetupExcel()) {
        return;
    }
    struct Disconnect {
        TmodExcel& excel;
        ~Disconnect() { excel.DisconnectExcel(); }
    } disconnect{Excel};
    // Captions go to row 1 and data starts at row 2, both with 1-based columns. Empty captions and
    // empty texts are not written, so those cells stay blank.
    for (int c = 0; c < Table.ColumnCount(); ++c) {
        if (!Table.Columns[static_cast<std::size_t>(c)].Caption.empty()) {
            Excel.Cell(1, c + 1, Table.Columns[static_cast<std::size_t>(c)].Caption);
        }
    }
    for (int r = 0; r < Table.RowCount(); ++r) {
        for (int c = 0; c < Table.ColumnCount(); ++c) {
            const std::string& text = Table.At(r, c).Text;
            if (!text.empty()) {
                Excel.Cell(r + 2, c + 1, text);
            }
        }
    }
    Excel.MakeVisible(true);
}
