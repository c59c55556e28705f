#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Worksheet.h"

// A workbook built in memory and written to an .xlsx file in one go. Cells are written row by row from the
// sorted store, so the writer runs in its constant-memory mode and the file costs little beyond the store.
class TWorkbook {
  public:
    TWorkbook();
    ~TWorkbook();
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    // Adds a sheet; the name is made acceptable and unique ("Blad1", "Blad2", ... when empty).
    TWorksheet& AddWorksheet(const std::string& name = "");
    int WorksheetCount() const { return static_cast<int>(sheets_.size()); }
    TWorksheet& Worksheet(int index) { return *sheets_.at(static_cast<std::size_t>(index)); }

    // Index of the format in the table, added when new; index 0 is the default format.
    std::uint16_t FormatIndex(const TCellFormat& format);
    const TCellFormat& CellFormat(std::uint16_t index) const { return formats_.at(index); }

    // Writes the file; raises XOException with the reason when it cannot be written.
    void SaveToFile(const std::string& fileName) const;

  private:
    std::vector<std::unique_ptr<TWorksheet>> sheets_;
    std::vector<TCellFormat> formats_;
    std::map<TCellFormat, std::uint16_t> formatIndex_;
};
