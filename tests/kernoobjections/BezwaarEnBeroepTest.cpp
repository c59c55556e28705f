/*
 * Checks the objection-and-appeal report against a small in-memory database that the fixture fills
 * and connects before each test. ComputeBezwaarBeroep turns a TBezwaarBeroepCriteria into a result
 * table, and BezwaarBeroepSql turns it into a parameterised statement. VrzRechterItems,
 * BobUitspraakItems and BezwaarBeroepEnabled decide which ruling lists a type offers and which of
 * them are switched on. BezwaarBeroepCriteriaFromSettings turns form settings into criteria and
 * throws TSettingError on values that the lists or the enabled states do not allow. The tests
 * cover row order, the columns, the inclusive period, case-insensitive ruling conditions and the
 * subject filter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReportModule.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "bezwaarEnBeroep.h"
#include "uFbBaseDatabase.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Objections and appeals of the three types in the first quarter of 2026, with and without interim relief,
// the rulings stored in mixed case. Case 13 has no subject; one objection lies just before the period.
class BezwaarEnBeroepTest : public testing::Test {
  protected:
    // Subjects 1 to 3 each own one case (10 to 12); case 13 gets no SUBJECTNR, so its row lists
    // with an empty name. The six rows use type numbers 1 to 3, vovo 0 or 1, and rulings in upper,
    // lower and mixed case, so each condition has a row it should match and a row it should miss.
    void SetUp() override {
        db.AddRow("SUBJECT", {{"SUBJECTID", 1}, {"NAAM", "Café de Kroon"}, {"STRAAT", "Kerkstraat 1"}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 2}, {"NAAM", "bar Zuid"}, {"STRAAT", "Laan 5"}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 3}, {"NAAM", "Aardig"}, {"STRAAT", "Plein 3"}});
        db.AddRow("ZAAK", {{"ZAAKID", 10}, {"SUBJECTNR", 1}});
        db.AddRow("ZAAK", {{"ZAAKID", 11}, {"SUBJECTNR", 2}});
        db.AddRow("ZAAK", {{"ZAAKID", 12}, {"SUBJECTNR", 3}});
        // Case 13 has no subject, so the report must still list it, with an empty name and street.
        db.AddRow("ZAAK", {{"ZAAKID", 13}});
        Add(10, TSqlValue::Timestamp(2026, 1, 10, 9, 30), 1, 1, "TOEGEWEZEN", "GEGROND", "Gegrond");
        Add(11, TSqlValue::Timestamp(2026, 2, 1), 1, 0, nullptr, "Ongegrond", "ongegrond");
        Add(12, TSqlValue::Timestamp(2026, 2, 15), 2, 1, "Verzoek ingetrokken", nullptr,
            "Beroep ingetrokken");
        Add(10, TSqlValue::Timestamp(2026, 3, 1), 3, 1, "afgewezen", nullptr, "Ongegrond");
        // This row falls one hour before the period's 1 January start, so no test that uses the
        // quarter's criteria may return it.
        Add(11, TSqlValue::Timestamp(2025, 12, 31, 23, 0), 1, 0, nullptr, nullptr, "Gegrond");
        // This row sits at 16:45 on the last day, so the period test can place its end exactly on
        // it or one minute before it.
        Add(13, TSqlValue::Timestamp(2026, 3, 31, 16, 45), 2, 0, nullptr, nullptr, nullptr);
        // Every row is added before the session is connected to the test database.
        db.ConfigureSession(session);
        session.Connect();
    }

    // Adds one BEZWAARBEROEP row for case zaak; vovo is stored as HEEFTVOVO (1 or 0), and nullptr
    // is passed for the rulings a row does not have.
    void Add(int zaak, TSqlValue datum, int type, int vovo, TSqlValue vrz, TSqlValue advies,
             TSqlValue uitspraak) {
        db.AddRow("BEZWAARBEROEP", {{"ZAAKNR", zaak},
                                    {"BEZWAARBEROEPSCHRIFTDD", datum},
                                    {"BEZWAARBEROEPTYPENR", type},
                                    {"HEEFTVOVO", vovo},
                                    {"UITSPRAAKVRZRECHTER", vrz},
                                    {"ADVIESABC", advies},
                                    {"UITSPRAAK", uitspraak}});
    }

    // Defaults to bbAlle over the first quarter of 2026. Tot stops at 23:59:00, so a row at
    // 23:59:30 on 31 March would fall outside these criteria; the settings path in the whole-days
    // test closes that gap.
    TBezwaarBeroepCriteria Criteria(int type = bbAlle) const {
        TBezwaarBeroepCriteria c;
        c.Type = type;
        c.Van = EncodeDate(2026, 1, 1);
        c.Tot = EncodeDateTime(2026, 3, 31, 23, 59, 0, 0);
        return c;
    }

    // Name and document date of every row, in the list's order.
    Rows List(const TBezwaarBeroepCriteria& c) {
        // Each call runs the report afresh on the live session, so rows added in a test after
        // SetUp are included.
        const TResultTable table = ComputeBezwaarBeroep(session, c);
        Rows rows;
        for (int r = 0; r < table.RowCount(); ++r) {
            // Column 0 is the name and column 2 the Schriftdatum text, as the column test shows.
            rows.push_back({table.At(r, 0).Text, table.At(r, 2).Text});
        }
        return rows;
    }

    // Holds the fixture's tables; the session reaches them through ConfigureSession.
    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

// The five rows of the quarter, sorted by name without regard to case: the empty name of case 13
// comes first, and "bar Zuid" comes before "Café". The two Kroon rows keep the earlier date first.
// The row of 31 December 2025 is left out.
TEST_F(BezwaarEnBeroepTest, WithoutTypeEveryTypeOfThePeriodIsListedByName) {
    EXPECT_EQ(List(Criteria()), (Rows{{"", "31-3-2026"},
                                      {"Aardig", "15-2-2026"},
                                      {"bar Zuid", "1-2-2026"},
                                      {"Café de Kroon", "10-1-2026"},
                                      {"Café de Kroon", "1-3-2026"}}));
}

// Bezwaar with relief leaves only the 10 January row. Its date shows as text without leading zeros
// and without the 09:30 time.
TEST_F(BezwaarEnBeroepTest, TheColumnsHoldSubjectDateTypeReliefAndRuling) {
    TBezwaarBeroepCriteria c = Criteria(bbBezwaar);
    c.VoVo = true;
    const TResultTable table = ComputeBezwaarBeroep(session, c);
    ASSERT_EQ(table.RowCount(), 1);
    std::vector<std::string> captions;
    std::vector<std::string> cells;
    for (int i = 0; i < table.ColumnCount(); ++i) {
        captions.push_back(table.Columns[i].Caption);
        cells.push_back(table.At(0, i).Text);
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Naam", "Straat", "Schriftdatum", "Soort", "Vovo", "Uitspraak"}));
    EXPECT_EQ(cells, (std::vector<std::string>{"Café de Kroon", "Kerkstraat 1", "10-1-2026", "Bezwaar", "ja",
                                               "Gegrond"}));
    // The cell's value is the date alone, EncodeDate(2026, 1, 10), even though the stored time is
    // 09:30.
    EXPECT_EQ(table.At(0, 2).Value, EncodeDate(2026, 1, 10));
    // The date column sorts by its date rather than by its d-m-yyyy text, in which "10-1-2026"
    // would come before "2-1-2026".
    EXPECT_EQ(table.Columns[2].Sort, TSortKind::DateText);
}

// Each case: the criteria and the dates of the rows that must come back (in the list's order).
TEST_F(BezwaarEnBeroepTest, TheRulingConditionsCompareInLowerCaseAndOnlyWhereTheListCanBeUsed) {
    // Empty strings for Vrz, Advies and Bob mean that no condition is set on that ruling.
    struct Case {
        const char* What;
        int Type;
        bool VoVo;
        const char* Vrz;
        const char* Advies;
        const char* Bob;
        std::vector<std::string> Dates;
    };
    // For example, "Toegewezen" matches the stored "TOEGEWEZEN" because the column and the value
    // are both lowered. Type Beroep ignores "Gegrond" as advice and returns both beroep rows:
    // first the empty name (31-3), then "Aardig" (15-2).
    const std::vector<Case> cases{
        {"type only", bbHogerBeroep, false, "", "", "", {"1-3-2026"}},
        {"relief requested", bbBezwaar, true, "", "", "", {"10-1-2026"}},
        {"judge's ruling stored in upper case", bbBezwaar, true, "Toegewezen", "", "", {"10-1-2026"}},
        {"judge's ruling that no row has", bbBezwaar, true, "Afgewezen", "", "", {}},
        {"lower-case stored ruling", bbHogerBeroep, true, "Afgewezen", "", "", {"1-3-2026"}},
        // Without the relief tick neither the relief nor the judge's ruling is a condition.
        {"judge's ruling without relief", bbBezwaar, false, "Afgewezen", "", "", {"1-2-2026", "10-1-2026"}},
        {"advice in upper case", bbBezwaar, false, "", "Gegrond", "", {"10-1-2026"}},
        // The committee's advice belongs to objections; for an appeal it sets no condition.
        {"advice for an appeal", bbBeroep, false, "", "Gegrond", "", {"31-3-2026", "15-2-2026"}},
        {"decision", bbBezwaar, false, "", "", "Ongegrond", {"1-2-2026"}},
        {"appeal withdrawn", bbBeroep, false, "", "", "Beroep ingetrokken", {"15-2-2026"}},
    };
    // Each case builds fresh criteria on the quarter, and the case text is printed when a date
    // list differs.
    for (const Case& k : cases) {
        TBezwaarBeroepCriteria c = Criteria(k.Type);
        c.VoVo = k.VoVo;
        c.VrzRechter = k.Vrz;
        c.AdviesABC = k.Advies;
        c.BobUitspraak = k.Bob;
        std::vector<std::string> dates;
        for (const auto& row : List(c)) {
            dates.push_back(row[1]);
        }
        EXPECT_EQ(dates, k.Dates) << k.What;
    }
}

// The bounds equal the first row's 09:30 and the last row's 16:45, so all five rows count. Moving
// each bound one minute inward drops exactly those two rows and leaves 3.
TEST_F(BezwaarEnBeroepTest, ThePeriodIncludesBothEndsWithTheirTimeOfDay) {
    TBezwaarBeroepCriteria c = Criteria();
    c.Van = EncodeDateTime(2026, 1, 10, 9, 30, 0, 0);
    c.Tot = EncodeDateTime(2026, 3, 31, 16, 45, 0, 0);
    EXPECT_EQ(List(c).size(), 5u);
    c.Van = EncodeDateTime(2026, 1, 10, 9, 31, 0, 0);
    c.Tot = EncodeDateTime(2026, 3, 31, 16, 44, 0, 0);
    EXPECT_EQ(List(c).size(), 3u);
}

// A period of whole days holds every moment of its first and last day, also the last minute's seconds.
TEST_F(BezwaarEnBeroepTest, APeriodOfWholeDaysHoldsEveryMomentOfItsDays) {
    // With 16:45 from SetUp there are three rows on 31 March, at 00:00, 16:45 and 23:59:30, and
    // one at 00:00 on 1 April.
    Add(11, TSqlValue::Timestamp(2026, 3, 31, 23, 59, 30), 1, 0, nullptr, nullptr, nullptr);
    Add(11, TSqlValue::Timestamp(2026, 3, 31), 1, 0, nullptr, nullptr, nullptr);
    Add(11, TSqlValue::Timestamp(2026, 4, 1), 1, 0, nullptr, nullptr, nullptr);
    // The module reads dtpVan and dtpTot as whole days, so 31 March to 31 March reaches
    // 23:59:59.999. That keeps the 23:59:30 row and drops 1 April, which gives 3.
    TReportContext context{session, EncodeDateTime(2026, 4, 2, 10, 0, 0, 0)};
    const TReportResult result =
        BezwaarEnBeroepModule().Compute(context, {{"dtpVan", "2026-03-31"}, {"dtpTot", "2026-03-31"}});
    EXPECT_EQ(result.Tables.at(0).RowCount(), 3);
}

// "kroon" matches "Café de Kroon" as part of the name without regard to case, and only case 10's
// two rows come back.
TEST_F(BezwaarEnBeroepTest, TheSubjectCriteriaSelectTheCasesOfTheFoundSubjects) {
    TBezwaarBeroepCriteria c = Criteria();
    c.Subject.Naam = "kroon";
    EXPECT_EQ(List(c), (Rows{{"Café de Kroon", "10-1-2026"}, {"Café de Kroon", "1-3-2026"}}));
}

// The subject clause comes first. The two dates become :p1 and :p2, the type and the vovo flag go
// into the text as literals, and each ruling is compared as lower(column) with its value lowered
// into the next parameter.
TEST_F(BezwaarEnBeroepTest, TheStatementFollowsTheOrderOfTheConditionsWithItsValuesAsParameters) {
    TBezwaarBeroepCriteria c = Criteria(bbBezwaar);
    c.VoVo = true;
    c.VrzRechter = "Toegewezen";
    c.AdviesABC = "Gegrond";
    c.BobUitspraak = "Gegrond, contrair advies";
    const TSqlStatement sql =
        BezwaarBeroepSql(c, TSqlStatement("zaaknr in (select zaakid from zaak where subjectnr in (S))"));
    EXPECT_EQ(
        sql.Text(),
        "select * from bezwaarberoep where zaaknr in (select zaakid from zaak where subjectnr in (S)) and "
        "bezwaarberoepschriftdd >= :p1 and bezwaarberoepschriftdd <= :p2 and bezwaarberoeptypenr = 1 and "
        "heeftvovo = 1 and lower(uitspraakvrzrechter) = :p3 and lower(adviesabc) = :p4 and "
        "lower(uitspraak) = :p5");
    const auto params = sql.Params();
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(params[0].second, TSqlParamValue::DateTime(EncodeDate(2026, 1, 1)));
    EXPECT_EQ(params[1].second, TSqlParamValue::DateTime(EncodeDateTime(2026, 3, 31, 23, 59, 0, 0)));
    EXPECT_EQ(params[2].second, TSqlParamValue::Text("toegewezen"));
    EXPECT_EQ(params[3].second, TSqlParamValue::Text("gegrond"));
    EXPECT_EQ(params[4].second, TSqlParamValue::Text("gegrond, contrair advies"));
    // With bbAlle, no subject clause and no rulings, only the two date bounds remain.
    EXPECT_EQ(
        BezwaarBeroepSql(Criteria(), TSqlStatement()).Text(),
        "select * from bezwaarberoep where bezwaarberoepschriftdd >= :p1 and bezwaarberoepschriftdd <= :p2");
}

// bbAlle offers just the empty choice. Each type's list starts with the empty choice, so that no
// ruling stays selectable.
TEST(BezwaarEnBeroepLists, TheRulingListsDependOnTheType) {
    EXPECT_EQ(VrzRechterItems(bbAlle), std::vector<std::string>{""});
    EXPECT_EQ(BobUitspraakItems(bbAlle), std::vector<std::string>{""});
    for (int type = bbBezwaar; type <= bbHogerBeroep; ++type) {
        EXPECT_EQ(VrzRechterItems(type).front(), "") << type;
        EXPECT_EQ(BobUitspraakItems(type).front(), "") << type;
    }
    EXPECT_EQ(VrzRechterItems(bbBezwaar).size(), 7u);
    EXPECT_EQ(VrzRechterItems(bbBeroep).size(), 10u);
    // The hoger beroep list for the interim-relief judge is one item shorter than the beroep list,
    // and lacks "Verzoek ingetrokken".
    EXPECT_EQ(VrzRechterItems(bbHogerBeroep).size(), 9u);
    EXPECT_EQ(BobUitspraakItems(bbBezwaar).size(), 11u);
    EXPECT_EQ(BobUitspraakItems(bbBeroep).size(), 11u);
    EXPECT_EQ(BobUitspraakItems(bbHogerBeroep).size(), 10u);
    // "Hoger beroep" offers no withdrawn request to the interim-relief judge.
    const auto hoger = VrzRechterItems(bbHogerBeroep);
    EXPECT_EQ(std::count(hoger.begin(), hoger.end(), "Verzoek ingetrokken"), 0);
    EXPECT_EQ(BobUitspraakItems(bbHogerBeroep).back(), "Hoger beroep ingetrokken");
    EXPECT_EQ(AdviesABCItems().size(), 7u);
}

// With bbAlle no list is enabled. The judge's list needs relief and a type, the advice list
// belongs to Bezwaar only, and the decision list is enabled for every type.
TEST(BezwaarEnBeroepLists, TheEnabledStatesFollowTypeAndRelief) {
    struct Case {
        int Type;
        bool VoVo;
        bool Vrz, Advies, Bob;
    };
    for (const Case& k : std::vector<Case>{{bbAlle, false, false, false, false},
                                           {bbAlle, true, false, false, false},
                                           {bbBezwaar, false, false, true, true},
                                           {bbBezwaar, true, true, true, true},
                                           {bbBeroep, true, true, false, true},
                                           {bbHogerBeroep, false, false, false, true}}) {
        const TBezwaarBeroepEnabled e = BezwaarBeroepEnabled(k.Type, k.VoVo);
        EXPECT_EQ(e.VrzRechter, k.Vrz) << k.Type << k.VoVo;
        EXPECT_EQ(e.AdviesABC, k.Advies) << k.Type << k.VoVo;
        EXPECT_EQ(e.BobUitspraak, k.Bob) << k.Type << k.VoVo;
    }
}

// For a now of 31 March 10:00, the default period runs from 28 February to the last millisecond of
// 31 March.
TEST(BezwaarEnBeroepSettings, SettingsBecomeCriteriaAndWrongValuesAreRefused) {
    const TDateTime now = EncodeDateTime(2026, 3, 31, 10, 0, 0, 0);
    const TBezwaarBeroepCriteria defaults = BezwaarBeroepCriteriaFromSettings({}, now);
    EXPECT_EQ(defaults.Type, bbAlle);
    EXPECT_EQ(defaults.Van, EncodeDate(2026, 2, 28));
    EXPECT_EQ(defaults.Tot, EncodeDateTime(2026, 3, 31, 23, 59, 59, 999));

    // The type is found without regard to case ("hoger beroep"), and "afgewezen" is stored in the
    // list's own spelling "Afgewezen".
    const TBezwaarBeroepCriteria c =
        BezwaarBeroepCriteriaFromSettings({{"cbxBezwaarBeroepType", "hoger beroep"},
                                           {"chkVoVo", "1"},
                                           {"cbxVrzRechter", "afgewezen"},
                                           {"cbxBobUitspraak", "Gegrond"},
                                           {"txtNaam", "kroon"}},
                                          now);
    EXPECT_EQ(c.Type, bbHogerBeroep);
    EXPECT_TRUE(c.VoVo);
    EXPECT_EQ(c.VrzRechter, "Afgewezen");
    EXPECT_EQ(c.BobUitspraak, "Gegrond");
    EXPECT_EQ(c.Subject.Naam, "kroon");

    // Refused are an unknown type, a ruling from a list that is disabled for the type or the
    // relief (advice for Beroep, the judge without relief, a decision without a type), a judge's
    // ruling missing from the hoger beroep list, a start after the end, and a vovo value that is
    // neither 0 nor 1.
    const std::vector<TSettingValues> refused{
        {{"cbxBezwaarBeroepType", "Cassatie"}},
        {{"cbxBezwaarBeroepType", "Beroep"}, {"cbxAdviesABC", "Gegrond"}},
        {{"cbxBezwaarBeroepType", "Beroep"}, {"cbxVrzRechter", "Afgewezen"}},
        {{"cbxBezwaarBeroepType", "Hoger beroep"},
         {"chkVoVo", "1"},
         {"cbxVrzRechter", "Verzoek ingetrokken"}},
        {{"cbxBobUitspraak", "Gegrond"}},
        {{"dtpVan", "2026-04-01"}, {"dtpTot", "2026-03-01"}},
        {{"chkVoVo", "misschien"}},
    };
    for (const TSettingValues& values : refused) {
        EXPECT_THROW(BezwaarBeroepCriteriaFromSettings(values, now), TSettingError) << values.begin()->second;
    }
}
