#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"

class TFbQuery;

// What the permit reports (verleende vergunningen, vergunningen, publicatie vergunningen, aanvraag en
// verlening) share: the reasons of application, the way a typed reason or decision enters SQL, and reading
// the case's registration number from statements that select it twice.

// The reasons of application offered by the permit reports' reason boxes.
const std::vector<std::string>& RedenAanvraagItems();

// The comparison of Lower(column) with a text typed into an editable reason or decision box: the text
// lower-cased like the database does, as a parameter, every character kept. LowerColumn is the expression
// as it stands ("Lower(zaak.besluit)"), ColumnLength the column's length in characters: a text that is
// longer, or no valid UTF-8, can equal no value of the column and gives a condition that is never true
// (instead of the database's error about a value that does not fit).
TSqlStatement LowerEquals(const std::string& LowerColumn, const std::string& typed, std::size_t ColumnLength);

// The lengths of the columns that typed reasons and decisions are compared with (ZAAK, VERGUNNING,
// GES_VERGUNNING).
inline constexpr std::size_t RedenAanvraagLength = 100;
inline constexpr std::size_t BesluitLength = 50;

// The index of the last column of that name: statements that select "table.*" together with
// "zaak.registratienummer" hold two columns of that name, and the case's one comes last.
int LastFieldIndex(const TFbQuery& query, const std::string& name);

// Two radio buttons given as settings: whether `on` is chosen. Setting either one decides; both given must
// not contradict (TSettingError). Checked are the values as CheckSettings returns them.
bool RadioChoice(const TSettingValues& given, const TSettingValues& checked, const std::string& on,
                 const std::string& other);

// A period of whole days as the permit reports read it: from 00:00 on the first day (PeriodeBegin) up to,
// not including, 00:00 after the last day (PeriodeEinde), so that "column >= begin and column < end" counts
// every moment of the last day too.
double PeriodeBegin(double van);
double PeriodeEinde(double tot);
// "Periode: 01-01-2025 t/m 01-03-2025".
std::string PeriodeCriterium(double van, double tot);

// The setting of that name in specs, to adjust it; raises std::out_of_range when there is none.
TSettingSpec& FindSettingSpec(std::vector<TSettingSpec>& specs, const std::string& name);

// "a, b, c" for a setting's description.
std::string ItemList(const std::vector<std::string>& items);
