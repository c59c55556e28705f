#include "ListReportRows.h"

#include <algorithm>

#include "ResultSort.h"

TResultCell DateCell(TDateTime Value) {
    if (Value <= 0) {
        return TResultCell{};
    }
    return TResultCell{FormatDateTime("d-m-yyyy", Value), DateOf(Value)};
}

void SortRowsByColumn(TResultTable& Table, int Column) {
    const TSortKind kind = Table.Columns.at(static_cast<std::size_t>(Column)).Sort;
    const auto column = static_cast<std::size_t>(Column);
    std::stable_sort(Table.Rows.begin(), Table.Rows.end(), [&](const TResultRow& a, const TResultRow& b) {
        return CompareCells(kind, a.Cells[column], b.Cells[column]) < 0;
    });
}

TDateTime EndOfDay(TDateTime Value) {
    return DateOf(Value) + EncodeTime(23, 59, 0, 0);
}
