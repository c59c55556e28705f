// The CSV text of a report result, compared whole with a text written out by hand.
#include <gtest/gtest.h>

#include <string>

#include "ReportModule.h"
#include "ResultCsv.h"

namespace {

TResultCell Text(const char* text) {
    return TResultCell::OfText(text);
}

const std::string Bom = "\xEF\xBB\xBF";

}  // namespace

// The CSV puts the report title and each criteria line first, then an empty line, then the
// captions and the rows, all separated by semicolons. The number of a cell, not its text, decides
// what is written: the date cell with text "5 February 24" and number 45296.0 comes out as
// 05-01-2024.
TEST(ResultCsv, ATableWithHeaderCaptionsAndEveryKindOfValue) {
    TReportResult result;
    result.Title = "Verleende vergunningen";
    result.Criteria = {"Periode: 13-06-2026 t/m 13-12-2026", "Produkt: Alle vergunningen"};
    TResultTable& table = result.Tables.emplace_back();
    table.Title = {"Verleende vergunningen"};
    table.AddColumn("Kenmerk", TColumnKind::Identifier);
    table.AddColumn("Naam", TColumnKind::Text);
    table.AddColumn("Datum verleend", TColumnKind::Date);
    table.AddColumn("Ontvangen", TColumnKind::DateTime);
    table.AddColumn("Aantal", TColumnKind::WholeNumber);
    table.AddColumn("Duur", TColumnKind::DayCount);
    table.AddColumn("Leges", TColumnKind::Money);
    table.AddColumn("Aandeel", TColumnKind::Percentage);
    table.AddColumn("Gemiddeld", TColumnKind::Decimal);
    // Worked values from the first row: Money 1234.5 is written as "1234,50", with a comma for the
    // decimals, two decimals and no thousands mark. Percentage 0.125 is written as "12,5%",
    // DateTime 46186.4375 as "13-06-2026 10:30", and DayCount "1405 dagen" as the bare "1405". The
    // Identifier text "1.234,5" stays as typed, and the name is quoted because it holds a
    // semicolon and quotes, with each quote doubled.
    table.AddRow({Text("1.234,5"),
                  Text("Café \"De Zon\"; zaal"),
                  {"5 February 24", 45296.0},
                  {"", 46186.4375},
                  {"3", 3.0},
                  {"1405 dagen", 1405.0},
                  {"1.234,5", 1234.5},
                  {"", 0.125},
                  {"", 2.25}});
    // In the second row, the Date column's text "-" passes through as is, and the empty cell {}
    // gives an empty field. Money -0.001 rounds to "0,00" with no minus sign, 1/3 becomes "33,3%",
    // and 0.1 + 0.2 becomes "0,3". The two-line name is quoted with its newline kept inside the
    // field. The trailing true leaves no visible mark in the CSV.
    table.AddRow({Text("2024-01-05"),
                  Text("regel 1\nregel 2"),
                  Text("-"),
                  {},
                  {"-2", -2.0},
                  {"", 0.0},
                  {"", -0.001},
                  {"", 1.0 / 3},
                  {"", 0.1 + 0.2}},
                 true);
    const std::string expected =
        Bom +
        "Verleende vergunningen\n"
        "Periode: 13-06-2026 t/m 13-12-2026\n"
        "Produkt: Alle vergunningen\n"
        "\n"
        "Kenmerk;Naam;Datum verleend;Ontvangen;Aantal;Duur;Leges;Aandeel;Gemiddeld\n"
        "1.234,5;\"Café \"\"De Zon\"\"; zaal\";05-01-2024;13-06-2026 10:30;3;1405;1234,50;"
        "12,5%;2,25\n"
        "2024-01-05;\"regel 1\nregel 2\";-;;-2;0;0,00;33,3%;0,3\n";
    EXPECT_EQ(ResultCsv(result), expected);
}

// Each block (the chart, then the table) repeats the report title and criteria and is followed by
// an empty line before the next. The table has no title of its own yet still gets the report
// title.
TEST(ResultCsv, AChartAndASecondTableFollowWithAnEmptyLineBetween) {
    TReportResult result;
    result.Title = "Gestarte zaken";
    result.Criteria = {"Periode: 01-01-2026 t/m 28-02-2026"};
    TChart& chart = result.Charts.emplace_back();
    chart.SetTitle("Gestarte zaken");
    chart.BottomAxis.Title = "Tijdstip";
    // The chart becomes columns: the bottom axis title first, then one column per series, with one
    // row per point label. Verleend has no point at jan, so that row ends in an empty field
    // ("jan;4;"). Its feb point shares the x value 46054 with the second Aanvragen point, so it
    // lands in the same row.
    chart.AddSeries("Aanvragen").AddXY(46023, 4, "jan");
    chart.Series(0).AddXY(46054, 6, "feb");
    chart.AddSeries("Verleend").AddXY(46054, 2.5, "feb");
    TResultTable& table = result.Tables.emplace_back();
    table.AddColumn("Naam");
    table.AddRow({Text("a;b")});
    const std::string expected = Bom +
                                 "Gestarte zaken\n"
                                 "Periode: 01-01-2026 t/m 28-02-2026\n"
                                 "\n"
                                 "Tijdstip;Aanvragen;Verleend\n"
                                 "jan;4;\n"
                                 "feb;6;2,5\n"
                                 "\n"
                                 "Gestarte zaken\n"
                                 "Periode: 01-01-2026 t/m 28-02-2026\n"
                                 "\n"
                                 "Naam\n"
                                 "\"a;b\"\n";
    EXPECT_EQ(ResultCsv(result), expected);
}

// A field is quoted only for a semicolon, a quote or a line break, and quotes inside it are
// doubled. A comma, leading or trailing spaces and the empty text all pass through unquoted.
TEST(ResultCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const std::pair<std::string, std::string> cases[] = {
        {"gewoon", "gewoon"},     {"", ""},
        {"a;b", "\"a;b\""},       {"zeg \"ja\"", "\"zeg \"\"ja\"\"\""},
        {"a\r\nb", "\"a\r\nb\""}, {"1,5", "1,5"},
        {" spatie ", " spatie "},
    };
    for (const auto& [in, out] : cases) {
        // Streaming in names the failing input in the message.
        EXPECT_EQ(CsvField(in), out) << in;
    }
}
