#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"
#include "xodblib.h"

// The settings of the subject search screen that report modules embed, named after its controls
// (txtNaam, txtPlaats, chkStatischArchief, dtpAanvraagDatumNa, ...), and their mapping to and from the
// screen's criteria value. A module that embeds the screen appends SubjectSettingSpecs() to its own settings
// and reads the criteria with SubjectCriteriaFromSettings; its frame hands the screen's criteria over with
// SubjectCriteriaToSettings, so that screen and batch compute from the same values.
//
// Choices of lists that the screen fills from the database (police team, type of establishment, file kind,
// the info rows, the permit kind, the address of the street table) are settings holding the numbers of the
// chosen items (cbxPolitieTeamNr, cbxInfo1, cbxVergunningNr, AdresNr, ...); empty is no condition. Texts
// carry the length of the column they are compared with, so that a longer text is refused before any SQL.
std::vector<TSettingSpec> SubjectSettingSpecs();

// The criteria of checked values (see CheckSettings); settings that are absent leave their field empty. A
// list of numbers that does not read raises TSettingError naming the setting.
TSubjectCriteria SubjectCriteriaFromSettings(const TSettingValues& values);

// The settings of the criteria's fields that have one (the inverse of SubjectCriteriaFromSettings for those).
TSettingValues SubjectCriteriaToSettings(const TSubjectCriteria& criteria);

// The subject condition of a report statement for the criteria: the format text (one "%s") around the
// subject query, as the embedded screen's MakeSubjectFilter gives it, with the typed values as parameters;
// empty without subject criteria unless AllIfEmpty.
struct TSubjectFilterOptions {
    bool LookingForZaken = false;
    bool AllIfEmpty = false;
    bool SeperateVergunningSQL = false;
    bool JustSubjectID = true;
};
TSqlStatement SubjectFilter(const TSubjectCriteria& criteria, TDatabaseType databaseType,
                            const std::string& formatText, const TSubjectFilterOptions& options);
