#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "XODateTime.h"

// Reading a module's settings (name=value, the names of its controls) into its criteria. Every value is
// checked against the module's setting list before any statement runs; a value that does not fit raises
// TSettingError with one Dutch line that names the setting and what it allows.
//
// Value forms: Choice the item text (letter case free) or "#index" (from 0); Flag 1/0 (also ja/nee);
// Date jjjj-mm-dd (also d-m-jjjj), empty for "no date" when the default is empty; WholeNumber digits, within
// {minimum, maximum} when Allowed holds them; Text any text.

// The setting of that name, or nullptr.
const TSettingSpec* FindSetting(const std::vector<TSettingSpec>& specs, const std::string& name);

// The value in its normal form (a choice as its item text, a flag as "1"/"0", a date as jjjj-mm-dd);
// raises TSettingError when it does not fit.
std::string CheckSettingValue(const TSettingSpec& spec, const std::string& value);

// The given values checked and normalised, completed with the defaults of the settings that were not given.
// An unknown name raises TSettingError listing the module's settings.
TSettingValues CheckSettings(const std::vector<TSettingSpec>& specs, const TSettingValues& given);

// Typed reading of checked values (as CheckSettings returns them). A name that is missing raises
// TSettingError; these never see unchecked user input in a sound module.
const std::string& SettingText(const TSettingValues& values, const std::string& name);
bool SettingFlag(const TSettingValues& values, const std::string& name);
// The date (TDateTime, no time); raises for an empty value.
TDateTime SettingDate(const TSettingValues& values, const std::string& name);
// False for an empty value ("no date").
bool SettingHasDate(const TSettingValues& values, const std::string& name);
int SettingWholeNumber(const TSettingValues& values, const std::string& name);
// Position of the chosen item in the setting's Allowed list.
int SettingChoiceIndex(const std::vector<TSettingSpec>& specs, const TSettingValues& values,
                       const std::string& name);

// Value texts for building settings from criteria (the frames' side).
std::string DateSettingText(TDateTime date);
inline std::string FlagSettingText(bool flag) {
    return flag ? "1" : "0";
}

// A setting spec in one call; Allowed as given.
TSettingSpec Setting(std::string name, TSettingKind kind, std::string defaultValue, std::string description,
                     std::vector<std::string> allowed = {});

// The lines --help shows for the settings: name, kind, default and the allowed values.
std::string SettingsHelp(const std::vector<TSettingSpec>& specs);

// A value as it may be quoted in a message: control characters written as \xNN, cut after 80 characters.
std::string QuotedSettingValue(const std::string& value);
