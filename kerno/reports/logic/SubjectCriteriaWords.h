#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"

// The embedded subject search screen's criteria in words, for the criteria lines of a report that embeds it:
// one line per subject setting whose checked value differs from its default ("Naam van het subject (bevat):
// Zon", "Aanvraagdatum na: 01-03-2025", "Ook verwijderde subjecten (statisch archief): ja"). Empty without
// subject criteria.
std::vector<std::string> SubjectCriteriaWords(const TSettingValues& values);
