// The workbook of a report result read back as a spreadsheet program reads it: header rows, captions, one
// sheet per table and chart, and every cell typed from its column's kind. The expected values are written
// out by hand (date serials counted from 30-12-1899).
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>

#include "ReportModule.h"
#include "ResultWorkbook.h"
#include "XlsxSheet.h"
#include "modExcel.h"

namespace fs = std::filesystem;

namespace {

// A cell with text and no number, so it is written as text even in a numeric-looking column.
TResultCell Text(const char* text) {
    return TResultCell::OfText(text);
}

// A list of every column kind with two rows and a bold total row.
TResultTable KindsTable() {
    TResultTable table;
    // The sheet takes this name instead of the report title.
    table.SheetName = "Lijst";
    table.AddColumn("Kenmerk", TColumnKind::Identifier);
    table.AddColumn("Omschrijving", TColumnKind::Text);
    table.AddColumn("Datum", TColumnKind::Date);
    table.AddColumn("Tijdstip", TColumnKind::DateTime);
    table.AddColumn("Aantal", TColumnKind::WholeNumber);
    table.AddColumn("Duur", TColumnKind::DayCount);
    table.AddColumn("Bedrag", TColumnKind::Money);
    table.AddColumn("Aandeel", TColumnKind::Percentage);
    table.AddColumn("Gemiddeld", TColumnKind::Decimal);
    // The identifier "1.234,5" and the text "0012" must stay text, with the leading zeros kept.
    // The date-time fraction .4375 is 10.5 of 24 hours, which is 10:30. The share is stored as the
    // fraction 0.125 and shown as 12,5 %.
    table.AddRow({Text("1.234,5"),
                  Text("0012"),
                  {"5-1-2024", 45296.0},
                  {"13-06-2026 10:30", 46186.4375},
                  {"3", 3.0},
                  {"1405 dagen", 1405.0},
                  {"1.234,50", 1234.5},
                  {"12,5 %", 0.125},
                  {"2,5", 2.5}});
    // The second row holds the empty cases. It has dates without a value, a date-time that is only
    // text, a zero count, and a share whose number is NaN.
    table.AddRow({Text("2024-01-05"),
                  Text("12"),
                  {"", std::nullopt},
                  Text("-"),
                  {"0", 0.0},
                  {"0 dagen", 0.0},
                  {"0,00", 0.0},
                  {"-", std::nan("")},
                  {"", std::nullopt}});
    // The trailing true makes this total row bold. The {} cells are empty.
    table.AddRow(
        {Text("Totaal"), Text(""), {}, {}, {"3", 3.0}, {"1405 dagen", 1405.0}, {"1.234,50", 1234.5}, {}, {}},
        true);
    return table;
}

// The title and the two criteria lines that form rows 1 to 3 of every exported sheet.
TReportResult Result() {
    TReportResult result;
    result.Title = "Proefrapport";
    result.Criteria = {"Periode: 01-01-2026 t/m 31-01-2026", "Gebruiker: Alle gebruikers"};
    return result;
}

class ResultWorkbookTest : public testing::Test {
  protected:
    void SetUp() override {
        // The folder name includes the process ID and the test name, so each test gets its own
        // folder. It is removed first to clear out anything left from an earlier run.
        dir_ = fs::temp_directory_path() / ("resultworkbook-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Exports the result as a batch run does and returns the one file written.
    std::string Export(const TReportResult& result) {
        TmodExcel excel;
        const std::string file = (dir_ / "uit.xlsx").string();
        excel.SetBatchTarget(file);
        ExportReportResult(excel, result);
        // A batch export leaves the module unconnected and writes exactly one file.
        EXPECT_FALSE(excel.Connected());
        EXPECT_EQ(excel.WrittenFiles().size(), 1u);
        return file;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(ResultWorkbookTest, HeaderRowsCaptionsAndCellsTypedByTheirColumnKind) {
    TReportResult result = Result();
    result.Tables.push_back(KindsTable());
    // The first title line repeats the result title and is left out, so row 4 holds only the
    // second line. Row 5 stays empty and the captions go in row 6.
    result.Tables.back().Title = {"Proefrapport", "Alle zaken van januari"};
    const TXlsxSheet sheet = TXlsxSheet::Load(Export(result));

    EXPECT_EQ(sheet.Name, "Lijst");
    // The title (bold), the criteria, the table's own title line (the repeated result title left out),
    // an empty row, then the captions.
    EXPECT_EQ(sheet.Value(1, 1), "Proefrapport");
    EXPECT_TRUE(sheet.Find(1, 1)->Bold);
    EXPECT_EQ(sheet.Value(2, 1), "Periode: 01-01-2026 t/m 31-01-2026");
    EXPECT_FALSE(sheet.Find(2, 1)->Bold);
    EXPECT_EQ(sheet.Value(3, 1), "Gebruiker: Alle gebruikers");
    EXPECT_EQ(sheet.Value(4, 1), "Alle zaken van januari");
    EXPECT_TRUE(sheet.Find(4, 1)->Bold);
    EXPECT_EQ(sheet.Find(5, 1), nullptr);
    const char* captions[] = {"Kenmerk", "Omschrijving", "Datum",   "Tijdstip", "Aantal",
                              "Duur",    "Bedrag",       "Aandeel", "Gemiddeld"};
    // Nine captions, written in columns 1 to 9 of row 6.
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(sheet.Value(6, c + 1), captions[c]);
        EXPECT_TRUE(sheet.Find(6, c + 1)->Bold) << c;
    }

    // One expected cell. Only text is compared for text cells, and only the number and format for
    // number cells.
    struct Expect {
        int row;
        int col;
        TXlsxCellKind kind;
        const char* text;  // for text cells
        double number;     // for number cells
        const char* format;
    };
    // Data starts in row 7, under the captions in row 6. Row 7 is the first table row, row 8 the
    // second, and row 9 the total row.
    const Expect cells[] = {
        {7, 1, TXlsxCellKind::Text, "1.234,5", 0, ""},
        {7, 2, TXlsxCellKind::Text, "0012", 0, ""},
        {7, 3, TXlsxCellKind::Number, "", 45296, "dd-mm-yyyy"},
        {7, 4, TXlsxCellKind::Number, "", 46186.4375, "dd-mm-yyyy hh:mm"},
        {7, 5, TXlsxCellKind::Number, "", 3, ""},
        {7, 6, TXlsxCellKind::Number, "", 1405, ""},
        {7, 7, TXlsxCellKind::Number, "", 1234.5, "#,##0.00"},
        {7, 8, TXlsxCellKind::Number, "", 0.125, "0.0%"},
        {7, 9, TXlsxCellKind::Number, "", 2.5, ""},
        {8, 1, TXlsxCellKind::Text, "2024-01-05", 0, ""},
        {8, 2, TXlsxCellKind::Text, "12", 0, ""},
        {8, 4, TXlsxCellKind::Text, "-", 0, ""},
        {8, 6, TXlsxCellKind::Number, "", 0, ""},
        // A share of nothing: no number, its text as on screen.
        {8, 8, TXlsxCellKind::Text, "-", 0, ""},
        {9, 1, TXlsxCellKind::Text, "Totaal", 0, ""},
        {9, 6, TXlsxCellKind::Number, "", 1405, ""},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE(std::to_string(e.row) + "," + std::to_string(e.col));
        const TXlsxCell* cell = sheet.Find(e.row, e.col);
        // A missing cell ends the test here, instead of dereferencing null below.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CellKind, e.kind);
        if (e.kind == TXlsxCellKind::Text) {
            EXPECT_EQ(cell->Text, e.text);
        } else {
            EXPECT_DOUBLE_EQ(cell->Number, e.number);
            EXPECT_EQ(cell->NumberFormat, e.format);
        }
    }
    // A date without a value and an empty decimal write nothing.
    EXPECT_EQ(sheet.Find(8, 3), nullptr);
    EXPECT_EQ(sheet.Find(8, 9), nullptr);
    // Only the total row is bold.
    EXPECT_FALSE(sheet.Find(7, 1)->Bold);
    EXPECT_TRUE(sheet.Find(9, 1)->Bold);
    EXPECT_TRUE(sheet.Find(9, 6)->Bold);
    // Six header rows plus three data rows give 9, and there is one column per kind.
    EXPECT_EQ(sheet.MaxRow(), 9);
    EXPECT_EQ(sheet.MaxColumn(), 9);
    // Columns wide enough for their dates and their captions; short captions keep the standard width.
    EXPECT_GE(sheet.ColumnWidths.at(2), 14.0);   // "Omschrijving"
    EXPECT_GE(sheet.ColumnWidths.at(3), 10.0);   // dd-mm-yyyy
    EXPECT_GE(sheet.ColumnWidths.at(4), 16.0);   // dd-mm-yyyy hh:mm
    EXPECT_EQ(sheet.ColumnWidths.count(6), 0u);  // "Duur"
}

// Each table becomes its own sheet, in table order. Without a table title, row 4 is empty and the
// captions are in row 5, one row higher than in the test above.
TEST_F(ResultWorkbookTest, TwoTablesAreTwoSheetsOfOneWorkbookEachWithTheHeader) {
    TReportResult result = Result();
    result.Tables.emplace_back();
    result.Tables.back().SheetName = "Vergunningen";
    result.Tables.back().AddColumn("Naam");
    result.Tables.back().AddRow({Text("Café 't Hoekje")});
    result.Tables.emplace_back();
    result.Tables.back().SheetName = "Per maand";
    result.Tables.back().AddColumn("Maand");
    result.Tables.back().AddColumn("Aantal", TColumnKind::WholeNumber);
    result.Tables.back().AddRow({Text("januari"), {"7", 7.0}});
    const std::string file = Export(result);

    const TXlsxSheet first = TXlsxSheet::Load(file, 0);
    const TXlsxSheet second = TXlsxSheet::Load(file, 1);
    // There are only two sheets, so index 2 throws.
    EXPECT_THROW(TXlsxSheet::Load(file, 2), std::exception);
    EXPECT_EQ(first.Name, "Vergunningen");
    EXPECT_EQ(second.Name, "Per maand");
    for (const TXlsxSheet* sheet : {&first, &second}) {
        EXPECT_EQ(sheet->Value(1, 1), "Proefrapport");
        EXPECT_EQ(sheet->Value(2, 1), "Periode: 01-01-2026 t/m 31-01-2026");
        EXPECT_EQ(sheet->Value(3, 1), "Gebruiker: Alle gebruikers");
    }
    EXPECT_EQ(first.Value(5, 1), "Naam");
    EXPECT_EQ(first.Value(6, 1), "Café 't Hoekje");
    EXPECT_EQ(second.Value(5, 2), "Aantal");
    EXPECT_DOUBLE_EQ(second.Find(6, 2)->Number, 7);
}

// The chart becomes a sheet named after its title. It has one row per X bucket in ascending X
// order and one column per series.
TEST_F(ResultWorkbookTest, AChartSheetHasTheBucketsDownAndOneColumnPerNamedSeries) {
    TReportResult result = Result();
    result.Charts.emplace_back();
    TChart& chart = result.Charts.back();
    chart.SetTitle("Gestarte zaken per maand");
    chart.BottomAxis.Title = "Tijdstip";
    chart.BottomAxis.DateTime = true;
    chart.LeftAxis.Title = "Aantal";
    TChartSeries& aanvragen = chart.AddSeries("Aanvragen");
    // The labels are used as the bucket texts in column 1.
    aanvragen.AddXY(46023, 4, "13-01 t/m 31-01");
    aanvragen.AddXY(46054, 6, "feb");
    aanvragen.AddXY(46082, 1, "mrt");
    TChartSeries& verleend = chart.AddSeries("Verleend");
    // Added out of X order, yet each value lands on its bucket's row: 3 in January's row 7 and 2
    // in February's row 8.
    verleend.AddXY(46054, 2, "feb");
    verleend.AddXY(46023, 3, "13-01 t/m 31-01");
    // An unnamed series gets the left axis title "Aantal" as its caption.
    chart.AddSeries("");
    // A second chart on dates without labels: its buckets are date cells.
    result.Charts.emplace_back();
    TChart& days = result.Charts.back();
    days.SetTitle("Per dag");
    days.BottomAxis.DateTime = true;
    // The bottom axis has no title, so the caption is "Datum". With no labels, the bucket is
    // written as a date cell.
    days.AddSeries("Brieven").AddXY(46023, 5);
    const std::string file = Export(result);

    const TXlsxSheet sheet = TXlsxSheet::Load(file, 0);
    EXPECT_EQ(sheet.Name, "Gestarte zaken per maand");
    EXPECT_EQ(sheet.Value(1, 1), "Proefrapport");
    EXPECT_EQ(sheet.Value(4, 1), "Gestarte zaken per maand");
    // One caption per series, named after it; a series without a name takes the axis' title.
    EXPECT_EQ(sheet.Value(6, 1), "Tijdstip");
    EXPECT_EQ(sheet.Value(6, 2), "Aanvragen");
    EXPECT_EQ(sheet.Value(6, 3), "Verleend");
    EXPECT_EQ(sheet.Value(6, 4), "Aantal");
    EXPECT_EQ(sheet.Value(6, 5), "");
    const char* labels[] = {"13-01 t/m 31-01", "feb", "mrt"};
    const double aanvragenCounts[] = {4, 6, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(sheet.Find(7 + i, 1)->CellKind, TXlsxCellKind::Text);
        EXPECT_EQ(sheet.Value(7 + i, 1), labels[i]);
        EXPECT_DOUBLE_EQ(sheet.Find(7 + i, 2)->Number, aanvragenCounts[i]);
    }
    EXPECT_DOUBLE_EQ(sheet.Find(7, 3)->Number, 3);
    EXPECT_DOUBLE_EQ(sheet.Find(8, 3)->Number, 2);
    // No point of "Verleend" in March: an empty cell, not a zero.
    EXPECT_EQ(sheet.Find(9, 3), nullptr);
    // Six header rows plus three buckets.
    EXPECT_EQ(sheet.MaxRow(), 9);

    const TXlsxSheet daySheet = TXlsxSheet::Load(file, 1);
    EXPECT_EQ(daySheet.Name, "Per dag");
    EXPECT_EQ(daySheet.Value(6, 1), "Datum");
    EXPECT_EQ(daySheet.Value(6, 2), "Brieven");
    EXPECT_DOUBLE_EQ(daySheet.Find(7, 1)->Number, 46023);
    EXPECT_EQ(daySheet.Find(7, 1)->NumberFormat, "dd-mm-yyyy");
    EXPECT_DOUBLE_EQ(daySheet.Find(7, 2)->Number, 5);
}

// Without tables or charts, nothing is written and no file appears at the target. A table with
// captions but no rows still gets its sheet.
TEST_F(ResultWorkbookTest, AResultWithoutTablesAndChartsWritesNothingAnEmptyTableItsHeader) {
    TmodExcel excel;
    excel.SetBatchTarget((dir_ / "leeg.xlsx").string());
    ExportReportResult(excel, Result());
    EXPECT_TRUE(excel.WrittenFiles().empty());
    EXPECT_FALSE(fs::exists(dir_ / "leeg.xlsx"));

    TReportResult result = Result();
    result.Tables.emplace_back();
    result.Tables.back().AddColumn("Naam");
    const TXlsxSheet sheet = TXlsxSheet::Load(Export(result));
    // Without a sheet name of its own the sheet is named after the report.
    EXPECT_EQ(sheet.Name, "Proefrapport");
    EXPECT_EQ(sheet.Value(5, 1), "Naam");
    // The captions are in row 5 with no data below them.
    EXPECT_EQ(sheet.MaxRow(), 5);
}

// A workbook that starts with one empty sheet: the first table is written into that sheet and
// renames it, and only the second table adds a sheet, which makes two, not three.
TEST(ResultWorkbook, WritesIntoTheEmptySheetOfAWorkbookAndAddsTheRest) {
    TReportResult result = Result();
    result.Tables.push_back(KindsTable());
    result.Tables.push_back(KindsTable());
    result.Tables.back().SheetName = "Tweede";
    TWorkbook workbook;
    workbook.AddWorksheet("Blad1");
    WriteResultWorkbook(result, workbook);
    ASSERT_EQ(workbook.WorksheetCount(), 2);
    EXPECT_EQ(workbook.Worksheet(0).Name(), "Lijst");
    EXPECT_EQ(workbook.Worksheet(1).Name(), "Tweede");
    EXPECT_EQ(workbook.Worksheet(1).Find(1, 1)->Text, "Proefrapport");
}
