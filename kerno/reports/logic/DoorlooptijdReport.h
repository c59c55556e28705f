#pragma once

#include <string>
#include <vector>

#include "Chart.h"
#include "DoorlooptijdCodes.h"
#include "DoorlooptijdWalk.h"
#include "ReportModule.h"

class TFbBaseDatabase;

// The calculations of the lead-time reports: "naar startdatum" (average lead time per month, week or day
// in which stages started) and "naar aantal" (number of stages per lead time in whole days). Both read the
// module's whole flag history once; the period of the criteria only sets the title and the shown range.

// "select * from vlaghistorie where code='…' or … order by procesnr, datum, code".
std::string DoorlooptijdSql(const TDoorlooptijdDef& def);

// The flag rows of the module, in the statement's order.
std::vector<TFlagRow> ReadDoorlooptijdFlags(TFbBaseDatabase& Database, const TDoorlooptijdDef& def);

// Both charts as the module shows them before the first calculation: one green series "Per periode", title
// "Lege grafiek", flat, axis titles of the module.
void SetupStartDatumChart(TChart& Chart, const TDoorlooptijdDef& def);
void SetupAantalChart(TChart& Chart, const TDoorlooptijdDef& def);

// Fill the charts from lead times already walked.
void FillStartDatumChart(TChart& Chart, const TDoorlooptijdDef& def, const std::vector<TLeadTime>& leadTimes,
                         int Periode, double Van, double Tot);
void FillAantalChart(TChart& Chart, const std::vector<TLeadTime>& leadTimes);

// The whole calculations. The series is cleared and the title set before the history is read, so a
// database error leaves an empty chart under the new title and reaches the caller.
void ComputeStartDatum(TFbBaseDatabase& Database, const TDoorlooptijdDef& def, int Periode, double Van,
                       double Tot, TChart& Chart);
void ComputeAantal(TFbBaseDatabase& Database, const TDoorlooptijdDef& def, double Van, double Tot,
                   TChart& Chart);

// ---- The modules ----
struct TDoorlooptijdCriteria {
    double Van = 0;
    double Tot = 0;
    // "naar aantal" (rbAantal) instead of "naar startdatum" (rbStartDatum).
    bool Aantal = false;
    // The grouping of "naar startdatum": pkMonth, pkWeek or pkDay.
    int Periode = 0;
};

// dtpVan, dtpTot, rbStartDatum, rbAantal, rbPerMaand, rbPerWeek, rbPerDag.
std::vector<TSettingSpec> DoorlooptijdSettings(TReportContext& Context);
// Raises TSettingError for a value that does not fit.
TDoorlooptijdCriteria DoorlooptijdCriteriaFromSettings(TReportContext& Context, const TSettingValues& Values);
// Result: Charts[0], the chart of the chosen mode.
TReportResult ComputeDoorlooptijdResult(TReportContext& Context, const TDoorlooptijdDef& def,
                                        const TDoorlooptijdCriteria& Criteria);
// The chart of the chosen mode into Chart (set up already); as far as it got when a database error raises.
void ComputeDoorlooptijdChart(TReportContext& Context, const TDoorlooptijdDef& def,
                              const TDoorlooptijdCriteria& Criteria, TChart& Chart);
TReportModuleSpec DoorlooptijdModuleSpec(const char* Key, const char* Caption, TDoorlooptijdModule Module);
