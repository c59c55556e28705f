#pragma once

#include "ReportModule.h"

class TmodExcel;
class TWorkbook;

// The workbook renderer of every report result: one workbook per export with one sheet per chart and per
// table, laid out as ResultSheets.h describes: the result's title (bold) and criteria lines, the sheet's
// own title lines, an empty row, the column captions (bold) and the rows. Every cell is typed from its
// column's kind (see WriteResultRows): identifiers and free text stay text, dates are date cells shown
// dd-mm-yyyy, moments dd-mm-yyyy hh:mm, counts and day counts numbers, amounts numbers with two decimals,
// percentages numbers shown as a percentage. Bold rows stay bold. A chart's sheet holds its buckets down
// and one column per series, captioned with the series' names.

// Writes the result's sheets into the workbook: the n-th sheet into the workbook's n-th sheet while that
// one is still empty (a workbook just set up holds one empty sheet), into new sheets otherwise.
void WriteResultWorkbook(const TReportResult& result, TWorkbook& workbook);

// The export of a result: SetupExcel, the sheets, MakeVisible (the file is written and opened, or in batch
// mode written to the batch target) and DisconnectExcel in every case. A result without charts and tables
// writes nothing; a table without rows or a chart without points is written with its header and captions.
void ExportReportResult(TmodExcel& excel, const TReportResult& result);
