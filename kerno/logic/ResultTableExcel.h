#pragma once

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

// One workbook with the table, as the workbook of a result that holds only this table (ExportReportResult):
// its title lines, an empty row, the captions and the rows.
void ExportResultTable(TmodExcel& excel, const TResultTable& table);

// The number formats of money and percentage cells.
inline constexpr const char* MoneyNumberFormat = "#,##0.00";
inline constexpr const char* PercentageNumberFormat = "0.0%";
