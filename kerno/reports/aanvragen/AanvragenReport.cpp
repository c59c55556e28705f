#include "AanvragenReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "BatchLookups.h"
#include "Format.h"
#include "QueryCloser.h"
#include "ReportLookups.h"
#include "SqlStatement.h"
#include "SubjectQueryBuilder.h"
#include "uFbBaseDatabase.h"

namespace {

constexpr const char* kDatumFormaat = "d-m-yyyy";
// The length of ZAAK.BESLUIT.
constexpr long kBesluitLength = 50;

// An empty decision is no decision: the undecided list takes null and '', the decided list neither.
constexpr const char* kAfgerondLijst =
    "select zaakid, subjectnr, registratienummer, besluit, besluitdd, zaakinitiatornr, produkttypenr, "
    "eindtermijn, aanvraagdd, gebruikernr from zaak where (besluit is not null and besluit <> '')";
constexpr const char* kAfgerondTelling =
    "select produkttypenr, count( produkttypenr ) from zaak where (besluit is not null and besluit <> '')";
constexpr const char* kLopendLijst =
    "select zaakid, subjectnr, registratienummer, produkttypenr, zaakinitiatornr, eindtermijn, aanvraagdd, "
    "gebruikernr from zaak where (besluit is null or besluit = '')";
constexpr const char* kLopendTelling =
    "select produkttypenr, count( produkttypenr ) from zaak where (besluit is null or besluit = '')";

// The condition fragments; each is empty when its condition does not hold and begins with a blank. The
// period and the decision travel as parameters.
struct TFragments {
    TSqlStatement E, P, U, S, D, C, N;
};

TFragments MakeFragments(const TAanvragenCriteria& c, TDatabaseType databaseType) {
    TFragments f;
    if (!c.IncBijzonderheid) {
        f.E = TSqlStatement(" and produkttypenr <> 28");
    }
    f.P = " and aanvraagdd >= " + SqlDateTime(c.Van) + " and aanvraagdd <= " + SqlDateTime(c.Tot);
    if (c.GebruikerID) {
        f.U = SqlFormat(" and gebruikernr=%d", *c.GebruikerID);
    }
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = true;
    options.DatabaseType = databaseType;
    const bool lookingForZaken = c.Soort == TAanvragenSoort::Afgerond;
    f.S = SubjectFilterStatement(MakeSubjectQuery(c.Subject, options, lookingForZaken),
                                 " AND SUBJECTNR IN (%s)", false);
    if (c.Soort == TAanvragenSoort::Afgerond && c.Besluit) {
        // The decision is a text of the database; as a parameter its quotes are its own characters. A text
        // longer than the column holds no decision.
        const auto characters = std::count_if(c.Besluit->begin(), c.Besluit->end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        f.D = characters > kBesluitLength ? TSqlStatement(" and 1 = 0")
                                          : " and besluit = " + SqlValue(*c.Besluit);
    }
    if (c.IndienKanaal) {
        f.C = *c.IndienKanaal == 1
                  ? SqlFormat(" AND (ZAAKINITIATORNR = %d OR ZAAKINITIATORNR IS NULL)", *c.IndienKanaal)
                  : SqlFormat(" AND ZAAKINITIATORNR = %d", *c.IndienKanaal);
    }
    if (c.ProduktType >= 1) {
        f.N = SqlFormat(" and produkttypenr=%d", c.ProduktType);
    }
    return f;
}

struct TColumnDef {
    const char* Caption;
    TColumnKind Kind;
    TSortKind Sort;
};

const std::vector<TColumnDef>& Columns(TAanvragenSoort soort, bool aggregeren) {
    static const std::vector<TColumnDef> aggregated{
        {"Produkttype", TColumnKind::Text, TSortKind::LocaleText},
        {"Hoeveelheid", TColumnKind::WholeNumber, TSortKind::WholeNumber},
    };
    static const std::vector<TColumnDef> afgerond{
        {"Naam", TColumnKind::Text, TSortKind::LocaleText},
        {"Straat", TColumnKind::Text, TSortKind::LocaleText},
        {"Besluit", TColumnKind::Text, TSortKind::LocaleText},
        {"Registratienummer", TColumnKind::Identifier, TSortKind::LocaleText},
        {"Aanvraagdatum", TColumnKind::Date, TSortKind::TypedValue},
        {"Soort aanvraag", TColumnKind::Text, TSortKind::LocaleText},
        {"Eindtermijn", TColumnKind::Date, TSortKind::TypedValue},
        {"Besluitdatum", TColumnKind::Date, TSortKind::TypedValue},
        {"Indienkanaal", TColumnKind::Text, TSortKind::LocaleText},
        {"Gebruiker", TColumnKind::Text, TSortKind::LocaleText},
        {"Beschrijving", TColumnKind::Text, TSortKind::LocaleText},
    };
    static const std::vector<TColumnDef> lopend{
        {"Naam", TColumnKind::Text, TSortKind::LocaleText},
        {"Straat", TColumnKind::Text, TSortKind::LocaleText},
        {"Registratienummer", TColumnKind::Identifier, TSortKind::LocaleText},
        {"Aanvraagdatum", TColumnKind::Date, TSortKind::TypedValue},
        {"Soort aanvraag", TColumnKind::Text, TSortKind::LocaleText},
        {"Eindtermijn", TColumnKind::Date, TSortKind::TypedValue},
        {"Indienkanaal", TColumnKind::Text, TSortKind::LocaleText},
        {"Gebruiker", TColumnKind::Text, TSortKind::LocaleText},
        {"Beschrijving", TColumnKind::Text, TSortKind::LocaleText},
    };
    if (aggregeren) {
        return aggregated;
    }
    return soort == TAanvragenSoort::Afgerond ? afgerond : lopend;
}

// A date cell: "d-m-yyyy" with its day as value; empty (and without value) for null or the zero date.
TResultCell DateCell(const TFbQuery& q, const std::string& field) {
    TResultCell cell;
    cell.Text = FieldAsDateText(q, field, kDatumFormaat);
    if (!cell.Text.empty()) {
        cell.Value = std::floor(FieldAsDateTime(q, field));
    }
    return cell;
}

struct TZaakTekst {
    std::string UserDescription;
    int ProduktTypeNr = 0;
    std::string RegistratieNummer;
    std::string RedenAanvraag;
};

// The texts a case's description is made of, read for many cases per statement; a case that is not found is
// missing from the map.
std::map<int, TZaakTekst> ZaakTeksten(TFbBaseDatabase& db, std::vector<int> ids) {
    std::map<int, TZaakTekst> result;
    ForEachRowOfIds(
        db, std::move(ids),
        "select zaakid, userdescription, produkttypenr, registratienummer, redenaanvraag from zaak", "zaakid",
        [&](int id, const TFbQuery& q) {
            result.emplace(id, TZaakTekst{q.FieldByName("USERDESCRIPTION").AsString(),
                                          q.FieldByName("PRODUKTTYPENR").AsInteger(),
                                          q.FieldByName("REGISTRATIENUMMER").AsString(),
                                          q.FieldByName("REDENAANVRAAG").AsString()});
        });
    return result;
}

// The names of the events of the cases of product type 22 that have no description of their own: per case
// the first of its event rows, as a look-up by its case number finds it (rows come in storage order, with or
// without the index on the case number, and a statement for many case numbers keeps that order).
std::map<int, std::string> EventNamen(TFbBaseDatabase& db, const std::map<int, TZaakTekst>& teksten) {
    std::vector<int> ids;
    for (const auto& [zaakId, zaak] : teksten) {
        if (zaak.UserDescription.empty() && zaak.ProduktTypeNr == 22) {
            ids.push_back(zaakId);
        }
    }
    std::map<int, std::string> result;
    if (ids.empty()) {
        return result;
    }
    // A case's first event row counts: emplace keeps it.
    ForEachRowOfIds(db, std::move(ids), "select zaaknr, naam from hoofdevent", "zaaknr",
                    [&](int id, const TFbQuery& q) { result.emplace(id, q.FieldByName("NAAM").AsString()); });
    return result;
}

// The description of a case as the data module makes it: the user's description, for an event without one
// the event's name, else the reason of the application, else the registration number.
std::string ZaakBeschrijving(const std::map<int, TZaakTekst>& teksten,
                             const std::map<int, std::string>& events, int zaakId) {
    const auto found = teksten.find(zaakId);
    if (found == teksten.end()) {
        return "";
    }
    const TZaakTekst& zaak = found->second;
    std::string result = zaak.UserDescription;
    if (result.empty() && zaak.ProduktTypeNr == 22) {
        if (const auto event = events.find(zaakId); event != events.end()) {
            result = event->second;
        }
    }
    if (result.empty()) {
        result = zaak.RedenAanvraag;
    }
    if (result.empty()) {
        result = zaak.RegistratieNummer;
    }
    return result;
}

}  // namespace

TSqlStatement AanvragenSql(const TAanvragenCriteria& Criteria, TDatabaseType DatabaseType) {
    const TFragments f = MakeFragments(Criteria, DatabaseType);
    const bool afgerond = Criteria.Soort == TAanvragenSoort::Afgerond;
    const bool product = Criteria.ProduktType >= 1;
    TSqlStatement sql;
    if (Criteria.Aggregeren) {
        sql = TSqlStatement(afgerond ? kAfgerondTelling : kLopendTelling);
    } else {
        sql = TSqlStatement(afgerond ? kAfgerondLijst : kLopendLijst);
    }
    // The fragment order differs per member, mode and product choice; the statements keep the order in
    // which they have always been composed, so that logged statements stay comparable.
    if (afgerond) {
        sql += product ? f.P + f.U + f.E + f.N + f.S + f.D + f.C : f.E + f.P + f.U + f.S + f.D + f.C;
    } else if (Criteria.Aggregeren) {
        sql += product ? f.P + f.U + f.E + f.N + f.S + f.C : f.E + f.P + f.U + f.S + f.C;
    } else {
        sql += product ? f.P + f.U + f.C + f.E + f.N + f.S : f.E + f.P + f.U + f.S + f.C;
    }
    if (Criteria.Aggregeren) {
        sql += TSqlStatement(" group by produkttypenr");
    }
    return sql;
}

std::vector<std::string> ReadBesluiten(TFbBaseDatabase& Database) {
    std::vector<std::string> besluiten{""};
    TFbQuery& q = Database.OpenQuery("select distinct(besluit) from zaak order by besluit", ltDebug);
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        std::string besluit = q.Fields(0).IsNull() ? "" : q.Fields(0).AsString();
        if (!besluit.empty()) {
            besluiten.push_back(std::move(besluit));
        }
    }
    return besluiten;
}

std::vector<std::string> AanvragenCaptions(TAanvragenSoort Soort, bool Aggregeren) {
    std::vector<std::string> captions;
    for (const TColumnDef& c : Columns(Soort, Aggregeren)) {
        captions.emplace_back(c.Caption);
    }
    return captions;
}

TResultTable ComputeAanvragen(TFbBaseDatabase& Database, const TAanvragenCriteria& Criteria, double Now) {
    TResultTable table;
    // The list starts ordered by its first column.
    table.SortColumn = 0;
    for (const TColumnDef& c : Columns(Criteria.Soort, Criteria.Aggregeren)) {
        table.AddColumn(c.Caption, c.Kind, c.Sort);
    }
    TReportLookups lookups(Database);
    TFbQuery& q = Database.OpenQuery(AanvragenSql(Criteria, Database.DatabaseType()), ltDebug);
    TQueryCloser closer(q);
    const bool afgerond = Criteria.Soort == TAanvragenSoort::Afgerond;
    // Each list row's subject and case; their name, street and description are filled in after the rows
    // are read, from a few statements for all rows.
    std::vector<int> subjectIds, zaakIds;
    for (; !q.Eof(); q.Next()) {
        std::vector<TResultCell> cells;
        if (Criteria.Aggregeren) {
            const int produktType = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
            const int count = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
            cells.push_back(TResultCell::OfText(lookups.ProduktType(produktType)));
            cells.push_back(TResultCell{std::to_string(count), static_cast<double>(count)});
            table.AddRow(std::move(cells));
            continue;
        }
        subjectIds.push_back(FieldAsInteger(q, "SUBJECTNR", 0));
        zaakIds.push_back(FieldAsInteger(q, "ZAAKID", 0));
        cells.push_back(TResultCell{});  // name
        cells.push_back(TResultCell{});  // street
        if (afgerond) {
            cells.push_back(TResultCell::OfText(FieldAsText(q, "BESLUIT")));
        }
        cells.push_back(TResultCell::OfText(FieldAsText(q, "REGISTRATIENUMMER")));
        cells.push_back(DateCell(q, "AANVRAAGDD"));
        cells.push_back(TResultCell::OfText(lookups.ProduktType(FieldAsInteger(q, "PRODUKTTYPENR", 0))));
        TResultCell eindtermijn = DateCell(q, "EINDTERMIJN");
        if (!afgerond && !eindtermijn.Value) {
            eindtermijn.Value = Now;
        }
        cells.push_back(std::move(eindtermijn));
        if (afgerond) {
            cells.push_back(DateCell(q, "BESLUITDD"));
        }
        cells.push_back(TResultCell::OfText(lookups.ZaakInitiator(FieldAsInteger(q, "ZAAKINITIATORNR", 0))));
        cells.push_back(TResultCell::OfText(lookups.GebruikerNaam(FieldAsInteger(q, "GEBRUIKERNR", 0))));
        cells.push_back(TResultCell{});  // description
        table.AddRow(std::move(cells));
    }
    if (subjectIds.empty()) {
        return table;
    }
    const auto subjects = SubjectNaamAdres(Database, subjectIds);
    const auto zaken = ZaakTeksten(Database, zaakIds);
    const auto events = EventNamen(Database, zaken);
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
        std::vector<TResultCell>& cells = table.Rows[r].Cells;
        if (const auto subject = subjects.find(subjectIds[r]); subject != subjects.end()) {
            cells[0] = TResultCell::OfText(subject->second.Naam);
            cells[1] = TResultCell::OfText(subject->second.Straat);
        }
        cells.back() = TResultCell::OfText(ZaakBeschrijving(zaken, events, zaakIds[r]));
    }
    return table;
}
