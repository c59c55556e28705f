/*
 * Tests the "Aanvraag en verlening" report against a small fixture. SetUp adds two subjects, one
 * process for each, and flag-history rows with chosen codes and timestamps. Criteria fixes the
 * period at 1 January to 1 March 2025, and its flag chooses between the application codes and the
 * decision codes. List computes the report on that period and returns only its first table. The
 * tests check the statement's text and parameters, the rows and how their date column sorts, the
 * xlsx export, how settings are parsed, and that the period's first and last days count whole.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PermitFixture.h"
#include "ResultSort.h"
#include "XODateTime.h"
#include "aanvraagEnVerlening.h"

namespace {

using TS = TSqlValue;

class AanvraagEnVerleningTest : public PermitFixture {
  protected:
    void SetUp() override {
        Subject(1, "Café Zon", "Markt 1");
        Subject(2, "Bar Maan", "Kade 7");
        // Process 1 has product type 1 and process 2 has type 22; the tests expect these to show
        // as "Drank en Horeca" and "Evenementenvergunning".
        db.AddRow("PROCES", {{"PROCESID", 1}, {"SUBJECTNR", 1}, {"PRODUKTTYPENR", 1}});
        db.AddRow("PROCES", {{"PROCESID", 2}, {"SUBJECTNR", 2}, {"PRODUKTTYPENR", 22}});
        // With the 2 January and 15 February flags below, this gives the three rows of the
        // application list.
        Flag(1, "dh1_5a-5b", TS::Timestamp(2025, 1, 10, 9, 30));
        // 2 January sorts after 10 January as text, before it as a date.
        Flag(2, "ev1_1a-1b", TS::Timestamp(2025, 1, 2, 16));
        // A flag of a process that does not exist: empty name, street and kind.
        Flag(9, "vt1_1-2", TS::Timestamp(2025, 2, 15));
        // This flag and the 5 January one are the two rows of the decision list.
        Flag(1, "dh1_10c4-10c5", TS::Timestamp(2025, 2, 20));
        Flag(2, "ev1_4a1-4a2", TS::Timestamp(2025, 1, 5));
        // Outside the period, and a code of neither list.
        Flag(1, "dh1_5a-5b", TS::Timestamp(2024, 12, 31, 23));
        Flag(1, "dh1_5a-5c", TS::Timestamp(2025, 1, 11));
    }

    // Each flag takes the next id from nextId, so flags added in a test body follow those of SetUp
    // without clashing.
    void Flag(int proces, const char* code, TSqlValue datum) {
        db.AddRow("VLAGHISTORIE",
                  {{"VLAGHISTORIEID", nextId++}, {"PROCESNR", proces}, {"CODE", code}, {"DATUM", datum}});
    }

    // Van and Tot are whole days; the statement turns Tot into an exclusive bound on the following
    // day, 2 March.
    TAanvraagEnVerleningCriteria Criteria(bool aanvraag) {
        TAanvraagEnVerleningCriteria c;
        c.Van = EncodeDate(2025, 1, 1);
        c.Tot = EncodeDate(2025, 3, 1);
        c.AanvraagDatum = aanvraag;
        return c;
    }

    TResultTable List(bool aanvraag) {
        // The context day, 13 December 2026, lies outside the period, so the result depends only
        // on the criteria.
        TReportContext context = Context(EncodeDate(2026, 12, 13));
        return ComputeAanvraagEnVerlening(context, Criteria(aanvraag)).Tables.at(0);
    }

    int nextId = 1;
};

}  // namespace

TEST_F(AanvraagEnVerleningTest, StatementHoldsTheCodesOfTheModeAndThePeriod) {
    const std::string aanvraag = AanvraagEnVerleningSql(Criteria(true)).Text();
    const std::string besluit = AanvraagEnVerleningSql(Criteria(false)).Text();
    // Each application code must appear quoted in the application statement and must be absent
    // from the decision statement; decision codes are only checked for presence.
    for (const std::string& code : AanvraagCodes()) {
        EXPECT_NE(aanvraag.find("'" + code + "'"), std::string::npos) << code;
        EXPECT_EQ(besluit.find("'" + code + "'"), std::string::npos) << code;
    }
    for (const std::string& code : BesluitCodes()) {
        EXPECT_NE(besluit.find("'" + code + "'"), std::string::npos) << code;
    }
    // The period's dates as parameters, the whole last day: up to 00:00 after it.
    const std::string period = " and datum >= :p1 and datum < :p2";
    // The code list closes with ")" directly before the two date bounds, so the bounds apply to
    // the whole code test.
    EXPECT_TRUE(aanvraag.ends_with(")" + period)) << aanvraag;
    EXPECT_TRUE(besluit.ends_with(")" + period)) << besluit;
    // p2 is the day after Tot: 1 March becomes 2 March 00:00, so every moment of 1 March passes
    // "datum < :p2".
    EXPECT_EQ(AanvraagEnVerleningSql(Criteria(true)).Params(),
              (std::vector<std::pair<std::string, TSqlParamValue>>{
                  {"p1", TSqlParamValue::DateTime(EncodeDate(2025, 1, 1))},
                  {"p2", TSqlParamValue::DateTime(EncodeDate(2025, 3, 2))}}));
}

TEST_F(AanvraagEnVerleningTest, ApplicationsReceivedInThePeriod) {
    const TResultTable list = List(true);
    EXPECT_EQ(list.Columns[2].Caption, "Datum aanvraag");
    ASSERT_EQ(list.RowCount(), 3);
    const std::vector<std::vector<std::string>> expected{
        {"Café Zon", "Markt 1", "10 januari 2025", "Drank en Horeca"},
        {"Bar Maan", "Kade 7", "2 januari 2025", "Evenementenvergunning"},
        {"", "", "15 februari 2025", ""}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(list.At(r, c).Text, expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        }
    }
    // The date column compares the days, not the texts: 2 January before 10 January.
    const TSortKind sort = list.Columns[2].Sort;
    // By value, 2 January comes before 10 January; as locale text it comes after, because '2'
    // sorts after '1'.
    EXPECT_LT(CompareCells(sort, list.At(1, 2), list.At(0, 2)), 0);
    EXPECT_GT(CompareCells(TSortKind::LocaleText, list.At(1, 2), list.At(0, 2)), 0);
    EXPECT_GT(CompareCells(sort, list.At(2, 2), list.At(0, 2)), 0);
    // Value keeps the day only: the flag at 09:30 on 10 January yields EncodeDate(2025, 1, 10)
    // with no time part.
    EXPECT_EQ(list.At(0, 2).Value, EncodeDate(2025, 1, 10));
}

TEST_F(AanvraagEnVerleningTest, DecisionsTakenInThePeriod) {
    const TResultTable list = List(false);
    EXPECT_EQ(list.Columns[2].Caption, "Datum besluit");
    ASSERT_EQ(list.RowCount(), 2);
    // The row order is not asserted, so the dates are sorted as text: "20 februari" before "5
    // januari".
    std::vector<std::string> dates{list.At(0, 2).Text, list.At(1, 2).Text};
    std::sort(dates.begin(), dates.end());
    EXPECT_EQ(dates, (std::vector<std::string>{"20 februari 2025", "5 januari 2025"}));
    // Without a chosen mode the empty list uses the neutral caption.
    EXPECT_EQ(EmptyAanvraagEnVerleningList().Columns[2].Caption, "Aanvraagdatum");
}

TEST_F(AanvraagEnVerleningTest, ExportWritesTheListWithDateCells) {
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const TReportResult result = ComputeAanvraagEnVerlening(context, Criteria(true));
    const auto files = Export(AanvraagEnVerleningModule(), result);
    ASSERT_EQ(files.size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(files[0]);
    // The title and the criteria above the list, then the list as the screen shows it.
    EXPECT_EQ(sheet.Value(1, 1), "Aanvraag en verlening");
    EXPECT_EQ(sheet.Value(2, 1), "Periode: 01-01-2025 t/m 01-03-2025");
    const int captions = CaptionRow(sheet, "Naam bedrijf");
    const char* const titles[] = {"Naam bedrijf", "Straat", "Datum aanvraag", "Soort vergunning"};
    for (int col = 1; col <= 4; ++col) {
        EXPECT_EQ(sheet.Value(captions, col), titles[col - 1]);
    }
    EXPECT_EQ(sheet.Value(captions + 1, 1), "Café Zon");
    EXPECT_EQ(sheet.Value(captions + 2, 1), "Bar Maan");
    // The date is written as a number with a day format, not as text.
    ASSERT_NE(sheet.Find(captions + 1, 3), nullptr);
    EXPECT_EQ(sheet.Find(captions + 1, 3)->CellKind, TXlsxCellKind::Number);
    EXPECT_EQ(sheet.Find(captions + 1, 3)->Number, EncodeDate(2025, 1, 10));
    EXPECT_EQ(sheet.Find(captions + 1, 3)->NumberFormat, "dd-mm-yyyy");
    EXPECT_EQ(sheet.Value(captions + 1, 4), "Drank en Horeca");
    // The flag of a process that does not exist keeps its date.
    EXPECT_EQ(sheet.Value(captions + 3, 1), "");
    EXPECT_EQ(sheet.Find(captions + 3, 3)->Number, EncodeDate(2025, 2, 15));
    // Nothing follows the three data rows.
    EXPECT_EQ(sheet.MaxRow(), captions + 3);
}

TEST_F(AanvraagEnVerleningTest, SettingsChooseTheModeAndPeriod) {
    TReportContext context = Context(EncodeDateTime(2026, 12, 13, 14, 0, 0, 0));
    // With no settings, a context of 13 December 2026 14:00 gives Van 13 November and Tot 14
    // December, and the decision mode.
    const TAanvraagEnVerleningCriteria preset = AanvraagEnVerleningCriteria(context, {});
    EXPECT_EQ(preset.Van, EncodeDate(2026, 11, 13));
    EXPECT_EQ(preset.Tot, EncodeDate(2026, 12, 14));
    EXPECT_FALSE(preset.AanvraagDatum);
    EXPECT_TRUE(AanvraagEnVerleningCriteria(context, {{"rbAanvraagDatum", "1"}}).AanvraagDatum);
    // Clearing the decision button also selects the application mode.
    EXPECT_TRUE(AanvraagEnVerleningCriteria(context, {{"rbBekendmaking", "0"}}).AanvraagDatum);
    const TAanvraagEnVerleningCriteria period =
        AanvraagEnVerleningCriteria(context, {{"dtpVan", "2025-01-01"}, {"dtpTot", "2025-03-01"}});
    EXPECT_EQ(period.Van, EncodeDate(2025, 1, 1));
    EXPECT_EQ(period.Tot, EncodeDate(2025, 3, 1));

    // Each of these must be rejected: both buttons set, month 13, 30 February, and a button value
    // other than 0 or 1.
    const TSettingValues wrong[] = {{{"rbAanvraagDatum", "1"}, {"rbBekendmaking", "1"}},
                                    {{"dtpVan", "2025-13-01"}},
                                    {{"dtpTot", "2025-02-30"}},
                                    {{"rbAanvraagDatum", "x"}}};
    for (const TSettingValues& values : wrong) {
        EXPECT_THROW(AanvraagEnVerleningModule().Compute(context, values), TSettingError);
    }
}

TEST_F(AanvraagEnVerleningTest, ThePeriodHoldsItsFirstAndLastDayWhole) {
    // From 00:00 on the first day up to midnight after the last: the afternoon of 1 March counts, the first
    // moment of 2 March and the last one of 31 December do not.
    Flag(1, "dh1_5a-5b", TS::Timestamp(2025, 1, 1));
    Flag(1, "dh1_5a-5b", TS::Timestamp(2025, 3, 1, 15, 45));
    // The 23:59:59 flag falls inside as well, which gives the second "1 maart 2025"; with SetUp's
    // three flags the list holds six rows.
    Flag(1, "dh1_5a-5b", TS::Timestamp(2025, 3, 1, 23, 59, 59));
    Flag(1, "dh1_5a-5b", TS::Timestamp(2025, 3, 2));
    const TResultTable list = List(true);
    std::vector<std::string> dates;
    for (int r = 0; r < list.RowCount(); ++r) {
        dates.push_back(list.At(r, 2).Text);
    }
    std::sort(dates.begin(), dates.end());
    EXPECT_EQ(dates, (std::vector<std::string>{"1 januari 2025", "1 maart 2025", "1 maart 2025",
                                               "10 januari 2025", "15 februari 2025", "2 januari 2025"}));
}

TEST_F(AanvraagEnVerleningTest, TheResultNamesItsPeriodAndWhatItLists) {
    TReportContext context = Context(EncodeDate(2026, 12, 13));
    const TReportResult besluiten = ComputeAanvraagEnVerlening(context, Criteria(false));
    EXPECT_EQ(besluiten.Title, "Aanvraag en verlening");
    EXPECT_EQ(besluiten.Criteria, (std::vector<std::string>{"Periode: 01-01-2025 t/m 01-03-2025",
                                                            "Overzicht: besluiten, naar besluitdatum",
                                                            "Produkt: Alle vergunningen"}));
    // The same mode and period as Criteria(true), this time through the module's settings.
    const TReportResult aanvragen = AanvraagEnVerleningModule().Compute(
        context, {{"dtpVan", "2025-01-01"}, {"dtpTot", "2025-03-01"}, {"rbAanvraagDatum", "1"}});
    EXPECT_EQ(aanvragen.Criteria.at(1), "Overzicht: aanvragen, naar aanvraagdatum");
    // The date column is a date in every renderer.
    EXPECT_EQ(aanvragen.Tables.at(0).Columns.at(2).Kind, TColumnKind::Date);
}
