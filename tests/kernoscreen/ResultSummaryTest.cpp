// The status bar line of a list: its rows and the totals of its amounts, bold (total) rows left out.
#include <gtest/gtest.h>

#include "ResultSummary.h"

namespace {

// Builds a list with a text column and a money column, one row per amount. With totalRow it
// appends their sum as a row flagged true, the bold total that the summary must skip.
TResultTable Fees(const std::vector<double>& amounts, bool totalRow) {
    TResultTable table;
    table.AddColumn("Naam");
    table.AddColumn("Bedrag", TColumnKind::Money, TSortKind::TypedValue);
    double total = 0;
    for (double amount : amounts) {
        // The amount cell has empty display text and carries the number as its value, so the
        // summary must sum values, not parse text.
        table.AddRow({TResultCell::OfText("x"), {"", amount}});
        total += amount;
    }
    if (totalRow) {
        // For {53.85, 616.00, 233009.27} this row holds 233679.12, exactly the expected total;
        // counting it too would double that.
        table.AddRow({TResultCell::OfText("totaal"), {"", total}}, true);
    }
    return table;
}

}  // namespace

TEST(ResultSummaryTest, RowsAndTotalsOfTheAmounts) {
    const struct {
        TResultTable table;
        std::string expected;
    } cases[] = {
        {Fees({}, false), "0 rijen \u00B7 Totaal Bedrag: \u20AC 0,00"},
        {Fees({53.85}, false), "1 rij \u00B7 Totaal Bedrag: \u20AC 53,85"},
        // The report's own total row is neither a row nor counted twice.
        {Fees({53.85, 616.00, 233009.27}, true), "3 rijen \u00B7 Totaal Bedrag: \u20AC 233.679,12"},
        {Fees({1000000, -0.5}, false), "2 rijen \u00B7 Totaal Bedrag: \u20AC 999.999,50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultTableSummary(c.table), c.expected);
    }
    // A list without a money column yields just its row count, with no separator and empty totals.
    TResultTable plain;
    plain.AddColumn("Naam");
    plain.AddRow({TResultCell::OfText("a")});
    plain.AddRow({TResultCell::OfText("b")});
    EXPECT_EQ(ResultTableSummary(plain), "2 rijen");
    EXPECT_EQ(ResultTableTotals(plain), "");
}

TEST(ResultSummaryTest, EuroAmountsInTheDutchFormat) {
    const std::pair<double, const char*> cases[] = {
        {0, "\u20AC 0,00"},          {-0.5, "\u20AC -0,50"},           {999.999, "\u20AC 1.000,00"},
        {1234.5, "\u20AC 1.234,50"}, {233679.12, "\u20AC 233.679,12"}, {-1234567.891, "\u20AC -1.234.567,89"},
    };
    // Rounding to cents can carry over, as 999.999 gives 1.000,00; a minus follows the euro sign.
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(EuroText(amount), text) << amount;
    }
}
