#include "SubjectenReport.h"

#include <array>
#include <map>
#include <vector>

#include "BatchLookups.h"
#include "Format.h"
#include "IdRanges.h"
#include "QueryCloser.h"
#include "SubjectQueryBuilder.h"
#include "uFbBaseDatabase.h"

namespace {

const std::vector<const char*> kSubjectVelden{"NAAM", "STRAAT", "TELEFOONNUMMER", "CONTACTPERSOON",
                                              "SUBJECTSOORT"};

// Column 5 onwards of each row: the number of terraces, premises and machines of the subject's business
// (its first business row), 0 without a business. The businesses are read for many subject numbers per
// statement and the numbers per range of business numbers, grouped by business, rather than four statements
// per subject.
void AddAantallen(TFbBaseDatabase& database, const std::vector<int>& subjectIds, TResultTable& table) {
    std::map<int, int> bedrijfVanSubject;
    // The subject's first business row counts, as a look-up by subject number finds it: emplace keeps it.
    ForEachRowOfIds(database, subjectIds, "select subjectnr, bedrijfid from bedrijf", "subjectnr",
                    [&](int subjectNr, const TFbQuery& q) {
                        bedrijfVanSubject.emplace(subjectNr, FieldAsInteger(q, "BEDRIJFID", -1));
                    });
    std::vector<int> bedrijfIds;
    for (const auto& [subjectNr, bedrijfId] : bedrijfVanSubject) {
        if (bedrijfId >= 0) {
            bedrijfIds.push_back(bedrijfId);
        }
    }
    const TIdRanges bedrijven(std::move(bedrijfIds));
    // Per business: terraces, premises, machines.
    std::map<int, std::array<int, 3>> aantallen;
    const char* const tellingen[] = {
        "SELECT BEDRIJFNR, COUNT(TERRASID) FROM TERRAS WHERE BEDRIJFNR BETWEEN %d AND %d GROUP BY BEDRIJFNR",
        "SELECT BEDRIJFNR, COUNT(*) FROM LOKALITEIT WHERE BEDRIJFNR BETWEEN %d AND %d GROUP BY BEDRIJFNR",
        "SELECT BEDRIJFNR, COUNT(SPEELAUTOID) FROM SPEELAUTO WHERE BEDRIJFNR BETWEEN %d AND %d GROUP BY "
        "BEDRIJFNR"};
    for (std::size_t t = 0; t < 3; ++t) {
        for (const TIdRanges::TRange& range : bedrijven.Ranges()) {
            TFbQuery& q = database.OpenQuery(Format(tellingen[t], range.From, range.To), ltDebug);
            TQueryCloser closer(q);
            for (; !q.Eof(); q.Next()) {
                const int bedrijfNr = q.Fields(0).AsInteger();
                if (bedrijven.Contains(bedrijfNr)) {
                    aantallen[bedrijfNr][t] = q.Fields(1).AsInteger();
                }
            }
        }
    }
    for (std::size_t r = 0; r < subjectIds.size(); ++r) {
        std::array<int, 3> rij{0, 0, 0};
        if (const auto bedrijf = bedrijfVanSubject.find(subjectIds[r]);
            bedrijf != bedrijfVanSubject.end() && bedrijf->second >= 0) {
            if (const auto found = aantallen.find(bedrijf->second); found != aantallen.end()) {
                rij = found->second;
            }
        }
        for (std::size_t t = 0; t < 3; ++t) {
            table.Rows[r].Cells[5 + t] = TResultCell{std::to_string(rij[t]), static_cast<double>(rij[t])};
        }
    }
}

TResultTable ReadSubjecten(TFbBaseDatabase& database, const TSubjectCriteria& criteria, bool metAantallen) {
    TResultTable table;
    table.SortColumn = 0;
    table.AddColumn("Naam");
    table.AddColumn("Straat");
    // A telephone number keeps its leading zero: never a number.
    table.AddColumn("Telefoonnummer", TColumnKind::Identifier);
    table.AddColumn("Contactpersoon");
    table.AddColumn(metAantallen ? "Subjectsoort" : "Soort");
    if (metAantallen) {
        for (const char* caption : {"Aantal terrassen", "Aantal lokaliteiten", "Aantal automaten"}) {
            table.AddColumn(caption, TColumnKind::WholeNumber, TSortKind::TypedValue);
        }
    }
    TFbQuery& q = database.OpenQuery(SubjectenSql(criteria, database.DatabaseType()), ltDebug);
    TQueryCloser closer(q);
    // The fields are found by name once (a missing one raises here), then read by position per row.
    std::vector<int> velden;
    for (const char* veld : kSubjectVelden) {
        velden.push_back(q.FieldByName(veld).Index());
    }
    const int subjectId = q.FieldByName("SUBJECTID").Index();
    std::vector<int> subjectIds;
    subjectIds.reserve(static_cast<std::size_t>(q.RecordCount()));
    table.Rows.reserve(static_cast<std::size_t>(q.RecordCount()));
    for (; !q.Eof(); q.Next()) {
        std::vector<TResultCell> cells;
        cells.reserve(table.Columns.size());
        for (const int veld : velden) {
            cells.push_back(TResultCell::OfText(q.Fields(veld).AsString()));
        }
        const TFbField id = q.Fields(subjectId);
        subjectIds.push_back(id.IsNull() ? 0 : id.AsInteger());
        table.AddRow(std::move(cells));
    }
    if (metAantallen) {
        AddAantallen(database, subjectIds, table);
    }
    return table;
}

}  // namespace

TSqlStatement SubjectenSql(const TSubjectCriteria& Criteria, TDatabaseType DatabaseType) {
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = false;
    options.DatabaseType = DatabaseType;
    return SubjectQueryStatement(MakeSubjectQuery(Criteria, options, false));
}

TResultTable ComputeSubjecten(TFbBaseDatabase& Database, const TSubjectCriteria& Criteria) {
    return ReadSubjecten(Database, Criteria, false);
}

TResultTable ComputeSubjectenExport(TFbBaseDatabase& Database, const TSubjectCriteria& Criteria) {
    return ReadSubjecten(Database, Criteria, true);
}
