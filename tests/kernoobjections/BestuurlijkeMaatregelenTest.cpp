/*
 * Checks ComputeBestuurlijkeMaatregelen, which lists the measure rows of inspections in a period
 * with their subject and case. It also checks the statement that function builds, the pick lists
 * read from the database and the criteria built from saved settings. SetUp fills a test database
 * and connects a session; each test starts from Criteria, the first quarter of 2026, changes some
 * fields and reads the table through List or Dates. Ticked violations alone give one row per
 * inspection instead of one per measure row. NietInBehandeling lists the cases not taken into
 * treatment, under other captions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListReportRows.h"
#include "ReportModule.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XOException.h"
#include "bestuurlijkeMaatregelen.h"
#include "uFbBaseDatabase.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Inspections of the first quarter of 2026. The violation types have a gap (id 3 was deleted) and a name
// that holds another (6 "Geluidsoverlast", 8 "Geluidsoverlast terras").
//   101 Kroon      5-1  group 2, mystery guest, business premises: violations 1, 4 (twice) with measures 1,
//   2, 1 102 Zuid      10-2  group 3, urgent closure, NFI, dwelling:     violations 6, 8 with measure 3 twice
//   103 Aardig     1-3  group 2, case "Niet in behandeling" (reason "onvolledig; 50% ontbreekt"): 2 with 6
//   104 Kroon     20-2  case "Wordt bibob-zaak", 105 Zuid 10-3 case "behandeling gestaakt",
//   106 Aardig    15-3  case "niet in behandeling" (reason "Één keer 5x0 gewaarschuwd"), no decision date
//   107 Kroon      1-12-2025, outside the period, with a measure row; measure rows of the missing inspection
//   999.
class BestuurlijkeMaatregelenTest : public testing::Test {
  protected:
    void SetUp() override {
        // Removing id 3 leaves the gap the list test needs, so the third violation in the list has
        // id 4.
        db.Execute("DELETE FROM OVERTREDINGTYPE WHERE OVERTREDINGTYPEID = 3");
        // Id 8's name starts with the name of id 6, for the cases where ticking one of them must
        // not select the other.
        db.AddRow("OVERTREDINGTYPE", {{"OVERTREDINGTYPEID", 8}, {"BESCHRIJVING", "Geluidsoverlast terras"}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 1}, {"NAAM", "Café de Kroon"}, {"STRAAT", "Kerkstraat 1"}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 2}, {"NAAM", "bar Zuid"}, {"STRAAT", "Laan 5"}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 3}, {"NAAM", "Aardig"}, {"STRAAT", "Plein 3"}});
        // The cases of 201 and 202 are decided "verleend", so inspections 101 and 102 never appear
        // in the not-in-treatment list. The cases of 203 and 206 differ in the case of "niet", yet
        // both are listed, so the decision is compared without regard to case.
        Zaak(201, 1, "verleend", "Controle zonder bijzonderheden", TSqlValue::Timestamp(2026, 1, 20));
        Zaak(202, 2, "verleend", "", TSqlValue::Timestamp(2026, 2, 12));
        Zaak(203, 3, "Niet in behandeling", "Aanvraag onvolledig; 50% van de stukken ontbreekt",
             TSqlValue::Timestamp(2026, 3, 5));
        Zaak(204, 1, "Wordt bibob-zaak", "Bibob-advies gevraagd", TSqlValue::Timestamp(2026, 2, 25));
        Zaak(205, 2, "behandeling gestaakt", "Aanvrager reageert niet", TSqlValue::Timestamp(2026, 3, 11));
        // Case 206 has no decision date, which shows as an empty cell and sorts first.
        Zaak(206, 3, "niet in behandeling", "Één keer 5x0 gewaarschuwd", nullptr);
        Zaak(207, 1, "niet in behandeling", "onvolledig", TSqlValue::Timestamp(2025, 12, 5));
        // Only 102 has ZAAKNRSPOEDSLUITING set, which makes its Spoedsluiting cell "ja".
        // Inspections 104 to 106 have no measure rows, so they appear only in the not-in-treatment
        // list. The fifth argument is the file kind (OVERTREDINGGROEPNR).
        Controle(101, 201, 1, TSqlValue::Timestamp(2026, 1, 5, 10), 2, nullptr, "mg", "bedrijfspand");
        // Inspection 102 is at 22:00 on 10 February, so a period ending at 21:59 that day leaves
        // it out.
        Controle(102, 202, 2, TSqlValue::Timestamp(2026, 2, 10, 22), 3, 202, "nfi", "woning");
        Controle(103, 203, 3, TSqlValue::Timestamp(2026, 3, 1), 2, nullptr, nullptr, nullptr);
        Controle(104, 204, 1, TSqlValue::Timestamp(2026, 2, 20), 4, nullptr, nullptr, nullptr);
        Controle(105, 205, 2, TSqlValue::Timestamp(2026, 3, 10), 4, nullptr, nullptr, nullptr);
        Controle(106, 206, 3, TSqlValue::Timestamp(2026, 3, 15), 5, nullptr, nullptr, nullptr);
        Controle(107, 207, 1, TSqlValue::Timestamp(2025, 12, 1), 2, nullptr, nullptr, nullptr);
        // Inspection 101 has violation 4 twice, once with measure 2 and once with measure 1. In
        // the lists, measure 1 is Waarschuwing, 2 Last onder dwangsom, 3 Bestuurlijke boete and 6
        // Sluiting.
        Maatregel(101, 1, 1);
        Maatregel(101, 4, 2);
        Maatregel(101, 4, 1);
        Maatregel(102, 6, 3);
        Maatregel(102, 8, 3);
        Maatregel(103, 2, 6);
        Maatregel(107, 1, 1);
        // Inspection 999 does not exist, so its rows must be skipped rather than listed with empty
        // subject columns.
        Maatregel(999, 1, 1);
        Maatregel(999, 4, 2);
        db.ConfigureSession(session);
        session.Connect();
    }

    // TOELICHTING is "Toelichting " plus the case id, which the not-in-treatment list shows in
    // column 6.
    void Zaak(int id, int subject, const char* besluit, const char* beoordeling, TSqlValue besluitdd) {
        db.AddRow("ZAAK", {{"ZAAKID", id},
                           {"SUBJECTNR", subject},
                           {"BESLUIT", besluit},
                           {"BEOORDELING", beoordeling},
                           {"BESLUITDD", besluitdd},
                           {"TOELICHTING", std::string("Toelichting ") + std::to_string(id)}});
    }
    void Controle(int id, int zaak, int subject, TSqlValue datum, int groep, TSqlValue spoed, TSqlValue type,
                  TSqlValue pand) {
        db.AddRow("CONTROLE", {{"CONTROLEID", id},
                               {"ZAAKNR", zaak},
                               {"SUBJECTNR", subject},
                               {"CONTROLEDD", datum},
                               {"OVERTREDINGGROEPNR", groep},
                               {"ZAAKNRSPOEDSLUITING", spoed},
                               {"TYPECONTROLE", type},
                               {"TYPEPAND", pand}});
    }
    // A measure row links an inspection, a violation type and a measure, and the same violation
    // may appear twice for one inspection.
    void Maatregel(int controle, int type, int maatregel) {
        db.AddRow("BESTMAATREGELZHVN",
                  {{"CONTROLENR", controle}, {"OVERTREDINGTYPENR", type}, {"MAATREGELNR", maatregel}});
    }

    // Van and Tot bound CONTROLEDD inclusively, as the statement uses >= and <=, so an inspection
    // up to 23:59 on 31 March counts.
    TBestuurlijkeMaatregelCriteria Criteria() const {
        TBestuurlijkeMaatregelCriteria c;
        c.Van = EncodeDate(2026, 1, 1);
        c.Tot = EncodeDateTime(2026, 3, 31, 23, 59, 0, 0);
        return c;
    }

    TResultTable Table(const TBestuurlijkeMaatregelCriteria& c) {
        return ComputeBestuurlijkeMaatregelen(session, c);
    }

    // Per row: name, inspection date, column 5 and column 6.
    Rows List(const TBestuurlijkeMaatregelCriteria& c) {
        // In the normal list, columns 0, 3, 5 and 6 are Naam, Datum, Aanleiding and Beslissing; in
        // the not-in-treatment list, 5 and 6 hold Reden and Toelichting.
        const TResultTable table = Table(c);
        Rows rows;
        for (int r = 0; r < table.RowCount(); ++r) {
            rows.push_back(
                {table.At(r, 0).Text, table.At(r, 3).Text, table.At(r, 5).Text, table.At(r, 6).Text});
        }
        return rows;
    }

    // The inspection dates of the rows.
    std::vector<std::string> Dates(const TBestuurlijkeMaatregelCriteria& c) {
        // Column 1 of List's rows is the inspection date.
        std::vector<std::string> dates;
        for (const auto& row : List(c)) {
            dates.push_back(row[1]);
        }
        return dates;
    }

    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

TEST_F(BestuurlijkeMaatregelenTest, TheListsKeepTheIdOfEachItemAcrossAGap) {
    // Each item of the three lists keeps its database id, so a position in a list is not an id.
    const TMaatregelLists lists = ReadMaatregelLists(session);
    std::vector<std::pair<int, std::string>> aanleidingen;
    for (const TCheckListItem& item : lists.Aanleidingen) {
        aanleidingen.emplace_back(item.Id, item.Text);
    }
    EXPECT_EQ(aanleidingen,
              (std::vector<std::pair<int, std::string>>{{1, "Geen vergunning"},
                                                        {2, "Leidinggevende niet op vergunning"},
                                                        {4, "Overschrijding sluitingstijd"},
                                                        {5, "Handel in drugs"},
                                                        {6, "Geluidsoverlast"},
                                                        {8, "Geluidsoverlast terras"}}));
    ASSERT_EQ(lists.Dossiersoorten.size(), 5u);
    EXPECT_EQ(lists.Dossiersoorten.front().Id, 2);
    EXPECT_EQ(lists.Beslissingen.size(), 6u);
    // The third item is the violation with id 4, not the deleted 3.
    EXPECT_EQ(TicksFromSetting("cbxAanleiding", "overschrijding sluitingstijd", lists.Aanleidingen),
              std::vector<int>{4});
    // Ticking the third item ticks id 4, so only Kroon's inspection is listed, once, with the
    // measure column empty.
    TBestuurlijkeMaatregelCriteria c = Criteria();
    c.Aanleidingen = {lists.Aanleidingen[2].Id};
    EXPECT_EQ(List(c), (Rows{{"Café de Kroon", "5-1-2026", "Overschrijding sluitingstijd", ""}}));
}

TEST_F(BestuurlijkeMaatregelenTest, WithoutTicksEveryMeasureRowOfTheInspectionsInThePeriodIsListed) {
    // Rows come in name order regardless of case: "bar Zuid" sorts between "Aardig" and "Café de
    // Kroon". Inspection 107 lies before the period and 999's rows have no inspection, which
    // leaves the six rows of 101 to 103.
    EXPECT_EQ(List(Criteria()),
              (Rows{{"Aardig", "1-3-2026", "Leidinggevende niet op vergunning", "Sluiting"},
                    {"bar Zuid", "10-2-2026", "Geluidsoverlast", "Bestuurlijke boete"},
                    {"bar Zuid", "10-2-2026", "Geluidsoverlast terras", "Bestuurlijke boete"},
                    {"Café de Kroon", "5-1-2026", "Geen vergunning", "Waarschuwing"},
                    {"Café de Kroon", "5-1-2026", "Overschrijding sluitingstijd", "Last onder dwangsom"},
                    {"Café de Kroon", "5-1-2026", "Overschrijding sluitingstijd", "Waarschuwing"}}));
}

TEST_F(BestuurlijkeMaatregelenTest, TheColumnsHoldInspectionCaseAndSubject) {
    TBestuurlijkeMaatregelCriteria c = Criteria();
    // File kind 3 holds only inspection 102, whose two measure rows are both listed.
    c.Dossiersoorten = {3};
    const TResultTable table = Table(c);
    ASSERT_EQ(table.RowCount(), 2);
    std::vector<std::string> captions;
    std::vector<std::string> cells;
    for (int i = 0; i < table.ColumnCount(); ++i) {
        captions.push_back(table.Columns[i].Caption);
        // Row 0 is the Geluidsoverlast row. Besluitdatum is the decision date of case 202,
        // 12-2-2026, not the inspection date.
        cells.push_back(table.At(0, i).Text);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Naam", "Straat", "Dossiersoort", "Datum", "Spoedsluiting",
                                                  "Aanleiding", "Beslissing", "Besluitdatum"}));
    EXPECT_EQ(cells, (std::vector<std::string>{"bar Zuid", "Laan 5", "Exploitatievergunning", "10-2-2026",
                                               "ja", "Geluidsoverlast", "Bestuurlijke boete", "12-2-2026"}));
}

TEST_F(BestuurlijkeMaatregelenTest, OneTickedListGivesEachInspectionOnceWithItsTickedTexts) {
    struct Case {
        const char* What;
        std::vector<int> Aanleidingen;
        std::vector<int> Beslissingen;
        Rows Expected;
    };
    const std::vector<Case> cases{
        // A violation found twice is named once; one name inside another is still a name of its own.
        {"violations",
         {4, 6, 8},
         {},
         {{"bar Zuid", "10-2-2026", "Geluidsoverlast, Geluidsoverlast terras", ""},
          {"Café de Kroon", "5-1-2026", "Overschrijding sluitingstijd", ""}}},
        {"one violation", {8}, {}, {{"bar Zuid", "10-2-2026", "Geluidsoverlast terras", ""}}},
        // A measure taken twice is named twice.
        {"measures",
         {},
         {1, 3},
         {{"bar Zuid", "10-2-2026", "", "Bestuurlijke boete, Bestuurlijke boete"},
          {"Café de Kroon", "5-1-2026", "", "Waarschuwing, Waarschuwing"}}},
        // Both ticked: the measure rows that have both.
        {"both", {4}, {1}, {{"Café de Kroon", "5-1-2026", "Overschrijding sluitingstijd", "Waarschuwing"}}},
        {"both without a common row", {6}, {1}, {}},
    };
    // With only violations ticked, column 5 joins an inspection's ticked violation names with ", "
    // and column 6 stays empty; with only measures ticked it is the reverse. With both ticked,
    // only the measure rows that have a ticked violation and a ticked measure count.
    for (const Case& k : cases) {
        TBestuurlijkeMaatregelCriteria c = Criteria();
        c.Aanleidingen = k.Aanleidingen;
        c.Beslissingen = k.Beslissingen;
        EXPECT_EQ(List(c), k.Expected) << k.What;
    }
}

TEST_F(BestuurlijkeMaatregelenTest, TheInspectionConditionsSelectTheirInspections) {
    struct Case {
        const char* What;
        void (*Set)(TBestuurlijkeMaatregelCriteria&);
        std::vector<std::string> Dates;
    };
    // Each case gives the inspection dates of the rows in list order, one per measure row: file
    // kind 2 gives 103 (one row) and then 101 (three rows). Type codes 1 and 2 select 'mg' and
    // 'nfi', and premises codes 1 and 2 select 'bedrijfspand' and 'woning'. The subject name
    // matches regardless of case.
    const std::vector<Case> cases{
        {"file kind",
         [](TBestuurlijkeMaatregelCriteria& c) { c.Dossiersoorten = {2}; },
         {"1-3-2026", "5-1-2026", "5-1-2026", "5-1-2026"}},
        {"urgent closure",
         [](TBestuurlijkeMaatregelCriteria& c) { c.Spoedsluiting = true; },
         {"10-2-2026", "10-2-2026"}},
        {"mystery guest",
         [](TBestuurlijkeMaatregelCriteria& c) { c.TypeControle = 1; },
         {"5-1-2026", "5-1-2026", "5-1-2026"}},
        {"NFI report",
         [](TBestuurlijkeMaatregelCriteria& c) { c.TypeControle = 2; },
         {"10-2-2026", "10-2-2026"}},
        {"business premises",
         [](TBestuurlijkeMaatregelCriteria& c) { c.TypePand = 1; },
         {"5-1-2026", "5-1-2026", "5-1-2026"}},
        {"dwelling", [](TBestuurlijkeMaatregelCriteria& c) { c.TypePand = 2; }, {"10-2-2026", "10-2-2026"}},
        {"subject", [](TBestuurlijkeMaatregelCriteria& c) { c.Subject.Naam = "aardig"; }, {"1-3-2026"}},
        {"period",
         [](TBestuurlijkeMaatregelCriteria& c) { c.Tot = EncodeDateTime(2026, 2, 10, 21, 59, 0, 0); },
         {"5-1-2026", "5-1-2026", "5-1-2026"}},
    };
    for (const Case& k : cases) {
        TBestuurlijkeMaatregelCriteria c = Criteria();
        k.Set(c);
        EXPECT_EQ(Dates(c), k.Dates) << k.What;
    }
}

TEST_F(BestuurlijkeMaatregelenTest, MeasureRowsOfAMissingInspectionAreSkipped) {
    // Without ticks no row has an empty name, so no row comes from inspection 999.
    for (const auto& row : List(Criteria())) {
        EXPECT_NE(row[0], "") << row[1];
    }
    TBestuurlijkeMaatregelCriteria c = Criteria();
    // Violation 1 is on 101, 107 and 999. Inspection 107 lies before the period and 999 does not
    // exist, which leaves Kroon's one row.
    c.Aanleidingen = {1};
    EXPECT_EQ(List(c), (Rows{{"Café de Kroon", "5-1-2026", "Geen vergunning", ""}}));
}

TEST_F(BestuurlijkeMaatregelenTest, NietInBehandelingListsTheCasesNotTakenIntoTreatmentIgnoringTheTicks) {
    TBestuurlijkeMaatregelCriteria c = Criteria();
    // In this mode the file kind, violation and measure ticks are all dropped: 103 has file kind
    // 2, not 3, and is still listed. Columns 5 to 7 hold the case's reason, explanation and
    // decision date, and that date is empty for 206.
    c.NietInBehandeling = true;
    c.Dossiersoorten = {3};
    c.Aanleidingen = {1};
    c.Beslissingen = {2};
    const TResultTable table = Table(c);
    EXPECT_EQ(table.Columns[5].Caption, "Reden");
    EXPECT_EQ(table.Columns[6].Caption, "Toelichting");
    Rows rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        rows.push_back({table.At(r, 0).Text, table.At(r, 3).Text, table.At(r, 5).Text, table.At(r, 6).Text,
                        table.At(r, 7).Text});
    }
    EXPECT_EQ(
        rows,
        (Rows{{"Aardig", "1-3-2026", "Aanvraag onvolledig; 50% van de stukken ontbreekt", "Toelichting 203",
               "5-3-2026"},
              {"Aardig", "15-3-2026", "Één keer 5x0 gewaarschuwd", "Toelichting 206", ""},
              {"bar Zuid", "10-3-2026", "Aanvrager reageert niet", "Toelichting 205", "11-3-2026"},
              {"Café de Kroon", "20-2-2026", "Bibob-advies gevraagd", "Toelichting 204", "25-2-2026"}}));
}

// The reason is a part of the assessment as typed: quotes, wildcards and other letters match only
// themselves; cases decided "wordt bibob-zaak" or "behandeling gestaakt" are listed whatever the reason.
TEST_F(BestuurlijkeMaatregelenTest, TheReasonMatchesOnlyWhatWasTyped) {
    struct Case {
        std::string Reden;
        std::vector<std::string> Dates;
    };
    // Cases 205 and 204 are decided "behandeling gestaakt" and "wordt bibob-zaak", so their
    // inspections of 10-3 and 20-2 follow whatever the reason matches.
    const std::vector<std::string> always{"10-3-2026", "20-2-2026"};
    auto with = [&](std::vector<std::string> dates) {
        dates.insert(dates.end(), always.begin(), always.end());
        return dates;
    };
    // "50%" matches 203 because "%" is literal. As wildcards, "5%0" would match 203's "50%" and
    // "5_0" would match 206's "5x0", and neither of them does. "ONVOLLEDIG" and "één keer" show
    // that both sides are compared in lower case. Case 207 also says "onvolledig" but lies before
    // the period.
    const std::vector<Case> cases{
        {"ONVOLLEDIG", with({"1-3-2026"})},
        {"50%", with({"1-3-2026"})},
        {"5%0", with({})},
        {"5_0", with({})},
        {"5x0", with({"15-3-2026"})},
        {"één keer", with({"15-3-2026"})},
        {"\\", with({})},
        {"'; drop table zaak; --", with({})},
        {"it's", with({})},
        {std::string(10000, 'x'), with({})},
        {std::string(3000, 'e') + "\xc3\xa9", with({})},
    };
    // Counted before the loop, so the check after it shows that no case changed the ZAAK table.
    const int zaken = db.QueryInt("SELECT COUNT(*) FROM ZAAK");
    for (const Case& k : cases) {
        TBestuurlijkeMaatregelCriteria c = Criteria();
        c.NietInBehandeling = true;
        c.Reden = k.Reden;
        EXPECT_EQ(Dates(c), k.Dates) << k.Reden.substr(0, 40);
    }
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM ZAAK"), zaken);
}

TEST_F(BestuurlijkeMaatregelenTest, TheStatementsHaveTheirThreeShapesWithTheirValuesAsParameters) {
    TBestuurlijkeMaatregelCriteria c = Criteria();
    c.Tot = EncodeDateTime(2026, 3, 31, 23, 59, 0, 0);
    // Both bounds of the period are the parameters :p1 and :p2, in that order, in every shape.
    const std::string period = "controledd >= :p1 and controledd <= :p2";
    const auto expectPeriod = [&](const TSqlStatement& sql) {
        const auto params = sql.Params();
        ASSERT_GE(params.size(), 2u);
        EXPECT_EQ(params[0].second, TSqlParamValue::DateTime(EncodeDate(2026, 1, 1)));
        EXPECT_EQ(params[1].second, TSqlParamValue::DateTime(c.Tot));
    };
    // Without ticks the statement selects every measure row of the inspections in the period.
    expectPeriod(BestuurlijkeMaatregelSql(c, TSqlStatement()));
    EXPECT_EQ(BestuurlijkeMaatregelSql(c, TSqlStatement()).Text(),
              "select * from bestmaatregelzhvn where controlenr in (select controleid from controle where (" +
                  period + " ))");
    c.Aanleidingen = {4, 8};
    c.Dossiersoorten = {2, 5};
    // Ticked violations alone give "select distinct controlenr", one row per inspection. The
    // subject statement passed in opens the inspection condition, and the file kinds follow the
    // period.
    EXPECT_EQ(BestuurlijkeMaatregelSql(c, TSqlStatement("subjectnr in (S)")).Text(),
              "select distinct controlenr from bestmaatregelzhvn where overtredingtypenr in (4,8) and "
              "controlenr in (select controleid from controle where (subjectnr in (S) and " +
                  period + " and overtredinggroepnr in (2,5) ))");
    c.Beslissingen = {1};
    c.Spoedsluiting = true;
    c.TypeControle = 1;
    c.TypePand = 2;
    // With measures ticked too, the statement selects whole measure rows again. Spoedsluiting,
    // TypeControle 1 and TypePand 2 add their conditions with the stored texts 'mg' and 'woning'.
    EXPECT_EQ(
        BestuurlijkeMaatregelSql(c, TSqlStatement()).Text(),
        "select * from bestmaatregelzhvn where overtredingtypenr in (4,8) and maatregelnr in (1) and "
        "controlenr in (select controleid from controle where (" +
            period +
            " and overtredinggroepnr in (2,5) and zaaknrspoedsluiting is not null and typecontrole = 'mg' "
            "and typePand = 'woning' ))");
    // The typed reason is a parameter: its quote, "%" and "_" are its own characters.
    c.NietInBehandeling = true;
    c.Reden = "It's 100%";
    // In this shape the statement selects inspections directly and joins their cases by decision.
    // It keeps the urgent closure, type and premises conditions but drops the file kinds and the
    // ticks.
    const TSqlStatement sql = BestuurlijkeMaatregelSql(c, TSqlStatement());
    expectPeriod(sql);
    EXPECT_EQ(
        sql.Text(),
        "select * from controle where (" + period +
            " and zaaknrspoedsluiting is not null and typecontrole = 'mg' and typePand = 'woning' and zaaknr "
            "in (select zaakid from zaak where (lower(besluit) = 'niet in behandeling' and "
            "lower(beoordeling) like cast(:p3 as varchar(4100)) ESCAPE '!')or lower(besluit) = 'wordt "
            "bibob-zaak' or "
            "lower(besluit) = 'behandeling gestaakt') )");
    ASSERT_EQ(sql.Params().size(), 3u);
    // The reason "It's 100%" is lowered, its "%" gets the escape character "!" in front, and the
    // whole is wrapped in "%", giving "%it's 100!%%".
    EXPECT_EQ(sql.Params()[2].second, TSqlParamValue::Text("%it's 100!%%"));
}

TEST_F(BestuurlijkeMaatregelenTest, AnEmptyDecisionDateSortsFirst) {
    TBestuurlijkeMaatregelCriteria c = Criteria();
    c.NietInBehandeling = true;
    TResultTable table = Table(c);
    // The column is sorted as dates: sorted as text, "11-3-2026" would come before "25-2-2026".
    SortRowsByColumn(table, 7);
    std::vector<std::string> dates;
    for (int r = 0; r < table.RowCount(); ++r) {
        dates.push_back(table.At(r, 7).Text);
    }
    EXPECT_EQ(dates, (std::vector<std::string>{"", "25-2-2026", "5-3-2026", "11-3-2026"}));
}

TEST_F(BestuurlijkeMaatregelenTest, SettingsTickItemsByTextAndRefuseWhatTheListsDoNotHold) {
    const TMaatregelLists lists = ReadMaatregelLists(session);
    // Van is derived from now: with 31 March 2026 the criteria start on 28 February 2026, a value
    // that no setting holds.
    const TDateTime now = EncodeDateTime(2026, 3, 31, 10, 0, 0, 0);
    // Items are ticked by their text, without regard to case, separated by ";", and spaces around
    // an item are ignored. "woning" and "NFI rapportage" both give code 2, and "Drugs" gives file
    // kind id 5.
    const TBestuurlijkeMaatregelCriteria c = BestuurlijkeMaatregelCriteriaFromSettings(
        {{"cbxAanleiding", "geluidsoverlast terras; Overschrijding sluitingstijd"},
         {"cbxBeslissing", "Sluiting"},
         {"cbxDossiersoort", "Drugs"},
         {"cbxTypePand", "woning"},
         {"cbxTypeControle", "NFI rapportage"},
         {"chkNietInBehandeling", "1"},
         {"txtRedenNietInBehandeling", "onvolledig"}},
        lists, now);
    // The ids follow the list's order, not the order typed: the terras item was typed first, but
    // id 4 comes first.
    EXPECT_EQ(c.Aanleidingen, (std::vector<int>{4, 8}));
    EXPECT_EQ(c.Beslissingen, std::vector<int>{6});
    EXPECT_EQ(c.Dossiersoorten, std::vector<int>{5});
    EXPECT_EQ(c.TypePand, 2);
    EXPECT_EQ(c.TypeControle, 2);
    EXPECT_TRUE(c.NietInBehandeling);
    EXPECT_EQ(c.Reden, "onvolledig");
    EXPECT_EQ(c.Van, EncodeDate(2026, 2, 28));
    // TicksToSetting writes the texts back in list order, joined by ";" without spaces.
    EXPECT_EQ(TicksToSetting(c.Aanleidingen, lists.Aanleidingen),
              "Overschrijding sluitingstijd;Geluidsoverlast terras");

    // A text that the list does not hold is refused with TSettingError. This holds even when
    // another text of the same setting, such as "Sluiting", is known.
    for (const TSettingValues& values :
         std::vector<TSettingValues>{{{"cbxAanleiding", "Alcohol aan minderjarigen"}},
                                     {{"cbxDossiersoort", "Geen dossier"}},
                                     {{"cbxBeslissing", "Sluiting;Boete"}},
                                     {{"cbxTypePand", "Kantoor"}}}) {
        EXPECT_THROW(BestuurlijkeMaatregelCriteriaFromSettings(values, lists, now), TSettingError)
            << values.begin()->second;
    }
}
