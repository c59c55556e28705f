#pragma once

#include <string>
#include <vector>

#include "Chart.h"
#include "ReportModule.h"

class TFbBaseDatabase;

// The work in hand: one bar per work queue (STATELIST) with the number of process steps waiting in it now,
// for all users (-1) or for one.

struct TWerkQueue {
    int Id = 0;
    std::string Description;
};

// The chart as the module shows it before the first computation.
void SetupWerkvoorraadChart(TChart& Chart);

std::vector<TWerkQueue> ReadWerkQueues(TFbBaseDatabase& Database);
std::string WerkvoorraadCountSql(int QueueId, int GebruikerID);

// Title, then one bar per queue at x = 1, 2, ... with the queue's description as label. A database error
// ends the computation; the bars added so far stay.
void ComputeWerkvoorraad(TFbBaseDatabase& Database, int GebruikerID, const std::string& GebruikerText,
                         double Today, TChart& Chart);

// The module "Werkvoorraad": the setting cbxGebruiker (a user's name or "allemaal").
struct TWerkvoorraadCriteria {
    int GebruikerID = -1;
    std::string GebruikerText = "allemaal";
};

std::vector<TSettingSpec> WerkvoorraadSettings(TReportContext& Context);
// Raises TSettingError for a value that does not fit, before any statement of the report runs.
TWerkvoorraadCriteria WerkvoorraadCriteriaFromSettings(TReportContext& Context, const TSettingValues& Values);
// "Gebruiker: Alle gebruikers" (or the user's name) and "Stand op: dd-mm-yyyy", the day counted.
std::vector<std::string> WerkvoorraadCriteriaWords(const TWerkvoorraadCriteria& Criteria, double Now);
// Result: the chart's title as its title ("Huidige werkvoorraad van Anna (13-12-26)"), the criteria in words
// and Charts[0], the chart of the queues (as far as it got when a database error raises).
void ComputeWerkvoorraadChart(TReportContext& Context, const TWerkvoorraadCriteria& Criteria, TChart& Chart);
TReportResult ComputeWerkvoorraadResult(TReportContext& Context, const TWerkvoorraadCriteria& Criteria);

const TReportModuleSpec& WerkvoorraadModule();
