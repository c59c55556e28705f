#pragma once

#include <optional>
#include <string>

#include "xodblib.h"

// The text of the period a fee covers, as the fees list and the company export show it: a whole year as
// "Het jaar 2024", whole months as "maart tot juni van het jaar 2024" (end on the first of a month) or
// "maart t/m juni van het jaar 2024" (end on the last day of a month), other periods day by day. Month names
// are always the Dutch ones, whatever the locale.

// Dutch month name of month 1 to 12.
const std::string& DutchMonthName(int Month);

// Start and end as day values; without end only the start date is named. The time of day is ignored.
std::string LegesPeriodeText(TDateTime Start, std::optional<TDateTime> Eind);

// The period text of the current record of a result set with the fields PERIODESTART and PERIODEEIND. A fee
// without a start date has no period: "".
std::string GetPeriod(const TDataSet& DataSet);
