#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "SqlStatement.h"
#include "xodblib.h"

class TFbBaseDatabase;

// The week planner of the events calendar, without Qt: seven day columns from a start date, one row per
// event case in the order the cases are first met, each cell naming the event and its location on the days
// it runs. The week is a result of two tables of the same shape:
//   Tables[EvenementWeekTable]     the grid as the screen shows it, columns titled "dddd d m";
//   Tables[EvenementDetailsTable]  the same cells with the full details of their event, for the spreadsheet,
//                                  columns titled "dddd d m yyyy".
// Both tables have a row for every case, however many there are.

enum { EvenementWeekTable = 0, EvenementDetailsTable = 1 };

// The day of start + c (c = 0..6), "dddd d m".
std::vector<std::string> EvenementDayTitles(TDateTime start);
// The same days as the spreadsheet writes them, "dddd d m yyyy".
std::vector<std::string> EvenementExportDayTitles(TDateTime start);

// The statements of the rebuild.
std::string EvenementenWeekSql(TDatabaseType databaseType, TDateTime start);
std::string EvenementLocatieSql(int zaakNr);
// Stores the subject's name on the case's events that have no name of their own; an event that has a name
// keeps it. The name and the case travel as parameters.
TSqlStatement EvenementNaamUpdateSql(const std::string& naam, int zaakNr);
// The event with its case's registration number and application date.
std::string EvenementDetailsSql(int evenementId);
// The same for the events with an id from From to To.
std::string EvenementDetailsRangeSql(int from, int to);

// The cell text: ">>" for an event still in application, the name, ", " and the location.
std::string EvenementCellText(const std::string& naam, const std::string& locatie, bool inAanvraag);

// Empties the result and gives it the two tables with the day titles of the week from start.
void SetupEvenementenWeek(TReportResult& result, TDateTime start);

// Rebuilds the week from start (its time of day is ignored). An event without a name gets the name of its
// case's subject, shown and stored (and committed). When the database refuses to store the name (read-only,
// or an account that may only read) the name is shown all the same and the refusal is logged once per
// rebuild. Any other database error ends the rebuild: the rows filled so far stay in result, and the error is
// raised with a text that says which week could not be read completely.
void ComputeEvenementenWeek(TFbBaseDatabase& database, TDateTime start, TReportResult& result);
