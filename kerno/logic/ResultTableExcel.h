#pragma once

#include <functional>
#include <string>

#include "ResultTable.h"

class TWorksheet;
class TmodExcel;

// The spreadsheet renderer of a result table. Title lines first (bold), then the column captions (bold),
// then one row per table row. Cells are typed from the column kind and the cell's value: whole numbers,
// decimals and day counts as number cells, money as a number with two decimals, a percentage as a number
// (the fraction) shown as a percentage, dates and moments as date cells (dd-mm-yyyy, dd-mm-yyyy hh:mm); a
// cell without a value and every text or identifier column keep their text exactly, so "0012", a postcode
// or a registration number "1.234,5" stays text. Bold rows stay bold.
//
// Writes from row firstRow (counted from 1) and returns the row after the last one written.
int WriteResultTable(TWorksheet& sheet, const TResultTable& table, int firstRow = 1);

// The same without the table's title lines and sheet name: the column captions (bold) and the rows, from
// firstRow; returns the row after the last one written.
int WriteResultRows(TWorksheet& sheet, const TResultTable& table, int firstRow);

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

// The number formats of money and percentage cells.
inline constexpr const char* MoneyNumberFormat = "#,##0.00";
inline constexpr const char* PercentageNumberFormat = "0.0%";
