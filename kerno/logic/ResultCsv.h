#pragma once

#include <string>

#include "ReportModule.h"
#include "ResultTable.h"

// The CSV renderer of a report result, for Dutch spreadsheet programs and for comparing exports as text.
// The text is UTF-8 and starts with the byte order mark (so that a spreadsheet program reads the accents
// right); lines end with "\n"; fields are separated by ';' and quoted ("...", a quote doubled) when they hold
// a ';', a '"' or a line break.
//
// It holds the rows of the workbook (ResultSheets.h), sheet after sheet with one empty line between two
// sheets: each header line (title, criteria, the sheet's own title lines) as a line of one field, an empty
// line after them, the captions, then the rows, with as many fields as the table has columns. Values are
// written as the workbook shows them:
//   Text, Identifier: the text as it is ("0012", "1.234,5" and "2024-01-05" stay what they are);
//   Date: dd-mm-yyyy; DateTime: dd-mm-yyyy hh:mm;
//   WholeNumber, DayCount, Decimal: the number with a decimal comma, without thousands separator ("1405",
//     "2,5", up to 15 significant digits);
//   Money: two decimals with a decimal comma ("1234,50");
//   Percentage: the fraction times 100 with one decimal and a percent sign ("12,5%");
// a cell without a value (in a typed column) is written with its text. Bold has no form in CSV.
std::string ResultCsv(const TReportResult& result);

// One cell as ResultCsv writes it, before quoting.
std::string CsvCellText(TColumnKind kind, const TResultCell& cell);
// The field as written: quoted when it holds ';', '"' or a line break.
std::string CsvField(const std::string& text);
