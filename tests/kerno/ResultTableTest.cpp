/*
 * Tests the sorting of report rows, the row rules of TResultTable, TReportResult::Empty and the
 * spreadsheet export. The comparison tests pin CompareCells for each TSortKind. They check that
 * LocaleTextKey orders all pairs as CompareLocaleText does, and that StableSortRows gives the
 * order a pairwise std::stable_sort would. The export test writes a table through TmodExcel to a
 * batch file and reads it back with TXlsxSheet, cell by cell.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ReportModule.h"
#include "ResultSort.h"
#include "ResultTable.h"
#include "ResultTableExcel.h"
#include "XODateTime.h"
#include "XOException.h"
#include "XlsxSheet.h"
#include "modExcel.h"

namespace fs = std::filesystem;

namespace {

// Only the sign of a comparison is specified, so results like -7 and -1 both reduce to -1.
int SignOf(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// A cell built from text alone carries no number. The braced cells elsewhere pair a text with a
// number.
TResultCell Text(const char* text) {
    return TResultCell::OfText(text);
}

}  // namespace

// Every comparison kind the list reports name, in one table: the sign of compare(a, b) and of compare(b, a).
TEST(ResultSortTest, EachComparisonKindOrdersAsTheListsPrescribe) {
    struct Case {
        TSortKind kind;
        TResultCell a;
        TResultCell b;
        int expected;
        const char* why;
    };
    // For WholeNumber, a non-number and an empty text both count as -1: "" and "-1" are equal,
    // while "-2" sorts below "x". For TypedValue, a cell without a number sorts before 0.
    const Case cases[] = {
        {TSortKind::LocaleText, Text("appel"), Text("Banaan"), -1, "case does not count"},
        {TSortKind::LocaleText, Text("Zee"), Text("aap"), 1, "not the byte order of capitals"},
        {TSortKind::LocaleText, Text("\xC3\x89\x63ole"), Text("Edam"), -1, "E with accent sorts with e"},
        {TSortKind::LocaleText, Text("\xC3\xA9t\xC3\xA9"), Text("ete"), 1, "accents only break a tie"},
        {TSortKind::LocaleText, Text("Abc"), Text("abc"), 0,
         "only the case differs: equal, rows keep their order"},
        {TSortKind::LocaleText, Text("ab"), Text("abc"), -1, "shorter first"},
        {TSortKind::DateText, Text("15-1-2020"), Text("1-2-2020"), -1, "read as dates, not as text"},
        {TSortKind::DateText, Text("13-06-2026 10:15"), Text("13-6-2026"), 0, "time of day is not a day"},
        {TSortKind::DateText, Text("3 mei 2011"), Text("2 juni 2011"), -1, "month names read back"},
        {TSortKind::DateText, Text(""), Text("1-1-1990"), -1, "an empty date sorts before every date"},
        {TSortKind::DateText, Text("31-12-1899"), Text(""), 1, "... the zero date"},
        {TSortKind::WholeNumber, Text("9"), Text("10"), -1, "numbers, not texts"},
        {TSortKind::WholeNumber, Text(" 12 "), Text("12"), 0, "blanks around do not count"},
        {TSortKind::WholeNumber, Text("abc"), Text("0"), -1, "a non-number counts as -1"},
        {TSortKind::WholeNumber, Text(""), Text("-1"), 0, "an empty text counts as -1 too"},
        {TSortKind::WholeNumber, Text("-2"), Text("x"), -1, "a real -2 is below the non-number"},
        {TSortKind::NaturalText, Text("9 dagen"), Text("10 dagen"), -1, "digit runs by value"},
        {TSortKind::NaturalText, Text("a9"), Text("a10"), -1, "also after letters"},
        {TSortKind::NaturalText, Text("Week 2"), Text("week 11"), -1, "case does not count"},
        {TSortKind::NaturalText, Text("b"), Text("a"), 1, "plain text otherwise"},
        {TSortKind::NaturalText, Text("2 dagen"), Text("10-1-2026"), -1,
         "a run of digits against the start of a date"},
        {TSortKind::NaturalText, Text("15-1-2020"), Text("1-2-2020"), -1, "two dates as dates"},
        {TSortKind::TypedValue, TResultCell{"", std::nullopt}, TResultCell{"0", 0.0}, -1, "no value first"},
        {TSortKind::TypedValue, TResultCell{"2,50", 2.5}, TResultCell{"10,00", 10.0}, -1, "by value"},
    };
    // Each case is checked both ways round, so compare(b, a) must be the exact negation. A case
    // expecting 0 needs both directions to be 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a.Text) + " / " + c.b.Text + ": " + c.why);
        EXPECT_EQ(SignOf(CompareCells(c.kind, c.a, c.b)), c.expected);
        EXPECT_EQ(SignOf(CompareCells(c.kind, c.b, c.a)), -c.expected);
    }
}

// The keys a sort makes once per row must order every pair of texts as the pairwise comparison does.
TEST(ResultSortTest, LocaleTextKeysOrderAsThePairwiseComparison) {
    // 38 texts, compared in every ordered pair including each text with itself. They include
    // broken byte sequences and embedded NULs, so the keys must agree with the pairwise comparison
    // on bytes that decode to no character.
    const std::vector<std::string> texts = {
        "",
        " ",
        "a",
        "A",
        "ab",
        "abc",
        "Abc",
        "aBc",
        "b",
        "Z",
        "zz",
        "e",
        "\xC3\xA9",           // é
        "\xC3\x89",           // É
        "\xC3\xA9t\xC3\xA9",  // été
        "ete",
        "Ete",
        "\xC3\x89\x63ole",  // École
        "Edam",
        "\xC3\x9F",  // ß (no base letter)
        "\xC3\x97",  // × (a sign, not a letter)
        "\xC3\xB7",  // ÷
        "\xC3\xB8",  // ø
        "o",
        "1",
        "10",
        "9",
        "09",
        "a1",
        "a10",
        "a 2",
        "a-2",
        "\xE2\x82\xAC 5",  // € 5
        "\xC3",            // a cut-off sequence
        "a\xFF"
        "b",  // a byte that starts no sequence
        "a\xC3"
        "b",
        std::string("a\0b", 3),
        std::string("a\0", 2),
    };
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            SCOPED_TRACE("'" + a + "' / '" + b + "'");
            EXPECT_EQ(SignOf(LocaleTextKey(a).compare(LocaleTextKey(b))), SignOf(CompareLocaleText(a, b)));
        }
    }
}

// Sorting by keys gives the rows the order a pairwise stable sort gives them, equal texts in their own order.
TEST(ResultSortTest, RowsSortByKeysAsByThePairwiseComparison) {
    std::vector<TResultRow> rows;
    // The input holds duplicates ("abc" twice) and texts that differ only in case ("abc", "Abc",
    // "ABC"). Because these compare equal, they must keep their input order.
    const char* texts[] = {"Zee", "abc", "\xC3\xA9t\xC3\xA9", "Abc", "ete", "",
                           "aap", "ABC", "\xC3\x89\x63ole",   "abc"};
    for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) {
        // The second cell records each row's input position, so the two orders can be compared by
        // it.
        rows.push_back(TResultRow{{Text(texts[i]), TResultCell{std::to_string(i), i}}});
    }
    std::vector<TResultRow> expected = rows;
    std::stable_sort(expected.begin(), expected.end(), [](const TResultRow& a, const TResultRow& b) {
        return CompareCells(TSortKind::LocaleText, a.Cells[0], b.Cells[0]) < 0;
    });
    StableSortRows(rows, 0, TSortKind::LocaleText);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Cells[1].Text, expected[i].Cells[1].Text) << "row " << i;
    }
}

TEST(ResultSortTest, SingleComparisonsReadTheirTexts) {
    // A comma, or a value too large to read, both give -1. A day that does not exist (30-2-2024)
    // and "-" give no date. A two-digit year is read as 20xx, as in "13 december 26".
    EXPECT_EQ(WholeNumberOrMinusOne("42"), 42);
    EXPECT_EQ(WholeNumberOrMinusOne("4,2"), -1);
    EXPECT_EQ(WholeNumberOrMinusOne("99999999999999999999"), -1);
    EXPECT_EQ(DateTextDays("29-2-2024"), EncodeDate(2024, 2, 29));
    EXPECT_EQ(DateTextDays("30-2-2024"), std::nullopt);
    EXPECT_EQ(DateTextDays("-"), std::nullopt);
    EXPECT_EQ(DateTextDays("13 december 26"), EncodeDate(2026, 12, 13));
}

// A short row is padded with empty cells up to the column count. A row longer than the columns
// throws and is not added, so the count stays 1.
TEST(ResultTableTest, RowsArePaddedAndTooLongRowsRefused) {
    TResultTable table;
    table.AddColumn("Naam");
    table.AddColumn("Aantal", TColumnKind::WholeNumber, TSortKind::WholeNumber);
    table.AddRow({Text("a")});
    EXPECT_EQ(table.At(0, 1).Text, "");
    EXPECT_THROW(table.AddRow({Text("a"), Text("b"), Text("c")}), XOException);
    EXPECT_EQ(table.RowCount(), 1);
}

// A table with captions but no rows still leaves the result empty. One row is enough to make it
// non-empty.
TEST(ResultTableTest, AResultIsEmptyWithoutRowsAndPoints) {
    TReportResult result;
    EXPECT_TRUE(result.Empty());
    result.Tables.emplace_back();
    result.Tables.back().AddColumn("Naam");
    EXPECT_TRUE(result.Empty());
    result.Tables.back().AddRow({Text("a")});
    EXPECT_FALSE(result.Empty());
}

// The spreadsheet of a table read back as a spreadsheet program reads it: typed numbers, money and dates,
// texts kept as typed (leading zeros, a number-like code, an empty date), titles, captions and bold rows.
TEST(ResultTableExcelTest, TheWorkbookHoldsTypedCellsTitlesAndBoldRows) {
    // The process id keeps parallel runs apart. The directory is cleared before use and removed at
    // the end.
    const fs::path dir = fs::temp_directory_path() / ("resulttable-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    TResultTable table;
    // The two title lines take rows 1 and 2 and row 3 stays empty, so the captions land in row 4
    // and the data starts at row 5.
    table.Title = {"Export vanuit Pelvan Informatie Systeem; Proef", "Periode 1-1-2026 t/m 31-1-2026"};
    table.SheetName = "Proef";
    table.AddColumn("Kenmerk");
    table.AddColumn("Aantal", TColumnKind::WholeNumber, TSortKind::WholeNumber);
    table.AddColumn("Gemiddeld", TColumnKind::Decimal);
    table.AddColumn("Leges", TColumnKind::Money);
    table.AddColumn("Datum", TColumnKind::Date, TSortKind::DateText);
    const double date = EncodeDate(2026, 1, 15);
    // "0012" must stay text to keep its leading zeros. Money gets the format "#,##0.00" and Date
    // gets "dd-mm-yyyy", while WholeNumber and Decimal get no format.
    table.AddRow({Text("0012"), {"3", 3.0}, {"1,5", 1.5}, {"12,50", 12.5}, {"15-1-2026", date}});
    // The "-" cell without a number is written as text. The empty Decimal cell without a number
    // writes no cell at all, and cell (6, 3) is checked to be absent. Text("-") in the Date column
    // stays text.
    table.AddRow({Text("12345"), {"-", std::nullopt}, {"", std::nullopt}, {"0", 0.0}, Text("-")});
    // The trailing true marks the totals row, whose cells must come out bold.
    table.AddRow({Text("Totaal"), {"3", 3.0}, {}, {"12,50", 12.5}, {}}, true);

    TmodExcel excel;
    // With a batch target, the export writes exactly one file, whose name WrittenFiles reports for
    // reading back.
    excel.SetBatchTarget((dir / "lijst.xlsx").string());
    ExportResultTable(excel, table);
    ASSERT_EQ(excel.WrittenFiles().size(), 1u);
    EXPECT_FALSE(excel.Connected());
    const TXlsxSheet sheet = TXlsxSheet::Load(excel.WrittenFiles().front());

    EXPECT_EQ(sheet.Name, "Proef");
    // The title lines, an empty row, the captions, the rows.
    EXPECT_EQ(sheet.Value(1, 1), table.Title[0]);
    EXPECT_EQ(sheet.Value(2, 1), table.Title[1]);
    EXPECT_TRUE(sheet.Find(1, 1)->Bold);
    EXPECT_EQ(sheet.Find(3, 1), nullptr);
    EXPECT_EQ(sheet.Value(4, 1), "Kenmerk");
    EXPECT_EQ(sheet.Value(4, 5), "Datum");
    EXPECT_TRUE(sheet.Find(4, 4)->Bold);

    struct Expect {
        int row, col;
        TXlsxCellKind kind;
        const char* text;
        double number;
        const char* format;
    };
    const Expect cells[] = {
        {5, 1, TXlsxCellKind::Text, "0012", 0, ""},
        {5, 2, TXlsxCellKind::Number, "", 3, ""},
        {5, 3, TXlsxCellKind::Number, "", 1.5, ""},
        {5, 4, TXlsxCellKind::Number, "", 12.5, "#,##0.00"},
        {5, 5, TXlsxCellKind::Number, "", date, "dd-mm-yyyy"},
        {6, 1, TXlsxCellKind::Text, "12345", 0, ""},
        {6, 2, TXlsxCellKind::Text, "-", 0, ""},
        {6, 4, TXlsxCellKind::Number, "", 0, "#,##0.00"},
        {6, 5, TXlsxCellKind::Text, "-", 0, ""},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << " col " << e.col);
        const TXlsxCell* cell = sheet.Find(e.row, e.col);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CellKind, e.kind);
        if (e.kind == TXlsxCellKind::Text) {
            EXPECT_EQ(cell->Text, e.text);
        } else {
            EXPECT_DOUBLE_EQ(cell->Number, e.number);
        }
        // Text cells and cells in columns without a format carry an empty number format.
        EXPECT_EQ(cell->NumberFormat, e.format);
        EXPECT_FALSE(cell->Bold);
    }
    EXPECT_EQ(sheet.Find(6, 3), nullptr);
    EXPECT_TRUE(sheet.Find(7, 1)->Bold);
    EXPECT_TRUE(sheet.Find(7, 4)->Bold);
    // Row 7, the totals row, is the last: nothing is written after it.
    EXPECT_EQ(sheet.MaxRow(), 7);
    fs::remove_all(dir);
}
