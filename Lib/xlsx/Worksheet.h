#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CellText.h"

// Formatting of one cell. Cells share formats through the workbook's format table.
struct TCellFormat {
    bool Bold = false;
    // -1 leaves wrapping to the spreadsheet program, 0 off, 1 on.
    int Wrap = -1;
    // Number format in the stored spelling ("dd-mm-yyyy"); empty for the general format.
    std::string NumberFormat;

    bool operator==(const TCellFormat&) const = default;
    auto operator<=>(const TCellFormat&) const = default;
};

enum class TSheetCellKind : std::uint8_t { Blank, Text, Number, Date, DateTime };

// One stored cell.
struct TSheetCell {
    std::string Text;
    double Number = 0;
    std::uint16_t Column = 0;  // 0-based
    std::uint16_t Format = 0;  // index in the workbook's format table; 0 is the default format
    TSheetCellKind CellKind = TSheetCellKind::Blank;
};

class TWorkbook;

// A worksheet held in memory: cells by row and column, formats, column widths and the sheet name.
// Rows and columns are counted from 1, as the reports count them. Writing rows in order (the normal case)
// appends without searching.
class TWorksheet {
  public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

    // The name as the spreadsheet program accepts it: without / \ [ ] * ? :, at most 31 characters, not
    // empty.
    static std::string SanitizeName(const std::string& name);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

    // A text that reads as a number or a date becomes a number or date cell (see ClassifyCellText).
    void WriteAuto(int row, int col, const std::string& text);
    void WriteText(int row, int col, const std::string& text);
    void WriteNumber(int row, int col, double value);
    // TDateTime days, shown as a date ("dd-mm-yyyy") unless the cell has its own number format.
    void WriteDate(int row, int col, double value, bool withTime = false);

    void SetBold(int row1, int col1, int row2, int col2, bool bold = true);
    void SetWrap(int row1, int col1, int row2, int col2, bool wrap);
    // Format in the stored spelling or the Dutch spelling of the spreadsheet program ("dd-mm-jjjj").
    void SetNumberFormat(int row1, int col1, int row2, int col2, const std::string& format);
    void SetColumnWidth(int col, double width);

    // Reading back what is stored (for the export's own checks and tests).
    const TSheetCell* Find(int row, int col) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<TSheetCell>& Row(int row) const;
    const std::map<int, double>& ColumnWidths() const { return widths_; }
    const TCellFormat& FormatOf(const TSheetCell& cell) const;

  private:
    friend class TWorkbook;
    explicit TWorksheet(TWorkbook& owner, std::string name) : owner_(&owner), name_(std::move(name)) {}

    TSheetCell& At(int row, int col);
    template <typename Change>
    void ChangeFormat(int row1, int col1, int row2, int col2, Change change);

    TWorkbook* owner_;
    std::string name_;
    std::vector<std::vector<TSheetCell>> rows_;  // rows_[r] holds the cells of row r+1 by column
    std::map<int, double> widths_;               // 0-based column -> width in characters
};
