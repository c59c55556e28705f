/*
 * Keeps one sheet's cells in memory as rows of cells sorted by column, and changes them through
 * one place, At, which finds or creates a cell. The Write methods set that cell's content and
 * leave its format index untouched. The Set methods copy a cell's format from the owning
 * workbook's table, change it, and store the index the workbook returns for the result. Row and
 * column arguments are 1-based and checked against the sheet limits, while storage is 0-based;
 * Find, Row and FormatOf read back without creating anything.
 */
#include "Worksheet.h"

#include <algorithm>

#include "Format.h"
#include "Workbook.h"

namespace {

// Every row and column number is checked here before it is turned into a 0-based index.
void CheckPlace(int row, int col) {
    if (row < 1 || row > TWorksheet::MaxRows || col < 1 || col > TWorksheet::MaxColumns) {
        throw XOException(Format("Cel (%d, %d) ligt buiten het werkblad", row, col));
    }
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
int Utf8Length(unsigned char c) {
    if (c >= 0xF0) {
        return 4;
    }
    if (c >= 0xE0) {
        return 3;
    }
    if (c >= 0xC0) {
        return 2;
    }
    return 1;
}

}  // namespace

std::string TWorksheet::SanitizeName(const std::string& name) {
    std::string cleaned;
    int characters = 0;
    // Counts characters, not bytes: each step takes one whole UTF-8 sequence, so the 31-character
    // limit never splits one. len is clamped to what remains when the text ends inside a sequence.
    for (std::size_t i = 0; i < name.size() && characters < 31;) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        int len = std::min<int>(Utf8Length(c), static_cast<int>(name.size() - i));
        // Forbidden characters become '-' ("Q1/Q2" gives "Q1-Q2") and control characters a blank,
        // so the character count stays the same.
        if (len == 1 && std::string_view("/\\[]*?:").find(static_cast<char>(c)) != std::string_view::npos) {
            cleaned += '-';
        } else if (len == 1 && c < 0x20) {
            cleaned += ' ';
        } else {
            cleaned.append(name, i, static_cast<std::size_t>(len));
        }
        i += static_cast<std::size_t>(len);
        ++characters;
    }
    // A name may not begin or end with an apostrophe.
    while (!cleaned.empty() && cleaned.front() == '\'') {
        cleaned.erase(0, 1);
    }
    while (!cleaned.empty() && cleaned.back() == '\'') {
        cleaned.pop_back();
    }
    // A name left empty or all blanks becomes "Blad1", which also covers a name made only of
    // apostrophes.
    if (cleaned.find_first_not_of(' ') == std::string::npos) {
        return "Blad1";
    }
    return cleaned;
}

void TWorksheet::SetName(const std::string& name) {
    name_ = SanitizeName(name);
}

// Rows are filled in up to the requested one, so writing row 10 first leaves rows 1-9 as empty
// vectors.
TSheetCell& TWorksheet::At(int row, int col) {
    CheckPlace(row, col);
    auto r = static_cast<std::size_t>(row - 1);
    if (r >= rows_.size()) {
        rows_.resize(r + 1);
    }
    auto& cells = rows_[r];
    auto c = static_cast<std::uint16_t>(col - 1);
    // Appending in column order is the common path and needs no search. Otherwise lower_bound
    // finds the cell, or the place that keeps cells sorted by Column.
    if (cells.empty() || cells.back().Column < c) {
        cells.emplace_back();
        cells.back().Column = c;
        return cells.back();
    }
    auto it =
        std::lower_bound(cells.begin(), cells.end(), c,
                         [](const TSheetCell& cell, std::uint16_t column) { return cell.Column < column; });
    if (it != cells.end() && it->Column == c) {
        return *it;
    }
    it = cells.insert(it, TSheetCell{});
    it->Column = c;
    return *it;
}

void TWorksheet::WriteAuto(int row, int col, const std::string& text) {
    TCellValue value = ClassifyCellText(text);
    switch (value.Kind) {
        case TCellKind::Number:
            WriteNumber(row, col, value.Number);
            break;
        case TCellKind::Date:
            WriteDate(row, col, value.Number, false);
            break;
        case TCellKind::DateTime:
            WriteDate(row, col, value.Number, true);
            break;
        case TCellKind::Text:
            WriteText(row, col, text);
            break;
    }
}

void TWorksheet::WriteText(int row, int col, const std::string& text) {
    TSheetCell& cell = At(row, col);
    // An empty text makes a Blank cell. At returns an existing cell with its format, so formatting
    // set earlier survives every Write.
    cell.CellKind = text.empty() ? TSheetCellKind::Blank : TSheetCellKind::Text;
    cell.Text = text;
    cell.Number = 0;
}

void TWorksheet::WriteNumber(int row, int col, double value) {
    TSheetCell& cell = At(row, col);
    cell.CellKind = TSheetCellKind::Number;
    cell.Text.clear();
    cell.Number = value;
}

void TWorksheet::WriteDate(int row, int col, double value, bool withTime) {
    TSheetCell& cell = At(row, col);
    cell.CellKind = withTime ? TSheetCellKind::DateTime : TSheetCellKind::Date;
    cell.Text.clear();
    cell.Number = value;
}

template <typename Change>
void TWorksheet::ChangeFormat(int row1, int col1, int row2, int col2, Change change) {
    CheckPlace(row1, col1);
    CheckPlace(row2, col2);
    // Corners may be given in any order. Every cell in the rectangle is created if absent, so
    // formatted empty cells are later written as blanks with that format.
    for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r) {
        for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c) {
            TSheetCell& cell = At(r, c);
            // The format is copied rather than referenced, because FormatIndex may grow the
            // workbook's vector of formats and move its elements.
            TCellFormat format = owner_->CellFormat(cell.Format);
            change(format);
            cell.Format = owner_->FormatIndex(format);
        }
    }
}

void TWorksheet::SetBold(int row1, int col1, int row2, int col2, bool bold) {
    ChangeFormat(row1, col1, row2, col2, [bold](TCellFormat& f) { f.Bold = bold; });
}

void TWorksheet::SetWrap(int row1, int col1, int row2, int col2, bool wrap) {
    ChangeFormat(row1, col1, row2, col2, [wrap](TCellFormat& f) { f.Wrap = wrap ? 1 : 0; });
}

void TWorksheet::SetNumberFormat(int row1, int col1, int row2, int col2, const std::string& format) {
    // Converted once before the loop, so every cell in the range gets the same stored spelling.
    std::string stored = StoredNumberFormat(format);
    ChangeFormat(row1, col1, row2, col2, [&stored](TCellFormat& f) { f.NumberFormat = stored; });
}

void TWorksheet::SetColumnWidth(int col, double width) {
    // Row 1 is passed only so that CheckPlace validates the column.
    CheckPlace(1, col);
    widths_[col - 1] = width;
}

const TSheetCell* TWorksheet::Find(int row, int col) const {
    // Unlike At, Find never creates rows or cells: a row past the end or an absent column gives
    // nullptr.
    if (row < 1 || static_cast<std::size_t>(row) > rows_.size()) {
        return nullptr;
    }
    const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    auto c = static_cast<std::uint16_t>(col - 1);
    auto it =
        std::lower_bound(cells.begin(), cells.end(), c,
                         [](const TSheetCell& cell, std::uint16_t column) { return cell.Column < column; });
    return it != cells.end() && it->Column == c ? &*it : nullptr;
}

const std::vector<TSheetCell>& TWorksheet::Row(int row) const {
    // at throws std::out_of_range for a row outside 1..RowCount().
    return rows_.at(static_cast<std::size_t>(row - 1));
}

const TCellFormat& TWorksheet::FormatOf(const TSheetCell& cell) const {
    return owner_->CellFormat(cell.Format);
}
