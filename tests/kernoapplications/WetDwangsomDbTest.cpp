// "Wet dwangsom" on a small fixture: which processes pass the horizon, the days counted, the export.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Format.h"
#include "ResultSheetRows.h"
#include "ResultWorkbook.h"
#include "TestDatabase.h"
#include "WetDwangsomReport.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"
#include "wetDwangsom.h"

namespace fs = std::filesystem;

namespace {

// Today is 13-12-2026. Subject 1 "Alfa" is in use, subject 2 "Beta" deleted. Edge 1 has a start step, edges 2
// (null) and 3 (0) have none.
class WetDwangsomDbTest : public testing::Test {
  protected:
    // Two users, one subject in use and one deleted, and three edges, of which only edge 1 has a
    // start step; the processes below cover each case that keeps a deadline off the list.
    void SetUp() override {
        db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Anna"}});
        db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "Bert"}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 1}, {"NAAM", "Alfa"}, {"STRAAT", "Aweg 1"}, {"DELETED", 0}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 2}, {"NAAM", "Beta"}, {"STRAAT", "Bweg 2"}, {"DELETED", 1}});
        db.AddRow("EDGE", {{"EDGEID", 1}, {"STARTSTEPNR", 5}});
        db.AddRow("EDGE", {{"EDGEID", 2}, {"STARTSTEPNR", nullptr}});
        db.AddRow("EDGE", {{"EDGEID", 3}, {"STARTSTEPNR", 0}});
        // Arguments: process id, subject, product type, user, deadline, and the edge of its state.
        Proces(1, 1, 1, 1, Today(), 1);              // deadline at midnight today
        Proces(2, 1, 3, 2, Today() + 23.0 / 24, 1);  // later today
        // Excluded by its subject's DELETED flag, however far past its deadline.
        Proces(3, 2, 1, 1, Today() - 30, 1);         // deleted subject
        // Product 99 has no name, so this row is listed with an empty product text.
        Proces(4, 1, 99, 1, Today() - 10, 1);        // unknown product type
        Proces(5, 1, 1, 1, Today() - 9, 2);          // edge without start step
        // A second state of process 5, on edge 3 whose start step is 0; since neither of its edges
        // has a start step, process 5 is never listed.
        db.AddRow("STATE", {{"STATEID", 100}, {"EDGENR", 3}, {"PROCESNR", 5}});
        // A hundred days ahead lands on 23 March 2027, reached only by a look-ahead of 15 weeks or
        // more.
        Proces(6, 1, 1, 2, Today() + 100, 1);  // far ahead
        // Listed as 04 december 2026 with its product text; user 2, like processes 2 and 6.
        Proces(7, 1, 5, 2, Today() - 9, 1);
        db.ConfigureSession(session);
        session.Connect();
    }

    // Adds a process and one STATE row with the same id on the given edge; the deadline goes in as
    // a date-time value, so it can carry an hour.
    void Proces(int id, int subject, int produkt, int gebruiker, double eindtermijn, int edge) {
        db.AddRow("PROCES", {{"PROCESID", id},
                             {"SUBJECTNR", subject},
                             {"PRODUKTTYPENR", produkt},
                             {"GEBRUIKERNR", gebruiker},
                             {"EINDTERMIJN", TSqlValue::DateTime(eindtermijn)}});
        db.AddRow("STATE", {{"STATEID", id}, {"EDGENR", edge}, {"PROCESNR", id}});
    }

    // Midnight at the start of 13 December 2026; At(hour) adds the hour as a fraction of a day.
    static double Today() { return EncodeDate(2026, 12, 13); }
    static double At(int hour) { return Today() + hour / 24.0; }

    // Product and days of each listed row, keyed by the deadline text.
    std::map<std::string, std::string> Listed(const TWetDwangsomCriteria& c, double now) {
        // The key joins the deadline text (column 3) and the product (column 2); the value is the
        // days text of column 4.
        const TResultTable table = ComputeWetDwangsom(session, c, now);
        std::map<std::string, std::string> rows;
        for (int r = 0; r < table.RowCount(); ++r) {
            rows[table.At(r, 3).Text + " " + table.At(r, 2).Text] = table.At(r, 4).Text;
        }
        return rows;
    }

    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

TEST_F(WetDwangsomDbTest, ADeadlineEarlierTodayCountsZeroOrOneDayByTheTimeOfDay) {
    using M = std::map<std::string, std::string>;
    // At 10:00 process 1 is 10 hours late, 0.42 day, which rounds to 0; process 4 is 10 days and
    // 10 hours late and process 7 9 days and 10 hours, while process 2, due at 23:00, and process
    // 6 still lie ahead.
    const M morning = Listed({}, At(10));
    EXPECT_EQ(morning, (M{{"13 december 2026 Drank en Horeca", "0 dagen"},
                          {"03 december 2026 ", "10 dagen"},
                          {"04 december 2026 Aanwezigheidsvergunning", "9 dagen"}}));
    // At 15:00 the same deadline is 0.625 day late and rounds to 1.
    const M afternoon = Listed({}, At(15));
    EXPECT_EQ(afternoon.at("13 december 2026 Drank en Horeca"), "1 dagen");
    // A deadline at this very moment or later is not listed.
    EXPECT_EQ(Listed({}, Today()).count("13 december 2026 Drank en Horeca"), 0u);
}

TEST_F(WetDwangsomDbTest, TheLookAheadCountsUpToTheFutureDay) {
    TWetDwangsomCriteria c;
    c.Weken = 1;
    // One week moves the counting moment to 20 December 10:00: from 23:00 today that is 6 days 11
    // hours, 6 after rounding, and from midnight 7 days 10 hours, 7; the list holds processes 1,
    // 2, 4 and 7.
    const auto rows = Listed(c, At(10));
    EXPECT_EQ(rows.at("13 december 2026 Exploitatie"), "6 dagen");  // 23:00 today to 10:00 in a week
    EXPECT_EQ(rows.at("13 december 2026 Drank en Horeca"), "7 dagen");
    EXPECT_EQ(rows.size(), 4u);
    // Fifteen weeks reach 28 March 2027 10:00, which is 5 days and 10 hours after process 6's
    // deadline of 23 March.
    c.Weken = 15;
    EXPECT_EQ(Listed(c, At(10)).at("23 maart 2027 Drank en Horeca"), "5 dagen");
}

// A deadline a year ahead shows "283 dagen" with 52 weeks: the list says what it holds and up to which
// moment the days are counted.
TEST_F(WetDwangsomDbTest, TheListSaysHowTheDaysAreCounted) {
    struct Case {
        const char* Weken;
        const char* Line;
    };
    // Compute takes its settings as text; the counting moment in the criteria line is the context
    // time plus the weeks.
    TReportContext context{session, At(10)};
    for (const Case& k :
         {Case{"0", "Overschrijding: de dagen van de eindtermijn tot nu, afgerond op hele dagen"},
          Case{"52",
               "Over 52 weken: de lijst toont ook termijnen die nu nog lopen en vóór "
               "12-12-2027 10:00 verstrijken; de overschrijding telt de dagen van de "
               "eindtermijn tot dat moment, afgerond op hele dagen"}}) {
        // The line must appear word for word among the result's criteria.
        const TReportResult result = WetDwangsomModule().Compute(context, {{"numWeken", k.Weken}});
        EXPECT_NE(std::find(result.Criteria.begin(), result.Criteria.end(), k.Line), result.Criteria.end())
            << k.Weken;
    }
}

TEST_F(WetDwangsomDbTest, DeletedSubjectsAndEdgesWithoutStartStepAreNeverListed) {
    TWetDwangsomCriteria c;
    // 999 weeks puts every future deadline within reach, so only the subject and edge rules remove
    // rows.
    c.Weken = 999;
    const TResultTable table = ComputeWetDwangsom(session, c, At(10));
    EXPECT_EQ(table.RowCount(), 5);  // 1, 2, 4, 6, 7
    for (int r = 0; r < table.RowCount(); ++r) {
        // Every remaining process belongs to Alfa, so any Beta row fails here.
        EXPECT_EQ(table.At(r, 0).Text, "Alfa");
        EXPECT_EQ(table.At(r, 1).Text, "Aweg 1");
    }
}

TEST_F(WetDwangsomDbTest, TheUserNarrowsTheProcesses) {
    TWetDwangsomCriteria c;
    c.Weken = 999;
    // Bert's id; processes 2, 6 and 7 are his.
    c.GebruikerID = 2;
    const TResultTable table = ComputeWetDwangsom(session, c, At(10));
    ASSERT_EQ(table.RowCount(), 3);  // 2, 6, 7
    // The user filter is appended to the statement as a plain number.
    EXPECT_NE(WetDwangsomSql(c, dtInterbase, At(10)).find(" and gebruikernr=2"), std::string::npos);
}

TEST_F(WetDwangsomDbTest, TheStatementIsTheListsOwn) {
    TWetDwangsomCriteria c;
    c.Weken = 2;
    // Two weeks from 13 December 10:00 give the literal 27-Dec-2026 10:00; a process is kept when
    // at least one of its states has an edge number outside the edges whose start step is NULL or
    // 0.
    EXPECT_EQ(
        WetDwangsomSql(c, dtInterbase, At(10)),
        "select procesid, subjectnr, produkttypenr, eindtermijn from proces where subjectnr in (select "
        "subjectid from subject where deleted <> 1) AND eindtermijn < cast('27-Dec-2026 10:00' as timestamp) "
        "and procesid in (select procesnr from state where edgenr not in (select edgeid from edge where "
        "startstepnr is null or startstepnr = 0))");
}

TEST_F(WetDwangsomDbTest, DaysSortByValueAndDeadlinesByDate) {
    const TResultTable table = ComputeWetDwangsom(session, {}, At(10));
    // Both the days and the deadline columns sort by typed value rather than by text, so 10 days
    // sorts after 9.
    EXPECT_EQ(table.Columns[4].Sort, TSortKind::TypedValue);
    EXPECT_EQ(table.Columns[3].Sort, TSortKind::TypedValue);
    for (int r = 0; r < table.RowCount(); ++r) {
        // The days text is the integer part of the typed value followed by " dagen".
        EXPECT_EQ(table.At(r, 4).Text, std::to_string(static_cast<int>(*table.At(r, 4).Value)) + " dagen");
    }
}

// The module's result exports through the workbook of every result: the sheet keeps its name and the
// report's name, the deadlines are date cells and the days exceeded are numbers, not "1405 dagen" as text.
TEST_F(WetDwangsomDbTest, ExportKeepsTheSheetNameAndWritesDaysAsNumbers) {
    // Per-process directory, removed at the end of the test.
    const fs::path dir = fs::temp_directory_path() / ("dwangsom-export-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TmodExcel excel;
    excel.SetBatchTarget((dir / "dwangsom.xlsx").string());
    TReportContext context{session, At(10)};
    const TReportResult result = WetDwangsomModule().Compute(context, {});
    // As with the subject list, the module's Export flag is off and ExportReportResult still
    // writes the result.
    EXPECT_FALSE(WetDwangsomModule().Export);
    const TResultTable& table = result.Tables.at(0);
    ExportReportResult(excel, result);
    const TXlsxSheet sheet = TXlsxSheet::Load(excel.WrittenFiles().at(0));
    // The sheet name carries the context date.
    EXPECT_EQ(sheet.Name, "Export Pelvan 13-12-2026");
    EXPECT_EQ(sheet.Value(1, 1), "Wet Dwangsom, overschrijdingen");
    EXPECT_TRUE(sheet.Find(1, 1)->Bold);
    const int captions = CaptionRow(sheet, "Naam");
    ASSERT_GT(captions, 1);
    const std::vector<std::string> names{"Naam", "Straat", "Product", "Eindtermijn", "Overschrijding"};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(sheet.Value(captions, c), names[static_cast<std::size_t>(c - 1)]);
        EXPECT_TRUE(sheet.Find(captions, c)->Bold);
    }
    ASSERT_GT(table.RowCount(), 0);
    // Exactly one sheet row per table row below the captions.
    ASSERT_EQ(sheet.MaxRow(), captions + table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        const int row = captions + 1 + r;
        EXPECT_EQ(sheet.Value(row, 1), table.At(r, 0).Text);
        ASSERT_NE(sheet.Find(row, 4), nullptr);
        EXPECT_EQ(sheet.Find(row, 4)->CellKind, TXlsxCellKind::Number);
        // Only the whole-day part is compared, so the cell may hold the date with or without its
        // time of day.
        EXPECT_EQ(std::floor(sheet.Find(row, 4)->Number), std::floor(*table.At(r, 3).Value));
        ASSERT_NE(sheet.Find(row, 5), nullptr);
        EXPECT_EQ(sheet.Find(row, 5)->CellKind, TXlsxCellKind::Number);
        // The days cell holds the table's typed value as a number, while the table text stays "N
        // dagen".
        EXPECT_EQ(sheet.Find(row, 5)->Number, *table.At(r, 4).Value);
        EXPECT_EQ(table.At(r, 4).Text, Format("%d dagen", static_cast<long long>(*table.At(r, 4).Value)));
    }
    fs::remove_all(dir);
}

TEST_F(WetDwangsomDbTest, SettingsAreChecked) {
    TReportContext context{session, At(10)};
    // Without settings the look-ahead is 0 weeks.
    EXPECT_EQ(WetDwangsomCriteriaFromSettings(context, {}).Weken, 0);
    const TWetDwangsomCriteria c =
        WetDwangsomCriteriaFromSettings(context, {{"numWeken", "3"}, {"cbxGebruiker", "Bert"}});
    EXPECT_EQ(c.Weken, 3);
    EXPECT_EQ(c.GebruikerID, 2);
    // "allemaal" leaves the user criterion empty.
    EXPECT_FALSE(WetDwangsomCriteriaFromSettings(context, {{"cbxGebruiker", "allemaal"}}).GebruikerID);
    // Each bad set holds a single setting, which begin() names in the failure message: a negative,
    // non-numeric or empty week count, 1000 weeks, an unknown user name and a malformed date.
    for (const TSettingValues& bad :
         {TSettingValues{{"numWeken", "-1"}}, TSettingValues{{"numWeken", "2x"}},
          TSettingValues{{"numWeken", ""}}, TSettingValues{{"numWeken", "1000"}},
          TSettingValues{{"cbxGebruiker", "Nobody"}}, TSettingValues{{"dtpVan", "x"}}}) {
        EXPECT_THROW(WetDwangsomCriteriaFromSettings(context, bad), TSettingError) << bad.begin()->first;
    }
    // Through the module, numWeken 1 gives the same four rows as the one-week look-ahead above.
    const TReportResult result = WetDwangsomModule().Compute(context, {{"numWeken", "1"}});
    ASSERT_EQ(result.Tables.size(), 1u);
    EXPECT_EQ(result.Tables[0].RowCount(), 4);
}
