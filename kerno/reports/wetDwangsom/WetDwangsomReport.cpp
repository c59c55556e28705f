/*
 * Lists overdue processes. One statement selects the processes whose deadline lies before the
 * horizon; their subjects' names and streets are then fetched in one batch, and product names come
 * from a map read up front. Each row gets the deadline and the whole days by which it is exceeded
 * at the horizon. The horizon, the legend and the SQL all derive from Now plus the chosen weeks,
 * so they agree when given the same Now.
 */
#include "WetDwangsomReport.h"

#include <cmath>
#include <map>
#include <vector>

#include "BatchLookups.h"
#include "Format.h"
#include "QueryCloser.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"

namespace {

// The first %s takes the subject filter and the second the horizon as a date literal. The last
// subquery keeps processes with a state on an edge whose start step is set and non-zero.
constexpr const char* kTemplate =
    "select procesid, subjectnr, produkttypenr, eindtermijn from proces where %s AND eindtermijn < %s and "
    "procesid in (select procesnr from state where edgenr not in (select edgeid from edge where startstepnr "
    "is null or startstepnr = 0))";

std::map<int, std::string> ReadProduktNamen(TFbBaseDatabase& database) {
    std::map<int, std::string> names;
    TFbQuery& q = database.OpenQuery("select * from produkttype", ltDebug);
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        // A NULL id files the name under 0; a repeated id keeps the last row's name.
        names[FieldAsInteger(q, "PRODUKTTYPEID", 0)] = FieldAsText(q, "BESCHRIJVING");
    }
    return names;
}

}  // namespace

double WetDwangsomHorizon(const TWetDwangsomCriteria& Criteria, double Now) {
    // E.g. Weken 2 puts the horizon 14 days after Now; Weken 0 makes it Now itself.
    return Now + 7.0 * Criteria.Weken;
}

std::string WetDwangsomLegend(const TWetDwangsomCriteria& Criteria, double Now) {
    if (Criteria.Weken == 0) {
        return "Overschrijding: de dagen van de eindtermijn tot nu, afgerond op hele dagen";
    }
    return Format(
        "Over %d weken: de lijst toont ook termijnen die nu nog lopen en vóór %s verstrijken; de "
        "overschrijding telt de dagen van de eindtermijn tot dat moment, afgerond op hele dagen",
        Criteria.Weken, FormatDateTime("dd-mm-yyyy hh:nn", WetDwangsomHorizon(Criteria, Now)));
}

std::string WetDwangsomSql(const TWetDwangsomCriteria& Criteria, TDatabaseType DatabaseType, double Now) {
    std::string sql =
        Format(kTemplate, std::string("subjectnr in (select subjectid from subject where deleted <> 1)"),
               DateTimeToSQL(DatabaseType, WetDwangsomHorizon(Criteria, Now)));
    // The user condition is appended after the template's closing parentheses, so it narrows the
    // outer proces query.
    if (Criteria.GebruikerID) {
        sql += Format(" and gebruikernr=%d", *Criteria.GebruikerID);
    }
    return sql;
}

TResultTable ComputeWetDwangsom(TFbBaseDatabase& Database, const TWetDwangsomCriteria& Criteria, double Now) {
    TResultTable table;
    table.SortColumn = 0;
    table.AddColumn("Naam", TColumnKind::Text, TSortKind::LocaleText);
    table.AddColumn("Straat", TColumnKind::Text, TSortKind::NaturalText);
    table.AddColumn("Product", TColumnKind::Text, TSortKind::NaturalText);
    table.AddColumn("Eindtermijn", TColumnKind::Date, TSortKind::TypedValue);
    table.AddColumn("Overschrijding", TColumnKind::DayCount, TSortKind::TypedValue);

    const std::map<int, std::string> produkten = ReadProduktNamen(Database);
    const double horizon = WetDwangsomHorizon(Criteria, Now);
    struct TProces {
        int Subject = 0;
        int ProduktType = 0;
        double Eindtermijn = 0;
    };
    // The processes first; their subjects' names and streets are read after them, for many subjects per
    // statement rather than one look-up per row.
    std::vector<TProces> processen;
    {
        TFbQuery& q = Database.OpenQuery(WetDwangsomSql(Criteria, Database.DatabaseType(), Now), ltDebug);
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            processen.push_back(TProces{FieldAsInteger(q, "SUBJECTNR", 0),
                                        FieldAsInteger(q, "PRODUKTTYPENR", 0),
                                        FieldAsDateTime(q, "EINDTERMIJN")});
        }
    }
    std::vector<int> subjectIds;
    subjectIds.reserve(processen.size());
    for (const TProces& p : processen) {
        subjectIds.push_back(p.Subject);
    }
    const std::map<int, TNaamAdres> subjecten = SubjectNaamAdres(Database, std::move(subjectIds));
    const TNaamAdres geenSubject;
    for (const TProces& p : processen) {
        const auto found = subjecten.find(p.Subject);
        // A subject missing from the batch result gets a default-constructed name and address, and
        // its row is kept.
        const TNaamAdres& subject = found == subjecten.end() ? geenSubject : found->second;
        auto produkt = produkten.find(p.ProduktType);
        // Days from deadline to horizon, rounded: a horizon of 45010.5 and a deadline of 45000.2
        // give 10.3, shown as "10 dagen".
        const double dagen = std::round(horizon - p.Eindtermijn);
        table.AddRow({TResultCell::OfText(subject.Naam), TResultCell::OfText(subject.Straat),
                      TResultCell::OfText(produkt == produkten.end() ? "" : produkt->second),
                      TResultCell{FormatDateTime("dd mmmmm yyyy", p.Eindtermijn), p.Eindtermijn},
                      TResultCell{Format("%d dagen", static_cast<long long>(dagen)), dagen}});
    }
    return table;
}
