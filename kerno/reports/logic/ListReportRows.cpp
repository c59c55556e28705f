/*
 * Date cells, a stable per-column sort by the column's own sort kind, and end-of-day times for
 * list reports.
 */
#include "ListReportRows.h"

#include "ResultSort.h"

TResultCell DateCell(TDateTime Value) {
    if (Value <= 0) {
        return TResultCell{};
    }
    return TResultCell{FormatDateTime("d-m-yyyy", Value), DateOf(Value)};
}

void SortRowsByColumn(TResultTable& Table, int Column) {
    const TSortKind kind = Table.Columns.at(static_cast<std::size_t>(Column)).Sort;
    StableSortRows(Table.Rows, static_cast<std::size_t>(Column), kind);
}

TDateTime EndOfDay(TDateTime Value) {
    // For example, 3 May at 10:00 gives 3 May at 23:59.
    return DateOf(Value) + EncodeTime(23, 59, 0, 0);
}
