#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"

class TFbQuery;

// Reading the setting values of the permit reports (verleende vergunningen, vergunningen, publicatie
// vergunningen, aanvraag en verlening) into their criteria. A value that is missing takes the setting's
// default; a value that does not fit raises TSettingError naming the setting and what it takes.
namespace PermitSettings {

// The value given for the setting, or its default.
std::string ValueOf(const TSettingValues& values, const TSettingSpec& spec);
// "1" or "0".
bool Flag(const TSettingValues& values, const TSettingSpec& spec);
// A date as yyyy-mm-dd, returned as TDateTime at midnight.
double Date(const TSettingValues& values, const TSettingSpec& spec);
// A whole number within spec.Allowed = {minimum, maximum} when given.
int WholeNumber(const TSettingValues& values, const TSettingSpec& spec);
// One of spec.Allowed, exactly; returns its position.
int Choice(const TSettingValues& values, const TSettingSpec& spec);
// Two radio buttons: whether `on` is chosen. Setting either one decides; both given must not contradict.
bool RadioChoice(const TSettingValues& values, const TSettingSpec& on, const TSettingSpec& other);
// Raises TSettingError for a name that none of the specs has.
void CheckNames(const TSettingValues& values, const std::vector<TSettingSpec>& specs);

// yyyy-mm-dd of a TDateTime, the form of date defaults.
std::string DateSetting(double value);

}  // namespace PermitSettings

// The reasons of application offered by the permit reports' reason boxes.
const std::vector<std::string>& RedenAanvraagItems();

// A text typed into an editable reason or decision box, ready to stand between quotes in a comparison with
// Lower(column): cut to the longest text that is searched for, lower-cased like the database does, quotes
// doubled. A text longer than the column can never match, so cutting it keeps the result (empty) the same.
std::string LowerSQLText(const std::string& typed);

// The index of the last column of that name: statements that select "table.*" together with
// "zaak.registratienummer" hold two columns of that name, and the case's one comes last.
int LastFieldIndex(const TFbQuery& query, const std::string& name);
