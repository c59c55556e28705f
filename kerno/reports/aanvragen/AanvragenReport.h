#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ResultTable.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"
#include "xodblib.h"

class TFbBaseDatabase;

// The two application lists: the cases (ZAAK) whose application date lies in a period, decided ones
// ("Afgeronde aanvragen") or undecided ones ("Lopende aanvragen"), one row per case, or one count per product
// type ("Aggregeren").
//
// A case counts as decided when its decision text is neither null nor empty; a case with an empty decision
// is therefore listed as undecided only, never in both lists.

enum class TAanvragenSoort { Afgerond, Lopend };

struct TAanvragenCriteria {
    TAanvragenSoort Soort = TAanvragenSoort::Afgerond;
    // The key of the chosen product type: 0 "Alle vergunningen", -1 nothing chosen, 1 or more a type.
    int ProduktType = 0;
    // The period, both moments with their time of day.
    TDateTime Van = 0;
    TDateTime Tot = 0;
    // The user chosen above "allemaal".
    std::optional<int> GebruikerID;
    // The decision chosen above the empty item ("Afgeronde aanvragen" only).
    std::optional<std::string> Besluit;
    // The intake channel, when the channel filter is on and a channel is chosen.
    std::optional<int> IndienKanaal;
    bool Aggregeren = false;
    // "Inclusief Bijzonderheid": without it product type 28 is never listed.
    bool IncBijzonderheid = false;
    // The subject search screen's criteria.
    TSubjectCriteria Subject;
};

// The statement of the list or the aggregation, composed as the criteria ask; the period and the decision
// are parameters.
TSqlStatement AanvragenSql(const TAanvragenCriteria& Criteria, TDatabaseType DatabaseType);

// The decisions offered in the "Besluit" choice: an empty item, then every distinct non-empty decision text.
std::vector<std::string> ReadBesluiten(TFbBaseDatabase& Database);

// The column captions of the list of one kind (11 for decided cases, 9 for undecided ones), or of the
// aggregation ("Produkttype", "Hoeveelheid").
std::vector<std::string> AanvragenCaptions(TAanvragenSoort Soort, bool Aggregeren);

// Runs the statement and fills the table: the columns of the mode, one row per case or product type.
// Dates are shown "d-m-yyyy" and keep their day as value. The deadline of an undecided case without one
// carries the moment Now as value, so that sorting puts it among the deadlines around now; that of a decided
// case carries none and sorts first. A database error leaves no partial table behind: it is raised.
TResultTable ComputeAanvragen(TFbBaseDatabase& Database, const TAanvragenCriteria& Criteria, double Now);
