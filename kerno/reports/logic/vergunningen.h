#pragma once

#include <string>
#include <vector>

#include "Chart.h"
#include "ReportModule.h"
#include "SubjectCriteria.h"
#include "xodblib.h"

class TFbBaseDatabase;

// "Vergunningen": a bar chart of the permits (or exemptions) in force during a year, one bar per kind; and,
// as its spreadsheet export, the month-by-month overview of that year: the applications that led to a permit
// and the decisions, per permit kind, from the permit table and from the permit-history table.

struct TVergunningenCriteria {
    int Jaar = 0;              // txtJaar, 1980 to 2030
    bool Ontheffing = false;   // cbxOntheffing: exemptions instead of permits
    TSubjectCriteria Subject;  // the subject search screen, permit criteria included in its subject query
};

// A kind of the monthly overview: its name (the text the history table's product type carries) and its
// product type id.
struct TVergunningSoort {
    std::string Naam;
    int ProduktType = 0;
};
const std::vector<TVergunningSoort>& VergunningSoorten();

// The subject filter " AND SUBJECTNR IN (...)", empty without subject criteria.
std::string VergunningenSubjectFilter(const TSubjectCriteria& Subject, TDatabaseType DatabaseType);
// The same condition for the history table, through the archived business.
std::string VergunningenHistorySubjectFilter(const std::string& SubjectFilter);

std::string VergunningenCountSql(int Jaar, bool Ontheffing, const std::string& SubjectFilter,
                                 TDatabaseType DatabaseType);
// The chart as the module shows it before the first computation.
void SetupVergunningenChart(TChart& Chart);
void ComputeVergunningenChart(TFbBaseDatabase& Database, const TVergunningenCriteria& c, TChart& Chart);

// One block of the monthly overview: for each kind (rows, in VergunningSoorten order) the count per month
// (columns 1 to 12) and the year total (column 13); a last row with the month totals.
struct TMaandBlok {
    std::string Titel;      // "Aanvragen die hebben geleid tot een vergunning" or "Besluiten"
    std::string DatumVeld;  // aanvraagdatum or verleningdatum
    int Offset = 0;         // first sheet row of the block minus one
};
const std::vector<TMaandBlok>& MaandBlokken();
std::string MaandVergunningSql(const TMaandBlok& blok, double Start, double Einde,
                               const std::string& SubjectFilter, TDatabaseType DatabaseType);
std::string MaandGeschiedenisSql(const TMaandBlok& blok, double Start, double Einde,
                                 const std::string& HistorySubjectFilter, TDatabaseType DatabaseType);
// The block's table: title line "Overzicht ... %d", columns "Soort", the twelve month names, "Totaal"; a row
// per kind and the row "Totaal" of the month totals.
TResultTable ComputeMaandOverzicht(TFbBaseDatabase& Database, const TMaandBlok& blok,
                                   const TVergunningenCriteria& c);

// Result: Charts[0] the chart; Tables[0] and Tables[1] the two blocks of the monthly overview, which the
// export writes on one sheet.
void ExportVergunningen(const TReportResult& Result, TmodExcel& Excel);

std::vector<TSettingSpec> VergunningenSettings(TReportContext& Context);
TVergunningenCriteria VergunningenCriteria(TReportContext& Context, const TSettingValues& Values);
TReportResult ComputeVergunningen(TReportContext& Context, const TVergunningenCriteria& c);

const TReportModuleSpec& VergunningenModule();
