#pragma once

#include "AanvragenReport.h"
#include "ReportModule.h"

// The module of one of the two application lists: settings (the frame's control names), their check into
// criteria and the computation; the list is exported by the workbook of every result. "Afgeronde aanvragen"
// and "Lopende aanvragen" differ only in the decision choice, which the undecided list lacks.

// The criteria that the settings describe; raises TSettingError for a value that does not fit, before the
// list's statement runs. The period is one of whole days.
TAanvragenCriteria AanvragenCriteriaFromSettings(TAanvragenSoort Soort, TReportContext& Context,
                                                 const TSettingValues& Values);
// The same, adding the criteria in words to Lines (the period, product, user, decision, channel and the
// subject criteria).
TAanvragenCriteria AanvragenCriteriaFromSettings(TAanvragenSoort Soort, TReportContext& Context,
                                                 const TSettingValues& Values,
                                                 std::vector<std::string>* Lines);

std::vector<TSettingSpec> AanvragenSettings(TAanvragenSoort Soort, TReportContext& Context);

TReportModuleSpec AanvragenModuleSpec(TAanvragenSoort Soort);
