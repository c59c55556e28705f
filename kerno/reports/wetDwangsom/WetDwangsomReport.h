#pragma once

#include <optional>
#include <string>

#include "ResultTable.h"
#include "xodblib.h"

class TFbBaseDatabase;

// "Wet dwangsom": the processes of subjects that are not deleted whose legal deadline (PROCES.EINDTERMIJN)
// lies before the horizon, now plus a number of weeks, and that stand on an edge with a start step; with the
// number of days by which the deadline is exceeded at the horizon.

struct TWetDwangsomCriteria {
    // Look-ahead in weeks; 0 lists the deadlines that have passed now.
    int Weken = 0;
    // The user chosen above "allemaal".
    std::optional<int> GebruikerID;
    // That user's name, for the criteria in words.
    std::string Gebruiker;
};

// The horizon: Now plus seven days per week.
double WetDwangsomHorizon(const TWetDwangsomCriteria& Criteria, double Now);

// The line that says what the list holds and how "Overschrijding" counts: the days from the deadline to the
// horizon, rounded to whole days; with weeks ahead, deadlines that have not passed yet are listed too and
// counted up to that future moment.
std::string WetDwangsomLegend(const TWetDwangsomCriteria& Criteria, double Now);

std::string WetDwangsomSql(const TWetDwangsomCriteria& Criteria, TDatabaseType DatabaseType, double Now);

// One row per process: "Naam", "Straat" (empty when the subject row is missing), "Product" (empty for an
// unknown product type), "Eindtermijn" ("dd mmmmm yyyy", the deadline as value, so that it sorts by date),
// "Overschrijding" ("%d dagen", the days as value).
TResultTable ComputeWetDwangsom(TFbBaseDatabase& Database, const TWetDwangsomCriteria& Criteria, double Now);
