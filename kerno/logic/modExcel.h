#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Chart.h"
#include "Workbook.h"

// The spreadsheet export of every report. An export builds a workbook in memory (SetupExcel, Cell, ...),
// writes it as an .xlsx file into the export folder when it is made visible, and opens that file with the
// desktop's spreadsheet program. The file is the user's from then on.
//
// In batch mode (kerno --export) the files go to fixed names instead and nothing is opened.
class TmodExcel {
  public:
    // Opens a written workbook for the user; the GUI installs one.
    using TOpenFileEvent = std::function<void(const std::string& fileName)>;

    TmodExcel();
    ~TmodExcel();
    TmodExcel(const TmodExcel&) = delete;
    TmodExcel& operator=(const TmodExcel&) = delete;

    // Starts a new workbook with one worksheet. True when ready.
    bool SetupExcel();
    // Writes a value into row rij, column kolom (both from 1). Dates written with Dutch month names or in the
    // regional short date format and plain numbers become date and number cells.
    void Cell(int rij, int kolom, const std::string& AValue);
    // Number format of one cell ("dd-mm-jjjj") and width 10 for its column. Letter is the column number.
    void SetCellFormat(std::uint16_t Letter, std::uint16_t Number, const std::string& AFormat);
    // Writes the workbook to its file and opens it. Raises XOException with a Dutch text when the file
    // cannot be written (folder missing and not creatable, disk full, no permission).
    void MakeVisible(bool Visible);
    // Lets go of the workbook; one that was not made visible is discarded.
    void DisconnectExcel();
    // The export of one chart: the chart's sheet as every report result writes it (ExportReportResult),
    // then shown.
    void ExportToExcel(const TChart& Chart);

    bool Connected() const { return FConnected; }
    // The sheet being written, for reports that write cells and ranges directly; raises when not connected.
    TWorksheet& Worksheet();
    TWorkbook& Workbook();

    // Folder the workbooks go to; created when missing.
    const std::string& ExportFolder() const { return FExportFolder; }
    void SetExportFolder(const std::string& folder) { FExportFolder = folder; }
    void SetOnOpenFile(TOpenFileEvent handler) { FOnOpenFile = std::move(handler); }

    // Batch mode: the first workbook is written to fileName, a second one to fileName with "-2" before the
    // extension, and so on; nothing is opened. An empty name ends batch mode.
    void SetBatchTarget(const std::string& fileName);
    // Every file written since the batch target was set (or since creation).
    const std::vector<std::string>& WrittenFiles() const { return FWrittenFiles; }
    // The batch target; empty outside batch mode. An export that writes a file of another kind (the table
    // export's text file) writes it there and records it with AddWrittenFile.
    const std::string& BatchTarget() const { return FBatchTarget; }
    void AddWrittenFile(const std::string& fileName) { FWrittenFiles.push_back(fileName); }

    // A free file name in the folder: "Export Pelvan yyyy-mm-dd hh.nn.ss.xlsx", with " (2)", " (3)", ...
    // added when a file of that name exists.
    static std::string UniqueFileName(const std::string& folder, double now);
    // The file name of the n-th batch workbook (n from 1).
    static std::string BatchFileName(const std::string& fileName, int n);

  private:
    std::string NextFileName();

    bool FConnected = false;
    bool FWritten = false;
    std::unique_ptr<TWorkbook> FWorkbook;
    TWorksheet* FWorksheet = nullptr;
    std::string FExportFolder;
    TOpenFileEvent FOnOpenFile;
    std::string FBatchTarget;
    std::vector<std::string> FWrittenFiles;
};

// The one instance of the report client; set by the program at start-up.
TmodExcel& modExcel();
void SetmodExcel(TmodExcel* instance);
