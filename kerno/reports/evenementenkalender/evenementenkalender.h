#pragma once

#include "ReportModule.h"
#include "XODateTime.h"

// "Evenementenkalender" (group "Algemeen"): the week planner of events from a start date (see
// EvenementenWeek.h). Its one setting is the start date, dtpStartDate, today by default.

struct TEvenementenkalenderCriteria {
    // The first day of the week shown; whole days.
    TDateTime StartDate = 0;
};

// Reads dtpStartDate (jjjj-mm-dd or d-m-jjjj; today, the day of now, when it is not given). Raises
// TSettingError for a value that is no date or an unknown setting, before anything is read from the database.
TEvenementenkalenderCriteria EvenementenkalenderCriteria(const TSettingValues& values, TDateTime now);

// The module's computation: title "Evenementenkalender", the week in words ("Week: dinsdag 15-12-2026 t/m
// maandag 21-12-2026") and the two tables of the week (see EvenementenWeek.h).
TReportResult ComputeEvenementenkalender(TReportContext& context, const TSettingValues& values);
// The same into a result the caller keeps: after a database error the rows read so far stay in it (the frame
// shows them) and the error is raised.
void ComputeEvenementenkalenderInto(TReportContext& context, const TSettingValues& values,
                                    TReportResult& result);

// The week in a workbook: row 1 the seven days ("dddd d m yyyy"), from row 2 on the full details of the
// event in each cell, one sheet row per case. Nothing is written when no workbook can be started.
void ExportEvenementenkalender(const TReportResult& result, TmodExcel& excel);

const TReportModuleSpec& EvenementenkalenderModule();
