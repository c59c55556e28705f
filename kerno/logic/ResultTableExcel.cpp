/*
 * Writes a result table into a worksheet. WriteResultTable sets the sheet name and the bold title
 * lines. WriteResultRows then writes the captions, sizes columns through ColumnWidth and writes
 * each row's cells through WriteCell, which picks a text, number or date cell from the column
 * kind. Rows and columns are counted from 1, and both writers return the next free row so a caller
 * can put more below. ExportResultTable wraps one table in a report result and sends it through
 * the workbook export.
 */
#include "ResultTableExcel.h"

#include <algorithm>
#include <cmath>

#include "ResultWorkbook.h"
#include "Worksheet.h"

namespace {

void WriteCell(TWorksheet& sheet, int row, int col, TColumnKind kind, const TResultCell& cell) {
    // A value that is no number (an average over nothing) is shown by its text, as on screen.
    if (kind == TColumnKind::Text || kind == TColumnKind::Identifier || !cell.Value.has_value() ||
        !std::isfinite(*cell.Value)) {
        // Text and identifier columns never become numbers even when the cell has a value, so
        // "0012" keeps its zeros. An empty text leaves the cell unwritten.
        if (!cell.Text.empty()) {
            sheet.WriteText(row, col, cell.Text);
        }
        return;
    }
    switch (kind) {
        case TColumnKind::Date:
            sheet.WriteDate(row, col, *cell.Value);
            break;
        case TColumnKind::DateTime:
            sheet.WriteDate(row, col, *cell.Value, true);
            break;
        case TColumnKind::Money:
            sheet.WriteNumber(row, col, *cell.Value);
            // The format is set on this one cell (row, col to row, col), not on the whole column.
            sheet.SetNumberFormat(row, col, row, col, MoneyNumberFormat);
            break;
        case TColumnKind::Percentage:
            sheet.WriteNumber(row, col, *cell.Value);
            sheet.SetNumberFormat(row, col, row, col, PercentageNumberFormat);
            break;
        default:
            // WholeNumber, Decimal, DayCount: plain numbers.
            sheet.WriteNumber(row, col, *cell.Value);
            break;
    }
}

// A column wide enough for its caption (a series' name over a chart's counts) and for its dates; 0 leaves
// the spreadsheet's standard width.
double ColumnWidth(const TResultColumn& column) {
    // Date and moment columns start from a minimum width in characters; other kinds start at 0,
    // the spreadsheet's standard width.
    double width = column.Kind == TColumnKind::Date ? 10 : (column.Kind == TColumnKind::DateTime ? 16 : 0);
    // Characters, not bytes: a continuation byte of UTF-8 starts no character.
    const auto characters = std::count_if(column.Caption.begin(), column.Caption.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so only the bytes failing this mask
        // test are counted: "€" is three bytes but counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    constexpr double StandardWidth = 9;
    constexpr double WidestCaption = 40;
    // Two characters of margin, capped at 40.
    const double captionWidth = std::min(static_cast<double>(characters) + 2, WidestCaption);
    // A 19-character caption gives 21, which is used. "Aantal" (6) gives 8, which is not above 9,
    // so the date minimum or 0 stays.
    if (captionWidth > StandardWidth) {
        width = std::max(width, captionWidth);
    }
    return width;
}

}  // namespace

int WriteResultTable(TWorksheet& sheet, const TResultTable& table, int firstRow) {
    if (!table.SheetName.empty()) {
        sheet.SetName(table.SheetName);
    }
    // At least column 1, so a table without columns still gives a valid range to make bold.
    const int lastColumn = std::max(1, table.ColumnCount());
    int row = firstRow;
    for (const std::string& line : table.Title) {
        sheet.WriteText(row, 1, line);
        sheet.SetBold(row, 1, row, lastColumn);
        // With wrapping off, a long title runs over the empty cells to its right instead of making
        // its row high.
        sheet.SetWrap(row, 1, row, 1, false);
        ++row;
    }
    // No empty row is written here between the title lines and the captions.
    return WriteResultRows(sheet, table, row);
}

int WriteResultRows(TWorksheet& sheet, const TResultTable& table, int firstRow) {
    const int lastColumn = std::max(1, table.ColumnCount());
    int row = firstRow;
    // Without columns no caption row is written, and the data rows start at firstRow itself.
    if (!table.Columns.empty()) {
        for (int c = 0; c < table.ColumnCount(); ++c) {
            const TResultColumn& column = table.Columns[static_cast<std::size_t>(c)];
            sheet.WriteText(row, c + 1, column.Caption);
            if (const double width = ColumnWidth(column); width > 0) {
                sheet.SetColumnWidth(c + 1, width);
            }
        }
        sheet.SetBold(row, 1, row, lastColumn);
        ++row;
    }
    for (const TResultRow& r : table.Rows) {
        for (int c = 0; c < table.ColumnCount(); ++c) {
            WriteCell(sheet, row, c + 1, table.Columns[static_cast<std::size_t>(c)].Kind,
                      r.Cells[static_cast<std::size_t>(c)]);
        }
        // Bold marks the row across every column, from 1 to lastColumn.
        if (r.Bold) {
            sheet.SetBold(row, 1, row, lastColumn);
        }
        ++row;
    }
    return row;
}

void ExportResultTable(TmodExcel& excel, const TResultTable& table) {
    TReportResult result;
    // The table is copied into a new result, so the workbook export sees it as that result's only
    // table.
    result.Tables.push_back(table);
    ExportReportResult(excel, result);
}
