#pragma once

#include <string>
#include <vector>

#include "ReportModule.h"
#include "SqlStatement.h"

class TFbBaseDatabase;

// "Publicatie vergunningen": the permits applied for or granted in a period, for publication, from the permit
// table and then from the permit-history table; each registration number is listed once, the permit table's
// row first.

struct TPublicatieVergunningenCriteria {
    double Van = 0;  // dtpVan
    double Tot = 0;  // dtpTot
    // rbAanvraagDatum: the period applies to the application date; otherwise (rbBekendmaking) to the date of
    // the decision.
    bool AanvraagDatum = false;
    bool Reden = false;  // chkReden
    std::string RedenAanvraag = "vernieuwing";
    bool Evenementen = false;  // chkEvenementen: event permits only, else all but event permits
};

// The statements on the permit table and on the permit-history table; the period's dates and the typed reason
// travel as parameters.
TSqlStatement PublicatieVergunningSql(const TPublicatieVergunningenCriteria& c);
TSqlStatement PublicatieGeschiedenisSql(const TPublicatieVergunningenCriteria& c);

TResultTable EmptyPublicatieList();
// Rows sorted by the text of the first column, as the list shows them. A database error ends the calculation
// with the rows added so far kept in List.
void ComputePublicatieList(TFbBaseDatabase& Database, const TPublicatieVergunningenCriteria& c,
                           TResultTable& List);

std::vector<TSettingSpec> PublicatieVergunningenSettings(TReportContext& Context);
TPublicatieVergunningenCriteria PublicatieVergunningenCriteria(TReportContext& Context,
                                                               const TSettingValues& Values);
// The criteria in words: the period and the date it applies to, the permits, the reason.
std::vector<std::string> PublicatieVergunningenCriteriaText(const TPublicatieVergunningenCriteria& c);
// Title and criteria filled; Tables[0] the list.
TReportResult ComputePublicatieVergunningen(TReportContext& Context,
                                            const TPublicatieVergunningenCriteria& c);

const TReportModuleSpec& PublicatieVergunningenModule();
