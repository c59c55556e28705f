/*
 * Checks the report's helpers that need no database: the period text of a fee, Dutch month names,
 * the amount in cents and its text, the name of a fee kind, and the SQL statement with parameters
 * that LegesSql builds from the criteria. Period and amount rules run as tables of cases. Each
 * case carries a label, so a failing case names its rule.
 */
#include <gtest/gtest.h>

#include <optional>

#include "LegesPeriode.h"
#include "LegesReport.h"
#include "XODateTime.h"

namespace {

// Tests add fractions of a day to the result to check that the time of day is ignored.
TDateTime D(int y, int m, int d) {
    return EncodeDate(y, m, d);
}

// One period case: rule labels a failure, eind is empty for a fee without an end, and text is the
// expected wording.
struct PeriodeCase {
    const char* rule;
    TDateTime start;
    std::optional<TDateTime> eind;
    const char* text;
};

}  // namespace

TEST(LegesPeriode, EachRuleWithItsExample) {
    // An end on the first of a month reads tot, and an end on a month's last day reads t/m. A
    // whole calendar year reads Het jaar. A start not on a first falls to the full-day form of
    // rule 8.
    const PeriodeCase cases[] = {
        {"1: no end", D(2024, 1, 1), std::nullopt, "1 januari 2024"},
        {"1: no end, any day", D(2023, 8, 17), std::nullopt, "17 augustus 2023"},
        {"2: first of January to first of January", D(2024, 1, 1), D(2025, 1, 1), "Het jaar 2024"},
        {"3: firsts of months, one year", D(2024, 3, 1), D(2024, 6, 1), "maart tot juni van het jaar 2024"},
        {"4: firsts of months, two years", D(2024, 11, 1), D(2025, 2, 1), "november 2024 tot februari 2025"},
        {"4: two years apart", D(2024, 1, 1), D(2026, 1, 1), "januari 2024 tot januari 2026"},
        {"5: 1 January to 31 December", D(2024, 1, 1), D(2024, 12, 31), "Het jaar 2024"},
        {"6: month ends, one year", D(2024, 3, 1), D(2024, 6, 30), "maart t/m juni van het jaar 2024"},
        {"6: leap day ends February", D(2024, 2, 1), D(2024, 2, 29),
         "februari t/m februari van het jaar 2024"},
        {"7: month ends, two years", D(2024, 10, 1), D(2025, 3, 31), "oktober 2024 t/m maart 2025"},
        {"7: to 31 December of the next year", D(2024, 1, 1), D(2025, 12, 31),
         "januari 2024 t/m december 2025"},
        {"8: days", D(2024, 3, 15), D(2024, 4, 20), "15 maart 2024 t/m 20 april 2024"},
        {"8: 28 February in a leap year is no month end", D(2024, 2, 1), D(2024, 2, 28),
         "1 februari 2024 t/m 28 februari 2024"},
        {"8: start not on a first", D(2024, 1, 2), D(2025, 1, 1), "2 januari 2024 t/m 1 januari 2025"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LegesPeriodeText(c.start, c.eind), c.text) << c.rule;
    }
}

TEST(LegesPeriode, TimeOfDayIsIgnoredAndMonthNamesAreDutchWhateverTheLocale) {
    // 0.75 and 0.5 are 18:00 and 12:00. Dropping them leaves 1 January to 31 December, which is
    // rule 5.
    EXPECT_EQ(LegesPeriodeText(D(2024, 1, 1) + 0.75, D(2024, 12, 31) + 0.5), "Het jaar 2024");
    const char* names[] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                           "juli",    "augustus", "september", "oktober", "november", "december"};
    // Also checks rule 1 in every month, on day 9.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(DutchMonthName(m), names[m - 1]);
        EXPECT_EQ(LegesPeriodeText(D(2025, m, 9), std::nullopt), std::string("9 ") + names[m - 1] + " 2025");
    }
}

TEST(LegesBedrag, AmountRules) {
    struct Case {
        const char* what;
        TLegesBedragInvoer fee;
        int tarief;
        double basis;
        long long cents;
    };
    const TDateTime jan1 = D(2023, 1, 1);
    // Each fee gives the stored cents, the product type, the start, an optional end and AANTAL;
    // the tariff and the base amount are passed beside it.
    const Case cases[] = {
        {"stored amount", {12345, 1, jan1, std::nullopt, 0}, 999, 45.5, 12345},
        {"stored amount wins for type 5", {7000, 5, jan1, D(2023, 6, 30), 3}, 999, 45.5, 7000},
        {"stored amount wins for type 11", {7000, 11, jan1, D(2023, 6, 30), 3}, 999, 45.5, 7000},
        {"no stored amount: the tariff", {0, 3, jan1, std::nullopt, 0}, 22500, 45.5, 22500},
        {"no tariff either", {0, 3, jan1, std::nullopt, 0}, 0, 45.5, 0},
        // 181 days of 2023 are 49 per cent: (4550 + 2 × 1000) × 49 / 100 = 3209.5, cut to 3209.
        {"type 5, first half of a non-leap year", {0, 5, jan1, D(2023, 6, 30), 2}, 1000, 45.5, 3209},
        {"type 11 likewise", {0, 11, jan1, D(2023, 6, 30), 2}, 1000, 45.5, 3209},
        {"type 5, whole year", {0, 5, jan1, D(2023, 12, 31), 1}, 1000, 45.5, 5550},
        // 73 days are exactly 20 per cent.
        {"type 5, 73 days", {0, 5, jan1, D(2023, 3, 14), 0}, 1000, 45.5, 910},
        {"type 5 without end: a whole year", {0, 5, jan1, std::nullopt, 1}, 1000, 45.5, 5550},
        {"base amount with cents", {0, 5, jan1, D(2023, 12, 31), 0}, 0, 45.55, 4555},
    };
    // A stored amount other than 0 wins even for types 5 and 11. Otherwise those types use (base ×
    // 100 + AANTAL × tariff) × percent / 100, so a whole year with AANTAL 1 gives (4550 + 1000) ×
    // 100 / 100 = 5550 and 73 days give 4550 × 20 / 100 = 910. Other types use the tariff alone.
    for (const auto& c : cases) {
        EXPECT_EQ(LegesBedragCenten(c.fee, c.tarief, c.basis), c.cents) << c.what;
    }
    // 181 of 365 days is about 49.6 per cent, cut to 49; the times of day 0.9 and 0.1 leave it
    // unchanged.
    EXPECT_EQ(LegesProRataProcent(jan1, D(2023, 6, 30)), 49);
    EXPECT_EQ(LegesProRataProcent(jan1 + 0.9, D(2023, 6, 30) + 0.1), 49);
}

TEST(LegesBedrag, TextIsEurosWithTwoDecimalsAndTheRegionalSeparator) {
    // Amounts are eight characters wide, right-aligned, with a comma; 1234567,89 is wider and
    // comes out in full.
    EXPECT_EQ(LegesBedragText(4550), "   45,50");
    EXPECT_EQ(LegesBedragText(3209), "   32,09");
    EXPECT_EQ(LegesBedragText(123456789), "1234567,89");
    EXPECT_EQ(LegesBedragText(0), "    0,00");
}

TEST(LegesSoort, KnownKindsByNameOthersAsUnknownWithTheirNumber) {
    EXPECT_EQ(LegesSoortText(0), "Nieuwe vergunningen");
    EXPECT_EQ(LegesSoortText(3), "Geweigerde vergunningen");
    // Kinds 4 and -1 have no name and show their number instead.
    EXPECT_EQ(LegesSoortText(4), "onbekend (4)");
    EXPECT_EQ(LegesSoortText(-1), "onbekend (-1)");
}

TEST(LegesSql, WithoutCriteriaAllFeesOfTheHolderKind) {
    TLegesCriteria c;
    // Without criteria the inner select has no where clause, so every company fee matches, and the
    // join to zaak keeps only fees whose case exists.
    EXPECT_EQ(
        LegesSql(c).Text(),
        "select bedrijf.kvknummer, bedrijf.naam, bedrijf.straat, bedrijf.postcode, bedrijf.plaats, "
        "pref_adres, bedrijf.handelsnaam,\n"
        "STRAAT,POSTCODE,PLAATS,POST_STRAAT,POST_POSTCODE,POST_PLAATS,POSTBUSNUMMER,AANVRAAGNAAM,POSTB_"
        "POSTCODE,POSTB_PLAATS,zaak.registratienummer,zaak.redenaanvraag,\n"
        "leges.produkttypenr, leges.apvmodulenr, leges.zaaknr, leges.soortleges, leges.periodestart, "
        "leges.periodeeind, leges.waarde, leges.betaald, leges.aantal\n"
        "from bedrijf,leges,zaak where bedrijf.subjectnr = leges.subjectnr and zaak.zaakid = leges.zaaknr "
        "and leges.legesid in\n"
        "  (select legesid from leges)");
    c.Persoon = true;
    // Choosing persons changes the holder table and columns but adds no parameter.
    EXPECT_FALSE(LegesSql(c).HasParams());
    const std::string persoon = LegesSql(c).Text();
    EXPECT_EQ(persoon.rfind("select subpersoon.bsnummer, subpersoon.achternaam, subpersoon.straat, "
                            "subpersoon.postcode, subpersoon.plaats, pref_adres,subpersoon.voornaam,\n",
                            0),
              0u);
    EXPECT_NE(persoon.find("\nfrom subpersoon,leges,zaak where subpersoon.subjectnr = leges.subjectnr and "
                           "zaak.zaakid = leges.zaaknr and leges.legesid in\n"),
              std::string::npos);
}

TEST(LegesSql, ConditionsInTableOrderJoinedByAndWithTheirValuesAsParameters) {
    TLegesCriteria c;
    // The criteria are set in a different order than they appear in the statement, which follows a
    // fixed order: product type, kind, period, paid, reason, payment.
    c.Betaalwijze = 3;
    c.Reden = "overname met wijziging, namelijk";
    c.Betaald = 1;
    // Half a day past 31 December still ends the period at the start of 1 January 2025, as p5
    // shows.
    c.Periode = {D(2024, 1, 1), D(2024, 12, 31) + 0.5};
    c.SoortLeges = 2;
    c.ProduktType = TLegesProduktKeuze{20, 7};
    const TSqlStatement sql = LegesSql(c);
    const std::string text = sql.Text();
    const std::string tail =
        "  (select legesid from leges where\n"
        " leges.produkttypenr=:p1 and apvmodulenr = :p2\n and\n"
        " leges.soortleges=:p3\n and\n"
        " leges.periodestart>=:p4 and leges.periodestart<:p5\n and\n"
        " leges.betaald=:p6\n and\n"
        " Lower(zaak.redenaanvraag) = :p7\n and\n"
        " leges.betaalwijze=:p8 \n)";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The period runs from the first day at 00:00 to the start of the day after the last.
    const std::vector<std::pair<std::string, TSqlParamValue>> params{
        {"p1", TSqlParamValue::Integer(20)},
        {"p2", TSqlParamValue::Integer(7)},
        {"p3", TSqlParamValue::Integer(2)},
        {"p4", TSqlParamValue::DateTime(D(2024, 1, 1))},
        {"p5", TSqlParamValue::DateTime(D(2025, 1, 1))},
        {"p6", TSqlParamValue::Integer(1)},
        {"p7", TSqlParamValue::Text("overname met wijziging, namelijk")},
        {"p8", TSqlParamValue::Integer(3)},
    };
    // Parameters are numbered p1 to p8 in the order their conditions appear, and the reason goes
    // in as a text parameter, not into the statement text.
    EXPECT_EQ(sql.Params(), params);
}

TEST(LegesSql, AReasonOutsideTheListNeverReachesTheStatement) {
    // The trailing space makes the last value differ from its listed form, so it is rejected as
    // well.
    const char* hostile[] = {"vernieuwing'; delete from leges; --", "x' or '1'='1", "Vernieuwing "};
    for (const char* reden : hostile) {
        TLegesCriteria c;
        c.Reden = reden;
        EXPECT_THROW(LegesSql(c), std::exception) << reden;
    }
    TLegesCriteria c;
    c.Reden = std::string(10000, 'a');
    // A reason of 10000 characters is outside the list as well and also makes LegesSql throw.
    EXPECT_THROW(LegesSql(c), std::exception);
}
