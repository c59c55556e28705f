#pragma once

#include <string>
#include <vector>

#include "ResultTable.h"
#include "XODateTime.h"

// Small pieces shared by the list reports of objections and administrative measures.

// A date cell as the lists show it: "d-m-yyyy" with the day as typed value; empty (no value) for a date
// that is not there (null or zero).
TResultCell DateCell(TDateTime Value);

// Orders the rows by one column with the column's comparison, ascending; rows that compare equal keep
// their order.
void SortRowsByColumn(TResultTable& Table, int Column);

// The last moment of the day of Value (23:59:59.999): a period chosen in whole days ends with every moment of
// its last day included.
TDateTime EndOfDay(TDateTime Value);

// A day as the criteria lines name it: "dd-mm-yyyy".
std::string DayText(TDateTime Value);

// "Periode: 13-06-2026 t/m 13-12-2026": the days of a period, both included.
std::string PeriodLine(TDateTime Van, TDateTime Tot);

// "Name: a, b" for the chosen items of a list, "Name: <all>" when none is chosen.
std::string ChoicesLine(const std::string& Name, const std::vector<std::string>& Chosen,
                        const std::string& All);
