#pragma once

#include <string>

#include "ExportMsExcelReport.h"
#include "ReportModule.h"

class TFbBaseDatabase;
class TmodExcel;

// The module "Export MS Excel": companies or persons to a sheet, or one table to a tab-separated text file.
// The three main choices exclude each other.

enum class TExcelExportKeuze { Bedrijven, Personen, Tabel };

struct TExcelExportCriteria {
    TExcelExportKeuze Keuze = TExcelExportKeuze::Bedrijven;
    TBedrijfExportOpties Bedrijf;
    TPersoonExportOpties Persoon;
    // The table name as typed; checked against the database's tables when computing.
    std::string Tabel;
    TSubjectCriteria Subject;
};

// The criteria of checked settings; raises TSettingError for no or more than one main choice, and for the
// table export without a table name.
TExcelExportCriteria ExcelExportCriteriaFromSettings(const TSettingValues& Values);

// The sheet of companies or persons, or the table read whole. The table "gebruiker" is never exported: the
// result is then empty. A name that is no table of the database raises TSettingError naming cbxExportTable.
TReportResult ComputeExcelExport(TFbBaseDatabase& Database, const TExcelExportCriteria& Criteria,
                                 const TExportProgress& Progress = nullptr);

// The module's computation: checks the settings (TSettingError before any statement), reads them into the
// criteria and computes, with the title and the criteria in words. The frame calls it with its controls'
// settings and its progress bar, batch mode without progress.
TReportResult ComputeExcelExportSettings(TReportContext& Context, const TSettingValues& Values,
                                         const TExportProgress& Progress = nullptr);

// True for a result of the table export (its table goes to a text file, not to a sheet).
bool IsTabelExportResult(const TReportResult& Result);

// The sheet through modExcel; a table to the batch target as text (batch mode). The frame writes a table to
// the file the user chose itself.
void ExportExcelExportResult(const TReportResult& Result, TmodExcel& Excel);

const TReportModuleSpec& ExportMsExcelModule();
