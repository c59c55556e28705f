/*
 * Appends columns and rows to a result table and keeps each added row as long as the column list.
 * TReportResult::Empty tells whether a result holds anything to show.
 */
#include "ResultTable.h"

#include "Format.h"
#include "ReportModule.h"
#include "XOException.h"

TResultColumn& TResultTable::AddColumn(std::string caption, TColumnKind kind, TSortKind sort,
                                       int widthPercent) {
    Columns.push_back(TResultColumn{std::move(caption), kind, sort, widthPercent});
    // The returned reference stays valid only until the next AddColumn, because push_back may move
    // the vector's elements.
    return Columns.back();
}

TResultRow& TResultTable::AddRow(std::vector<TResultCell> cells, bool bold) {
    if (cells.size() > Columns.size()) {
        throw XOException(Format("Een rij met %d cellen past niet in een lijst met %d kolommen.",
                                 static_cast<int>(cells.size()), ColumnCount()));
    }
    // Padding gives every added row one cell per column, which WriteResultRows relies on when it
    // indexes cells by column.
    cells.resize(Columns.size());
    Rows.push_back(TResultRow{std::move(cells), bold});
    return Rows.back();
}

const TResultCell& TResultTable::At(int row, int column) const {
    // vector::at throws std::out_of_range for a bad index. A negative int becomes a huge unsigned
    // index and throws too.
    return Rows.at(static_cast<std::size_t>(row)).Cells.at(static_cast<std::size_t>(column));
}

// A result with no charts and no tables counts as empty, and so does one whose charts lack points
// and whose tables lack rows.
bool TReportResult::Empty() const {
    for (const TChart& chart : Charts) {
        if (chart.HasPoints()) {
            return false;
        }
    }
    for (const TResultTable& table : Tables) {
        if (!table.Empty()) {
            return false;
        }
    }
    return true;
}
