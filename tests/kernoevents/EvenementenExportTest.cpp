/*
 * Tests the export of the events week to an Excel workbook. ComputeEvenementenWeek fills a report
 * result for the week from a Tuesday, and ExportEvenementenkalender writes that result through a
 * TmodExcel that saves into a per-test folder and reports the opened file through a callback. The
 * sheet has the day titles in row 1, then one row per case, with the event's details in the column
 * of each day it covers. The fixture's Export helper runs the export, checks that exactly one file
 * was opened and that Excel was left disconnected, and loads that file.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "EvenementenWeek.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "evenementenkalender.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"

namespace fs = std::filesystem;

namespace {

TDateTime Tuesday() {
    return EncodeDate(2026, 12, 15);
}

class EvenementenExportTest : public testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the process id and the test name so concurrent runs and tests
        // never share a folder; remove_all first clears anything an earlier run left behind.
        dir_ = fs::temp_directory_path() / ("evenementen-export-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        excel.SetExportFolder(dir_.string());
        // The export reports each file it opens through this callback, and the tests read the
        // workbook from the path recorded here.
        excel.SetOnOpenFile([this](const std::string& f) { opened.push_back(f); });
        db.ConfigureSession(session);
        session.Connect();
    }
    void TearDown() override { fs::remove_all(dir_); }

    TXlsxSheet Export(const TReportResult& result) {
        ExportEvenementenkalender(result, excel);
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_FALSE(excel.Connected());
        return TXlsxSheet::Load(opened.at(0));
    }

    fs::path dir_;
    TmodExcel excel;
    std::vector<std::string> opened;
    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

TEST_F(EvenementenExportTest, TheWeekWithTheDetailsOfEveryCaseBeyondThirteen) {
    const int cases = 21;
    // Case z gets its event on day z % 7 after Tuesday 15 December: z = 7 lands in column 1, z = 6
    // on Monday 21 in column 7.
    for (int z = 1; z <= cases; ++z) {
        db.AddRow("ZAAK", {{"ZAAKID", z}, {"REGISTRATIENUMMER", "EV-" + std::to_string(z)}});
        db.AddRow("EVENEMENT", {{"EVENEMENTID", 100 + z},
                                {"ZAAKNR", z},
                                {"NAAM", "Evenement " + std::to_string(z)},
                                {"STARTDD", TSqlValue::DateTime(Tuesday() + z % 7 + 0.4)},
                                {"EINDDD", TSqlValue::DateTime(Tuesday() + z % 7 + 0.9)},
                                {"BEZOEKERS", z * 10}});
    }
    TReportResult result;
    ComputeEvenementenWeek(session, Tuesday(), result);
    const TXlsxSheet sheet = Export(result);

    // 21 cases give 22 rows, one per case below the titles, more than the 13 rows the frame's grid
    // shows.
    EXPECT_EQ(sheet.MaxRow(), cases + 1);
    EXPECT_EQ(sheet.MaxColumn(), 7);
    const std::vector<std::string> days = EvenementExportDayTitles(Tuesday());
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(sheet.Value(1, c), days[c - 1]);
        ASSERT_NE(sheet.Find(1, c), nullptr);
        EXPECT_EQ(sheet.Find(1, c)->CellKind, TXlsxCellKind::Text);
    }
    EXPECT_EQ(sheet.Value(1, 1), "dinsdag 15 12 2026");
    for (int z = 1; z <= cases; ++z) {
        SCOPED_TRACE(z);
        const int row = z + 1;  // cases are met in the order they were added
        for (int c = 1; c <= 7; ++c) {
            const std::string value = sheet.Value(row, c);
            if (c - 1 == z % 7) {
                // There is no EVENEMENTLOC row, so the location line is empty.
                EXPECT_EQ(value.rfind("Evenement Evenement " + std::to_string(z) +
                                          "\nLocatie \nRegistratienummer EV-" + std::to_string(z) + "\n",
                                      0),
                          0u)
                    << value;
                EXPECT_NE(value.find("Aantal bezoekers " + std::to_string(z * 10) + " personen\n"),
                          std::string::npos);
                EXPECT_TRUE(sheet.Find(row, c)->Wrap);
            } else {
                EXPECT_EQ(value, "");
            }
        }
    }
}

TEST_F(EvenementenExportTest, AnEmptyWeekWritesTheDaysOnly) {
    TReportResult result;
    ComputeEvenementenWeek(session, Tuesday(), result);
    const TXlsxSheet sheet = Export(result);
    // Without events only the title row is written; its seventh column is Monday 21 December.
    EXPECT_EQ(sheet.MaxRow(), 1);
    EXPECT_EQ(sheet.Value(1, 7), "maandag 21 12 2026");
}

TEST_F(EvenementenExportTest, AResultWithoutTheWeekWritesNothing) {
    ExportEvenementenkalender(TReportResult{}, excel);
    // A result that ComputeEvenementenWeek never filled opens no file at all.
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(excel.Connected());
}
