/*
 * Lists the subjects that match the subject search criteria as a result table, and writes such a
 * table to a spreadsheet. ReadSubjecten runs the statement that SubjectenSql builds and turns each
 * row into five text cells. In the export variant it also adds, for each subject, counts of the
 * terraces, localities and machines of the subject's business. ComputeSubjecten and
 * ComputeSubjectenExport differ only in that flag. ExportSubjecten writes the table under a title
 * row and a caption row.
 */
#include "SubjectenReport.h"

#include <vector>

#include "Format.h"
#include "QueryCloser.h"
#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"

namespace {

// These fields are read in this order into the first five cells, so they must stay aligned with
// the captions added in ReadSubjecten.
const std::vector<const char*> kSubjectVelden{"NAAM", "STRAAT", "TELEFOONNUMMER", "CONTACTPERSOON",
                                              "SUBJECTSOORT"};

TResultTable ReadSubjecten(TFbBaseDatabase& database, const TSubjectCriteria& criteria, bool metAantallen) {
    TResultTable table;
    table.SortColumn = 0;
    for (const char* caption : {"Naam", "Straat", "Telefoonnummer", "Contactpersoon"}) {
        table.AddColumn(caption);
    }
    // The fifth column holds the same field in both variants; only its caption differs.
    table.AddColumn(metAantallen ? "Subjectsoort" : "Soort");
    if (metAantallen) {
        for (const char* caption : {"Aantal terrassen", "Aantal lokaliteiten", "Aantal automaten"}) {
            // The count columns are typed as whole numbers and sorted by value, so 10 sorts after
            // 9.
            table.AddColumn(caption, TColumnKind::WholeNumber, TSortKind::TypedValue);
        }
    }
    // Used only to find a subject's business when the counts are wanted.
    TmodDataParent lookups(&database);
    TFbQuery& q = database.OpenQuery(SubjectenSql(criteria, database.DatabaseType()), ltDebug);
    // Ties the open query to this scope, so it is closed on every way out, including a throw from
    // a lookup or a count.
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        std::vector<TResultCell> cells;
        for (const char* veld : kSubjectVelden) {
            cells.push_back(TResultCell::OfText(FieldAsText(q, veld)));
        }
        if (metAantallen) {
            const int bedrijfID = lookups.GetBedrijfIDFromSubjectID(FieldAsInteger(q, "SUBJECTID", 0));
            for (const char* sql : {"SELECT COUNT(TERRASID) FROM TERRAS WHERE BEDRIJFNR = %d",
                                    "SELECT COUNT(*) FROM LOKALITEIT WHERE BEDRIJFNR = %d",
                                    "SELECT COUNT(SPEELAUTOID) FROM SPEELAUTO WHERE BEDRIJFNR = %d"}) {
                // A negative business id skips the three queries and gives 0 for each count. Each
                // count cell carries both its text and its number, so the export writes it as a
                // number.
                const int aantal = bedrijfID >= 0 ? database.CountRecordFmt(sql, bedrijfID) : 0;
                cells.push_back(TResultCell{std::to_string(aantal), static_cast<double>(aantal)});
            }
        }
        table.AddRow(std::move(cells));
    }
    return table;
}

}  // namespace

std::string SubjectenSql(const TSubjectCriteria& Criteria, TDatabaseType DatabaseType) {
    TSubjectQueryOptions options;
    // The statement must return whole subject rows, not only ids, because the loop reads the named
    // fields from it.
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = false;
    options.DatabaseType = DatabaseType;
    return JoinSQLLines(MakeSubjectQuery(Criteria, options, false).Lines);
}

TResultTable ComputeSubjecten(TFbBaseDatabase& Database, const TSubjectCriteria& Criteria) {
    return ReadSubjecten(Database, Criteria, false);
}

TResultTable ComputeSubjectenExport(TFbBaseDatabase& Database, const TSubjectCriteria& Criteria) {
    return ReadSubjecten(Database, Criteria, true);
}

// Does nothing when SetupExcel fails. The title goes in row 1, the captions in row 2 and the data
// from row 3 on, while rows 1 and 2 are bold up to column 26. Excel is disconnected on both paths:
// after showing the workbook, or before rethrowing an error.
void ExportSubjecten(const TResultTable& Table, TmodExcel& Excel, double Today) {
    if (!Excel.SetupExcel()) {
        return;
    }
    try {
        TWorksheet& sheet = Excel.Worksheet();
        sheet.SetName("Export Pelvan " + FormatDateTime("dd-mm-yyyy", Today));
        sheet.WriteText(1, 1, "Export vanuit Pelvan Informatie Systeem; Subjecten");
        sheet.SetBold(1, 1, 1, 26);
        sheet.SetBold(2, 1, 2, 26);
        sheet.SetWrap(1, 1, 2, 1, false);
        for (int c = 0; c < Table.ColumnCount(); ++c) {
            sheet.WriteText(2, c + 1, Table.Columns[static_cast<std::size_t>(c)].Caption);
        }
        for (int r = 0; r < Table.RowCount(); ++r) {
            for (int c = 0; c < Table.ColumnCount(); ++c) {
                const TResultCell& cell = Table.At(r, c);
                // A cell with a number (the counts) is written as a number. Empty text cells are
                // left blank.
                if (cell.Value) {
                    sheet.WriteNumber(r + 3, c + 1, *cell.Value);
                } else if (!cell.Text.empty()) {
                    sheet.WriteText(r + 3, c + 1, cell.Text);
                }
            }
        }
        Excel.MakeVisible(true);
    } catch (...) {
        Excel.DisconnectExcel();
        throw;
    }
    Excel.DisconnectExcel();
}
