#pragma once

#include <string>

#include "ResultTable.h"

// What a list holds in one line, for the status bar under the list: the number of rows and, for every
// amount column, its total. Bold rows are totals or subtotals of the report itself: they count neither as
// rows nor in the totals.
//   "29 rijen · Totaal Bedrag: € 5.741,00"
std::string ResultTableSummary(const TResultTable& table);
// The totals part alone ("Totaal Bedrag: € 5.741,00", joined by " · "); empty without amount columns.
std::string ResultTableTotals(const TResultTable& table);

// An amount in euros with a thousands separator and two decimals, in the program's number format:
// "€ 233.679,12", "€ -0,50".
std::string EuroText(double amount);
