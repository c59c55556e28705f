/*
 * Builds the "Verleende vergunningen" report: a list of decided cases, or in the VoorPelvan34 mode
 * permits from the permit and permit-history tables, plus a statistics table per product type.
 * Checked settings become a TVerleendeVergunningenCriteria, which the statement builders turn into
 * SQL conditions whose typed texts travel as parameters. In the case mode
 * ComputeVerleendeVergunningen reads the case statement once and gives each row to both AddZaakRow
 * and TProduktStatistiek. Subject texts and first fees are then read in batches by id, and the
 * list is sorted on its first column as its block closes. In the VoorPelvan34 mode the list and
 * the statistics each run their own statements.
 */
#include "verleendeVergunningen.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <unordered_map>

#include "BatchLookups.h"
#include "Format.h"
#include "PermitReportSupport.h"
#include "QueryCloser.h"
#include "ReportLookups.h"
#include "ReportSettings.h"
#include "ResultSort.h"
#include "SubjectCriteriaWords.h"
#include "SubjectQueryBuilder.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "modDataParent.h"
#include "uFbBaseDatabase.h"
#include "xolib.h"

namespace {

// The title line of the statistics table, set by ProduktStatistiekTable.
const char* const kStatistiekTitel = "Statistiek per soort vergunning (de zaken die aan de criteria voldoen)";

// Used where rows are read by field name (the permit statements); a null field gives the empty
// string.
std::string Text(const TFbQuery& q, const std::string& field) {
    const TFbField f = q.FieldByName(field);
    return f.IsNull() ? "" : f.AsString();
}

// The same rule for a field already found by position, as the case rows are read.
std::string Text(const TFbField& f) {
    return f.IsNull() ? "" : f.AsString();
}

// The position of a field of the case statement, found once per statement instead of by name on every row;
// a field the statement lacks raises the error of FieldByName.
int FieldIndex(const TFbQuery& q, const std::string& name) {
    const int index = q.FindField(name);
    if (index < 0) {
        q.FieldByName(name);
    }
    return index;
}

// The fields of the case statement that the list and the statistics read.
struct TZaakFields {
    // Every position is resolved here, so the query must already be open; callers build it right
    // after OpenQuery and pass it to each row's reads.
    explicit TZaakFields(const TFbQuery& q)
        : ProduktTypeNr(FieldIndex(q, "PRODUKTTYPENR")),
          RedenAanvraag(FieldIndex(q, "REDENAANVRAAG")),
          Besluit(FieldIndex(q, "BESLUIT")),
          BesluitDD(FieldIndex(q, "BESLUITDD")),
          AanvraagDD(FieldIndex(q, "AANVRAAGDD")),
          RegistratieNummer(FieldIndex(q, "REGISTRATIENUMMER")),
          SubjectNr(FieldIndex(q, "SUBJECTNR")),
          ZaakInitiatorNr(FieldIndex(q, "ZAAKINITIATORNR")),
          ZaakId(FieldIndex(q, "ZAAKID")) {}
    int ProduktTypeNr, RedenAanvraag, Besluit, BesluitDD, AanvraagDD, RegistratieNummer, SubjectNr,
        ZaakInitiatorNr, ZaakId;
};

// The subject query of the search screen without its permit criteria, which each statement adds itself.
TSubjectQuery SubjectQuery(const TVerleendeVergunningenCriteria& c, TDatabaseType DatabaseType) {
    TSubjectQueryOptions options;
    // Matches the frame, which also switches the search screen to SetSeperateVergunningSQL(true),
    // so screen and statements read the criteria the same way.
    options.SeperateVergunningSQL = true;
    options.DatabaseType = DatabaseType;
    return MakeSubjectQuery(c.Subject, options, false);
}

// A count as text and as typed value, so the column sorts and sums as a number; 42 gives "42" and
// 42.0.
TResultCell WholeNumberCell(std::int64_t n) {
    return TResultCell{std::to_string(n), static_cast<double>(n)};
}

// Fees are held in cents: 12345 cents becomes the value 123.45, its text formatted by
// FormatFloatShort.
TResultCell EuroCell(std::int64_t cents) {
    return TResultCell{FormatFloatShort(static_cast<double>(cents) / 100.0),
                       static_cast<double>(cents) / 100.0};
}

// The list's columns, each declared once with its kind; the screen, the workbook and print read them. The
// registration number is an identifier: "1.234,5" or "2024-01-05" stays the text it is.
TResultTable EmptyList() {
    TResultTable list;
    list.SheetName = "Verleende vergunningen";
    list.AddColumn("Vergunning");
    list.AddColumn("Reden aanvraag");
    list.AddColumn("Besluit");
    list.AddColumn("Datum verlening", TColumnKind::Date, TSortKind::TypedValue);
    list.AddColumn("Doorlooptijd in dagen", TColumnKind::DayCount, TSortKind::TypedValue);
    list.AddColumn("Kenmerk", TColumnKind::Identifier);
    // Columns 6 to 8 hold the subject's texts (filled by SubjectCells, or read directly in the
    // permit mode) and column 9 the intake channel; ten columns in all, as the rows of ten cells
    // assume.
    for (const char* caption : {"Naam", "Naam exploitant", "Adres", "Indienkanaal"}) {
        list.AddColumn(caption);
    }
    // The first column ("Vergunning") is also the column SortOnFirstColumn orders the rows by.
    list.SortColumn = 0;
    return list;
}

// The subjects' three texts, in cells 6 to 8 of the rows; empty for a subject that is not found. The
// subjects of many rows are read per statement (a range of subject numbers) rather than one statement per
// row.
void SubjectCells(TFbBaseDatabase& db, const std::vector<std::pair<int, int>>& rowSubjects,
                  TResultTable& list) {
    // One id per row, in row order; a subject shown on several rows appears that many times.
    std::vector<int> ids;
    ids.reserve(rowSubjects.size());
    for (const auto& rowSubject : rowSubjects) {
        ids.push_back(rowSubject.second);
    }
    // The rows by subject number, so that a subject's texts go straight into the rows that show it.
    std::vector<std::pair<int, int>> bySubject;
    bySubject.reserve(rowSubjects.size());
    for (const auto& [rowIndex, subjectNr] : rowSubjects) {
        bySubject.emplace_back(subjectNr, rowIndex);
    }
    // Sorted (subject, row) pairs: the rows of one subject lie together, e.g. rows 0 and 5 of
    // subject 17 become (17,0),(17,5).
    std::sort(bySubject.begin(), bySubject.end());
    // The field positions, found in the first row (every statement has the same columns).
    int naam = -1, contactPersoon = -1, straat = -1;
    ForEachRowOfIds(
        db, std::move(ids), "select SUBJECTID, NAAM, CONTACTPERSOON, STRAAT from subject", "subjectid",
        [&](int id, const TFbQuery& q) {
            // -1 means not yet found; the positions come from the first row delivered and serve
            // every later one.
            if (naam < 0) {
                naam = FieldIndex(q, "NAAM");
                contactPersoon = FieldIndex(q, "CONTACTPERSOON");
                straat = FieldIndex(q, "STRAAT");
            }
            // {id, INT_MIN} sorts before every pair of this subject, so lower_bound lands on its
            // first row; for an id with no row it lands on a larger subject or the end, and the
            // loop below does nothing.
            auto row = std::lower_bound(bySubject.begin(), bySubject.end(), std::pair<int, int>{id, INT_MIN});
            // Read once per subject row and copied into each list row of that subject.
            const std::array<std::string, 3> texts{Text(q.Fields(naam)), Text(q.Fields(contactPersoon)),
                                                   Text(q.Fields(straat))};
            for (; row != bySubject.end() && row->first == id; ++row) {
                std::vector<TResultCell>& cells = list.Rows[static_cast<std::size_t>(row->second)].Cells;
                for (std::size_t i = 0; i < 3; ++i) {
                    // Rows whose subject is not returned keep the default cells AddZaakRow left at
                    // 6 to 8.
                    cells[6 + i] = TResultCell::OfText(texts[i]);
                }
            }
        });
}

// A date of 0 or less gives the "none" text; otherwise the text "d mmmm yy" and the day with its
// time dropped by floor as the typed value.
TResultCell DateCell(const TFbQuery& q, const std::string& field, const char* none) {
    const double d = q.FieldByName(field).AsDateTime();
    if (d > 0) {
        return TResultCell{FormatDateTime("d mmmm yy", d), std::floor(d)};
    }
    return TResultCell::OfText(none);
}

// The decision dates of the list as cells; each day's text is formatted once, cases share few days.
class TDateCells {
  public:
    // The same rule as DateCell, with a cache per day.
    TResultCell Of(double d, const char* none) {
        if (d <= 0) {
            return TResultCell::OfText(none);
        }
        const double day = std::floor(d);
        // Keyed by the floored day; the format shows no time, so the first text made for a day
        // serves every later value of that day.
        auto [it, added] = FTexts.try_emplace(day);
        if (added) {
            it->second = FormatDateTime("d mmmm yy", d);
        }
        return TResultCell{it->second, day};
    }

  private:
    std::unordered_map<double, std::string> FTexts;
};

// One case row of the list; its subject's cells (6 to 8) are filled in afterwards, from rowSubjects.
void AddZaakRow(const TFbQuery& q, const TZaakFields& f, TReportLookups& lookups, TDateCells& dates,
                TResultTable& list, std::vector<std::pair<int, int>>& rowSubjects) {
    // Ten cells in EmptyList's order; cells 6 to 8 stay default here.
    std::vector<TResultCell> row(10);
    row[0] = TResultCell::OfText(lookups.ProduktType(q.Fields(f.ProduktTypeNr).AsInteger()));
    row[1] = TResultCell::OfText(Text(q.Fields(f.RedenAanvraag)));
    row[2] = TResultCell::OfText(Text(q.Fields(f.Besluit)));
    // The decision date; 0 or less (no decision) shows "-" in its column.
    const double besluit = q.Fields(f.BesluitDD).AsDateTime();
    row[3] = dates.Of(besluit, "-");
    const TFbField aanvraag = q.Fields(f.AanvraagDD);
    // A case without application date has no lead time; counting from day 0 would show some 45,000 days.
    if (besluit > 0 && !aanvraag.IsNull()) {
        // Decision minus application in days, its fraction cut toward zero: 45300.75 minus
        // 45290.25 is 10.5, shown as 10.
        row[4] = WholeNumberCell(static_cast<std::int64_t>(std::trunc(besluit - aanvraag.AsDateTime())));
    } else {
        row[4] = TResultCell::OfText("-");
    }
    row[5] = TResultCell::OfText(Text(q.Fields(f.RegistratieNummer)));
    // RowCount before AddRow is the index this row is about to get, so the pair points at it.
    rowSubjects.emplace_back(list.RowCount(), q.Fields(f.SubjectNr).AsInteger());
    // Initiator number 2 reads "Front office"; every other number reads "Pelvan".
    row[9] = TResultCell::OfText(q.Fields(f.ZaakInitiatorNr).AsInteger() == 2 ? "Front office" : "Pelvan");
    list.AddRow(std::move(row));
}

void ZaakRows(TFbBaseDatabase& db, const TVerleendeVergunningenCriteria& c, TReportLookups& lookups,
              TResultTable& list) {
    // Each row's position and subject number; the subject texts are filled in after the cases are read.
    std::vector<std::pair<int, int>> rowSubjects;
    TFbQuery& q = db.OpenQuery(VerleendeVergunningenZaakSql(c, db.DatabaseType()), ltDebug);
    // Closes the query when the function is left, also through an exception.
    TQueryCloser closer(q);
    const TZaakFields fields(q);
    TDateCells dates;
    for (; !q.Eof(); q.Next()) {
        AddZaakRow(q, fields, lookups, dates, list, rowSubjects);
    }
    // Runs before the caller's sort: the recorded positions are insertion positions and would
    // point at other rows once the list is reordered.
    SubjectCells(db, rowSubjects, list);
}

void VergunningRows(TFbBaseDatabase& db, const TVerleendeVergunningenCriteria& c, TReportLookups& lookups,
                    bool geschiedenis, std::set<std::string>& shown, TResultTable& list) {
    // geschiedenis chooses the permit table (false) or the permit-history table (true).
    TFbQuery& q =
        db.OpenQuery(VerleendeVergunningenVergunningSql(c, db.DatabaseType(), geschiedenis), ltDebug);
    TQueryCloser closer(q);
    // The select lists the permit table's columns and then zaak.registratienummer, so the name can
    // occur more than once; the position is taken with LastFieldIndex.
    const int registratie = LastFieldIndex(q, "REGISTRATIENUMMER");
    for (; !q.Eof(); q.Next()) {
        const TFbField nummerField = q.Fields(registratie);
        const std::string nummer = nummerField.IsNull() ? "" : nummerField.AsString();
        // A permit without registration number has no identity to repeat; each one is listed.
        if (!nummer.empty() && !shown.insert(nummer).second) {
            continue;
        }
        std::vector<TResultCell> row(10);
        // The row's own product type text when it has one, else the name found by its number.
        std::string soort = Text(q, "PRODUKTTYPE");
        if (soort.empty()) {
            soort = lookups.ProduktType(q.FieldByName("PRODUKTTYPENR").AsInteger());
        }
        row[0] = TResultCell::OfText(soort);
        row[1] = TResultCell::OfText(Text(q, "REDENAANVRAAG"));
        // The list in this mode shows every permit as "Verleend" and no lead time; column 9
        // (intake channel) stays default.
        row[2] = TResultCell::OfText("Verleend");
        row[3] = DateCell(q, "VERLENINGDATUM", "-");
        row[4] = TResultCell::OfText("-");
        row[5] = TResultCell::OfText(nummer);
        row[6] = TResultCell::OfText(Text(q, "NAAM"));
        row[7] = TResultCell::OfText(Text(q, "CONTACTPERSOON"));
        row[8] = TResultCell::OfText(Text(q, "STRAAT"));
        list.AddRow(std::move(row));
    }
}

// The amount in cents (EuroCell divides by 100) and whether BETAALD is 1.
struct TEersteLeges {
    std::int64_t Waarde = 0;
    bool Betaald = false;
};

// The fee counted for a case is its first fee row, the row a look-up by its case number finds first (fee
// rows come in storage order, with or without the index on the case number, and a statement for many case
// numbers keeps that order). The fees of many cases are read per statement rather than one statement per
// case.
std::map<int, TEersteLeges> EersteLeges(TFbBaseDatabase& db,
                                        const std::vector<std::pair<std::size_t, int>>& zaken) {
    // Only the case ids are sent; the statistics entry of each pair is used by Finish.
    std::vector<int> ids;
    ids.reserve(zaken.size());
    for (const auto& zaak : zaken) {
        ids.push_back(zaak.second);
    }
    std::map<int, TEersteLeges> result;
    // Only the case's first row counts: emplace keeps it.
    ForEachRowOfIds(db, std::move(ids), "select zaaknr, waarde, betaald from leges", "zaaknr",
                    [&](int zaakNr, const TFbQuery& leges) {
                        // emplace leaves an existing key as it is, so later fee rows of the same
                        // zaaknr are ignored.
                        result.emplace(zaakNr, TEersteLeges{leges.FieldByName("WAARDE").AsLargeInt(),
                                                            leges.FieldByName("BETAALD").AsInteger() == 1});
                    });
    // A case without fee rows is absent from the map; Finish skips it.
    return result;
}

// The product statistics, built case row by case row; the fees of the decided cases are read at the end.
class TProduktStatistiek {
  public:
    // One entry per product type, in the order the types first appear; FIndex maps the type to its
    // entry.
    void Add(const TFbQuery& q, const TZaakFields& f) {
        const int produktType = q.Fields(f.ProduktTypeNr).AsInteger();
        // FInfos.size() is the index the entry gets if it is new; an existing type keeps its
        // index.
        auto [it, added] = FIndex.emplace(produktType, FInfos.size());
        if (added) {
            FInfos.push_back(TProduktInfo{});
            FInfos.back().FProduktTypeNR = produktType;
        }
        TProduktInfo& info = FInfos[it->second];
        ++info.FAantal;
        // Compared in lower case, so "Verleend" and "verleend" count alike; an empty decision
        // counts in none of the three.
        const std::string besluit = LowerCase(Text(q.Fields(f.Besluit)));
        if (besluit == "verleend") {
            ++info.FBesluitVerleend;
        } else if (besluit == "geweigerd") {
            ++info.FBesluitGeweigerd;
        } else if (!besluit.empty()) {
            ++info.FBesluitAnders;
        }
        // The same number 2 the list shows as "Front office".
        if (q.Fields(f.ZaakInitiatorNr).AsInteger() == 2) {
            ++info.FViaFO;
        }
        const TFbField besluitDD = q.Fields(f.BesluitDD);
        // A case without decision date counts in FAantal and the decision and FO counters only: no
        // decision, lead time or fee.
        if (besluitDD.IsNull()) {
            return;
        }
        ++info.FAantalBesluiten;
        const TFbField aanvraagDD = q.Fields(f.AanvraagDD);
        if (!aanvraagDD.IsNull()) {
            ++info.FAantalDoorlooptijden;
            // Rounded to the nearest whole day: 7.6 days adds 8 to the total.
            info.FTotaalDoorloopTijd += std::llround(besluitDD.AsDateTime() - aanvraagDD.AsDateTime());
        }
        // Only decided cases have their fee counted.
        FMetLeges.emplace_back(it->second, q.Fields(f.ZaakId).AsInteger());
    }

    // One batched fee read for every decided case, then the amounts are added to their entries.
    std::vector<TProduktInfo> Finish(TFbBaseDatabase& db) {
        const std::map<int, TEersteLeges> leges = EersteLeges(db, FMetLeges);
        for (const auto& [infoIndex, zaakId] : FMetLeges) {
            const auto fee = leges.find(zaakId);
            if (fee == leges.end()) {
                continue;
            }
            TProduktInfo& info = FInfos[infoIndex];
            if (fee->second.Betaald) {
                // Amounts stay in cents here; ProduktStatistiekTable turns them into euros.
                info.FLegesBetaald += fee->second.Waarde;
            } else {
                info.FLegesNietBetaald += fee->second.Waarde;
            }
        }
        // The entries are moved out: Finish is the last call on this object, after every Add.
        return std::move(FInfos);
    }

  private:
    // The statistics table shows its rows in this order.
    std::vector<TProduktInfo> FInfos;
    // The entry in FInfos of each product type.
    std::map<int, std::size_t> FIndex;
    // The decided cases whose fee counts: the product's entry and the case number.
    std::vector<std::pair<std::size_t, int>> FMetLeges;
};

// The list view sorts its rows by the text of the first column; equal texts keep the statement's order.
void SortOnFirstColumn(TResultTable& list) {
    // Compared as text by locale; the stable sort keeps the statement's order among equal texts.
    StableSortRows(list.Rows, 0, TSortKind::LocaleText);
}

}  // namespace

// Suggestions for the decision combo and the setting's description; the setting is free text, so
// other values pass as well.
const std::vector<std::string>& BesluitItems() {
    static const std::vector<std::string> items{"verleend",
                                                "partieel",
                                                "vervallen",
                                                "geweigerd",
                                                "buiten_behandeling",
                                                "ingetrokken_aanvrager",
                                                "ingetrokken_orgaan",
                                                "kennisgeving akkoord",
                                                "registratie akkoord",
                                                "kennisgeving niet akkoord",
                                                "registratie niet akkoord"};
    return items;
}

TSqlStatement VerleendeVergunningenZaakSql(const TVerleendeVergunningenCriteria& c,
                                           TDatabaseType DatabaseType) {
    // Each condition begins with " AND "; the typed reason and decision, the dates and the permit kind's name
    // travel as parameters.
    std::vector<TSqlStatement> conditions;
    // Each typed text is compared through LowerEquals with the column lowercased in SQL, its
    // length bounded by the column's limit.
    if (c.Reden) {
        conditions.push_back(" AND " +
                             LowerEquals("Lower(redenaanvraag)", c.RedenAanvraag, RedenAanvraagLength));
    }
    if (c.Besluit) {
        conditions.push_back(" AND " + LowerEquals("Lower(besluit)", c.BesluitTekst, BesluitLength));
    }
    // An id of -1 adds no condition. Channel 1 also takes cases without initiator: id 1 gives
    // "(ZAAKINITIATORNR = 1 OR ZAAKINITIATORNR IS NULL)", id 2 gives "ZAAKINITIATORNR = 2".
    if (c.IndienKanaal && c.IndienKanaalID != -1) {
        conditions.push_back(
            c.IndienKanaalID == 1
                ? SqlFormat(" AND (ZAAKINITIATORNR = %d OR ZAAKINITIATORNR IS NULL)", c.IndienKanaalID)
                : SqlFormat(" AND ZAAKINITIATORNR = %d", c.IndienKanaalID));
    }
    // Empty without subject criteria, and then nothing is added.
    TSqlStatement subject =
        SubjectFilterStatement(SubjectQuery(c, DatabaseType), " AND SUBJECTNR IN (%s)", false);
    if (!subject.IsEmpty()) {
        conditions.push_back(std::move(subject));
    }
    if (HeeftVergunningInformatie(c.Subject)) {
        const TSubjectCriteria& s = c.Subject;
        if (s.Vergunning) {
            // APVModule -1 selects a product type by number; any other value selects cases through
            // their exemptions.
            if (s.Vergunning->APVModule == -1) {
                conditions.push_back(SqlFormat(" AND PRODUKTTYPENR = %d", s.Vergunning->ProduktType));
            } else {
                // The exemption kinds whose description starts with the module's name, its characters
                // matched literally.
                conditions.push_back(
                    " AND ZAAKID IN (SELECT ZAAKNR FROM ONTHEFFING WHERE (TYPEONTHEFFINGNR IN (SELECT "
                    "TYPEONTHEFFINGID FROM TYPEONTHEFFING WHERE LOWER(BESCHRIJVING) LIKE " +
                    SqlValue(PrefixPattern(LowerCaseSQL(s.Vergunning->APVModuleNaam))) + LikeEscape + ")))");
            }
        }
        // Only dates that are set add a condition; the bounds are strict, so a case on the
        // boundary day itself is left out.
        const auto date = [&](const std::optional<TDateTime>& value, const char* pattern) {
            if (value) {
                conditions.push_back(SqlFormat(pattern, SqlDateTime(*value)));
            }
        };
        date(s.AanvraagDatumNa, " AND AANVRAAGDD > %s");
        date(s.AanvraagDatumVoor, " AND AANVRAAGDD < %s");
        date(s.VerleningdatumNa, " AND BESLUITDD > %s");
        date(s.VerleningdatumVoor, " AND BESLUITDD < %s");
    }

    std::vector<TSqlStatement> lines;
    // With IncBijzonderheid every product type is read and the first condition opens the WHERE;
    // otherwise the WHERE on product type 28 is already open and every condition keeps its " AND
    // ".
    if (c.IncBijzonderheid) {
        lines.emplace_back("SELECT * FROM ZAAK ");
        if (!conditions.empty()) {
            // The first condition follows WHERE without its " AND ".
            conditions.front() = "WHERE " + conditions.front().DropLeadingText(5);
        }
    } else {
        lines.emplace_back("SELECT * FROM ZAAK WHERE PRODUKTTYPENR <> 28 ");
    }
    lines.insert(lines.end(), conditions.begin(), conditions.end());
    return JoinSql(lines, "\n");
}

TSqlStatement VerleendeVergunningenVergunningSql(const TVerleendeVergunningenCriteria& c,
                                                 TDatabaseType DatabaseType, bool Geschiedenis) {
    std::vector<TSqlStatement> lines;
    const auto reden = [&](const char* column) {
        return LowerEquals(column, c.RedenAanvraag, RedenAanvraagLength);
    };
    const auto besluit = [&](const char* column) {
        return LowerEquals(column, c.BesluitTekst, BesluitLength);
    };
    // Permit table: joined to SUBJECT and the case, with reason and decision tested on the case's
    // columns.
    if (!Geschiedenis) {
        lines.emplace_back(
            "SELECT VERGUNNING.*, zaak.registratienummer as registratienummer, SUBJECT.NAAM, "
            "SUBJECT.CONTACTPERSOON, SUBJECT.STRAAT FROM VERGUNNING, SUBJECT, zaak WHERE");
        lines.emplace_back("VERGUNNING.SUBJECTNR=SUBJECT.SUBJECTID and vergunning.zaaknr = zaak.zaakid");
        if (c.Reden) {
            lines.push_back(" AND " + reden("Lower(zaak.redenaanvraag)"));
        }
        if (c.Besluit) {
            lines.push_back(" AND " + besluit("lower(zaak.besluit)"));
        }
    } else {
        // History table: the business supplies the names, AANVRAAGNAAM renamed CONTACTPERSOON so
        // VergunningRows reads the same field names in both modes.
        lines.emplace_back(
            "SELECT GES_VERGUNNING.*, zaak.registratienummer as registratienummer, GES_BEDRIJF.NAAM, "
            "GES_BEDRIJF.AANVRAAGNAAM AS CONTACTPERSOON, GES_BEDRIJF.STRAAT FROM GES_VERGUNNING, "
            "GES_BEDRIJF, zaak WHERE");
        lines.emplace_back(
            "GES_BEDRIJF.GES_BEDRIJFID=GES_VERGUNNING.GES_BEDRIJFNR and ges_vergunning.zaaknr = zaak.zaakid");
        const char* const head =
            " AND ges_vergunning.registratienummer in (select registratienummer from zaak where ";
        // Both tests in one subquery, so a single case must carry the reason and the decision.
        if (c.Reden && c.Besluit) {
            lines.push_back(head + besluit("lower(besluit)") + " and " + reden("lower(redenaanvraag)") +
                            " )");
        } else if (c.Besluit) {
            lines.push_back(head + besluit("lower(besluit)") + ")");
        } else if (c.Reden) {
            lines.push_back(head + reden("lower(redenaanvraag)") + ")");
        }
    }
    // In the history table the subject is reached through the business's SUBJECTNR.
    TSqlStatement subject = SubjectFilterStatement(
        SubjectQuery(c, DatabaseType),
        Geschiedenis ? " AND BEDRIJFNR IN (select BEDRIJFID from bedrijf WHERE SUBJECTNR in (%s))"
                     : " AND vergunning.SUBJECTNR in (%s)",
        false);
    if (!subject.IsEmpty()) {
        lines.push_back(std::move(subject));
    }
    // The permit criteria of the search screen become a subquery of permit ids, built for the
    // table chosen by Geschiedenis.
    if (HeeftVergunningInformatie(c.Subject)) {
        std::vector<TSqlStatement> query;
        MakeVergunningQuery(c.Subject, DatabaseType, query, Geschiedenis);
        lines.push_back((Geschiedenis ? " AND GES_VERGUNNINGID IN " : " AND VERGUNNINGID IN ") +
                        JoinSql(query, "\n"));
    }
    return JoinSql(lines, "\n");
}

std::int64_t TProduktInfo::GemDoorloopTijd() const {
    // Integer division cuts the fraction: 25 days over 4 cases gives 6; no lead times gives 0.
    return FAantalDoorlooptijden == 0 ? 0 : FTotaalDoorloopTijd / FAantalDoorlooptijden;
}

void ComputeVerleendeVergunningenList(TFbBaseDatabase& Database, const TVerleendeVergunningenCriteria& c,
                                      TResultTable& List) {
    TReportLookups lookups(Database);
    // Sorted on every way out but a failure or a stop: a list that is thrown away needs no order, and a stop
    // should not wait for it.
    struct SortOnExit {
        TResultTable& list;
        ~SortOnExit() {
            if (std::uncaught_exceptions() == 0) {
                SortOnFirstColumn(list);
            }
        }
    } sort{List};
    // Case table by default; the two permit tables in the VoorPelvan34 mode.
    if (!c.VoorPelvan34) {
        ZaakRows(Database, c, lookups, List);
    } else {
        // One set across both calls: a registration number found in both tables is listed once,
        // from the permit table.
        std::set<std::string> shown;
        VergunningRows(Database, c, lookups, false, shown, List);
        VergunningRows(Database, c, lookups, true, shown, List);
    }
}

std::vector<TProduktInfo> ComputeProduktStatistiek(TFbBaseDatabase& Database,
                                                   const TVerleendeVergunningenCriteria& c) {
    TProduktStatistiek statistiek;
    // A separate pass over the same case statement the list reads.
    TFbQuery& q = Database.OpenQuery(VerleendeVergunningenZaakSql(c, Database.DatabaseType()), ltDebug);
    TQueryCloser closer(q);
    const TZaakFields fields(q);
    for (; !q.Eof(); q.Next()) {
        statistiek.Add(q, fields);
    }
    return statistiek.Finish(Database);
}

TResultTable ProduktStatistiekTable(TFbBaseDatabase& Database, const std::vector<TProduktInfo>& infos,
                                    double Today) {
    TReportLookups lookups(Database);
    TResultTable table;
    table.Title = {kStatistiekTitel};
    // The sheet is named after Today, formatted dd-mm-yyyy.
    table.SheetName = "Export Pelvan " + FormatDateTime("dd-mm-yyyy", Today);
    table.AddColumn("Soort vergunning");
    for (const char* caption : {"Aanvr. (aantal)", "Verleend (aantal)", "Geweigerd (aantal)",
                                "Anders (aantal)", "Totaal behandeld (aantal)"}) {
        table.AddColumn(caption, TColumnKind::WholeNumber, TSortKind::TypedValue);
    }
    table.AddColumn("Doorlooptijd (dagen)", TColumnKind::DayCount, TSortKind::TypedValue);
    table.AddColumn("Leges bet. (Euro)", TColumnKind::Money, TSortKind::TypedValue);
    table.AddColumn("Leges niet bet. (Euro)", TColumnKind::Money, TSortKind::TypedValue);
    table.AddColumn("Via FO", TColumnKind::WholeNumber, TSortKind::TypedValue);
    for (const TProduktInfo& info : infos) {
        std::vector<TResultCell> row;
        row.push_back(TResultCell::OfText(lookups.ProduktType(info.FProduktTypeNR)));
        row.push_back(WholeNumberCell(info.FAantal));
        row.push_back(WholeNumberCell(info.FBesluitVerleend));
        row.push_back(WholeNumberCell(info.FBesluitGeweigerd));
        row.push_back(WholeNumberCell(info.FBesluitAnders));
        row.push_back(WholeNumberCell(info.BesluitTotaal()));
        // Without a decided case there is no lead time to average: the cell stays empty rather than
        // suggesting decisions on the day of application.
        row.push_back(info.FAantalDoorlooptijden == 0 ? TResultCell::OfText("")
                                                      : WholeNumberCell(info.GemDoorloopTijd()));
        // The stored cents become euros in the cell.
        row.push_back(EuroCell(info.FLegesBetaald));
        row.push_back(EuroCell(info.FLegesNietBetaald));
        row.push_back(WholeNumberCell(info.FViaFO));
        table.AddRow(std::move(row));
    }
    return table;
}

std::vector<TSettingSpec> VerleendeVergunningenSettings(TReportContext& Context) {
    // The intake channels are read from the database, so their texts and order follow its
    // contents.
    TmodDataParent lookups(&Context.Database);
    TComboItems kanalen;
    lookups.GetZaakInitiatorList(kanalen);
    std::vector<std::string> kanaalTeksten;
    for (const TComboItem& item : kanalen) {
        kanaalTeksten.push_back(item.Text);
    }
    std::vector<TSettingSpec> specs{
        Setting("chkReden", TSettingKind::Flag, "0",
                "Reden: alleen aanvragen met de reden van cbxRedenAanvraag"),
        Setting("cbxRedenAanvraag", TSettingKind::Text, RedenAanvraagItems().front(),
                "Reden aanvraag (vrije tekst; bijvoorbeeld " + ItemList(RedenAanvraagItems()) + ")"),
        Setting("chkBesluit", TSettingKind::Flag, "1",
                "Besluit: alleen aanvragen met het besluit van cbxBesluit"),
        Setting("cbxBesluit", TSettingKind::Text, "verleend",
                "Besluit (vrije tekst; bijvoorbeeld " + ItemList(BesluitItems()) + ")"),
        Setting("chkVergunning", TSettingKind::Flag, "0",
                "Geselecteerde periode is vóór Pelvan 3.4: de lijst uit de vergunningtabellen"),
        Setting("chkIndienKanaal", TSettingKind::Flag, "0",
                "Indienkanaal: alleen aanvragen via cbxIndienKanaal"),
    };
    // A typed reason or decision is compared with its column; a longer one is refused, naming the setting.
    FindSettingSpec(specs, "cbxRedenAanvraag").MaxLength = RedenAanvraagLength;
    // Applied through FindSettingSpec after the list exists, so the limits sit on the specs
    // CheckSettings later uses.
    FindSettingSpec(specs, "cbxBesluit").MaxLength = BesluitLength;
    // The channel setting exists only when the database lists channels; its choices are their
    // texts, the first one the default.
    if (!kanaalTeksten.empty()) {
        specs.push_back(Setting("cbxIndienKanaal", TSettingKind::Choice, kanaalTeksten.front(),
                                "Indienkanaal", kanaalTeksten));
    }
    // The subject search screen's settings follow the module's own.
    for (TSettingSpec& spec : SubjectSettingSpecs()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

TVerleendeVergunningenCriteria VerleendeVergunningenCriteria(TReportContext& Context,
                                                             const TSettingValues& Values) {
    // Rebuilt here so CheckSettings checks against the current channel list.
    const std::vector<TSettingSpec> specs = VerleendeVergunningenSettings(Context);
    const TSettingValues values = CheckSettings(specs, Values);
    TVerleendeVergunningenCriteria c;
    c.Reden = SettingFlag(values, "chkReden");
    c.RedenAanvraag = SettingText(values, "cbxRedenAanvraag");
    c.Besluit = SettingFlag(values, "chkBesluit");
    c.BesluitTekst = SettingText(values, "cbxBesluit");
    c.VoorPelvan34 = SettingFlag(values, "chkVergunning");
    c.IndienKanaal = SettingFlag(values, "chkIndienKanaal");
    // Absent when no channels are listed; then IndienKanaalID and IndienKanaalNaam are left as the
    // struct sets them.
    if (FindSetting(specs, "cbxIndienKanaal") != nullptr) {
        // The channel list is read again and the chosen position mapped to its item; a position
        // outside it, or an item without Id, sets nothing.
        const int position = SettingChoiceIndex(specs, values, "cbxIndienKanaal");
        TmodDataParent lookups(&Context.Database);
        TComboItems kanalen;
        lookups.GetZaakInitiatorList(kanalen);
        if (position >= 0 && position < static_cast<int>(kanalen.size()) &&
            kanalen[static_cast<std::size_t>(position)].Id()) {
            c.IndienKanaalID = *kanalen[static_cast<std::size_t>(position)].Id();
            c.IndienKanaalNaam = kanalen[static_cast<std::size_t>(position)].Text;
        }
    }
    c.Subject = SubjectCriteriaFromSettings(values);
    // Taken from the context, not from a setting.
    c.IncBijzonderheid = Context.IncBijzonderheid;
    return c;
}

std::vector<std::string> VerleendeVergunningenCriteriaText(const TVerleendeVergunningenCriteria& c,
                                                           const std::string& Bijzonderheid) {
    std::vector<std::string> lines{
        c.Besluit ? "Besluit: " + c.BesluitTekst : "Besluit: alle besluiten",
        c.Reden ? "Reden aanvraag: " + c.RedenAanvraag : "Reden aanvraag: alle redenen",
        c.IndienKanaal && c.IndienKanaalID != -1 ? "Indienkanaal: " + c.IndienKanaalNaam
                                                 : "Indienkanaal: alle kanalen",
    };
    if (c.Subject.Vergunning) {
        lines.push_back("Produkt: " + c.Subject.Vergunning->Tekst);
    } else {
        // Bijzonderheid is the name ComputeVerleendeVergunningen passes in: product type 28, the
        // type the case statement leaves out without IncBijzonderheid.
        lines.push_back(c.IncBijzonderheid ? "Produkt: Alle vergunningen"
                                           : "Produkt: Alle vergunningen behalve " + Bijzonderheid);
    }
    lines.push_back(c.VoorPelvan34
                        ? "Bron: vergunningen en vergunninghistorie (vóór Pelvan 3.4); de statistiek "
                          "telt de zaken"
                        : "Bron: zaken");
    // The permit kind is named above as the product.
    TSubjectCriteria permitOnly;
    permitOnly.Vergunning = c.Subject.Vergunning;
    const std::vector<std::string> permitWords = SubjectCriteriaWords(permitOnly);
    // A subject line is dropped only when it equals a line of the permit-only words exactly.
    for (std::string& line : SubjectCriteriaWords(c.Subject)) {
        if (std::find(permitWords.begin(), permitWords.end(), line) == permitWords.end()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

TReportResult ComputeVerleendeVergunningen(TReportContext& Context, const TVerleendeVergunningenCriteria& c) {
    TReportResult result;
    result.Title = VerleendeVergunningenModule().Caption;
    // The criteria text names product type 28 through the lookups.
    result.Criteria = VerleendeVergunningenCriteriaText(c, TReportLookups(Context.Database).ProduktType(28));
    result.Tables.push_back(EmptyList());
    // In this mode the list comes from the permit tables and the statistics from the cases, in two
    // separate passes.
    if (c.VoorPelvan34) {
        ComputeVerleendeVergunningenList(Context.Database, c, result.Tables[0]);
        result.Tables.push_back(ProduktStatistiekTable(
            Context.Database, ComputeProduktStatistiek(Context.Database, c), Context.Now));
        return result;
    }
    // The list and the statistics read the same cases: one pass over them fills both.
    TProduktStatistiek statistiek;
    {
        TResultTable& list = result.Tables[0];
        // Declared first in the block, so it runs last: after the case query is closed, and before
        // the statistics table is added.
        struct SortOnExit {
            TResultTable& list;
            ~SortOnExit() {
                if (std::uncaught_exceptions() == 0) {
                    SortOnFirstColumn(list);
                }
            }
        } sort{list};
        TReportLookups lookups(Context.Database);
        // Positions and subject numbers of the list rows, for SubjectCells once all rows exist.
        std::vector<std::pair<int, int>> rowSubjects;
        TFbQuery& q = Context.Database.OpenQuery(
            VerleendeVergunningenZaakSql(c, Context.Database.DatabaseType()), ltDebug);
        TQueryCloser closer(q);
        const TZaakFields fields(q);
        TDateCells dates;
        int rows = 0;
        for (; !q.Eof(); q.Next()) {
            AddZaakRow(q, fields, lookups, dates, list, rowSubjects);
            statistiek.Add(q, fields);
            // Rows read so far (the total is not known before the end); also where a stop takes effect.
            if (++rows % 256 == 0) {
                // Progress with a total of 0, every 256 rows.
                Context.ReportProgress(rows, 0);
            }
        }
        // Inside the block, so before the sort changes the row positions this relies on.
        SubjectCells(Context.Database, rowSubjects, list);
    }
    // After the block: the fees are read once the case query is closed.
    result.Tables.push_back(
        ProduktStatistiekTable(Context.Database, statistiek.Finish(Context.Database), Context.Now));
    return result;
}

const TReportModuleSpec& VerleendeVergunningenModule() {
    static const TReportModuleSpec spec{
        "verleendeVergunningen",
        "Verleende vergunningen",
        ReportGroup::Algemeen,
        [](TReportContext& context) { return VerleendeVergunningenSettings(context); },
        [](TReportContext& context, const TSettingValues& values) {
            // The values are checked into criteria first; a refused setting stops the computation
            // there.
            return ComputeVerleendeVergunningen(context, VerleendeVergunningenCriteria(context, values));
        },
        // The workbook is the result itself: the list and the statistics, one sheet each.
        {},
    };
    return spec;
}
