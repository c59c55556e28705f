// The SQL texts of the subject query builder, line by line, for the forms that report frames rely on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
#include "XOException.h"

namespace {

using Lines = std::vector<std::string>;

TSubjectQuery Query(const TSubjectCriteria& c, bool lookingForZaken = false, bool justSubjectID = true,
                    bool seperate = false) {
    TSubjectQueryOptions options;
    options.JustSubjectID = justSubjectID;
    options.SeperateVergunningSQL = seperate;
    return MakeSubjectQuery(c, options, lookingForZaken);
}

TEST(SubjectQueryText, NothingEnteredGivesTheThreeBaseLines) {
    const auto q = Query({}, false, false);
    EXPECT_EQ(q.Lines, (Lines{"SELECT * FROM SUBJECT ", "WHERE ", "SUBJECT.DELETED<>1 "}));
    EXPECT_FALSE(q.AddedValue);
    EXPECT_EQ(q.ZakenSql, "");
    EXPECT_EQ(SubjectFilterText(q, " AND SUBJECTNR IN (%s)", false), "");
    EXPECT_EQ(SubjectFilterText(q, "WHERE SUBJECTNR IN (%s)", true),
              "WHERE SUBJECTNR IN (SELECT SUBJECTID FROM SUBJECT WHERE DELETED<>1)");
}

TEST(SubjectQueryText, SubjectIdOnlyWhenAskedOrPermitsSeparate) {
    EXPECT_EQ(Query({}, false, true).Lines[0], "SELECT SUBJECTID FROM SUBJECT ");
    EXPECT_EQ(Query({}, false, false, true).Lines[0], "SELECT SUBJECTID FROM SUBJECT ");
}

TEST(SubjectQueryText, LikeClauseTrimsRemovesQuotesAndLowersEveryLetter) {
    TSubjectCriteria c;
    c.Naam = "  O'Brien ÉÉN  ";
    const auto q = Query(c);
    ASSERT_EQ(q.Lines.size(), 4u);
    EXPECT_EQ(q.Lines[3], " AND (LOWER(NAAM) LIKE '%obrien één%')");
    EXPECT_TRUE(q.AddedValue);
}

TEST(SubjectQueryText, TextOfOnlyQuotesAddsNothing) {
    TSubjectCriteria c;
    c.Naam = "'''";
    c.Leidinggevende = " '' ";
    EXPECT_FALSE(Query(c).AddedValue);
}

TEST(SubjectQueryText, BusinessAndPersonSubSelects) {
    TSubjectCriteria c;
    c.Straat = "Dorpsstraat";
    c.Rechtsvorm = 4;
    const auto q = Query(c);
    EXPECT_EQ(q.Lines, (Lines{"SELECT SUBJECTID FROM SUBJECT ", "WHERE ", "SUBJECT.DELETED<>1 ",
                              " AND (SUBJECTID IN", "(SELECT SUBJECTNR FROM BEDRIJF WHERE",
                              " (LOWER(STRAAT) LIKE '%dorpsstraat%')", "AND (RECHTSVORMNR = 4)", ")",
                              " OR SUBJECTID IN", "(SELECT SUBJECTNR FROM SUBPERSOON WHERE",
                              " (LOWER(STRAAT) LIKE '%dorpsstraat%')", ")", ")"}));
}

TEST(SubjectQueryText, SubjectTypeWithoutCriteriaRestrictsToItsRecords) {
    TSubjectCriteria c;
    c.SubjectType = TSubjectType::Bedrijf;
    EXPECT_EQ(Query(c).Lines, (Lines{"SELECT SUBJECTID FROM SUBJECT ", "WHERE ", "SUBJECT.DELETED<>1 ",
                                     " AND (SUBJECTID IN", "(SELECT SUBJECTNR FROM BEDRIJF)", ")"}));
    c.SubjectType = TSubjectType::Persoon;
    EXPECT_EQ(Query(c).Lines, (Lines{"SELECT SUBJECTID FROM SUBJECT ", "WHERE ", "SUBJECT.DELETED<>1 ",
                                     "AND (SUBJECTID IN", "(SELECT SUBJECTNR FROM SUBPERSOON)", ")"}));
}

TEST(SubjectQueryText, PostcodeRangeNeedsBothBoundsAndEscapesThem) {
    TSubjectCriteria c;
    c.Postcode1 = "1000";
    c.Postcode2 = "2000'x";
    c.SubjectType = TSubjectType::Bedrijf;
    const auto q = Query(c);
    EXPECT_EQ(q.Lines[5], " ((POSTCODE>'1000') AND (POSTCODE<'2000''X')) ");

    c.Postcode1 = "";
    EXPECT_EQ(Query(c).Lines[4], "(SELECT SUBJECTNR FROM BEDRIJF)");
}

TEST(SubjectQueryText, TerraceOperatorsAndNumbers) {
    TSubjectCriteria c;
    c.TerrasAantalOperator = ">=";
    c.TerrasAantal = 2.9;
    c.TerrasOppervlakteOperator = "<";
    c.TerrasOppervlakte = 12.5;
    const auto q = Query(c);
    EXPECT_EQ(
        q.Lines[5],
        "(BEDRIJFID IN (select bedrijfnr from terras group by bedrijfnr having count(bedrijfnr) >= 2 ))");
    EXPECT_EQ(q.Lines[6],
              "AND (BEDRIJFID IN (select bedrijfnr from terras group by bedrijfnr having sum(oppervlakte) < "
              "1250 ))");
}

TEST(SubjectQueryText, TerraceOperatorOutsideTheListIsRefused) {
    TSubjectCriteria c;
    c.TerrasAantalOperator = "> 0) OR (1=1";
    EXPECT_THROW(Query(c), XOException);
}

TEST(SubjectQueryText, NotesPerDatabaseKind) {
    TSubjectCriteria c;
    c.Bijzonderheden = " '*' ";
    EXPECT_EQ(Query(c).Lines[3],
              "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden'))");
    c.Bijzonderheden = "Verlopen";
    EXPECT_EQ(
        Query(c).Lines[3],
        "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden' AND AANTEKENING "
        "LIKE  '%Verlopen%'))");
    TSubjectQueryOptions oracle;
    oracle.DatabaseType = dtOracle;
    EXPECT_EQ(MakeSubjectQuery(c, oracle, false).Lines[3],
              "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden' AND "
              "dbms_lob.instr(AANTEKENING,utl_raw.cast_to_raw('Verlopen'))>0))");
}

TEST(SubjectQueryText, RegistrationNumberGoesToCasesWhenLookingForCases) {
    TSubjectCriteria c;
    c.RegistratieNummer = " AB'1 ";
    const auto forCases = Query(c, true);
    EXPECT_FALSE(forCases.AddedValue);
    EXPECT_EQ(forCases.ZakenSql,
              " AND (LOWER(REGISTRATIENUMMER) LIKE '%ab''1%' OR LOWER(externezaaksleutel) LIKE '%ab''1%')");
    EXPECT_EQ(SubjectFilterText(forCases, " AND SUBJECTNR IN (%s)", false), forCases.ZakenSql);

    const auto forSubjects = Query(c, false);
    EXPECT_TRUE(forSubjects.AddedValue);
    EXPECT_EQ(forSubjects.Lines[3],
              "AND SUBJECTID IN (SELECT SUBJECTNR FROM ZAAK WHERE LOWER(REGISTRATIENUMMER) LIKE '%ab''1%' OR "
              "LOWER(externezaaksleutel) LIKE '%ab''1%')");
}

TEST(SubjectQueryText, ManagerAndServiceNumberConditions) {
    TSubjectCriteria c;
    c.Leidinggevende = "De Vries";
    c.BSN = "12A";
    EXPECT_EQ(
        Query(c).Lines[3],
        "AND ((SUBJECTID IN (SELECT SUBJECTNR FROM ROLPERSOON WHERE PERSOONNR IN (SELECT PERSOONID FROM "
        "PERSOON "
        "WHERE LOWER(ACHTERNAAM) LIKE '%de vries%' AND LOWER(SOFINUMMER) LIKE '%12a%'))) OR (SUBJECTID IN "
        "(SELECT SUBJECTNR FROM SUBPERSOON WHERE LOWER(ACHTERNAAM) LIKE '%de vries%' AND LOWER(BSNUMMER) "
        "LIKE "
        "'%12a%')))");
    c.BSN = "";
    EXPECT_EQ(Query(c).Lines[3],
              "AND ((SUBJECTID IN (SELECT SUBJECTNR FROM ROLPERSOON WHERE PERSOONNR IN (SELECT PERSOONID "
              "FROM PERSOON "
              "WHERE LOWER(ACHTERNAAM) LIKE '%de vries%'))) OR (SUBJECTID IN (SELECT SUBJECTNR FROM "
              "SUBPERSOON WHERE "
              "LOWER(ACHTERNAAM) LIKE '%de vries%')))");
}

TEST(SubjectQueryText, ExtraInfoRows) {
    TSubjectCriteria c;
    c.ExtraInfo1 = {true, {4, 9, 12}, " Rook'ruimte "};
    c.ExtraInfo2 = {true, {}, ""};
    const auto q = Query(c);
    EXPECT_EQ(
        q.Lines[3],
        "AND SUBJECTID IN (SELECT SUBJECTNR FROM SUBJECTINFO WHERE INFONR in (4, 9, 12) AND LOWER(INFOTEXT) "
        "like '%rook''ruimte%')");
    EXPECT_EQ(q.Lines[4], "AND SUBJECTID IN (SELECT SUBJECTNR FROM SUBJECTINFO WHERE INFONR in (NULL) )");
}

TEST(SubjectQueryText, PermitConditions) {
    TSubjectCriteria c;
    c.Vergunning = TVergunningKeuze{20, 3, "Terras", "Terras'"};
    c.VerleningdatumNa = EncodeDate(2010, 1, 5);
    EXPECT_TRUE(HeeftVergunningInformatie(c));
    EXPECT_EQ(
        VergunningConditie(c, dtInterbase, false),
        "PRODUKTTYPENR = 20 AND APVMODULENR=3  AND VERLENINGDATUM > cast('05-Jan-2010 00:00' as timestamp)");
    EXPECT_EQ(
        OntheffingConditie(c, dtInterbase),
        "(TYPEONTHEFFINGNR IN (SELECT TYPEONTHEFFINGID FROM TYPEONTHEFFING WHERE LOWER(BESCHRIJVING) LIKE "
        "'terras''%')) AND (DATUMVERLENING > cast('05-Jan-2010 00:00' as timestamp))");
    Lines sql;
    MakeVergunningQuery(c, dtInterbase, sql, true);
    EXPECT_EQ(sql, (Lines{"(SELECT GES_VERGUNNINGID FROM GES_VERGUNNING WHERE PRODUKTTYPE = 'Terras' AND "
                          "VERLENINGDATUM > cast('05-Jan-2010 00:00' as timestamp))"}));

    const auto forCases = Query(c, true);
    EXPECT_FALSE(forCases.AddedValue);
    EXPECT_EQ(forCases.ZakenSql.substr(0, 40), " AND ((ZAAKID IN (SELECT ZAAKNR FROM VER");
    EXPECT_TRUE(Query(c, false, true, true).Lines.size() == 3) << "permits left to the caller";
}

TEST(SubjectQueryText, RegistrationNumberAloneIsNoPermitInformation) {
    TSubjectCriteria c;
    c.RegistratieNummer = "X";
    EXPECT_FALSE(HeeftVergunningInformatie(c));
}

TEST(SubjectQueryText, StatischArchiefDropsOnlyTheDeletedCondition) {
    TSubjectCriteria c;
    c.StatischArchief = true;
    c.Naam = "kroon";
    const auto q = Query(c);
    EXPECT_EQ(q.Lines, (Lines{"SELECT SUBJECTID FROM SUBJECT ", "WHERE ", " (LOWER(NAAM) LIKE '%kroon%')"}));
    EXPECT_TRUE(q.AddedValue);

    c.Naam = "";
    const auto all = Query(c);
    EXPECT_EQ(all.Lines, (Lines{"SELECT SUBJECTID FROM SUBJECT "}));
    EXPECT_FALSE(all.AddedValue);
    EXPECT_EQ(SubjectFilterText(all, " AND SUBJECTNR IN (%s)", false), "");
    EXPECT_EQ(SubjectFilterText(all, "WHERE SUBJECTNR IN (%s)", true),
              "WHERE SUBJECTNR IN (SELECT SUBJECTID FROM SUBJECT)");
}

TEST(SubjectQueryText, DistrictTypedButNotInTheListMatchesNothing) {
    TSubjectCriteria c;
    c.StadsdeelTekst = "Nergens";
    EXPECT_EQ(Query(c).Lines[3], " AND (1=0)");
    c.StadsdeelID = 7;
    EXPECT_EQ(Query(c).Lines[3], " AND STADSDEELNR = 7");
}

TEST(SubjectQueryText, SanitizingCutsAndReplacesControlCharacters) {
    EXPECT_EQ(SanitizeCriterionText("a\nb\tc"), "a b c");
    const std::string longText(1000, 'x');
    EXPECT_EQ(SanitizeCriterionText(longText).size(), static_cast<std::size_t>(MaxCriterionLength));
    std::string e;
    for (int i = 0; i < 300; ++i) {
        e += "é";
    }
    EXPECT_EQ(SanitizeCriterionText(e).size(), static_cast<std::size_t>(MaxCriterionLength * 2));
    EXPECT_EQ(SanitizeCriterionText("a\xff"
                                    "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(SubjectQueryText, IdLists) {
    EXPECT_EQ(IdListText({4, 9, 12}), "(4, 9, 12)");
    EXPECT_EQ(IdListText({1}), "(1)");
    EXPECT_EQ(IdListText({}), "(NULL)");
}

}  // namespace
