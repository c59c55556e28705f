#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Chart.h"
#include "ReportModule.h"
#include "ResultTable.h"

// The layout that every file renderer of a report result follows (the workbook and the CSV text), so that
// they hold the same rows, columns and values. A result is written as one sheet per chart and then one sheet
// per table, each:
//   the header lines: the result's title (bold), its criteria (one line each), then the chart's or table's
//     own title lines (bold; a line equal to the result's title is not repeated);
//   one empty line, when there are header lines;
//   the column captions (bold), then the rows.
// A chart is written as a table (ChartTable): its buckets down, its series across.

struct TSheetHeaderLine {
    std::string Text;
    bool Bold = false;
};

struct TResultSheet {
    // The worksheet name: the table's SheetName, else the chart's first title line, else the result's title,
    // else "Blad" with its number.
    std::string Name;
    std::vector<TSheetHeaderLine> Header;
    // Columns and rows; its own Title lines are part of Header already.
    const TResultTable& Table;
};

// Calls write with each sheet of the result, in order.
void ForEachResultSheet(const TReportResult& result, const std::function<void(const TResultSheet&)>& write);

// A chart as a table: the first column holds the buckets (the points' X values of all series together, in
// ascending order), captioned with the bottom axis' title; then one column per series, captioned with the
// series' title (the left axis' title, else "Reeks n", when a series has none), holding the series' value in
// each bucket and nothing where the series has no point. A bucket is shown by its label where a point has
// one (the label column is then text); otherwise by its X value, a date when the bottom axis is a date axis.
// Two points of one series in one bucket count together.
TResultTable ChartTable(const TChart& chart);
