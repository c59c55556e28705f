#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ReportModule.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"
#include "xodblib.h"

class TFbBaseDatabase;

// "Verleende vergunningen": the decided applications that meet the criteria, one row each, from the case
// table or (for periods before release 3.4) from the permit and permit-history tables; and per product type
// the statistics of the cases: applications, decisions, average lead time, fees and front-office intake.

struct TVerleendeVergunningenCriteria {
    bool Reden = false;  // chkReden
    std::string RedenAanvraag = "vernieuwing";
    bool Besluit = true;  // chkBesluit
    std::string BesluitTekst = "verleend";
    bool VoorPelvan34 = false;     // chkVergunning: the list from the permit tables
    bool IndienKanaal = false;     // chkIndienKanaal
    int IndienKanaalID = -1;       // the chosen intake channel, -1 when none is chosen
    std::string IndienKanaalNaam;  // its description, for the criteria in words
    TSubjectCriteria Subject;
    // The module registry's "Inclusief Bijzonderheid" switch: product type 28 included.
    bool IncBijzonderheid = false;
};

const std::vector<std::string>& BesluitItems();

// The case statement of the list and the statistics.
TSqlStatement VerleendeVergunningenZaakSql(const TVerleendeVergunningenCriteria& c,
                                           TDatabaseType DatabaseType);
// The statement on the permit table, or with Geschiedenis on the permit-history table.
TSqlStatement VerleendeVergunningenVergunningSql(const TVerleendeVergunningenCriteria& c,
                                                 TDatabaseType DatabaseType, bool Geschiedenis);

// The statistics of one product type.
struct TProduktInfo {
    int FProduktTypeNR = 0;
    int FAantal = 0;
    int FAantalBesluiten = 0;
    // The decided cases whose lead time is known (both dates present); the average divides by these.
    int FAantalDoorlooptijden = 0;
    int FBesluitVerleend = 0;
    int FBesluitGeweigerd = 0;
    int FBesluitAnders = 0;
    std::int64_t FTotaalDoorloopTijd = 0;
    // Fees in cents; summed in 64 bits so that a large municipality's totals cannot overflow.
    std::int64_t FLegesNietBetaald = 0;
    std::int64_t FLegesBetaald = 0;
    int FViaFO = 0;

    int BesluitTotaal() const { return FBesluitVerleend + FBesluitGeweigerd + FBesluitAnders; }
    // Whole days, fraction cut off; 0 when no decided case has a lead time.
    std::int64_t GemDoorloopTijd() const;
};

// The list rows (the table of the screen); a database error ends the calculation with the rows added so far
// kept in List.
void ComputeVerleendeVergunningenList(TFbBaseDatabase& Database, const TVerleendeVergunningenCriteria& c,
                                      TResultTable& List);
// The product types in the order of their first case in the statement's result.
std::vector<TProduktInfo> ComputeProduktStatistiek(TFbBaseDatabase& Database,
                                                   const TVerleendeVergunningenCriteria& c);
// The statistics' table: its title line, the sheet name of the day, one row per product type.
TResultTable ProduktStatistiekTable(TFbBaseDatabase& Database, const std::vector<TProduktInfo>& infos,
                                    double Today);

// The criteria in words: decision, reason, intake channel, the permits and the source of the list, then the
// subject search screen's criteria. Bijzonderheid names product type 28 as the database calls it.
std::vector<std::string> VerleendeVergunningenCriteriaText(const TVerleendeVergunningenCriteria& c,
                                                           const std::string& Bijzonderheid);

std::vector<TSettingSpec> VerleendeVergunningenSettings(TReportContext& Context);
// Settings to criteria, the subject search screen's among them; raises TSettingError before any SQL runs.
TVerleendeVergunningenCriteria VerleendeVergunningenCriteria(TReportContext& Context,
                                                             const TSettingValues& Values);
// Result: title and criteria, Tables[0] the list, Tables[1] the statistics per product type (always of the
// cases, also when the list comes from the permit tables). Its workbook holds both, a sheet each.
TReportResult ComputeVerleendeVergunningen(TReportContext& Context, const TVerleendeVergunningenCriteria& c);

const TReportModuleSpec& VerleendeVergunningenModule();
