#pragma once

#include <string>
#include <vector>

#include "Chart.h"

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
