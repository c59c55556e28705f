/*
 * Turns values into the cells, row order and criteria lines of the list reports. Dates are
 * formatted through FormatDateTime, and the end of a day is computed through the calendar date.
 */
#include "ListReportRows.h"

#include "ResultSort.h"

TResultCell DateCell(TDateTime Value) {
    // Zero and every negative value both give the empty cell.
    if (Value <= 0) {
        return TResultCell{};
    }
    return TResultCell{FormatDateTime("d-m-yyyy", Value), DateOf(Value)};
}

void SortRowsByColumn(TResultTable& Table, int Column) {
    // at() throws std::out_of_range for a column beyond the table's columns.
    const TSortKind kind = Table.Columns.at(static_cast<std::size_t>(Column)).Sort;
    StableSortRows(Table.Rows, static_cast<std::size_t>(Column), kind);
}

TDateTime EndOfDay(TDateTime Value) {
    // Through the calendar date, so that a day before 30-12-1899 (a negative number) ends on that day too.
    int year = 0, month = 0, day = 0;
    DecodeDate(Value, year, month, day);
    return EncodeDateTime(year, month, day, 23, 59, 59, 999);
}

std::string DayText(TDateTime Value) {
    return FormatDateTime("dd-mm-yyyy", Value);
}

std::string PeriodLine(TDateTime Van, TDateTime Tot) {
    return "Periode: " + DayText(Van) + " t/m " + DayText(Tot);
}

std::string ChoicesLine(const std::string& Name, const std::vector<std::string>& Chosen,
                        const std::string& All) {
    if (Chosen.empty()) {
        return Name + ": " + All;
    }
    std::string line = Name + ": ";
    for (std::size_t i = 0; i < Chosen.size(); ++i) {
        // For example, Name "Reden" with Chosen {a, b} gives "Reden: a, b".
        line += (i > 0 ? ", " : "") + Chosen[i];
    }
    return line;
}
