#pragma once

#include <string>
#include <vector>

#include "Chart.h"
#include "ReportModule.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"
#include "xodblib.h"

class TFbBaseDatabase;

// "Vergunningen": a bar chart of the permits (or exemptions) in force during a year, one bar per kind; and
// the month-by-month overview of that year: the applications that led to a permit and the decisions, per
// permit kind, from the permit table and from the permit-history table. The workbook holds both: the chart as
// the screen shows it, then the monthly overview on a sheet of its own.

struct TVergunningenCriteria {
    // The checked settings the criteria were read from (the criteria lines in words come from them).
    TSettingValues Settings;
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

// The subject filter " AND SUBJECTNR IN (...)", empty without subject criteria; what the user typed travels
// as its parameters, as in every statement below.
TSqlStatement VergunningenSubjectFilter(const TSubjectCriteria& Subject, TDatabaseType DatabaseType);
// The same condition for the history table, through the archived business.
TSqlStatement VergunningenHistorySubjectFilter(const TSqlStatement& SubjectFilter);

TSqlStatement VergunningenCountSql(int Jaar, bool Ontheffing, const TSqlStatement& SubjectFilter);
// The chart as the module shows it before the first computation; the title names the year when one is
// given.
void SetupVergunningenChart(TChart& Chart, int Jaar = 0, bool Ontheffing = false);
void ComputeVergunningenChart(TFbBaseDatabase& Database, const TVergunningenCriteria& c, TChart& Chart);

// One block of the monthly overview: for each kind (in VergunningSoorten order) the count per month and the
// year total; a last row with the month totals.
struct TMaandBlok {
    std::string Titel;      // "Aanvragen die hebben geleid tot een vergunning" or "Besluiten"
    std::string DatumVeld;  // aanvraagdatum or verleningdatum
};
const std::vector<TMaandBlok>& MaandBlokken();
TSqlStatement MaandVergunningSql(const TMaandBlok& blok, double Start, double Einde,
                                 const TSqlStatement& SubjectFilter);
TSqlStatement MaandGeschiedenisSql(const TMaandBlok& blok, double Start, double Einde,
                                   const TSqlStatement& HistorySubjectFilter);
// The monthly overview as one table (sheet "Maandoverzicht"): title line "Overzicht Horeca & Evenementen
// %d"; columns "Overzicht" (the block's title), "Soort", the twelve month names, "Totaal"; per block a row
// per kind and the bold row "Totaal" of the month totals. Columns: see the constants below.
TResultTable ComputeMaandOverzicht(TFbBaseDatabase& Database, const TVergunningenCriteria& c);
constexpr int MaandOverzichtSoortKolom = 1;
constexpr int MaandOverzichtEersteMaand = 2;  // januari; december is +11
constexpr int MaandOverzichtTotaalKolom = 14;
constexpr int MaandOverzichtRijenPerBlok = 11;  // ten kinds and the month totals

// The title and the criteria in words: "Jaar: 2025", "Soort: vergunningen", the subject criteria.
std::vector<std::string> VergunningenCriteriaWords(const TVergunningenCriteria& c);

std::vector<TSettingSpec> VergunningenSettings(TReportContext& Context);
TVergunningenCriteria VergunningenCriteria(TReportContext& Context, const TSettingValues& Values);
// Result: Charts[0] the chart of the permits in force; Tables[0] the monthly overview.
TReportResult ComputeVergunningen(TReportContext& Context, const TVergunningenCriteria& c);

const TReportModuleSpec& VergunningenModule();
