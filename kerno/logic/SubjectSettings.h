#pragma once

#include <vector>

#include "ReportModule.h"
#include "SubjectCriteria.h"
#include "xodblib.h"

// The settings of the subject search screen that report modules embed, named after its controls
// (txtNaam, txtPlaats, chkStatischArchief, dtpAanvraagDatumNa, ...), and their mapping to and from the
// screen's criteria value. A module that embeds the screen appends SubjectSettingSpecs() to its own settings
// and reads the criteria with SubjectCriteriaFromSettings.
//
// Choices that come from the database (district, area, police team, type of establishment, extra info, the
// permit kind) and the address chosen in the street table are not settings: in batch mode they stay empty,
// which is no condition. A frame passes them on through the criteria it reads from the screen itself.
std::vector<TSettingSpec> SubjectSettingSpecs();

// The criteria of checked values (see CheckSettings); settings that are absent leave their field empty.
TSubjectCriteria SubjectCriteriaFromSettings(const TSettingValues& values);

// The settings of the criteria's fields that have one (the inverse of SubjectCriteriaFromSettings for those).
TSettingValues SubjectCriteriaToSettings(const TSubjectCriteria& criteria);

// The subject condition of a report statement for the criteria: the format text (one "%s") around the
// subject query, as the embedded screen's MakeSubjectFilter gives it; empty without subject criteria unless
// AllIfEmpty.
struct TSubjectFilterOptions {
    bool LookingForZaken = false;
    bool AllIfEmpty = false;
    bool SeperateVergunningSQL = false;
    bool JustSubjectID = true;
};
std::string SubjectFilter(const TSubjectCriteria& criteria, TDatabaseType databaseType,
                          const std::string& formatText, const TSubjectFilterOptions& options);
