#pragma once

#include <map>
#include <string>
#include <utility>

// One worksheet of an .xlsx file read back: values, kinds and the formatting that matters to our exports.
// Used to check written workbooks the way a spreadsheet program would see them.
enum class TXlsxCellKind { Text, Number, Boolean, Error };

struct TXlsxCell {
    TXlsxCellKind CellKind = TXlsxCellKind::Text;
    std::string Text;  // the text, or the stored number text
    double Number = 0;
    bool Bold = false;
    bool Wrap = false;
    std::string NumberFormat;  // empty for the general format
};

class TXlsxSheet {
  public:
    // Reads sheet number index (0-based, in workbook order); raises XOException when it cannot.
    static TXlsxSheet Load(const std::string& fileName, int index = 0);

    std::string Name;
    // (row, column), both counted from 1.
    std::map<std::pair<int, int>, TXlsxCell> Cells;
    // Column (from 1) -> width.
    std::map<int, double> ColumnWidths;

    const TXlsxCell* Find(int row, int col) const;
    // Text of a text cell or the stored text of a number; "" for an empty cell.
    std::string Value(int row, int col) const;
    int MaxRow() const;
    int MaxColumn() const;

    // "B12" -> (12, 2); false when the reference is not a cell reference.
    static bool ParseReference(const std::string& ref, int& row, int& col);
};
