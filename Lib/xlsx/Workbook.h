#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ReplacingFile.h"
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

    // What SaveToFile may do with a file that already stands at the name.
    using TExisting = TReplacingFile::TExisting;

    // Writes the file; raises XOException with the reason when it cannot be written. The workbook is written
    // to a new file in the target's folder and renamed to the name only when complete, so that a failed write
    // leaves whatever stood there untouched. A name that is a folder, a link, a device or any other
    // non-regular file, or a file without write permission, is refused before anything is written. With Keep
    // an existing file is never replaced (the name must still be free when the file is put in place).
    void SaveToFile(const std::string& fileName, TExisting existing = TExisting::Replace) const;

    // Raises XOException when the name cannot take a workbook: an existing entry that is no regular file, or
    // a regular file that may not be written (read-only). A free name is fine.
    static void CheckTarget(const std::string& fileName);

  private:
    std::vector<std::unique_ptr<TWorksheet>> sheets_;
    std::vector<TCellFormat> formats_;
    std::map<TCellFormat, std::uint16_t> formatIndex_;
};
