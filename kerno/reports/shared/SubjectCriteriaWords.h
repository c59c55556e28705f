#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "SubjectCriteria.h"

// The embedded subject search screen's criteria in words, for the criteria lines of a report that embeds it:
// one line per subject setting whose checked value differs from its default ("Naam van het subject (bevat):
// Zon", "Aanvraagdatum na: 01-03-2025", "Ook verwijderde subjecten (statisch archief): ja"). Empty without
// subject criteria.
// Every module that embeds the screen names its subject criteria with these words, so that one criterion
// reads the same in every report. A list choice is named by its text where the screen keeps it (the permit
// kind, the district) and by its number where it keeps only that (the police team).
std::vector<std::string> SubjectCriteriaWords(const TSettingValues& values);
// The same for the criteria value of the screen (through its settings, SubjectCriteriaToSettings).
std::vector<std::string> SubjectCriteriaWords(const TSubjectCriteria& criteria);
