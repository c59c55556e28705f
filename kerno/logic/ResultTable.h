#pragma once

#include <optional>
#include <string>
#include <vector>

// The result of a list report, without Qt: columns with a caption and a kind, rows of cells that keep both
// the text the report prescribes and the typed value. The screen (a Qt model over this table), the
// spreadsheet export and the tests all read the same table.

// What a column holds; decides the typed cell in every renderer (spreadsheet, CSV, print) and the default
// sort. A module declares each column once with its kind; no renderer guesses a type from a cell's text.
enum class TColumnKind {
    Text,         // free text, written as it is
    Identifier,   // a code that looks like a number or a date but is none (registration number, postcode,
                  // KvK number, "Kenmerk"): always text, never typed
    WholeNumber,  // a count
    Decimal,      // a number with decimals
    Money,        // an amount in euros, two decimals
    Date,         // a day (TDateTime days), shown as dd-mm-yyyy
    DateTime,     // a moment (TDateTime), shown as dd-mm-yyyy hh:nn
    DayCount,     // a number of days ("1405 dagen" on screen, the number 1405 in a spreadsheet)
    Percentage,   // a share, the value as a fraction (0.25 is 25 %)
};

// How a list view compares two cells of a column when the user sorts on it. Each list report names the
// comparison its columns use; the comparisons themselves live in ResultSort.h.
enum class TSortKind {
    LocaleText,   // text compared by the locale, without regard to case
    DateText,     // the text read back as a date (d-m-yyyy, with or without time); days compared
    WholeNumber,  // the text read as a whole number; a text that is not a number counts as -1
    NaturalText,  // text in which runs of digits are compared by their value ("9 dagen" before "10 dagen")
    TypedValue,   // the cell's typed value; cells without a value first
};

struct TResultColumn {
    std::string Caption;
    TColumnKind Kind = TColumnKind::Text;
    TSortKind Sort = TSortKind::LocaleText;
    // Share of the view's width in percent; 0 lets the view size the column to its contents.
    int WidthPercent = 0;
};

struct TResultCell {
    // The text as the report shows it.
    std::string Text;
    // The typed value for number, money (euros) and date (TDateTime days) columns; empty for text and for a
    // cell that holds no value (an empty date).
    std::optional<double> Value;

    static TResultCell OfText(std::string text) { return TResultCell{std::move(text), std::nullopt}; }
};

struct TResultRow {
    std::vector<TResultCell> Cells;
    bool Bold = false;
};

class TResultTable {
  public:
    // Optional lines written above the column captions in the spreadsheet (and shown as the view's title).
    std::vector<std::string> Title;
    std::vector<TResultColumn> Columns;
    std::vector<TResultRow> Rows;
    // Worksheet name of the spreadsheet export; empty for the default.
    std::string SheetName;
    // The column the list view sorts by when it first shows the table; -1 keeps the computation's order.
    int SortColumn = -1;

    int ColumnCount() const { return static_cast<int>(Columns.size()); }
    int RowCount() const { return static_cast<int>(Rows.size()); }
    bool Empty() const { return Rows.empty(); }
    void Clear() { Rows.clear(); }

    TResultColumn& AddColumn(std::string caption, TColumnKind kind = TColumnKind::Text,
                             TSortKind sort = TSortKind::LocaleText, int widthPercent = 0);
    // Appends a row; a row shorter than the columns is padded with empty cells, a longer one raises.
    TResultRow& AddRow(std::vector<TResultCell> cells, bool bold = false);
    const TResultCell& At(int row, int column) const;
};
