#pragma once

#include <string>
#include <vector>

#include "CheckListSetting.h"
#include "ReportModule.h"
#include "ResultTable.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"

class TFbBaseDatabase;

// "Bestuurlijke maatregelen": the inspections of a period with the violations found and the measures
// taken, or, with "Niet in behandeling", the inspections whose case was not taken into treatment.

// The three checked lists, each in the order of its reference table's ids.
struct TMaatregelLists {
    std::vector<TCheckListItem> Dossiersoorten;  // overtredinggroep above 1
    std::vector<TCheckListItem> Aanleidingen;    // overtredingtype above 0
    std::vector<TCheckListItem> Beslissingen;    // maatregel
};
TMaatregelLists ReadMaatregelLists(TFbBaseDatabase& Database);

// Positions of the fixed lists "Type pand" and "Rapport" (0 is the empty item: no condition).
const std::vector<std::string>& TypePandItems();
const std::vector<std::string>& TypeControleItems();

struct TBestuurlijkeMaatregelCriteria {
    // Ids of the ticked items.
    std::vector<int> Dossiersoorten;
    std::vector<int> Aanleidingen;
    std::vector<int> Beslissingen;
    // The period of the inspection date, both ends included, each with its time of day.
    TDateTime Van = 0;
    TDateTime Tot = 0;
    bool Spoedsluiting = false;
    bool NietInBehandeling = false;
    std::string Reden;  // part of the case's assessment, with "Niet in behandeling"
    int TypePand = 0;
    int TypeControle = 0;
    TSubjectCriteria Subject;
};

// What the statement's rows are.
enum class TMaatregelRows {
    Controles,               // inspections not taken into treatment ("Niet in behandeling")
    MaatregelRijen,          // measure rows: both or neither of "Aanleiding" and "Beslissing" ticked
    ControlesPerAanleiding,  // distinct inspections: only "Aanleiding" ticked
    ControlesPerBeslissing,  // distinct inspections: only "Beslissing" ticked
};
TMaatregelRows MaatregelRowsFor(const TBestuurlijkeMaatregelCriteria& Criteria);

// The statement for the criteria, the period and the typed reason as parameters; SubjectFilter is the
// search screen's condition ("subjectnr in (...)"), empty when it sets none.
TSqlStatement BestuurlijkeMaatregelSql(const TBestuurlijkeMaatregelCriteria& Criteria,
                                       const TSqlStatement& SubjectFilter);

// The list: eight columns, ordered by name. Inspections whose row is missing are skipped.
TResultTable ComputeBestuurlijkeMaatregelen(TFbBaseDatabase& Database,
                                            const TBestuurlijkeMaatregelCriteria& Criteria);

// The column captions 5 and 6, which depend on "Niet in behandeling".
std::vector<std::string> BestuurlijkeMaatregelCaptions(bool NietInBehandeling);

// The criteria from setting values; raises TSettingError before the report's statement runs.
TBestuurlijkeMaatregelCriteria BestuurlijkeMaatregelCriteriaFromSettings(const TSettingValues& Values,
                                                                         const TMaatregelLists& Lists,
                                                                         TDateTime Now);

// The criteria in words for the result's heading: the period, the ticked items by their texts (not with "Niet
// in behandeling", which ignores them), the inspection conditions and the subject criteria.
std::vector<std::string> BestuurlijkeMaatregelCriteriaLines(const TBestuurlijkeMaatregelCriteria& Criteria,
                                                            const TMaatregelLists& Lists);

const TReportModuleSpec& BestuurlijkeMaatregelenModule();
