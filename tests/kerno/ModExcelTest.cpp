/*
 * Tests TmodExcel, which writes typed cells and chart data to xlsx workbooks. Each test gets its
 * own empty temp folder, a fixed clock and an open-file hook that records paths instead of opening
 * them. OnlyExport then loads the single recorded file back as a TXlsxSheet, so assertions check
 * the saved workbook. The tests cover how a text becomes a number, date or text cell, the chart
 * layout, file naming, batch targets and errors. They also show the required order: SetupExcel,
 * then cell writes, then MakeVisible and DisconnectExcel.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "XODateTime.h"
#include "XOException.h"
#include "XlsxSheet.h"
#include "modExcel.h"

namespace fs = std::filesystem;

namespace {

class ModExcelTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name keeps parallel runs and separate tests from sharing a folder.
        dir_ = fs::temp_directory_path() / ("modexcel-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier run that reused the same process id and test name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Every export stamps its file name with this moment, so EachExportGetsItsOwnFile can
        // expect 2026-12-13 10.11.12 exactly.
        SetNowOverride([] { return EncodeDateTime(2026, 12, 13, 10, 11, 12, 0); });
        excel.SetExportFolder((dir_ / "export").string());
        // Recorded paths are the workbooks that were made visible; nothing is launched.
        excel.SetOnOpenFile([this](const std::string& f) { opened.push_back(f); });
    }
    void TearDown() override {
        // Resets the clock so the fixed moment does not leak into tests outside this fixture.
        SetNowOverride(nullptr);
        fs::remove_all(dir_);
    }
    // EXPECT rather than ASSERT lets Load still run; with nothing opened, at(0) throws and gtest
    // fails the test.
    TXlsxSheet OnlyExport() {
        EXPECT_EQ(opened.size(), 1u);
        return TXlsxSheet::Load(opened.at(0));
    }

    fs::path dir_;
    TmodExcel excel;
    std::vector<std::string> opened;
};

}  // namespace

// Each text is written with Cell to column 2, one row per case, and read back from the saved file.
// Plain integers and a comma decimal become numbers. Day-month-year dates and dates with Dutch
// month names become date numbers formatted dd-mm-yyyy. Impossible dates, units, leading zeros,
// postcodes, slashes, fractions, mixed words and a nine-digit run stay text.
TEST_F(ModExcelTest, CellWritesNumbersDatesAndTextsAsASpreadsheetUserExpects) {
    struct Case {
        const char* text;
        TXlsxCellKind kind;
        double number;
        const char* format;
    };
    // The comma is the decimal separator: "1234,56" must become 1234.56, not text.
    const Case cases[] = {
        {"12", TXlsxCellKind::Number, 12, ""},
        {"-3", TXlsxCellKind::Number, -3, ""},
        {"1234,56", TXlsxCellKind::Number, 1234.56, ""},
        {"2011", TXlsxCellKind::Number, 2011, ""},
        {"03-05-2011", TXlsxCellKind::Number, 40666, "dd-mm-yyyy"},
        {"12-12-2011", TXlsxCellKind::Number, 40889, "dd-mm-yyyy"},
        {"3 mei 2011", TXlsxCellKind::Number, 40666, "dd-mm-yyyy"},
        {"3 januari 2011", TXlsxCellKind::Number, 40546, "dd-mm-yyyy"},
        {"99-99-9999", TXlsxCellKind::Text, 0, ""},
        {"12 stuks", TXlsxCellKind::Text, 0, ""},
        {"0123", TXlsxCellKind::Text, 0, ""},
        {"1234 AB", TXlsxCellKind::Text, 0, ""},
        {"2021/03", TXlsxCellKind::Text, 0, ""},
        {"1 3/4", TXlsxCellKind::Text, 0, ""},
        {"Module 1", TXlsxCellKind::Text, 0, ""},
        {"123456782", TXlsxCellKind::Text, 0, ""},
    };
    ASSERT_TRUE(excel.SetupExcel());
    int row = 1;
    for (const Case& c : cases) {
        excel.Cell(row++, 2, c.text);
    }
    // Making the workbook visible and then disconnecting is what saves it and calls the open hook;
    // WorksheetAccessNeedsAnOpenWorkbook shows that without it nothing is written.
    excel.MakeVisible(true);
    excel.DisconnectExcel();
    TXlsxSheet sheet = OnlyExport();
    row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TXlsxCell* cell = sheet.Find(row++, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(static_cast<int>(cell->CellKind), static_cast<int>(c.kind));
        if (c.kind == TXlsxCellKind::Number) {
            EXPECT_DOUBLE_EQ(cell->Number, c.number);
            EXPECT_EQ(cell->NumberFormat, c.format);
        } else {
            EXPECT_EQ(cell->Text, c.text);
        }
    }
}

// The chart export writes the chart's sheet of the one result renderer: its title lines, an empty row, the
// bucket column and one column per series captioned with the series' name (not the axis titles and "Label"
// once per series).
TEST_F(ModExcelTest, ChartExportHasTheBucketsDownAndOneColumnPerSeries) {
    TChart chart;
    chart.Title = {"Huidige werkvoorraad", "tweede regel"};
    chart.BottomAxis.Title = "Bakken";
    chart.LeftAxis.Title = "Aantal";
    for (int s = 0; s < 2; ++s) {
        TChartSeries& series = chart.AddSeries("s" + std::to_string(s));
        for (int i = 0; i < 5; ++i) {
            // Point i == 2 has an empty label, so its bucket cell falls back to the X value 3, as
            // the labels array below expects.
            series.AddXY(i + 1, (s + 1) * 10 + i + 0.5, i == 2 ? "" : "L" + std::to_string(i));
        }
    }
    // A series with no points still gets a caption column but no value cells.
    chart.AddSeries("leeg");
    excel.ExportToExcel(chart);
    // ExportToExcel connects and disconnects by itself.
    EXPECT_FALSE(excel.Connected());
    TXlsxSheet sheet = OnlyExport();
    EXPECT_EQ(sheet.Name, "Huidige werkvoorraad");
    EXPECT_EQ(sheet.Value(1, 1), "Huidige werkvoorraad");
    EXPECT_TRUE(sheet.Find(1, 1)->Bold);
    EXPECT_FALSE(sheet.Find(1, 1)->Wrap);
    EXPECT_EQ(sheet.Value(2, 1), "tweede regel");
    // Row 3 stays empty between the two title lines and the caption row.
    EXPECT_EQ(sheet.Find(3, 1), nullptr);
    const char* captions[] = {"Bakken", "s0", "s1", "leeg"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(sheet.Value(4, c + 1), captions[c]);
        EXPECT_TRUE(sheet.Find(4, c + 1)->Bold);
    }
    const char* labels[] = {"L0", "L1", "3", "L3", "L4"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sheet.Find(i + 5, 1)->CellKind, TXlsxCellKind::Text);
        EXPECT_EQ(sheet.Value(i + 5, 1), labels[i]);
        for (int s = 0; s < 2; ++s) {
            EXPECT_DOUBLE_EQ(sheet.Find(i + 5, s + 2)->Number, (s + 1) * 10 + i + 0.5);
            EXPECT_EQ(sheet.Find(i + 5, s + 2)->NumberFormat, "");
        }
        // The empty series has no values.
        EXPECT_EQ(sheet.Find(i + 5, 4), nullptr);
    }
    // 2 title rows + 1 blank + 1 caption row + 5 buckets = row 9; bucket column + 3 series =
    // column 4.
    EXPECT_EQ(sheet.MaxRow(), 9);
    EXPECT_EQ(sheet.MaxColumn(), 4);
}

// Thirty series need 31 columns, past column Z, which checks two-letter column names. s % 2 puts
// even series on 1 January and odd ones on 2 January, so there are two bucket rows. Each series
// fills only the row of its own day.
TEST_F(ModExcelTest, DateAxisBucketsAreDateCellsAndManySeriesGoBeyondColumnZ) {
    TChart chart;
    chart.BottomAxis.DateTime = true;
    for (int s = 0; s < 30; ++s) {
        chart.AddSeries("s" + std::to_string(s)).AddXY(EncodeDate(2023, 1, 1) + s % 2, s);
    }
    excel.ExportToExcel(chart);
    TXlsxSheet sheet = OnlyExport();
    // No title: the captions are in row 1.
    EXPECT_EQ(sheet.Value(1, 1), "Datum");
    EXPECT_EQ(sheet.Value(1, 31), "s29");
    EXPECT_EQ(sheet.Find(2, 1)->NumberFormat, "dd-mm-yyyy");
    EXPECT_DOUBLE_EQ(sheet.Find(2, 1)->Number, EncodeDate(2023, 1, 1));
    EXPECT_DOUBLE_EQ(sheet.Find(3, 1)->Number, EncodeDate(2023, 1, 2));
    // The date bucket column is widened to at least 10.
    EXPECT_GE(sheet.ColumnWidths.at(1), 10.0);
    // Series s in column s + 2: the even ones on the first day, the odd ones on the second.
    ASSERT_NE(sheet.Find(2, 30), nullptr);
    EXPECT_DOUBLE_EQ(sheet.Find(2, 30)->Number, 28);
    EXPECT_EQ(sheet.Find(3, 30), nullptr);
    ASSERT_NE(sheet.Find(3, 31), nullptr);
    EXPECT_DOUBLE_EQ(sheet.Find(3, 31)->Number, 29);
    EXPECT_EQ(sheet.Find(2, 31), nullptr);
    EXPECT_EQ(sheet.MaxRow(), 3);
}

// Both exports happen at the same frozen second, so the second file gets " (2)" to avoid
// overwriting the first.
TEST_F(ModExcelTest, EachExportGetsItsOwnFile) {
    TChart chart;
    chart.AddSeries("s").AddXY(1, 1);
    excel.ExportToExcel(chart);
    excel.ExportToExcel(chart);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(fs::path(opened[0]).filename(), "Export Pelvan 2026-12-13 10.11.12.xlsx");
    EXPECT_EQ(fs::path(opened[1]).filename(), "Export Pelvan 2026-12-13 10.11.12 (2).xlsx");
}

TEST_F(ModExcelTest, UnwritableExportFolderRaisesAClearMessageAndDisconnects) {
    // A plain file named blocker makes blocker/sub impossible to create as a folder.
    std::ofstream((dir_ / "blocker").string()) << "x";
    excel.SetExportFolder((dir_ / "blocker" / "sub").string());
    TChart chart;
    chart.AddSeries("s").AddXY(1, 1);
    try {
        excel.ExportToExcel(chart);
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("De exportmap"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(excel.Connected());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ModExcelTest, BatchTargetNamesFollowTheOutputFile) {
    // Index 1 keeps the target name; later indexes insert "-n" before the extension.
    EXPECT_EQ(TmodExcel::BatchFileName("/tmp/a/out.xlsx", 1), "/tmp/a/out.xlsx");
    EXPECT_EQ(TmodExcel::BatchFileName("/tmp/a/out.xlsx", 2), "/tmp/a/out-2.xlsx");
    std::string target = (dir_ / "batch.xlsx").string();
    excel.SetBatchTarget(target);
    TChart chart;
    chart.AddSeries("s").AddXY(1, 1);
    excel.ExportToExcel(chart);
    excel.ExportToExcel(chart);
    EXPECT_TRUE(opened.empty());  // batch mode opens nothing
    ASSERT_EQ(excel.WrittenFiles().size(), 2u);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(fs::exists(dir_ / "batch-2.xlsx"));
}

TEST_F(ModExcelTest, WorksheetAccessNeedsAnOpenWorkbook) {
    // Worksheet throws before SetupExcel; Cell throws again once DisconnectExcel has closed the
    // workbook.
    EXPECT_THROW(excel.Worksheet(), XOException);
    ASSERT_TRUE(excel.SetupExcel());
    excel.Worksheet().WriteText(1, 1, "x");
    excel.SetCellFormat(2, 3, "dd-mm-jjjj");
    excel.DisconnectExcel();
    EXPECT_THROW(excel.Cell(1, 1, "x"), XOException);
    EXPECT_TRUE(opened.empty());  // not made visible: nothing written
}
