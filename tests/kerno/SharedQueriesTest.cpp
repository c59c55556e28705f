/*
 * Tests the shared database helpers against a test database: the user list, counting flags into
 * chart series, and the per-calculation lookup cache. The fixture configures the session from a
 * fresh test database and then connects it, and that order is required. Each test adds its own
 * rows before it calls a helper.
 */
#include <gtest/gtest.h>

#include "GebruikerList.h"
#include "ReportLookups.h"
#include "ReportSeries.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"

namespace {

class SharedQueriesTest : public testing::Test {
  protected:
    void SetUp() override {
        db.ConfigureSession(session);
        session.Connect();
    }
    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

TEST_F(SharedQueriesTest, GebruikerListWithoutUsersHoldsOnlyAllemaal) {
    std::vector<int> ids{5};
    std::vector<std::string> names{"oud"};
    // The vectors' earlier content, 5 and "oud", is replaced rather than added to.
    FillGebruikerList(session, ids, names);
    // With no users, only the "allemaal" entry with ID -1 remains.
    EXPECT_EQ(names, std::vector<std::string>{"allemaal"});
    EXPECT_EQ(ids, std::vector<int>{-1});
}

// The names come sorted after "allemaal", a user with a NULL name is left out, and each ID stays
// paired with its name: Anna 3, Zeger 1.
TEST_F(SharedQueriesTest, GebruikerListOrderedByNameSkipsUsersWithoutName) {
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Zeger"}});
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", nullptr}});
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 3}, {"NAAM", "Anna"}});
    std::vector<int> ids;
    std::vector<std::string> names;
    FillGebruikerList(session, ids, names);
    EXPECT_EQ(names, (std::vector<std::string>{"allemaal", "Anna", "Zeger"}));
    EXPECT_EQ(ids, (std::vector<int>{-1, 3, 1}));
}

TEST_F(SharedQueriesTest, MaakSeriesCountsFlagsPerWeekForTheUsersProcesses) {
    db.AddRow("PROCES", {{"PROCESID", 1}, {"GEBRUIKERNR", 1}, {"PRODUKTTYPENR", 1}});
    db.AddRow("PROCES", {{"PROCESID", 2}, {"GEBRUIKERNR", 2}, {"PRODUKTTYPENR", 1}});
    int id = 1;
    auto flag = [&](int proces, const char* code, int y, int m, int d) {
        db.AddRow("VLAGHISTORIE", {{"VLAGHISTORIEID", id++},
                                   {"PROCESNR", proces},
                                   {"CODE", code},
                                   {"DATUM", TSqlValue::Timestamp(y, m, d, 10, 0)}});
    };
    // Four flags with codes in the requested list fall in January 2025, and "other" is not
    // counted. Three of them fall in the week of 1 January and one on 9 January.
    flag(1, "dh3_1a-1d", 2025, 1, 1);
    flag(1, "dh3_1a-1b", 2025, 1, 2);
    flag(2, "dh3_1a-1b", 2025, 1, 2);
    flag(1, "dh3_1a-1b", 2025, 1, 9);
    flag(1, "other", 2025, 1, 2);
    TChart chart;
    TChartSeries& s = chart.AddSeries("x");
    // User -1 counts the flags of all users in weekly buckets from 1 January to 31 January.
    MaakSeries(session, chart, s, -1, pkWeek, EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 31),
               {"dh3_1a-1d", "dh3_1a-1b"}, "");
    // Every week of January, the first one from 1 January.
    ASSERT_EQ(s.Count(), 5);
    EXPECT_EQ(s.Point(0).X, EncodeDate(2025, 1, 1));
    // The first two weeks hold all four matching flags: 3 + 1.
    EXPECT_EQ(s.Point(0).Y + s.Point(1).Y, 4);
    // The same series is filled again for user 1 with an extra condition. The count stays 5, so
    // the points are replaced, not appended.
    MaakSeries(session, chart, s, 1, pkWeek, EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 31),
               {"dh3_1a-1d", "dh3_1a-1b"}, "produkttypenr = 1");
    ASSERT_EQ(s.Count(), 5);
    EXPECT_EQ(s.Point(0).Y, 2);  // user 1 in the week of 29 December, from 1 January: 1 + 1
}

TEST_F(SharedQueriesTest, MaakSeriesLeavesTheSeriesWhenTheQueryFails) {
    TChart chart;
    TChartSeries& s = chart.AddSeries("x");
    s.AddXY(1, 1);
    // The unknown column makes the query throw, and the series keeps its earlier single point.
    EXPECT_ANY_THROW(MaakSeries(session, chart, s, -1, pkDay, 0, 1, {"a"}, "nosuchcolumn = 1"));
    EXPECT_EQ(s.Count(), 1);
}

TEST_F(SharedQueriesTest, ReportLookupsAskEachIdOnceForTheirCalculation) {
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Anna"}});
    db.AddRow("MAATREGEL", {{"MAATREGELID", 7}, {"BESCHRIJVING", "Sluiting"}});
    // One lookup object per calculation. It caches each answer by ID.
    TReportLookups lookups(session);
    EXPECT_EQ(lookups.GebruikerNaam(1), "Anna");
    EXPECT_EQ(lookups.GebruikerNaam(2), "");
    EXPECT_EQ(lookups.Beslissing(7), "Sluiting");
    // These are answered without any rows added in this test.
    EXPECT_EQ(lookups.ZaakInitiator(2), "Front office");
    EXPECT_EQ(lookups.ProduktType(22), "Evenementenvergunning");
    // Within one calculation a text, or its absence, is the one read first ...
    db.Execute("UPDATE GEBRUIKER SET NAAM = 'Bert' WHERE GEBRUIKERID = 1");
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "Carla"}});
    EXPECT_EQ(lookups.GebruikerNaam(1), "Anna");
    // The cached "Anna" and the cached absence for ID 2 are returned despite the changed rows.
    EXPECT_EQ(lookups.GebruikerNaam(2), "");
    // ... and the next calculation reads the table again.
    TReportLookups next(session);
    EXPECT_EQ(next.GebruikerNaam(1), "Bert");
    EXPECT_EQ(next.GebruikerNaam(2), "Carla");
}
