// The subject query run against a real database: which subjects come back for each criterion, and that
// hostile input yields valid SQL, the intended matches and an unchanged database.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SubjectQueryBuilder.h"
#include "SubjectSearchData.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"

namespace {

using Ids = std::set<int>;
// These are the ids the filled data gives to subjects not marked deleted. Subject 4 is missing and
// comes back only when StatischArchief is set.
const Ids kAllLive{1, 2, 3, 5, 6, 7};

// Name labels the case and becomes the test's name. Set fills a fresh criteria object, and
// Expected is the exact id set the query must return.
struct CriteriaCase {
    const char* Name;
    std::function<void(TSubjectCriteria&)> Set;
    Ids Expected;
};

// This lets gtest print a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const CriteriaCase& c) {
    return os << c.Name;
}

// One filled database and one connected session serve the whole suite. Tests that add rows delete
// them again, because the other tests' expected id sets and the table counts in the hostile-text
// test rely on the filled data alone.
class SubjectQueryDb : public ::testing::TestWithParam<CriteriaCase> {
  protected:
    static void SetUpTestSuite() {
        db_ = std::make_unique<TTestDatabase>();
        // The data is filled before the session is configured and connects.
        FillSubjectSearchData(*db_);
        session_ = std::make_unique<TFbBaseDatabase>();
        db_->ConfigureSession(*session_);
        session_->Connect();
    }
    static void TearDownTestSuite() {
        // The session is released before the database it was configured from.
        session_.reset();
        db_.reset();
    }

    // Only the first column is read, as an integer. The set drops duplicates and ignores row
    // order, so subjects reached through several sub-selects count once.
    static Ids Run(const TSqlStatement& sql) {
        Ids ids;
        TQueryGuard q(session_->OpenQuery(sql));
        for (; !q->Eof(); q->Next()) {
            ids.insert(q->Fields(0).AsInteger());
        }
        return ids;
    }

    // The subject ids the query of the criteria selects.
    static Ids Subjects(const TSubjectCriteria& c) {
        TSubjectQueryOptions options;
        options.JustSubjectID = true;
        const auto query = MakeSubjectQuery(c, options, false);
        // SubjectQueryStatement joins the lines with renumbered parameters. Wrapping it in an
        // outer SELECT turns any select list into a plain set of ids.
        return Run("SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (" + SubjectQueryStatement(query) + ")");
    }

    static inline std::unique_ptr<TTestDatabase> db_;
    static inline std::unique_ptr<TFbBaseDatabase> session_;
};

TEST_P(SubjectQueryDb, SelectsTheExpectedSubjects) {
    TSubjectCriteria c;
    // Each case starts from default criteria, so only what Set writes takes part.
    GetParam().Set(c);
    EXPECT_EQ(Subjects(c), GetParam().Expected);
}

TDateTime Date(int y, int m, int d) {
    // This gives a date at midnight, so the permit conditions compare against the start of that
    // day.
    return EncodeDate(y, m, d);
}

const CriteriaCase kCases[] = {
    {"Nothing", [](TSubjectCriteria&) {}, kAllLive},
    {"Naam", [](TSubjectCriteria& c) { c.Naam = " KROON "; }, {1}},
    {"NaamNonAsciiUpperCase", [](TSubjectCriteria& c) { c.Naam = "ÜNÏCODE"; }, {6}},
    {"NaamPartAfterQuote", [](TSubjectCriteria& c) { c.Naam = "Brien"; }, {5}},
    {"Contactpersoon", [](TSubjectCriteria& c) { c.AanvraagNaam = "jansen"; }, {1}},
    {"Handelsnaam", [](TSubjectCriteria& c) { c.Handelsnaam = "vof"; }, {2}},
    {"KvKNummer", [](TSubjectCriteria& c) { c.KvKNummer = "8765"; }, {2}},
    {"StraatBedrijfOfPersoon", [](TSubjectCriteria& c) { c.Straat = "dorpsstraat"; }, {1, 3}},
    {"StraatBedrijf",
     [](TSubjectCriteria& c) {
         // On its own, this street matches subjects 1 and 3. With a business chosen, only the
         // business sub-select remains.
         c.Straat = "dorpsstraat";
         c.SubjectType = TSubjectType::Bedrijf;
     },
     {1}},
    {"StraatPersoon",
     [](TSubjectCriteria& c) {
         c.Straat = "dorpsstraat";
         c.SubjectType = TSubjectType::Persoon;
     },
     {3}},
    {"StraatNonAscii", [](TSubjectCriteria& c) { c.Straat = "STRASSE"; }, {}},
    {"StraatEszett", [](TSubjectCriteria& c) { c.Straat = "straße"; }, {6}},
    {"Plaats", [](TSubjectCriteria& c) { c.Plaats = "Amsterdam"; }, {1, 3}},
    {"PlaatsUpperUmlaut", [](TSubjectCriteria& c) { c.Plaats = "ZÜRICH"; }, {6}},
    {"SubjectTypeBedrijf", [](TSubjectCriteria& c) { c.SubjectType = TSubjectType::Bedrijf; }, {1, 2, 5, 6}},
    {"SubjectTypePersoon", [](TSubjectCriteria& c) { c.SubjectType = TSubjectType::Persoon; }, {3, 7}},
    {"PostcodeLike", [](TSubjectCriteria& c) { c.Postcode1 = "1000 ab"; }, {1}},
    {"PostcodeRangeExclusive",
     [](TSubjectCriteria& c) {
         c.Postcode1 = "1000";
         c.Postcode2 = "2000";
     },
     {1, 3, 6}},
    {"PostcodeRangeLowerCaseBounds",
     [](TSubjectCriteria& c) {
         // The bounds are upper-cased as values, as the builder test shows, so lower-case typing
         // compares the same as '1000 AB' and '1999 ZZ', both exclusive.
         c.Postcode1 = "1000 ab";
         c.Postcode2 = "1999 zz";
     },
     {3}},
    {"PostcodeUpperBoundAloneIsNoCriterion", [](TSubjectCriteria& c) { c.Postcode2 = "2000"; }, kAllLive},
    {"Stadsdeel",
     [](TSubjectCriteria& c) {
         c.StadsdeelTekst = "Binnenstad";
         // The typed text and the resolved id are given together, so the id, not the text, decides
         // the match.
         c.StadsdeelID = 1;
     },
     {1}},
    {"StadsdeelNotInList", [](TSubjectCriteria& c) { c.StadsdeelTekst = "Nergens'"; }, {}},
    {"Gebied", [](TSubjectCriteria& c) { c.GebiedTekst = "CENTR"; }, {1}},
    {"SubjectSoort", [](TSubjectCriteria& c) { c.SubjectSoortID = 2; }, {2}},
    {"SubpersoonSoort",
     [](TSubjectCriteria& c) {
         c.SubjectType = TSubjectType::Persoon;
         c.SubpersoonSoortID = 2;
     },
     {3}},
    {"AangetroffenOpAdres",
     [](TSubjectCriteria& c) {
         c.SubjectType = TSubjectType::Persoon;
         c.AOAdres = true;
         c.AdresID = 555;
     },
     {3}},
    {"TerrasAantalAtLeastTwo",
     [](TSubjectCriteria& c) {
         c.TerrasAantalOperator = ">=";
         c.TerrasAantal = 2;
     },
     {1}},
    {"TerrasAantalEqualsOne",
     [](TSubjectCriteria& c) {
         // The count 1.7 is sent as 1, just as 2.9 becomes 2 in the builder test, so this asks for
         // exactly one terrace.
         c.TerrasAantalOperator = "=";
         c.TerrasAantal = 1.7;
     },
     {2}},
    {"TerrasAantalBelowTwo",
     [](TSubjectCriteria& c) {
         c.TerrasAantalOperator = "<";
         c.TerrasAantal = 2;
     },
     {2}},
    {"TerrasAantalAtMostFive",
     [](TSubjectCriteria& c) {
         c.TerrasAantalOperator = "<=";
         c.TerrasAantal = 5;
     },
     {1, 2}},
    {"TerrasAantalAboveOne",
     [](TSubjectCriteria& c) {
         c.TerrasAantalOperator = ">";
         c.TerrasAantal = 1;
     },
     {1}},
    {"TerrasOppervlakteAbove",
     [](TSubjectCriteria& c) {
         c.TerrasOppervlakteOperator = ">";
         c.TerrasOppervlakte = 30;
     },
     {1}},
    {"TerrasOppervlakteAtMost",
     [](TSubjectCriteria& c) {
         c.TerrasOppervlakteOperator = "<=";
         c.TerrasOppervlakte = 5;
     },
     {2}},
    {"TerrasOppervlakteEquals",
     [](TSubjectCriteria& c) {
         // This is sent as the value 3500, just as 12.5 becomes 1250 in the builder test.
         c.TerrasOppervlakteOperator = "=";
         c.TerrasOppervlakte = 35;
     },
     {1}},
    {"PolitieTeam", [](TSubjectCriteria& c) { c.PolitieTeamID = 7; }, {1}},
    {"PolitieTeamWithoutBusinesses", [](TSubjectCriteria& c) { c.PolitieTeamID = 8; }, {}},
    {"Rechtsvorm", [](TSubjectCriteria& c) { c.Rechtsvorm = 3; }, {2}},
    {"Ondernemingsvorm", [](TSubjectCriteria& c) { c.Ondernemingsvorm = 1; }, {1}},
    {"NotesAny", [](TSubjectCriteria& c) { c.Bijzonderheden = "*"; }, {1, 2}},
    {"NotesText", [](TSubjectCriteria& c) { c.Bijzonderheden = "Verlopen"; }, {1}},
    {"NotesAreCaseSensitive", [](TSubjectCriteria& c) { c.Bijzonderheden = "verlopen"; }, {}},
    {"NotesKeepTheirQuotes", [](TSubjectCriteria& c) { c.Bijzonderheden = "Ver'lopen"; }, {}},
    {"RegistratieNummer", [](TSubjectCriteria& c) { c.RegistratieNummer = "dh-001"; }, {1}},
    {"ExterneZaakSleutel", [](TSubjectCriteria& c) { c.RegistratieNummer = "ext-77"; }, {1}},
    {"RegistratieNummerYear", [](TSubjectCriteria& c) { c.RegistratieNummer = "-APV-"; }, {2, 6}},
    {"VergunningProduktType",
     [](TSubjectCriteria& c) {
         c.Vergunning = TVergunningKeuze{1, -1, "Drank en Horeca", ""};
     },
     {1}},
    {"VergunningApvModule",
     [](TSubjectCriteria& c) {
         // The four members are the product type number, the APV module number, the product type
         // text and the exemption description.
         c.Vergunning = TVergunningKeuze{20, 3, "Terras", "Terras"};
     },
     {2, 6}},
    {"VergunningExemptionByCaseProduct",
     [](TSubjectCriteria& c) {
         c.Vergunning = TVergunningKeuze{22, -1, "Evenementenvergunning", ""};
     },
     {3}},
    {"VerleendNa", [](TSubjectCriteria& c) { c.VerleningdatumNa = Date(2011, 1, 1); }, {2, 3, 6}},
    {"VerleendVoor", [](TSubjectCriteria& c) { c.VerleningdatumVoor = Date(2011, 1, 1); }, {1}},
    {"AanvraagNa", [](TSubjectCriteria& c) { c.AanvraagDatumNa = Date(2011, 1, 1); }, {2, 3, 6}},
    {"AanvraagVoor", [](TSubjectCriteria& c) { c.AanvraagDatumVoor = Date(2011, 1, 1); }, {1}},
    {"GeldigTot", [](TSubjectCriteria& c) { c.GeldigTot = Date(2013, 1, 1); }, {2}},
    {"GeldigNa", [](TSubjectCriteria& c) { c.GeldigNa = Date(2013, 1, 1); }, {1}},
    {"VergunningAndDate",
     [](TSubjectCriteria& c) {
         c.Vergunning = TVergunningKeuze{20, 3, "Terras", "Terras"};
         // Both the permit and the date must hold, which narrows the subjects 2 and 6 of the
         // permit alone to 6.
         c.VerleningdatumNa = Date(2012, 1, 1);
     },
     {6}},
    {"Leidinggevende", [](TSubjectCriteria& c) { c.Leidinggevende = "VRIES"; }, {1, 2}},
    {"LeidinggevendeOnPersonRecord", [](TSubjectCriteria& c) { c.Leidinggevende = "bakker"; }, {7}},
    {"BsnOnPersonRecord", [](TSubjectCriteria& c) { c.BSN = "999888"; }, {3}},
    {"BsnOfManager", [](TSubjectCriteria& c) { c.BSN = "1234567"; }, {1, 2}},
    {"LeidinggevendeAndBsnMustBothHold",
     [](TSubjectCriteria& c) {
         c.Leidinggevende = "vries";
         // Name and number are ANDed within each branch, so no subject carries both.
         c.BSN = "999";
     },
     {}},
    // Quotes are searched for like any other character; no manager's name holds two.
    {"LeidinggevendeOnlyQuotes", [](TSubjectCriteria& c) { c.Leidinggevende = "''"; }, {}},
    {"ExtraInfoAnyText",
     [](TSubjectCriteria& c) {
         // With an empty text, only the INFONR list decides.
         c.ExtraInfo1 = {true, {11, 12}, ""};
     },
     {1, 2}},
    {"ExtraInfoText",
     [](TSubjectCriteria& c) {
         c.ExtraInfo1 = {true, {11, 12}, "ROOKRUIMTE AAN"};
     },
     {1}},
    {"ExtraInfoBothRows",
     [](TSubjectCriteria& c) {
         c.ExtraInfo1 = {true, {11, 12}, ""};
         // Each row becomes its own AND condition, so a subject must satisfy both.
         c.ExtraInfo2 = {true, {12}, "geen"};
     },
     {2}},
    {"ExtraInfoNoIds",
     [](TSubjectCriteria& c) {
         // The row is switched on but has no ids, which gives IN (NULL) and matches no subject.
         c.ExtraInfo1 = {true, {}, ""};
     },
     {}},
    {"CombinedCriteria",
     [](TSubjectCriteria& c) {
         // Criteria from different tables are ANDed.
         c.Plaats = "amsterdam";
         c.Rechtsvorm = 4;
         c.Bijzonderheden = "*";
     },
     {1}},
    {"StatischArchiefAlone", [](TSubjectCriteria& c) { c.StatischArchief = true; }, {1, 2, 3, 4, 5, 6, 7}},
    {"StatischArchiefWithName",
     [](TSubjectCriteria& c) {
         // Dropping the deleted condition adds the deleted subject 4 to the matches.
         c.StatischArchief = true;
         c.Naam = "kroon";
     },
     {1, 4}},
    {"StatischArchiefWithStreet",
     [](TSubjectCriteria& c) {
         c.StatischArchief = true;
         c.Straat = "dorpsstraat";
         c.SubjectType = TSubjectType::Bedrijf;
     },
     {1, 4}},
    {"StatischArchiefWithManager",
     [](TSubjectCriteria& c) {
         c.StatischArchief = true;
         // The deleted subject has no match here, so the archive flag only widens what the other
         // criteria already reach.
         c.Leidinggevende = "vries";
     },
     {1, 2}},
};

// gtest requires parameter names to be unique and made of letters, digits and underscores. The
// Name members are written to fit that rule.
INSTANTIATE_TEST_SUITE_P(Criteria, SubjectQueryDb, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Texts a user might type or paste. Each is put into every text field in turn; the statement must run,
// match nothing it should not, and leave every table as it was.
const char* const kHostileTexts[] = {
    "'",
    "''",
    "'; drop table subject; --",
    "x' OR '1'='1",
    "') OR 1=1 --",
    "%' OR SUBJECTID > 0 OR NAAM LIKE '%",
    "\\'; delete from subject; --",
    "漢字 ünïcödé ÆØÅ",
    "a\nb\r\nc\td",
    "%",
    "_",
};

// Each setter writes one text into one field. The postcode range gets the text as both bounds, the
// extra-info row uses ids 11 and 12, and the permit choice gets the text as both its product type
// and its description.
std::vector<std::function<void(TSubjectCriteria&, const std::string&)>> TextFields() {
    using C = TSubjectCriteria;
    return {
        [](C& c, const std::string& t) { c.Naam = t; },
        [](C& c, const std::string& t) { c.Handelsnaam = t; },
        [](C& c, const std::string& t) { c.Straat = t; },
        [](C& c, const std::string& t) { c.KvKNummer = t; },
        [](C& c, const std::string& t) { c.Postcode1 = t; },
        [](C& c, const std::string& t) {
            c.Postcode1 = t;
            c.Postcode2 = t;
        },
        [](C& c, const std::string& t) { c.Plaats = t; },
        [](C& c, const std::string& t) { c.StadsdeelTekst = t; },
        [](C& c, const std::string& t) { c.GebiedTekst = t; },
        [](C& c, const std::string& t) { c.AanvraagNaam = t; },
        [](C& c, const std::string& t) { c.Bijzonderheden = t; },
        [](C& c, const std::string& t) { c.BSN = t; },
        [](C& c, const std::string& t) { c.Leidinggevende = t; },
        [](C& c, const std::string& t) {
            c.ExtraInfo1 = {true, {11, 12}, t};
        },
        [](C& c, const std::string& t) { c.RegistratieNummer = t; },
        [](C& c, const std::string& t) {
            c.Vergunning = TVergunningKeuze{20, 4, t, t};
        },
    };
}

// Row counts of the tables a statement could touch.
std::vector<int> TableCounts(TTestDatabase& db) {
    // The tables are counted in a fixed order, so two calls compare position by position. Only row
    // counts are compared; values inside rows are not checked.
    std::vector<int> counts;
    for (const char* table : {"SUBJECT", "BEDRIJF", "SUBPERSOON", "ZAAK", "VERGUNNING", "ONTHEFFING",
                              "AANTEKENING", "PERSOON", "ROLPERSOON", "SUBJECTINFO", "GEBIED"}) {
        counts.push_back(db.QueryInt(std::string("SELECT COUNT(*) FROM ") + table));
    }
    return counts;
}

TEST_F(SubjectQueryDb, HostileTextsGiveValidSqlAndChangeNothing) {
    const auto before = TableCounts(*db_);
    const auto fields = TextFields();
    for (const char* text : kHostileTexts) {
        for (std::size_t f = 0; f < fields.size(); ++f) {
            SCOPED_TRACE(std::string("field ") + std::to_string(f) + " text " + text);
            // Each text is also tried in case-search mode, where registration numbers and permits
            // move into ZakenSql.
            for (bool lookingForZaken : {false, true}) {
                TSubjectCriteria c;
                fields[f](c, text);
                TSubjectQueryOptions options;
                options.JustSubjectID = true;
                const auto query = MakeSubjectQuery(c, options, lookingForZaken);
                Ids subjects;
                ASSERT_NO_THROW(subjects = Run("SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (" +
                                               SubjectQueryStatement(query) + ")"));
                // The filter is appended to a caller's own statement to check that it still parses
                // inside foreign SQL.
                ASSERT_NO_THROW(Run("SELECT ZAAKID FROM ZAAK WHERE 1=1" +
                                    SubjectFilterStatement(query, " AND SUBJECTNR IN (%s)", false)));
                // The separate permit statement is built only when the criteria hold permit
                // information; a registration number alone does not count.
                if (HeeftVergunningInformatie(c)) {
                    std::vector<TSqlStatement> statement;
                    MakeVergunningQuery(c, dtInterbase, statement, true);
                    // MakeVergunningQuery appended into an empty vector, so statement[0] is the
                    // statement just built.
                    ASSERT_NO_THROW(
                        Run("SELECT COUNT(*) FROM GES_VERGUNNING WHERE GES_VERGUNNINGID IN " + statement[0]));
                }
                // Every text, "%" and "_" included, matches only itself. None of them stands in any column
                // but the single quote, which is in "O'Brien's Pub" and its trade name.
                for (int id : subjects) {
                    // Whatever the text, the deleted subject never appears.
                    EXPECT_TRUE(kAllLive.count(id)) << id;
                }
                // This is checked only when the text actually added a subject condition. Texts
                // that are blank after trimming, or that went to ZakenSql, leave the query as
                // "every live subject".
                if (!query.Lines.empty() && query.AddedValue) {
                    // Only the lone quote may match, and only subject 5. Every other text must
                    // match no subject at all.
                    const Ids allowed = std::string(text) == "'" ? Ids{5} : Ids{};
                    for (int id : subjects) {
                        EXPECT_TRUE(allowed.count(id)) << id << "\n"
                                                       << SubjectQueryStatement(query).LogText();
                    }
                }
            }
        }
    }
    // This is taken after every text, field and mode, so any statement that inserted or deleted
    // rows shows up as a changed count.
    EXPECT_EQ(TableCounts(*db_), before);
}

TEST_F(SubjectQueryDb, VeryLongTextsStayValid) {
    const auto fields = TextFields();
    const std::string longAscii(20000, 'q');
    std::string longUnicode;
    for (int i = 0; i < 5000; ++i) {
        longUnicode += "漢";
    }
    std::string longQuotes(10000, '\'');
    // All fields get the same long text at once. The conditions are ANDed and nothing in the data
    // matches, so the expected result is empty; the point is that the statement still runs after
    // sanitizing cuts each text.
    for (const std::string& text : {longAscii, longUnicode, longQuotes}) {
        TSubjectCriteria c;
        for (const auto& set : fields) {
            set(c, text);
        }
        TSubjectQueryOptions options;
        options.JustSubjectID = true;
        const auto query = MakeSubjectQuery(c, options, false);
        EXPECT_EQ(
            Run("SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (" + SubjectQueryStatement(query) + ")"),
            Ids{});
    }
}

TEST_F(SubjectQueryDb, HostileTextNextToARealCriterionKeepsTheRealMatch) {
    TSubjectCriteria c;
    c.Naam = "Kroon";
    c.Leidinggevende = "vries";
    c.GebiedTekst = "Centrum";
    EXPECT_EQ(Subjects(c), (Ids{1}));
    c.GebiedTekst = "Centrum'";
    // A quote added to a real area name does not widen or break the query; it simply stops the
    // match.
    EXPECT_EQ(Subjects(c), Ids{});
    c.GebiedTekst = "Centrum";
    c.Leidinggevende = "'";
    // A quote-only manager name ANDed with real criteria removes the match instead of adding
    // others.
    EXPECT_EQ(Subjects(c), Ids{});
}

TEST_F(SubjectQueryDb, SubjectFilterInACallersStatement) {
    TSubjectCriteria c;
    c.Plaats = "amsterdam";
    TSubjectQueryOptions options;
    options.JustSubjectID = true;
    const auto query = MakeSubjectQuery(c, options, false);
    const auto filter = SubjectFilterStatement(query, " AND SUBJECTNR IN (%s)", false);
    // The subjects in Amsterdam own cases 1001 and 1003, and no other case passes the filter.
    EXPECT_EQ(Run("SELECT ZAAKID FROM ZAAK WHERE 1=1" + filter), (Ids{1001, 1003}));

    const auto nothing = MakeSubjectQuery({}, options, false);
    EXPECT_TRUE(SubjectFilterStatement(nothing, " AND SUBJECTNR IN (%s)", false).IsEmpty());
    EXPECT_EQ(Run("SELECT BEDRIJFID FROM BEDRIJF " +
                  SubjectFilterStatement(nothing, "WHERE SUBJECTNR IN (%s)", true)),
              (Ids{101, 102, 105, 106}));

    TSubjectCriteria archive;
    archive.StatischArchief = true;
    const auto all = MakeSubjectQuery(archive, options, false);
    EXPECT_TRUE(SubjectFilterStatement(all, " AND SUBJECTNR IN (%s)", false).IsEmpty());
    EXPECT_EQ(
        Run("SELECT BEDRIJFID FROM BEDRIJF " + SubjectFilterStatement(all, "WHERE SUBJECTNR IN (%s)", true)),
        (Ids{101, 102, 104, 105, 106}));
}

TEST_F(SubjectQueryDb, RegistrationNumberRestrictsCasesWhenLookingForCases) {
    TSubjectCriteria c;
    c.RegistratieNummer = "2011";
    TSubjectQueryOptions options;
    options.JustSubjectID = true;
    const auto forCases = MakeSubjectQuery(c, options, true);
    EXPECT_FALSE(forCases.AddedValue);
    EXPECT_EQ(Run("SELECT ZAAKID FROM ZAAK WHERE 1=1" +
                  SubjectFilterStatement(forCases, " AND SUBJECTNR IN (%s)", false)),
              (Ids{1002}));

    // Searching for subjects instead, every case of the matching subject counts.
    db_->AddRow("ZAAK",
                {{"ZAAKID", 1012}, {"SUBJECTNR", 2}, {"PRODUKTTYPENR", 1}, {"REGISTRATIENUMMER", "2014-1"}});
    // The added case belongs to subject 2 and has a different number, so only subject search
    // reaches it through its subject.
    const auto forSubjects = MakeSubjectQuery(c, options, false);
    EXPECT_EQ(Run("SELECT ZAAKID FROM ZAAK WHERE 1=1" +
                  SubjectFilterStatement(forSubjects, " AND SUBJECTNR IN (%s)", false)),
              (Ids{1002, 1012}));
    // The case-search filter, built before the row was added, still returns only the matching
    // case, because the filter is SQL evaluated when it runs.
    EXPECT_EQ(Run("SELECT ZAAKID FROM ZAAK WHERE 1=1" +
                  SubjectFilterStatement(forCases, " AND SUBJECTNR IN (%s)", false)),
              (Ids{1002}));
    // The added case is removed so the shared database is back to the filled data for the other
    // tests.
    db_->Execute("DELETE FROM ZAAK WHERE ZAAKID = 1012");
}

TEST_F(SubjectQueryDb, PermitCriteriaRestrictCasesWhenLookingForCases) {
    TSubjectCriteria c;
    c.Vergunning = TVergunningKeuze{20, 3, "Terras", "Terras"};
    TSubjectQueryOptions options;
    options.JustSubjectID = true;
    const auto forCases = MakeSubjectQuery(c, options, true);
    EXPECT_FALSE(forCases.AddedValue);
    EXPECT_EQ(Run("SELECT ZAAKID FROM ZAAK WHERE 1=1" +
                  SubjectFilterStatement(forCases, " AND SUBJECTNR IN (%s)", false)),
              (Ids{1002, 1006}));
}

TEST_F(SubjectQueryDb, SeparatePermitQueryForPermitTables) {
    TSubjectCriteria c;
    c.Vergunning = TVergunningKeuze{20, 3, "APV vergunningen", "Terras"};
    c.VerleningdatumNa = Date(2011, 1, 1);
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = true;
    const auto query = MakeSubjectQuery(c, options, false);
    // With permits left to a separate statement, the subject query binds nothing.
    EXPECT_FALSE(query.AddedValue);
    std::vector<TSqlStatement> sql;
    // False aims the separate statement at VERGUNNING; true, further down, aims it at
    // GES_VERGUNNING by product type text.
    MakeVergunningQuery(c, dtInterbase, sql, false);
    ASSERT_EQ(sql.size(), 1u);
    EXPECT_EQ(Run("SELECT VERGUNNINGID FROM VERGUNNING WHERE VERGUNNINGID IN " + sql[0]), (Ids{5002}));

    db_->AddRow("GES_VERGUNNING", {{"GES_VERGUNNINGID", 9001},
                                   {"PRODUKTTYPE", "APV vergunningen"},
                                   {"VERLENINGDATUM", TSqlValue::Timestamp(2011, 3, 1)}});
    db_->AddRow("GES_VERGUNNING", {{"GES_VERGUNNINGID", 9002},
                                   {"PRODUKTTYPE", "APV vergunningen"},
                                   {"VERLENINGDATUM", TSqlValue::Timestamp(2010, 3, 1)}});
    sql.clear();
    MakeVergunningQuery(c, dtInterbase, sql, true);
    // Only 9001 was extended after the 2011-01-01 boundary; 9002, extended in 2010, is left out.
    EXPECT_EQ(Run("SELECT GES_VERGUNNINGID FROM GES_VERGUNNING WHERE GES_VERGUNNINGID IN " + sql[0]),
              (Ids{9001}));
    // The table is cleared again so the other tests see the shared database as filled.
    db_->Execute("DELETE FROM GES_VERGUNNING");
}

TEST_F(SubjectQueryDb, WholeRowsWhenNotJustSubjectIds) {
    TSubjectCriteria c;
    c.Naam = "zuid";
    // Default options select whole rows, so the NAAM column is available on the result.
    const auto query = MakeSubjectQuery(c, {}, false);
    TQueryGuard q(session_->OpenQuery(JoinSQLLines(query.Lines)));
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName("NAAM").AsString(), "Eethuis Zuid");
}

}  // namespace

// A street with a house number, as the street table fills it in, finds that number with any letter or
// addition behind it, but not the numbers that merely start with it; the street alone finds all of it.
TEST(SubjectQueryStreetDb, AHouseNumberIsMatchedExactly) {
    // This test uses its own database rather than the suite's, so its streets cannot disturb the
    // shared data.
    TTestDatabase db;
    const std::vector<std::string> streets{"Kerkstraat 1",   "Kerkstraat 18",       "Kerkstraat 19",
                                           "Kerkstraat 1a",  "Kerkstraat 1-3",      "Kerkstraat 21",
                                           "KERKSTRAAT 1 B", "Nieuwe Kerkstraat 1", "Kerkweg 1"};
    // Ids run from 1; even positions become businesses and odd positions persons, so both
    // sub-selects are exercised.
    for (std::size_t i = 0; i < streets.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        db.AddRow("SUBJECT", {{"SUBJECTID", id}, {"NAAM", streets[i]}, {"DELETED", 0}});
        // Half of them as a business, half as a person: both sub-selects apply the condition.
        db.AddRow(i % 2 == 0 ? "BEDRIJF" : "SUBPERSOON",
                  {{i % 2 == 0 ? "BEDRIJFID" : "SUBPERSOONID", 100 + id},
                   {"SUBJECTNR", id},
                   {"STRAAT", streets[i]}});
    }
    TFbBaseDatabase session;
    db.ConfigureSession(session);
    session.Connect();
    // The lambda returns the set of subject names matching a street, read from SUBJECT.NAAM, which
    // holds the same text as the street.
    const auto found = [&](const std::string& straat) {
        TSubjectCriteria c;
        c.Straat = straat;
        TSubjectQueryOptions options;
        options.JustSubjectID = true;
        std::set<std::string> names;
        TQueryGuard q(session.OpenQuery("SELECT NAAM FROM SUBJECT WHERE SUBJECTID IN (" +
                                        SubjectQueryStatement(MakeSubjectQuery(c, options, false)) + ")"));
        for (; !q->Eof(); q->Next()) {
            names.insert(q->Fields(0).AsString());
        }
        return names;
    };
    using Names = std::set<std::string>;
    // The number may be followed by a letter, a hyphen or a space, and the pattern's leading %
    // also admits "Nieuwe Kerkstraat 1". The digits after 1 in 18 and 19 exclude those, and
    // Kerkweg does not contain the street.
    EXPECT_EQ(found("Kerkstraat 1"), (Names{"Kerkstraat 1", "Kerkstraat 1a", "Kerkstraat 1-3",
                                            "KERKSTRAAT 1 B", "Nieuwe Kerkstraat 1"}));
    // Lower-case typing still matches, and 18 does not reach 1 or 19.
    EXPECT_EQ(found("kerkstraat 18"), (Names{"Kerkstraat 18"}));
    // Without a number, LIKE finds the street anywhere in the text, so only Kerkweg is missing.
    EXPECT_EQ(found("Kerkstraat"),
              (Names{"Kerkstraat 1", "Kerkstraat 18", "Kerkstraat 19", "Kerkstraat 1a", "Kerkstraat 1-3",
                     "Kerkstraat 21", "KERKSTRAAT 1 B", "Nieuwe Kerkstraat 1"}));
    // Characters that are special in the pattern are searched for as themselves.
    EXPECT_EQ(found("Kerk[straat]_% 1"), Names{});
}
