#pragma once

#include <functional>
#include <string>

#include "ResultTable.h"

class TWorksheet;
class TmodExcel;

// The spreadsheet renderer of a result table. Title lines first (bold), then the column captions (bold),
// then one row per table row. Cells are typed from the column kind and the cell's value: whole numbers,
// decimals and money as number cells (money with two decimals), dates as date cells; a cell without a value
// and every text column keep their text exactly, so "0012" or a postcode stays text. Bold rows stay bold.
//
// Writes from row firstRow (counted from 1) and returns the row after the last one written.
int WriteResultTable(TWorksheet& sheet, const TResultTable& table, int firstRow = 1);

// One workbook with the table, written and handed to the user (or to the batch target) by modExcel:
// SetupExcel, the table, MakeVisible, and DisconnectExcel in every case.
void ExportResultTable(TmodExcel& excel, const TResultTable& table);

// Writes one cell of a list at row and column (both from 1).
using TListCellWriter = std::function<void(TWorksheet& sheet, int row, int column, const TResultCell& cell,
                                           const TResultColumn& spec)>;

// A workbook of one list under the plain export header: the sheet named "Export Pelvan dd-mm-yyyy" (today),
// in A1 "Export vanuit Pelvan Informatie Systeem; " and the subject, rows 1 and 2 bold over 26 columns, A1
// not wrapped, the captions in row 2 and the rows from row 3, each cell written by writeCell. Written and
// handed over as ExportResultTable does.
void ExportListUnderHeader(TmodExcel& excel, const TResultTable& table, double today,
                           const std::string& subject, const TListCellWriter& writeCell);

// The number format of money cells.
inline constexpr const char* MoneyNumberFormat = "#,##0.00";
