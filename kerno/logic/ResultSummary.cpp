/*
 * Builds the one-line status bar text of a result table. ResultTableSummary counts the rows that
 * are not bold. ResultTableTotals sums each money column over those same rows, and EuroText
 * formats each sum with the separators from FormatSettings.
 */
#include "ResultSummary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FormatSettings.h"

std::string EuroText(double amount) {
    // Rounding to whole cents first means the euros and the two decimals come from one rounded
    // number. The sign is written on its own, so -0.5 gives cents -50, whole 0, the sign "-" and
    // the fraction "50".
    const long long cents = std::llround(amount * 100);
    const long long whole = std::llabs(cents) / 100;
    std::string digits = std::to_string(whole);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: for
        // "233679" only before index 3, giving "233", separator, "679".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += FormatSettings.ThousandSeparator;
        }
        grouped += digits[i];
    }
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%02lld", std::llabs(cents) % 100);
    return std::string("\u20AC ") + (cents < 0 ? "-" : "") + grouped + FormatSettings.DecimalSeparator +
           fraction;
}

std::string ResultTableTotals(const TResultTable& table) {
    std::string text;
    for (std::size_t c = 0; c < table.Columns.size(); ++c) {
        if (table.Columns[c].Kind != TColumnKind::Money) {
            continue;
        }
        double total = 0;
        for (const TResultRow& row : table.Rows) {
            // A row too short for this column, or a cell without a value, adds nothing to the
            // total.
            if (!row.Bold && c < row.Cells.size() && row.Cells[c].Value) {
                total += *row.Cells[c].Value;
            }
        }
        // The " · " goes only between totals, never before the first one.
        text += (text.empty() ? "" : " \u00B7 ") +
                ("Totaal " + table.Columns[c].Caption + ": " + EuroText(total));
    }
    return text;
}

std::string ResultTableSummary(const TResultTable& table) {
    int rows = 0;
    for (const TResultRow& row : table.Rows) {
        rows += row.Bold ? 0 : 1;
    }
    std::string text = std::to_string(rows) + (rows == 1 ? " rij" : " rijen");
    const std::string totals = ResultTableTotals(table);
    return totals.empty() ? text : text + " \u00B7 " + totals;
}
