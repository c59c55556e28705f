#pragma once

#include "ResultTable.h"
#include "XODateTime.h"

// Small pieces shared by the list reports of objections and administrative measures.

// A date cell as the lists show it: "d-m-yyyy" with the day as typed value; empty (no value) for a date
// that is not there (null or zero).
TResultCell DateCell(TDateTime Value);

// Orders the rows by one column with the column's comparison, ascending; rows that compare equal keep
// their order.
void SortRowsByColumn(TResultTable& Table, int Column);

// The last minute of the day of Value: a period chosen in whole days ends with its last day included.
TDateTime EndOfDay(TDateTime Value);
