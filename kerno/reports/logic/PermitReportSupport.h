#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "SubjectCriteria.h"

class TFbQuery;
class TmodExcel;

// What the permit reports (verleende vergunningen, vergunningen, publicatie vergunningen, aanvraag en
// verlening) share: the reasons of application, the way a typed reason or decision enters SQL, and reading
// the case's registration number from statements that select it twice.

// The reasons of application offered by the permit reports' reason boxes.
const std::vector<std::string>& RedenAanvraagItems();

// A text typed into an editable reason or decision box, ready to stand between quotes in a comparison with
// Lower(column): cut to the longest text that is searched for, lower-cased like the database does, quotes
// doubled. A text longer than the column can never match, so cutting it keeps the result (empty) the same.
std::string LowerSQLText(const std::string& typed);

// The index of the last column of that name: statements that select "table.*" together with
// "zaak.registratienummer" hold two columns of that name, and the case's one comes last.
int LastFieldIndex(const TFbQuery& query, const std::string& name);

// Two radio buttons given as settings: whether `on` is chosen. Setting either one decides; both given must
// not contradict (TSettingError). Checked are the values as CheckSettings returns them.
bool RadioChoice(const TSettingValues& given, const TSettingValues& checked, const std::string& on,
                 const std::string& other);

// The workbook of a permit list (the first table of the result): the captions in row 1, then per row its
// first cell and, when that is not empty, the other cells that are not empty (as text the export reads).
void ExportPermitList(const TReportResult& Result, const std::vector<std::string>& Captions,
                      TmodExcel& Excel);

// A period of whole days as the permit reports read it: from 00:00 on the first day (PeriodeBegin) up to,
// not including, 00:00 after the last day (PeriodeEinde), so that "column >= begin and column < end" counts
// every moment of the last day too.
double PeriodeBegin(double van);
double PeriodeEinde(double tot);
// "Periode: 01-01-2025 t/m 01-03-2025".
std::string PeriodeCriterium(double van, double tot);

// The subject search screen's criteria in words, one line per criterion entered ("Naam bevat: Zon",
// "Aanvraagdatum na: 01-01-2025"); none without criteria.
std::vector<std::string> SubjectCriteriaText(const TSubjectCriteria& c);

// "a, b, c" for a setting's description.
std::string ItemList(const std::vector<std::string>& items);
