// The statements of the two application lists, composed for every member, mode and product choice, against
// the fragment texts and orders of the lists' description.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "AanvragenReport.h"
#include "SubjectQueryBuilder.h"
#include "XODateTime.h"

namespace {

const std::string kAfgerondLijst =
    "select zaakid, subjectnr, registratienummer, besluit, besluitdd, zaakinitiatornr, produkttypenr, "
    "eindtermijn, aanvraagdd, gebruikernr from zaak where (besluit is not null and besluit <> '')";
const std::string kAfgerondTelling =
    "select produkttypenr, count( produkttypenr ) from zaak where (besluit is not null and besluit <> '')";
const std::string kLopendLijst =
    "select zaakid, subjectnr, registratienummer, produkttypenr, zaakinitiatornr, eindtermijn, aanvraagdd, "
    "gebruikernr from zaak where (besluit is null or besluit = '')";
const std::string kLopendTelling =
    "select produkttypenr, count( produkttypenr ) from zaak where (besluit is null or besluit = '')";

const std::string E = " and produkttypenr <> 28";
// The period and the decision are parameters: the period always comes before the decision.
const std::string P = " and aanvraagdd >= :p1 and aanvraagdd <= :p2";
const std::string U = " and gebruikernr=7";
const std::string D = " and besluit = :p3";
const std::string N = " and produkttypenr=3";
const std::string C1 = " AND (ZAAKINITIATORNR = 1 OR ZAAKINITIATORNR IS NULL)";
const std::string C2 = " AND ZAAKINITIATORNR = 2";
const std::string G = " group by produkttypenr";

TAanvragenCriteria Full(TAanvragenSoort soort, bool aggregeren, int produkt) {
    TAanvragenCriteria c;
    c.Soort = soort;
    c.Aggregeren = aggregeren;
    c.ProduktType = produkt;
    c.Van = EncodeDateTime(2026, 11, 13, 10, 15, 42, 0);
    c.Tot = EncodeDateTime(2026, 12, 13, 10, 15, 0, 0);
    c.GebruikerID = 7;
    c.Besluit = "verleend";
    c.IndienKanaal = 1;
    c.Subject.Naam = "hoek";
    c.Subject.RegistratieNummer = "2026-01";
    return c;
}

// A statement text with its anonymous parameters numbered away (":p1", ":p2", ... become ":p"), so that
// fragments compare by their place in the statement, whatever their parameters' numbers are there.
std::string Shape(const std::string& text) {
    return std::regex_replace(text, std::regex(":p[0-9]+"), ":p");
}

// The subject filter as the search screen makes it for a member: the decided list searches for cases, so
// its registration number restricts the cases themselves.
std::string S(TAanvragenSoort soort) {
    TSubjectCriteria subject;
    subject.Naam = "hoek";
    subject.RegistratieNummer = "2026-01";
    TSubjectQueryOptions options;
    options.JustSubjectID = true;
    return SubjectFilterStatement(MakeSubjectQuery(subject, options, soort == TAanvragenSoort::Afgerond),
                                  " AND SUBJECTNR IN (%s)", false)
        .Text();
}

}  // namespace

TEST(AanvragenSql, EveryMemberModeAndProductChoiceHasItsFragmentOrder) {
    const auto A = TAanvragenSoort::Afgerond;
    const auto L = TAanvragenSoort::Lopend;
    const std::string SA = S(A);
    const std::string SL = S(L);
    struct Case {
        TAanvragenSoort Soort;
        bool Aggregeren;
        int Produkt;
        std::string Expected;
    };
    const Case cases[] = {
        {A, false, 0, kAfgerondLijst + E + P + U + SA + D + C1},
        {A, false, 3, kAfgerondLijst + P + U + E + N + SA + D + C1},
        {A, true, 0, kAfgerondTelling + E + P + U + SA + D + C1 + G},
        {A, true, 3, kAfgerondTelling + P + U + E + N + SA + D + C1 + G},
        {L, false, 0, kLopendLijst + E + P + U + SL + C1},
        {L, false, 3, kLopendLijst + P + U + C1 + E + N + SL},
        {L, true, 0, kLopendTelling + E + P + U + SL + C1 + G},
        {L, true, 3, kLopendTelling + P + U + E + N + SL + C1 + G},
        // Nothing chosen in the product list (-1) is no product.
        {A, false, -1, kAfgerondLijst + E + P + U + SA + D + C1},
        {L, true, -1, kLopendTelling + E + P + U + SL + C1 + G},
    };
    for (const Case& c : cases) {
        const TSqlStatement sql = AanvragenSql(Full(c.Soort, c.Aggregeren, c.Produkt), dtInterbase);
        EXPECT_EQ(Shape(sql.Text()), Shape(c.Expected))
            << (c.Soort == A ? "afgerond" : "lopend") << " aggregeren=" << c.Aggregeren
            << " produkt=" << c.Produkt;
        // The typed name and registration number are parameters, not text of the statement.
        EXPECT_EQ(sql.Text().find("hoek"), std::string::npos) << sql.Text();
        EXPECT_EQ(sql.Text().find("2026-01"), std::string::npos) << sql.Text();
        bool naam = false;
        for (const auto& [name, value] : sql.Params()) {
            naam = naam || value == TSqlParamValue::Text("%hoek%");
        }
        EXPECT_TRUE(naam);
    }
    // The decided list finds the registration number among its cases, the undecided list among the subjects.
    // (after the subject query, as a condition of its own, whatever escape the search gives its pattern).
    const std::size_t ownCondition = SA.rfind(" AND (LOWER(REGISTRATIENUMMER) LIKE :p");
    ASSERT_NE(ownCondition, std::string::npos) << SA;
    EXPECT_GT(ownCondition, SA.find("SUBJECT.DELETED<>1")) << SA;
    EXPECT_NE(SA.find("LOWER(externezaaksleutel) LIKE :p", ownCondition), std::string::npos) << SA;
    EXPECT_NE(SL.find("SUBJECTID IN (SELECT SUBJECTNR FROM ZAAK WHERE LOWER(REGISTRATIENUMMER)"),
              std::string::npos)
        << SL;
    EXPECT_EQ(SL.find(" AND (LOWER(REGISTRATIENUMMER)"), std::string::npos) << SL;
}

TEST(AanvragenSql, FragmentsDisappearWithTheirCondition) {
    TAanvragenCriteria c = Full(TAanvragenSoort::Afgerond, false, 0);
    c.IncBijzonderheid = true;
    c.GebruikerID.reset();
    c.Besluit.reset();
    c.IndienKanaal.reset();
    c.Subject = TSubjectCriteria{};
    EXPECT_EQ(AanvragenSql(c, dtInterbase).Text(), kAfgerondLijst + P);

    c.IndienKanaal = 2;
    EXPECT_EQ(AanvragenSql(c, dtInterbase).Text(), kAfgerondLijst + P + C2);

    // The undecided list has no decision condition, whatever the criteria hold.
    c.Soort = TAanvragenSoort::Lopend;
    c.Besluit = "verleend";
    c.IndienKanaal.reset();
    EXPECT_EQ(AanvragenSql(c, dtInterbase).Text(), kLopendLijst + P);
}

TEST(AanvragenSql, ThePeriodAndTheDecisionAreParametersThatKeepTheirCharacters) {
    TAanvragenCriteria c = Full(TAanvragenSoort::Afgerond, false, 0);
    c.Subject = TSubjectCriteria{};
    c.GebruikerID.reset();
    c.IndienKanaal.reset();
    for (const std::string& besluit :
         std::vector<std::string>{"bob's besluit", "'; drop table zaak; --",
                                  "geweigerd \xE2\x80\x93 caf\xC3\xA9", std::string(50, '\'')}) {
        c.Besluit = besluit;
        const TSqlStatement sql = AanvragenSql(c, dtInterbase);
        EXPECT_EQ(sql.Text(), kAfgerondLijst + E + P + D) << besluit;
        const auto params = sql.Params();
        ASSERT_EQ(params.size(), 3u);
        EXPECT_EQ(params[0].second, TSqlParamValue::DateTime(c.Van));
        EXPECT_EQ(params[1].second, TSqlParamValue::DateTime(c.Tot));
        EXPECT_EQ(params[2].second, TSqlParamValue::Text(besluit));
    }
    // A text longer than the decision column can hold no decision.
    c.Besluit = std::string(51, '\'');
    EXPECT_EQ(AanvragenSql(c, dtInterbase).Text(), kAfgerondLijst + E + P + " and 1 = 0");
}

TEST(AanvragenSql, CaptionsPerMemberAndMode) {
    using V = std::vector<std::string>;
    EXPECT_EQ(AanvragenCaptions(TAanvragenSoort::Afgerond, false),
              (V{"Naam", "Straat", "Besluit", "Registratienummer", "Aanvraagdatum", "Soort aanvraag",
                 "Eindtermijn", "Besluitdatum", "Indienkanaal", "Gebruiker", "Beschrijving"}));
    EXPECT_EQ(AanvragenCaptions(TAanvragenSoort::Lopend, false),
              (V{"Naam", "Straat", "Registratienummer", "Aanvraagdatum", "Soort aanvraag", "Eindtermijn",
                 "Indienkanaal", "Gebruiker", "Beschrijving"}));
    EXPECT_EQ(AanvragenCaptions(TAanvragenSoort::Lopend, true), (V{"Produkttype", "Hoeveelheid"}));
    EXPECT_EQ(AanvragenCaptions(TAanvragenSoort::Afgerond, true), (V{"Produkttype", "Hoeveelheid"}));
}
