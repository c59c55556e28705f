#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Chart.h"
#include "CommonSettings.h"
#include "ProcesStappenCodes.h"
#include "ReportModule.h"
#include "SqlStatement.h"

class TFbBaseDatabase;

// The calculation of the process-step count reports ("Gestarte zaken", "Rappels", "Voornemens",
// "Handhaving"): per series, the flag-history rows with one of its codes dated within the chosen period, per
// month, week or day; the first and last bucket hold only the days of the period.

struct TStapCriteria {
    // -1 for "allemaal".
    int GebruikerID = -1;
    std::string GebruikerText = "allemaal";
    // 0 per month, 1 per week, 2 per day.
    int Periode = 0;
    double Van = 0;
    double Tot = 0;
    // The product type of the product-dependent modules (0 "Alle vergunningen") and its name.
    int ProduktType = 0;
    std::string ProduktTypeText = "Alle vergunningen";
    // The subject condition of "Gestarte zaken" ("SUBJECTNR IN (...)"), empty without subject criteria, and
    // the subject criteria in words, one line each.
    TSqlStatement SubjectFilter;
    std::vector<std::string> SubjectWords;
};

// The series, colours, legend and axes of the module's chart, with the title "Lege grafiek".
void SetupStapChart(TChart& Chart, const TStapModuleDef& def);

// "Gestarte processen door %s, van %s tot %s" with the user's text and both dates as "dd mmmm yy".
std::string StapTitle(const std::string& GebruikerText, double Van, double Tot);

// The process filter and user passed on to the counting: the subject filter with the user as it is; without
// subject criteria a chosen user still restricts the counts (the title names that user), through a filter on
// the user alone (the user's id a parameter).
std::pair<TSqlStatement, int> StapProcesFilter(const TSqlStatement& SubjectFilter, int GebruikerID);

// The whole calculation. Sets the title and the left axis, then counts every series in order. For a product
// type without vocabulary all series are cleared. A database error ends the calculation at the series it
// happened in: the series before it keep their new points, that one and the rest their old ones.
void ComputeStapTelling(TFbBaseDatabase& Database, const TStapModuleDef& def, const TStapCriteria& Criteria,
                        TChart& Chart);

// Something to print or export: one of the tested series counts a step.
bool StapChartHasResult(const TChart& Chart, const TStapModuleDef& def);

// ---- The modules ----
// The choices of the criteria that come from the database: the users, and the product types for the
// product-dependent members (empty for the others). A calculation reads them once, for its settings and
// for reading the checked values back.
struct TStapChoices {
    TGebruikerChoice Users;
    TProduktTypeChoice ProduktTypes;
    static TStapChoices Read(TReportContext& Context, const TStapModuleDef& def);
};
// Settings: cbxGebruiker, dtpVan, dtpTot, cbxProduktType (product-dependent members only), rbPerMaand,
// rbPerWeek, rbPerDag.
std::vector<TSettingSpec> StapSettings(TReportContext& Context, const TStapModuleDef& def);
std::vector<TSettingSpec> StapSettings(TReportContext& Context, const TStapModuleDef& def,
                                       const TStapChoices& Choices);
// The criteria of checked values (CheckSettings with StapSettings); the subject filter stays empty.
TStapCriteria StapCriteriaFromSettings(const TStapModuleDef& def, const TStapChoices& Choices,
                                       const TSettingValues& Checked);
// The criteria in words, one line each: the period, the grouping, the user, the product type
// (product-dependent members) and the subjects ("Gestarte zaken").
std::vector<std::string> StapCriteriaWords(const TStapModuleDef& def, const TStapCriteria& Criteria);
// Result: Charts[0], the module's chart; the title is the chart's title, the criteria StapCriteriaWords.
TReportResult ComputeStapResult(TReportContext& Context, const TStapModuleDef& def,
                                const TStapCriteria& Criteria);
// The module description (settings, computation) of a member without criteria of its own (Rappels,
// Voornemens, Handhaving). Its result renders through the workbook renderer of every result.
TReportModuleSpec StapModuleSpec(const char* Key, const char* Caption, TStapModule Module);
