// The subject search keeps the user's characters: an apostrophe is searched for like any other character,
// "%" and "_" match only themselves, and whatever is typed travels as a parameter value, never as part of
// the statement, so it cannot change what the statement does.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SqlStatement.h"
#include "SubjectQueryBuilder.h"
#include "SubjectSearchData.h"
#include "TestDatabase.h"
#include "uFbBaseDatabase.h"

namespace {

using Ids = std::set<int>;

// Every test shares one filled database and one connected session, built once in SetUpTestSuite
// and released in TearDownTestSuite, so rows left by one test are seen by the next.
class SubjectSearchCharacters : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        db_ = std::make_unique<TTestDatabase>();
        FillSubjectSearchData(*db_);
        // Each business comes with a near twin that a wildcard or dropped character would also
        // match: 21 and 22 differ only by the apostrophe, 23 has "50%" where 24 has "50 x", 25 has
        // "De_Vries" where 26 has "DeXVries".
        AddBusiness(21, "Club 't Gemeentehuis", "'s-Hertogenbosch");
        AddBusiness(22, "Club t Gemeentehuis", "Hertogenbosch");
        AddBusiness(23, "Korting 50% Bar", "Breda");
        AddBusiness(24, "Bar 50 x per week", "Breda");
        AddBusiness(25, "De_Vries Horeca", "Tilburg");
        AddBusiness(26, "DeXVries Horeca", "Tilburg");
        AddBusiness(27, "Wow! Bar", "Tilburg");
        // Read as a pattern, "0% r" would also hit 24's "1000 rookvrij", since "0", then anything,
        // then " r" fits both notes.
        db_->AddRow("AANTEKENING",
                    {{"SUBJECTNR", 23}, {"NAAM", "bijzonderheden"}, {"AANTEKENING", "100% rookvrij"}});
        db_->AddRow("AANTEKENING",
                    {{"SUBJECTNR", 24}, {"NAAM", "bijzonderheden"}, {"AANTEKENING", "1000 rookvrij"}});
        // "2026_01" against "2026x01" lets "6_0" tell a literal underscore from a one-character
        // wildcard.
        db_->AddRow(
            "ZAAK",
            {{"ZAAKID", 2021}, {"SUBJECTNR", 21}, {"PRODUKTTYPENR", 1}, {"REGISTRATIENUMMER", "2026_01"}});
        db_->AddRow(
            "ZAAK",
            {{"ZAAKID", 2022}, {"SUBJECTNR", 22}, {"PRODUKTTYPENR", 1}, {"REGISTRATIENUMMER", "2026x01"}});
        session_ = std::make_unique<TFbBaseDatabase>();
        db_->ConfigureSession(*session_);
        session_->Connect();
    }
    static void TearDownTestSuite() {
        // The session goes before the database it was configured from.
        session_.reset();
        db_.reset();
    }
    // BEDRIJFID is 100 + id, so subject 21 gets business 121, clear of the 101 to 106 in the
    // shared data.
    static void AddBusiness(int id, const char* naam, const char* plaats) {
        db_->AddRow("SUBJECT", {{"SUBJECTID", id}, {"NAAM", naam}});
        db_->AddRow("BEDRIJF", {{"BEDRIJFID", 100 + id}, {"SUBJECTNR", id}, {"PLAATS", plaats}});
    }

    // Collects the first column as integers into a set, so repeated ids and row order do not
    // affect comparisons.
    static Ids Run(const TSqlStatement& sql) {
        Ids ids;
        TQueryGuard q(session_->OpenQuery(sql));
        for (; !q->Eof(); q->Next()) {
            ids.insert(q->Fields(0).AsInteger());
        }
        return ids;
    }

    // JustSubjectID makes the query yield only subject ids, which lets it sit inside an IN list.
    static TSubjectQuery Query(const TSubjectCriteria& c, bool lookingForZaken = false) {
        TSubjectQueryOptions options;
        options.JustSubjectID = true;
        return MakeSubjectQuery(c, options, lookingForZaken);
    }

    // The subjects the query selects, run with its values as parameters.
    static Ids Subjects(const TSubjectQuery& query) {
        return Run("SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (" + SubjectQueryStatement(query) + ")");
    }

    // The same query in a caller's statement, through the subject filter.
    static Ids FilteredCases(const TSubjectQuery& query) {
        // "WHERE 1=1" gives the filter's " AND" fragment a condition to follow.
        return Run("SELECT DISTINCT SUBJECTNR FROM ZAAK WHERE 1=1" +
                   SubjectFilterStatement(query, " AND SUBJECTNR IN (%s)", false));
    }

    static inline std::unique_ptr<TTestDatabase> db_;
    static inline std::unique_ptr<TFbBaseDatabase> session_;
};

struct TCharacterCase {
    const char* Field;
    const char* Typed;
    Ids Expected;
};

// Any other field name leaves the criteria default-constructed.
void Set(TSubjectCriteria& c, const std::string& field, const std::string& typed) {
    if (field == "Naam") {
        c.Naam = typed;
    } else if (field == "Plaats") {
        c.Plaats = typed;
    } else if (field == "Bijzonderheden") {
        c.Bijzonderheden = typed;
    } else if (field == "RegistratieNummer") {
        c.RegistratieNummer = typed;
    }
}

TEST_F(SubjectSearchCharacters, TypedCharactersMatchOnlyThemselves) {
    // Each expected set takes the character literally: as wildcards "5%" would match both 23 and
    // 24, and "e_v" also 26's "eXV", yet the rows expect nothing and {25}; "O'BRIEN'S" finding 5
    // shows case is ignored.
    const TCharacterCase cases[] = {
        {"Naam", "'t Gem", {21}},
        {"Naam", "Club 't Gemeentehuis", {21}},
        {"Naam", "O'Brien", {5}},
        {"Naam", "O'BRIEN'S", {5}},
        {"Naam", "50%", {23}},
        {"Naam", "5%", {}},
        {"Naam", "50 x", {24}},
        {"Naam", "%", {23}},
        {"Naam", "e_v", {25}},
        {"Naam", "_", {25}},
        {"Naam", "!", {27}},
        {"Naam", "w!", {27}},
        {"Naam", "x' OR '1'='1", {}},
        {"Naam", "%' OR SUBJECTID > 0 OR NAAM LIKE '%", {}},
        {"Plaats", "'s-Hertogenbosch", {21}},
        {"Bijzonderheden", "0% r", {23}},
        {"Bijzonderheden", "'", {}},
        {"RegistratieNummer", "6_0", {21}},
        {"RegistratieNummer", "6%0", {}},
    };
    // Counted before the loop so the last check shows no typed string, including the SQL-shaped
    // ones, changed SUBJECT.
    const int subjectsBefore = db_->QueryInt("SELECT COUNT(*) FROM SUBJECT");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " \"" + c.Typed + "\"");
        TSubjectCriteria criteria;
        Set(criteria, c.Field, c.Typed);
        const TSubjectQuery query = Query(criteria);
        EXPECT_EQ(Subjects(query), c.Expected);
        // The case statement with the subject filter selects the subjects among those with cases.
        Ids withCases;
        // Only expected subjects owning a ZAAK row remain: for "'t Gem" subject 21 has case 2021
        // and stays, while for "50%" subject 23 has none and the set is empty.
        for (int id : c.Expected) {
            if (db_->QueryInt("SELECT COUNT(*) FROM ZAAK WHERE SUBJECTNR = " + std::to_string(id)) > 0) {
                withCases.insert(id);
            }
        }
        EXPECT_EQ(FilteredCases(query), withCases);
        // The typed text is a value of the statement, not a part of its text.
        const std::string typed = c.Typed;
        // One- and two-character strings such as "%" or "'" are skipped, since such characters
        // turn up in SQL text anyway.
        if (typed.size() >= 3) {
            const std::string text = SubjectQueryStatement(query).Text();
            EXPECT_EQ(text.find(typed), std::string::npos) << text;
            // Also looks for the typed text as LowerCaseSQL renders it.
            EXPECT_EQ(text.find(LowerCaseSQL(typed)), std::string::npos) << text;
        }
    }
    EXPECT_EQ(db_->QueryInt("SELECT COUNT(*) FROM SUBJECT"), subjectsBefore);
}

// The registration number restricts cases directly when the caller searches for cases.
TEST_F(SubjectSearchCharacters, RegistrationNumberForCasesKeepsItsCharacters) {
    // Only case 2021 ("2026_01") may come back, not 2022 ("2026x01"), which "_" as any one
    // character would also match.
    TSubjectCriteria criteria;
    criteria.RegistratieNummer = "6_0";
    const TSubjectQuery query = Query(criteria, true);
    EXPECT_EQ(Run("SELECT ZAAKID FROM ZAAK WHERE 1=1" +
                  SubjectFilterStatement(query, " AND SUBJECTNR IN (%s)", false)),
              (Ids{2021}));
}

}  // namespace
