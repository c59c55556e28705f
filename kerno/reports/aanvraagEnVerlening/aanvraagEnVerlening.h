#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "SqlStatement.h"

class TFbBaseDatabase;

// "Aanvraag en verlening": the applications received or the decisions taken in a period, one row per flag
// of the flag history that marks the receipt of an application or the decision on it.

struct TAanvraagEnVerleningCriteria {
    double Van = 0;  // dtpVan
    double Tot = 0;  // dtpTot
    // rbAanvraagDatum: applications received; otherwise (rbBekendmaking) decisions taken.
    bool AanvraagDatum = false;
};

// The flag codes of the receipt of an application and of a decision.
const std::vector<std::string>& AanvraagCodes();
const std::vector<std::string>& BesluitCodes();

// The flags of the period, its dates as parameters.
TSqlStatement AanvraagEnVerleningSql(const TAanvraagEnVerleningCriteria& c);

// Columns "Naam bedrijf", "Straat", the date column ("Datum aanvraag" or "Datum besluit"), "Soort
// vergunning"; rows in the statement's order. A database error ends the calculation with the rows added so
// far kept in List.
void ComputeAanvraagEnVerleningList(TFbBaseDatabase& Database, const TAanvraagEnVerleningCriteria& c,
                                    TResultTable& List);
// The list as shown before the first calculation.
TResultTable EmptyAanvraagEnVerleningList();

std::vector<TSettingSpec> AanvraagEnVerleningSettings(TReportContext& Context);
TAanvraagEnVerleningCriteria AanvraagEnVerleningCriteria(TReportContext& Context,
                                                         const TSettingValues& Values);
// The criteria in words: the period, whether applications or decisions are listed, the permits.
std::vector<std::string> AanvraagEnVerleningCriteriaText(const TAanvraagEnVerleningCriteria& c);
// Title and criteria filled; Tables[0] the list.
TReportResult ComputeAanvraagEnVerlening(TReportContext& Context, const TAanvraagEnVerleningCriteria& c);

const TReportModuleSpec& AanvraagEnVerleningModule();
