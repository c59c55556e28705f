#pragma once

#include <string>
#include <vector>

#include "Chart.h"
#include "DoorlooptijdCodes.h"
#include "DoorlooptijdWalk.h"
#include "ReportModule.h"

class TFbBaseDatabase;
class TSqlStatement;

// The calculations of the lead-time reports: "naar startdatum" (average lead time per month, week or day
// in which stages started) and "naar aantal" (number of stages per lead time in whole days). Both count the
// stages that started within the chosen period (the end may lie after it); the first and last bucket of the
// start-date chart hold only the days of the period.

// "select * from vlaghistorie where (code='…' or …) and datum >= :p1 order by procesnr, datum, code", the
// parameter 00:00 on Van.
// Flags before the period cannot start a stage of the period, and an end flag pairs only with a start flag
// before it in its process, so leaving the earlier flags out changes no stage that started in the period.
TSqlStatement DoorlooptijdSql(const TDoorlooptijdDef& def, double Van);

// The flag rows of the module from Van on, in the statement's order.
std::vector<TFlagRow> ReadDoorlooptijdFlags(TFbBaseDatabase& Database, const TDoorlooptijdDef& def,
                                            double Van);

// Both charts as the module shows them before the first calculation: one green series ("Gemiddelde
// doorlooptijd (dagen)" per start period, "Aantal stappen" per number of days), title "Lege grafiek", flat,
// axis titles of the module.
void SetupStartDatumChart(TChart& Chart, const TDoorlooptijdDef& def);
void SetupAantalChart(TChart& Chart, const TDoorlooptijdDef& def);

// Fill the charts from lead times already walked, counting those that started within Van .. Tot: the
// start-date chart one bar per start period that holds a stage, in date order, x the period's first day
// inside Van .. Tot and its label as the chart view names the bucket; the days chart one bar per number of
// days, in ascending order.
void FillStartDatumChart(TChart& Chart, const TDoorlooptijdDef& def, const std::vector<TLeadTime>& leadTimes,
                         int Periode, double Van, double Tot);
void FillAantalChart(TChart& Chart, const std::vector<TLeadTime>& leadTimes, double Van, double Tot);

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
// The criteria in words: the period, the chart and its grouping, what is counted.
std::vector<std::string> DoorlooptijdCriteriaWords(const TDoorlooptijdCriteria& Criteria);
// Result: Charts[0], the chart of the chosen mode; the title is the chart's title.
TReportResult ComputeDoorlooptijdResult(TReportContext& Context, const TDoorlooptijdDef& def,
                                        const TDoorlooptijdCriteria& Criteria);
// The chart of the chosen mode into Chart (set up already); as far as it got when a database error raises.
void ComputeDoorlooptijdChart(TReportContext& Context, const TDoorlooptijdDef& def,
                              const TDoorlooptijdCriteria& Criteria, TChart& Chart);
TReportModuleSpec DoorlooptijdModuleSpec(const char* Key, const char* Caption, TDoorlooptijdModule Module);
