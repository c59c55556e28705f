#pragma once

// Turns the criteria of the subject search screen into SQL: the subject query (line by line), the case
// conditions collected when the caller searches for cases, the permit sub-select for callers that treat the
// permit criteria themselves, and the subject filter that report frames append to their statements.
//
// Every typed text, number and date travels as a parameter of the statement (TSqlStatement), never in its
// text, so a search keeps the user's characters: an apostrophe is searched for like any other character, and
// in a contains-search "%" and "_" match only themselves (LIKE ... ESCAPE). Before that, each text is cut to
// MaxCriterionLength characters and control characters become blanks. Operators come from a fixed list and
// ids from the lookup lists, never from typing.

#include <string>
#include <vector>

#include "SqlStatement.h"
#include "SubjectCriteria.h"
#include "xodblib.h"

// The longest typed text that is searched for (in characters); the entry fields hold no more.
inline constexpr int MaxCriterionLength = 255;

struct TSubjectQueryOptions {
    // Leave the permit criteria out of the subject query; the caller uses MakeVergunningQuery itself.
    bool SeperateVergunningSQL = false;
    // Select SUBJECTID only (else whole subject rows).
    bool JustSubjectID = false;
    TDatabaseType DatabaseType = dtInterbase;
};

struct TSubjectQuery {
    std::vector<TSqlStatement> Lines;
    // At least one criterion line was added to the subject query.
    bool AddedValue = false;
    // Case conditions collected when searching for cases; each begins with a blank.
    TSqlStatement ZakenSql;
    // "Statisch archief" was on: deleted subjects are included.
    bool StatischArchief = false;
    // The kind of database the query was built for.
    TDatabaseType DatabaseType = dtInterbase;
};

// The subject query for the criteria (the screen's MakeQuery). Raises XOException for a terrace operator
// outside the fixed list.
TSubjectQuery MakeSubjectQuery(const TSubjectCriteria& Criteria, const TSubjectQueryOptions& Options,
                               bool LookingForZaken);

// A permit kind is chosen or a date is given (the registration number does not count).
bool HeeftVergunningInformatie(const TSubjectCriteria& Criteria);

// The permit condition for VERGUNNING (or, with Geschiedenis, GES_VERGUNNING) rows, without a leading "AND";
// empty when there is no permit criterion.
TSqlStatement VergunningConditie(const TSubjectCriteria& Criteria, TDatabaseType DatabaseType,
                                 bool Geschiedenis);
// The same for ONTHEFFING rows.
TSqlStatement OntheffingConditie(const TSubjectCriteria& Criteria, TDatabaseType DatabaseType);

// Adds one line: the sub-select of the ids of the permits (or history permits) that meet the permit
// criteria. Only meaningful when HeeftVergunningInformatie is true.
void MakeVergunningQuery(const TSubjectCriteria& Criteria, TDatabaseType DatabaseType,
                         std::vector<TSqlStatement>& SQL, bool Geschiedenis);

// The subject query: its lines joined with line breaks.
TSqlStatement SubjectQueryStatement(const TSubjectQuery& Query);

// The caller's format text (one "%s") with the subject query in it, or, without criteria, the all-subjects
// query when AllIfEmpty (else nothing); then the case conditions.
TSqlStatement SubjectFilterStatement(const TSubjectQuery& Query, const std::string& FormatText,
                                     bool AllIfEmpty);

// The lines joined with line breaks.
std::string JoinSQLLines(const std::vector<std::string>& Lines);
TSqlStatement JoinSQLLines(const std::vector<TSqlStatement>& Lines);

// "(4, 9, 12)". An empty list gives "(NULL)", which matches nothing but keeps the statement valid.
std::string IdListText(const std::vector<int>& IDs);

// A typed text made fit for SQL building: cut to MaxCriterionLength characters, control characters and
// invalid UTF-8 replaced, NOT trimmed.
std::string SanitizeCriterionText(const std::string& Text);

// Lower case for every letter (UTF-8), as the database's LOWER() does for the UTF8 character set.
std::string LowerCaseSQL(const std::string& Text);
