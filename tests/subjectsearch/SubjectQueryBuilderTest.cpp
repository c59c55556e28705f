// The SQL texts of the subject query builder, line by line, for the forms that report frames rely on, and the
// values that travel with them as parameters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
#include "XOException.h"

namespace {

using Lines = std::vector<std::string>;

// The texts of the lines, each parameter written as its placeholder.
Lines Texts(const std::vector<TSqlStatement>& lines) {
    // Each line's Text() is taken in order, so comparing against an expected list checks both the
    // wording of every line and the order the builder emits them in.
    Lines texts;
    for (const auto& line : lines) {
        texts.push_back(line.Text());
    }
    return texts;
}

// The values of a statement as the log shows them ("'abc'", "12", "05-01-2010 00:00:00").
Lines Values(const TSqlStatement& statement) {
    Lines values;
    // The values come in the order Params() yields them. Each value's LogText() is what gets
    // compared, so an expected list such as {"'%a%'", "'%a%'"} checks both the values and their
    // order.
    for (const auto& param : statement.Params()) {
        values.push_back(param.second.LogText());
    }
    return values;
}

// Defaults to subject search (not cases), SUBJECTID-only output and permits inside the query.
// Every other option keeps the default that TSubjectQueryOptions gives it.
TSubjectQuery Query(const TSubjectCriteria& c, bool lookingForZaken = false, bool justSubjectID = true,
                    bool seperate = false) {
    TSubjectQueryOptions options;
    options.JustSubjectID = justSubjectID;
    options.SeperateVergunningSQL = seperate;
    return MakeSubjectQuery(c, options, lookingForZaken);
}

TEST(SubjectQueryBuilder, NothingEnteredGivesTheThreeBaseLines) {
    // JustSubjectID is off here, so the first line selects whole rows.
    const auto q = Query({}, false, false);
    EXPECT_EQ(Texts(q.Lines), (Lines{"SELECT * FROM SUBJECT ", "WHERE ", "SUBJECT.DELETED<>1 "}));
    EXPECT_FALSE(q.AddedValue);
    EXPECT_TRUE(q.ZakenSql.IsEmpty());
    // With no criterion, the filter adds nothing when the third argument is false. When it is
    // true, the %s is filled with a subselect of the subjects whose DELETED is not 1.
    EXPECT_TRUE(SubjectFilterStatement(q, " AND SUBJECTNR IN (%s)", false).IsEmpty());
    EXPECT_EQ(SubjectFilterStatement(q, "WHERE SUBJECTNR IN (%s)", true).LogText(),
              "WHERE SUBJECTNR IN (SELECT SUBJECTID FROM SUBJECT WHERE DELETED<>1)");
}

TEST(SubjectQueryBuilder, SubjectIdOnlyWhenAskedOrPermitsSeparate) {
    EXPECT_EQ(Query({}, false, true).Lines[0].Text(), "SELECT SUBJECTID FROM SUBJECT ");
    // The fourth argument alone, with JustSubjectID off, also narrows the select to SUBJECTID.
    EXPECT_EQ(Query({}, false, false, true).Lines[0].Text(), "SELECT SUBJECTID FROM SUBJECT ");
}

// The typed text is trimmed and lowered (every letter), keeps its quotes, and has the wildcards of LIKE and
// the escape character escaped; it is a value of the statement, never a part of its text.
TEST(SubjectQueryBuilder, LikeClauseTrimsKeepsQuotesEscapesWildcardsAndLowersEveryLetter) {
    // Worked examples: "50%" keeps its digits, the typed % becomes !% and the whole is wrapped in
    // %, giving '%50!%%'. "Wow!" doubles the escape character to !!. Quotes stay single and inside
    // the value, so "x' OR '1'='1" is only text to match.
    const struct {
        const char* typed;
        const char* pattern;
    } cases[] = {
        {"  O'Brien ÉÉN  ", "'%o'brien één%'"},
        {"'t Gem", "'%'t gem%'"},
        {"50%", "'%50!%%'"},
        {"a_b", "'%a!_b%'"},
        {"Wow!", "'%wow!!%'"},
        {"x' OR '1'='1", "'%x' or '1'='1%'"},
        {"'''", "'%'''%'"},
    };
    for (const auto& k : cases) {
        TSubjectCriteria c;
        c.Naam = k.typed;
        const auto q = Query(c);
        // These are the three base lines plus one condition line, which numbers its own parameter
        // from :p1.
        ASSERT_EQ(q.Lines.size(), 4u);
        EXPECT_EQ(q.Lines[3].Text(), " AND (LOWER(NAAM) LIKE :p1 ESCAPE '!')") << k.typed;
        EXPECT_EQ(Values(q.Lines[3]), (Lines{k.pattern})) << k.typed;
        EXPECT_TRUE(q.AddedValue);
    }
    // Fields that are blank after trimming add no condition, so AddedValue stays false.
    TSubjectCriteria blank;
    blank.Naam = "   ";
    blank.Leidinggevende = " ";
    EXPECT_FALSE(Query(blank).AddedValue);
}

TEST(SubjectQueryBuilder, BusinessAndPersonSubSelects) {
    TSubjectCriteria c;
    c.Straat = "Dorpsstraat";
    c.Rechtsvorm = 4;
    const auto q = Query(c);
    // The street goes into both the business and the person sub-select. The legal form
    // (Rechtsvorm) goes only into the business one and is written as a literal number, not a
    // parameter. Each line names its parameter :p1.
    EXPECT_EQ(Texts(q.Lines), (Lines{"SELECT SUBJECTID FROM SUBJECT ", "WHERE ", "SUBJECT.DELETED<>1 ",
                                     " AND (SUBJECTID IN", "(SELECT SUBJECTNR FROM BEDRIJF WHERE",
                                     " (LOWER(STRAAT) LIKE :p1 ESCAPE '!')", "AND (RECHTSVORMNR = 4)", ")",
                                     " OR SUBJECTID IN", "(SELECT SUBJECTNR FROM SUBPERSOON WHERE",
                                     " (LOWER(STRAAT) LIKE :p1 ESCAPE '!')", ")", ")"}));
    // Joined, every value has a name of its own.
    const auto whole = SubjectQueryStatement(q);
    // Joining renumbers the parameters, so the person sub-select's copy of the street becomes :p2.
    EXPECT_EQ(Values(whole), (Lines{"'%dorpsstraat%'", "'%dorpsstraat%'"}));
    EXPECT_NE(whole.Text().find("(LOWER(STRAAT) LIKE :p2 ESCAPE '!')"), std::string::npos);
}

// A street that ends in a house number finds that number only; the typed characters that are special in
// the pattern are escaped. Without a number, or for another engine, the street is found anywhere.
TEST(SubjectQueryBuilder, AStreetWithAHouseNumberFindsThatNumberOnly) {
    // Each case holds the typed street, the condition line expected at index 5 and that line's
    // single value.
    struct Case {
        const char* Straat;
        const char* Condition;
        const char* Value;
    };
    // A street that ends in digits uses SIMILAR TO with ([^0-9]%)? after the number. "kerkstraat
    // 1" may then be followed by nothing or by a non-digit and anything, but not by another digit.
    // "Kerkstraat 1a" and a bare "12" do not qualify, so they fall back to LIKE.
    for (const Case& k : std::vector<Case>{
             {"Kerkstraat 1", " (LOWER(STRAAT) SIMILAR TO :p1 ESCAPE '!')", "'%kerkstraat 1([^0-9]%)?'"},
             {" Van [Gogh]_(straat)% 12 ", " (LOWER(STRAAT) SIMILAR TO :p1 ESCAPE '!')",
              "'%van ![gogh!]!_!(straat!)!% 12([^0-9]%)?'"},
             {"Kerkstraat", " (LOWER(STRAAT) LIKE :p1 ESCAPE '!')", "'%kerkstraat%'"},
             {"Kerkstraat 1a", " (LOWER(STRAAT) LIKE :p1 ESCAPE '!')", "'%kerkstraat 1a%'"},
             {"12", " (LOWER(STRAAT) LIKE :p1 ESCAPE '!')", "'%12%'"},
         }) {
        TSubjectCriteria c;
        c.Straat = k.Straat;
        // Choosing a business puts the base lines, the IN opener and the BEDRIJF sub-select opener
        // at indexes 0 to 4, so the street condition sits at index 5.
        c.SubjectType = TSubjectType::Bedrijf;
        const auto q = Query(c);
        ASSERT_GT(q.Lines.size(), 5u) << k.Straat;
        EXPECT_EQ(q.Lines[5].Text(), k.Condition) << k.Straat;
        EXPECT_EQ(Values(q.Lines[5]), Lines{k.Value}) << k.Straat;
    }
    TSubjectCriteria oracle;
    oracle.Straat = "Kerkstraat 1";
    TSubjectQueryOptions options;
    options.DatabaseType = dtOracle;
    // No subject type is set, so both sub-selects carry the street. On Oracle the number stays
    // inside a plain LIKE pattern.
    EXPECT_EQ(Values(SubjectQueryStatement(MakeSubjectQuery(oracle, options, false))),
              (Lines{"'%kerkstraat 1%'", "'%kerkstraat 1%'"}));
}

TEST(SubjectQueryBuilder, SubjectTypeWithoutCriteriaRestrictsToItsRecords) {
    TSubjectCriteria c;
    c.SubjectType = TSubjectType::Bedrijf;
    EXPECT_EQ(Texts(Query(c).Lines), (Lines{"SELECT SUBJECTID FROM SUBJECT ", "WHERE ", "SUBJECT.DELETED<>1 ",
                                            " AND (SUBJECTID IN", "(SELECT SUBJECTNR FROM BEDRIJF)", ")"}));
    c.SubjectType = TSubjectType::Persoon;
    // The expected texts are compared exactly, including the leading space that only the business
    // opener has.
    EXPECT_EQ(Texts(Query(c).Lines), (Lines{"SELECT SUBJECTID FROM SUBJECT ", "WHERE ", "SUBJECT.DELETED<>1 ",
                                            "AND (SUBJECTID IN", "(SELECT SUBJECTNR FROM SUBPERSOON)", ")"}));
}

TEST(SubjectQueryBuilder, PostcodeRangeNeedsBothBoundsAsValues) {
    TSubjectCriteria c;
    c.Postcode1 = "1000";
    c.Postcode2 = "2000'x";
    c.SubjectType = TSubjectType::Bedrijf;
    const auto q = Query(c);
    // Both bounds are exclusive and travel as values. They are upper-cased rather than lowered:
    // "2000'x" becomes '2000'X'.
    EXPECT_EQ(q.Lines[5].Text(), " ((POSTCODE>:p1) AND (POSTCODE<:p2)) ");
    EXPECT_EQ(Values(q.Lines[5]), (Lines{"'1000'", "'2000'X'"}));

    // Without the lower bound, no postcode condition is built, and the business sub-select has no
    // WHERE at all.
    c.Postcode1 = "";
    EXPECT_EQ(Query(c).Lines[4].Text(), "(SELECT SUBJECTNR FROM BEDRIJF)");
}

TEST(SubjectQueryBuilder, TerraceOperatorsAndNumbers) {
    TSubjectCriteria c;
    c.TerrasAantalOperator = ">=";
    c.TerrasAantal = 2.9;
    c.TerrasOppervlakteOperator = "<";
    c.TerrasOppervlakte = 12.5;
    const auto q = Query(c);
    EXPECT_EQ(
        q.Lines[5].Text(),
        "(BEDRIJFID IN (select bedrijfnr from terras group by bedrijfnr having count(bedrijfnr) >= :p1 ))");
    // The count 2.9 is sent as 2, with the fraction dropped.
    EXPECT_EQ(Values(q.Lines[5]), (Lines{"2"}));
    EXPECT_EQ(q.Lines[6].Text(),
              "AND (BEDRIJFID IN (select bedrijfnr from terras group by bedrijfnr having sum(oppervlakte) < "
              ":p1 ))");
    // The area 12.5 is sent as 1250, a hundred times the typed number. This second terrace
    // condition starts with AND.
    EXPECT_EQ(Values(q.Lines[6]), (Lines{"1250"}));
}

TEST(SubjectQueryBuilder, TerraceOperatorOutsideTheListIsRefused) {
    TSubjectCriteria c;
    c.TerrasAantalOperator = "> 0) OR (1=1";
    // Only operators from a fixed list are accepted. Any other text throws XOException instead of
    // reaching the SQL.
    EXPECT_THROW(Query(c), XOException);
}

// The notes keep the case and every character as typed, on either kind of database: a LIKE with the
// wildcards escaped, or INSTR, which has no wildcards, with the text itself.
TEST(SubjectQueryBuilder, NotesPerDatabaseKind) {
    TSubjectCriteria c;
    c.Bijzonderheden = " * ";
    // A lone "*", once trimmed, means "has any note": no value is bound, and only the note's kind
    // is required.
    EXPECT_EQ(Query(c).Lines[3].Text(),
              "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden'))");
    c.Bijzonderheden = " '*' ";
    // A star inside quotes is not the wildcard. It is searched for literally, quotes and all.
    EXPECT_EQ(Values(Query(c).Lines[3]), (Lines{"'%'*'%'"}));
    c.Bijzonderheden = "Ver'lopen 5%";
    const auto interbase = Query(c).Lines[3];
    EXPECT_EQ(
        interbase.Text(),
        "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden' AND AANTEKENING "
        "LIKE :p1 ESCAPE '!'))");
    EXPECT_EQ(Values(interbase), (Lines{"'%Ver'lopen 5!%%'"}));
    TSubjectQueryOptions oracle;
    oracle.DatabaseType = dtOracle;
    // On Oracle, INSTR has no wildcards, so the value is the typed text unescaped, with its % left
    // as it is.
    const auto instr = MakeSubjectQuery(c, oracle, false).Lines[3];
    EXPECT_EQ(instr.Text(),
              "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden' AND "
              "dbms_lob.instr(AANTEKENING,utl_raw.cast_to_raw(:p1))>0))");
    EXPECT_EQ(Values(instr), (Lines{"'Ver'lopen 5%'"}));
}

TEST(SubjectQueryBuilder, RegistrationNumberGoesToCasesWhenLookingForCases) {
    TSubjectCriteria c;
    c.RegistratieNummer = " AB'1_ ";
    // When searching for cases, the registration number goes to ZakenSql instead of the subject
    // lines, so AddedValue stays false.
    const auto forCases = Query(c, true);
    EXPECT_FALSE(forCases.AddedValue);
    EXPECT_EQ(
        forCases.ZakenSql.Text(),
        " AND (LOWER(REGISTRATIENUMMER) LIKE :p1 ESCAPE '!' OR LOWER(externezaaksleutel) LIKE :p2 ESCAPE "
        "'!')");
    // The same trimmed, lowered and escaped pattern is bound twice: once for the registration
    // number and once for the external key.
    EXPECT_EQ(Values(forCases.ZakenSql), (Lines{"'%ab'1!_%'", "'%ab'1!_%'"}));
    // With only case criteria, the filter for the caller is ZakenSql itself, with no subject
    // subselect.
    EXPECT_EQ(SubjectFilterStatement(forCases, " AND SUBJECTNR IN (%s)", false).LogText(),
              forCases.ZakenSql.LogText());

    const auto forSubjects = Query(c, false);
    // When searching for subjects, the same condition becomes a subselect on ZAAK and counts as an
    // added value.
    EXPECT_TRUE(forSubjects.AddedValue);
    EXPECT_EQ(
        forSubjects.Lines[3].Text(),
        "AND SUBJECTID IN (SELECT SUBJECTNR FROM ZAAK WHERE LOWER(REGISTRATIENUMMER) LIKE :p1 ESCAPE '!' OR "
        "LOWER(externezaaksleutel) LIKE :p2 ESCAPE '!')");
}

TEST(SubjectQueryBuilder, ManagerAndServiceNumberConditions) {
    TSubjectCriteria c;
    c.Leidinggevende = "D'Vries";
    c.BSN = "12A";
    const auto both = Query(c).Lines[3];
    EXPECT_EQ(
        both.Text(),
        "AND ((SUBJECTID IN (SELECT SUBJECTNR FROM ROLPERSOON WHERE PERSOONNR IN (SELECT PERSOONID FROM "
        "PERSOON WHERE LOWER(ACHTERNAAM) LIKE :p1 ESCAPE '!' AND LOWER(SOFINUMMER) LIKE :p2 ESCAPE '!'))) "
        "OR (SUBJECTID IN (SELECT SUBJECTNR FROM SUBPERSOON WHERE LOWER(ACHTERNAAM) LIKE :p3 ESCAPE '!' AND "
        "LOWER(BSNUMMER) LIKE :p4 ESCAPE '!')))");
    // The name and the service number are ANDed within each branch, and the two branches are ORed.
    // The four values follow the placeholders :p1 to :p4.
    EXPECT_EQ(Values(both), (Lines{"'%d'vries%'", "'%12a%'", "'%d'vries%'", "'%12a%'"}));
    c.BSN = "";
    const auto manager = Query(c).Lines[3];
    EXPECT_EQ(
        manager.Text(),
        "AND ((SUBJECTID IN (SELECT SUBJECTNR FROM ROLPERSOON WHERE PERSOONNR IN (SELECT PERSOONID FROM "
        "PERSOON WHERE LOWER(ACHTERNAAM) LIKE :p1 ESCAPE '!'))) OR (SUBJECTID IN (SELECT SUBJECTNR FROM "
        "SUBPERSOON WHERE LOWER(ACHTERNAAM) LIKE :p2 ESCAPE '!')))");
    EXPECT_EQ(Values(manager), (Lines{"'%d'vries%'", "'%d'vries%'"}));
}

TEST(SubjectQueryBuilder, ExtraInfoRows) {
    TSubjectCriteria c;
    // The second member is the list of INFONR ids; the third is the text to match, trimmed and
    // lowered.
    c.ExtraInfo1 = {true, {4, 9, 12}, " Rook'ruimte "};
    c.ExtraInfo2 = {true, {}, ""};
    const auto q = Query(c);
    EXPECT_EQ(q.Lines[3].Text(),
              "AND SUBJECTID IN (SELECT SUBJECTNR FROM SUBJECTINFO WHERE INFONR in (4, 9, 12) AND "
              "LOWER(INFOTEXT) LIKE :p1 ESCAPE '!')");
    EXPECT_EQ(Values(q.Lines[3]), (Lines{"'%rook'ruimte%'"}));
    // An empty id list becomes IN (NULL). No row satisfies that, and an empty text adds no LIKE.
    EXPECT_EQ(q.Lines[4].Text(),
              "AND SUBJECTID IN (SELECT SUBJECTNR FROM SUBJECTINFO WHERE INFONR in (NULL) )");
}

TEST(SubjectQueryBuilder, PermitConditions) {
    TSubjectCriteria c;
    c.Vergunning = TVergunningKeuze{20, 3, "Terras", "Terras'"};
    // The picker's time of day counts to the minute, as it always did.
    c.VerleningdatumNa = EncodeDate(2010, 1, 5) + EncodeTime(14, 7, 35, 500);
    EXPECT_TRUE(HeeftVergunningInformatie(c));
    const auto permit = VergunningConditie(c, dtInterbase, false);
    // The first two numbers of the choice are written literally as PRODUKTTYPENR and APVMODULENR.
    // The date is bound as :p1.
    EXPECT_EQ(permit.Text(), "PRODUKTTYPENR = 20 AND APVMODULENR=3  AND VERLENINGDATUM > :p1");
    EXPECT_EQ(Values(permit), (Lines{"05-01-2010 14:07:00"}));
    const auto exemption = OntheffingConditie(c, dtInterbase);
    EXPECT_EQ(
        exemption.Text(),
        "(TYPEONTHEFFINGNR IN (SELECT TYPEONTHEFFINGID FROM TYPEONTHEFFING WHERE LOWER(BESCHRIJVING) LIKE "
        ":p1 ESCAPE '!')) AND (DATUMVERLENING > :p2)");
    // The exemption description is a prefix match, with % only at the end, lowered and keeping its
    // quote. The date is cut to the minute: 14:07:35.500 becomes 14:07:00.
    EXPECT_EQ(Values(exemption), (Lines{"'terras'%'", "05-01-2010 14:07:00"}));
    std::vector<TSqlStatement> sql;
    MakeVergunningQuery(c, dtInterbase, sql, true);
    ASSERT_EQ(sql.size(), 1U);
    // With true, the choice's third member is compared by equality on GES_VERGUNNING, and the only
    // other condition here is the date.
    EXPECT_EQ(sql[0].Text(),
              "(SELECT GES_VERGUNNINGID FROM GES_VERGUNNING WHERE PRODUKTTYPE = :p1 AND "
              "VERLENINGDATUM > :p2)");
    EXPECT_EQ(Values(sql[0]), (Lines{"'Terras'", "05-01-2010 14:07:00"}));

    const auto forCases = Query(c, true);
    EXPECT_FALSE(forCases.AddedValue);
    EXPECT_EQ(forCases.ZakenSql.Text().substr(0, 40), " AND ((ZAAKID IN (SELECT ZAAKNR FROM VER");
    // When permits are left to a separate query, they add nothing to the subject lines.
    EXPECT_TRUE(Query(c, false, true, true).Lines.size() == 3) << "permits left to the caller";
}

TEST(SubjectQueryBuilder, RegistrationNumberAloneIsNoPermitInformation) {
    TSubjectCriteria c;
    c.RegistratieNummer = "X";
    EXPECT_FALSE(HeeftVergunningInformatie(c));
}

TEST(SubjectQueryBuilder, StatischArchiefDropsOnlyTheDeletedCondition) {
    TSubjectCriteria c;
    c.StatischArchief = true;
    c.Naam = "kroon";
    const auto q = Query(c);
    EXPECT_EQ(Texts(q.Lines),
              (Lines{"SELECT SUBJECTID FROM SUBJECT ", "WHERE ", " (LOWER(NAAM) LIKE :p1 ESCAPE '!')"}));
    EXPECT_EQ(Values(q.Lines[2]), (Lines{"'%kroon%'"}));
    EXPECT_TRUE(q.AddedValue);

    c.Naam = "";
    const auto all = Query(c);
    // With nothing else entered, even the WHERE line is dropped.
    EXPECT_EQ(Texts(all.Lines), (Lines{"SELECT SUBJECTID FROM SUBJECT "}));
    EXPECT_FALSE(all.AddedValue);
    EXPECT_TRUE(SubjectFilterStatement(all, " AND SUBJECTNR IN (%s)", false).IsEmpty());
    // The subselect of all subjects carries no DELETED condition.
    EXPECT_EQ(SubjectFilterStatement(all, "WHERE SUBJECTNR IN (%s)", true).LogText(),
              "WHERE SUBJECTNR IN (SELECT SUBJECTID FROM SUBJECT)");
}

TEST(SubjectQueryBuilder, DistrictTypedButNotInTheListMatchesNothing) {
    TSubjectCriteria c;
    c.StadsdeelTekst = "Nergens";
    // A district typed but not resolved to an id yields 1=0, so no subject matches.
    EXPECT_EQ(Query(c).Lines[3].Text(), " AND (1=0)");
    c.StadsdeelID = 7;
    // A resolved id is written as a literal number.
    EXPECT_EQ(Query(c).Lines[3].Text(), " AND STADSDEELNR = 7");
}

TEST(SubjectQueryBuilder, SanitizingCutsAndReplacesControlCharacters) {
    // Control characters become spaces, one for one.
    EXPECT_EQ(SanitizeCriterionText("a\nb\tc"), "a b c");
    const std::string longText(1000, 'x');
    EXPECT_EQ(SanitizeCriterionText(longText).size(), static_cast<std::size_t>(MaxCriterionLength));
    std::string e;
    for (int i = 0; i < 300; ++i) {
        e += "é";
    }
    // The cut counts characters, not bytes: each é is two bytes in UTF-8, so the result holds
    // MaxCriterionLength of them in twice as many bytes.
    EXPECT_EQ(SanitizeCriterionText(e).size(), static_cast<std::size_t>(MaxCriterionLength * 2));
    // A byte that is not valid UTF-8 is replaced by U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(SanitizeCriterionText("a\xff"
                                    "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(SubjectQueryBuilder, IdLists) {
    EXPECT_EQ(IdListText({4, 9, 12}), "(4, 9, 12)");
    EXPECT_EQ(IdListText({1}), "(1)");
    // An empty list gives (NULL), so an IN built from it matches no row.
    EXPECT_EQ(IdListText({}), "(NULL)");
}

}  // namespace
