/*
 * Checks the work-queue chart against a small database. The fixture adds two users, three queues,
 * the edges each queue holds, one process per user and six steps, then connects the pooled
 * session. The tests run SetupWerkvoorraadChart and ComputeWerkvoorraad on a TChart and read back
 * its title, one bar per queue and its axis. They also check the count statement text, what a
 * failing query leaves behind, and the module's TReportResult. Every test relies on SetUp having
 * connected the session first.
 */
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "werkvoorraad.h"

namespace {

// Three queues; queue 20 has nothing waiting. Steps of user 1 and user 2.
class WerkvoorraadTest : public testing::Test {
  protected:
    void SetUp() override {
        db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Anna"}});
        db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "Bert"}});
        // Queues go in as 30, 10, 20, so the bar order the tests expect can only come from the ids
        // and not from insertion order.
        db.AddRow("STATELIST", {{"STATELISTID", 30}, {"DESCRIPTION", "Besluit"}});
        db.AddRow("STATELIST", {{"STATELISTID", 10}, {"DESCRIPTION", "Intake"}});
        db.AddRow("STATELIST", {{"STATELISTID", 20}, {"DESCRIPTION", "Advies"}});
        db.AddRow("EDGESTATELIST", {{"EDGENR", 100}, {"STATELISTNR", 10}});
        db.AddRow("EDGESTATELIST", {{"EDGENR", 101}, {"STATELISTNR", 10}});
        db.AddRow("EDGESTATELIST", {{"EDGENR", 300}, {"STATELISTNR", 30}});
        db.AddRow("PROCES", {{"PROCESID", 1}, {"GEBRUIKERNR", 1}});
        db.AddRow("PROCES", {{"PROCESID", 2}, {"GEBRUIKERNR", 2}});
        int id = 1;
        // Numbers STATEID from 1 upward through the captured id, so the six steps get ids 1 to 6
        // in the order of the calls below.
        auto state = [&](int edge, int proces) {
            db.AddRow("STATE", {{"STATEID", id++}, {"EDGENR", edge}, {"PROCESNR", proces}});
        };
        state(100, 1);
        state(101, 1);
        state(100, 2);
        state(300, 2);
        state(300, 2);
        state(999, 1);  // an edge in no queue
        db.ConfigureSession(session);
        session.Connect();
    }

    TTestDatabase db;
    TFbBaseDatabase session;
    TChart chart;
};

}  // namespace

TEST_F(WerkvoorraadTest, AllUsersOneBarPerQueueInIdOrder) {
    SetupWerkvoorraadChart(chart);
    // A user id of -1 counts the steps of every user; WerkvoorraadCountSql then leaves out its
    // procesnr condition.
    ComputeWerkvoorraad(session, -1, "allemaal", EncodeDate(2026, 12, 13), chart);
    EXPECT_EQ(chart.FirstTitleLine(), "Huidige werkvoorraad van allemaal (13-12-26)");
    const TChartSeries& s = chart.Series(0);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Point(0).Label, "Intake");
    EXPECT_EQ(s.Point(0).X, 1);
    // Intake holds edges 100 and 101: steps 1 and 2 of process 1 and step 3 of process 2 give 3.
    // Besluit gets steps 4 and 5 on edge 300, and step 6 counts nowhere.
    EXPECT_EQ(s.Point(0).Y, 3);
    EXPECT_EQ(s.Point(1).Label, "Advies");
    EXPECT_EQ(s.Point(1).Y, 0);  // an empty queue keeps its place
    EXPECT_EQ(s.Point(2).Label, "Besluit");
    EXPECT_EQ(s.Point(2).X, 3);
    EXPECT_EQ(s.Point(2).Y, 2);
    EXPECT_EQ(chart.BottomAxis.Minimum, 0);
    // Three bars at X 1 to 3 leave one unit of axis on each side.
    EXPECT_EQ(chart.BottomAxis.Maximum, 4);
}

TEST_F(WerkvoorraadTest, OneUserCountsOnlyTheirProcesses) {
    // Called without SetupWerkvoorraadChart first. Anna owns only process 1, so Intake counts
    // steps 1 and 2 and Besluit counts none.
    ComputeWerkvoorraad(session, 1, "Anna", EncodeDate(2026, 1, 2), chart);
    EXPECT_EQ(chart.FirstTitleLine(), "Huidige werkvoorraad van Anna (02-01-26)");
    const TChartSeries& s = chart.Series(0);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Point(0).Y, 2);
    EXPECT_EQ(s.Point(1).Y, 0);
    EXPECT_EQ(s.Point(2).Y, 0);
    ComputeWerkvoorraad(session, 2, "Bert", EncodeDate(2026, 1, 2), chart);
    EXPECT_EQ(chart.Series(0).Point(0).Y, 1);
    EXPECT_EQ(chart.Series(0).Point(2).Y, 2);
    EXPECT_EQ(chart.Series(0).Count(), 3);  // recomputing replaces the bars
}

TEST_F(WerkvoorraadTest, WithoutQueuesOnlyTheTitleChanges) {
    db.Execute("DELETE FROM STATELIST");
    SetupWerkvoorraadChart(chart);
    // Setup with no queues shows the empty-chart title until a computation replaces it.
    EXPECT_EQ(chart.FirstTitleLine(), "Lege grafiek");
    ComputeWerkvoorraad(session, -1, "allemaal", EncodeDate(2026, 12, 13), chart);
    EXPECT_EQ(chart.FirstTitleLine(), "Huidige werkvoorraad van allemaal (13-12-26)");
    EXPECT_EQ(chart.Series(0).Count(), 0);
    EXPECT_FALSE(chart.HasPoints());
}

TEST_F(WerkvoorraadTest, CountSqlIsTheFixedText) {
    EXPECT_EQ(WerkvoorraadCountSql(4, -1),
              "select count(stateid) from state where edgenr in (select edgenr from edgestatelist where "
              "statelistnr = 4)");
    EXPECT_EQ(WerkvoorraadCountSql(4, 9),
              "select count(stateid) from state where edgenr in (select edgenr from edgestatelist where "
              "statelistnr = 4) and procesnr in (select procesid from proces where gebruikernr = 9)");
}

TEST_F(WerkvoorraadTest, ADatabaseErrorKeepsTheBarsSoFarAndFreesThePool) {
    db.Execute("DROP TABLE EDGESTATELIST");
    // With EDGESTATELIST gone the first count query fails and the error leaves ComputeWerkvoorraad
    // before any bar is added.
    EXPECT_ANY_THROW(ComputeWerkvoorraad(session, -1, "allemaal", EncodeDate(2026, 12, 13), chart));
    EXPECT_EQ(chart.Series(0).Count(), 0);
    for (int k = 1; k <= TFbBaseDatabase::PoolSize; ++k) {
        EXPECT_FALSE(session.PoolEntry(k).InUse()) << k;
    }
}

// The module's result names itself, its user and the moment counted; the series is named for the workbook's
// column.
TEST_F(WerkvoorraadTest, TheResultNamesItsUserAndMoment) {
    // Adding 14.5/24 puts the moment at 14:30 on that day; the title and the criteria show only
    // the date.
    TReportContext context{session, EncodeDate(2026, 12, 13) + 14.5 / 24};
    const TReportResult all = WerkvoorraadModule().Compute(context, {});
    EXPECT_EQ(all.Title, "Huidige werkvoorraad van allemaal (13-12-26)");
    EXPECT_EQ(all.Criteria, (std::vector<std::string>{"Gebruiker: Alle gebruikers", "Stand op: 13-12-2026"}));
    ASSERT_EQ(all.Charts.size(), 1u);
    EXPECT_EQ(all.Charts[0].Series(0).Title, "Aantal wachtende stappen");
    EXPECT_EQ(all.Charts[0].Series(0).Point(0).Y, 3);

    // The user setting is chosen by name: Anna maps to user 1, whose process has 2 Intake steps.
    const TReportResult anna = WerkvoorraadModule().Compute(context, {{"cbxGebruiker", "Anna"}});
    EXPECT_EQ(anna.Criteria.at(0), "Gebruiker: Anna");
    EXPECT_EQ(anna.Charts[0].Series(0).Point(0).Y, 2);
}
