/*
 * Holds one in-memory workbook at a time for the report exports and saves it as an .xlsx file.
 * SetupExcel creates the workbook with the sheet "Blad1", and Cell and SetCellFormat fill it
 * through Worksheet(), which raises unless connected. MakeVisible saves the workbook once, under a
 * name from NextFileName. A batch target, when set, replaces the export folder as the source of
 * names and keeps the file from being opened. FWrittenFiles both lists the batch's files and
 * numbers the next one. A process-wide instance is registered with SetmodExcel and reached through
 * modExcel.
 */
#include "modExcel.h"

#include <filesystem>
#include <system_error>

#include "ExcelText.h"
#include "Format.h"
#include "ResultWorkbook.h"
#include "XODateTime.h"
#include "uLog.h"

namespace fs = std::filesystem;

namespace {

// Not owned here; the caller of SetmodExcel keeps the object alive.
TmodExcel* instance = nullptr;

}  // namespace

TmodExcel& modExcel() {
    if (instance == nullptr) {
        throw XOException("modExcel is niet aangemaakt");
    }
    return *instance;
}

void SetmodExcel(TmodExcel* value) {
    instance = value;
}

TmodExcel::TmodExcel() = default;
TmodExcel::~TmodExcel() = default;

bool TmodExcel::SetupExcel() {
    // A failure is logged rather than raised and leaves the object disconnected with no workbook;
    // the return value tells the caller.
    try {
        FWorkbook = std::make_unique<TWorkbook>();
        FWorksheet = &FWorkbook->AddWorksheet("Blad1");
        // A fresh workbook is unwritten, so the next MakeVisible saves it.
        FWritten = false;
        FConnected = true;
    } catch (const std::exception& e) {
        AppLog().AddLogFmt(ltError, "SetupExcel: %s", e.what());
        FWorkbook.reset();
        FWorksheet = nullptr;
        FConnected = false;
    }
    return FConnected;
}

TWorksheet& TmodExcel::Worksheet() {
    if (!FConnected || FWorksheet == nullptr) {
        throw XOException("Er is geen werkboek geopend voor de export");
    }
    return *FWorksheet;
}

TWorkbook& TmodExcel::Workbook() {
    // Called only for its check, which raises when no workbook is open.
    Worksheet();
    return *FWorkbook;
}

void TmodExcel::Cell(int rij, int kolom, const std::string& AValue) {
    Worksheet().WriteAuto(rij, kolom, ExcelCellText(AValue));
}

void TmodExcel::SetCellFormat(std::uint16_t Letter, std::uint16_t Number, const std::string& AFormat) {
    // Any column works here, also beyond Z (a chart with ten or more series).
    Worksheet().SetNumberFormat(Number, Letter, Number, Letter, AFormat);
    Worksheet().SetColumnWidth(Letter, 10);
}

std::string TmodExcel::UniqueFileName(const std::string& folder, double now) {
    std::string base = "Export Pelvan " + FormatDateTime("yyyy-mm-dd hh.nn.ss", now);
    fs::path candidate = fs::path(folder) / (base + ".xlsx");
    // Numbering starts at 2, so the first duplicate of "X.xlsx" becomes "X (2).xlsx". The loop
    // stops at the first name that is not on disk.
    for (int n = 2; fs::exists(candidate); ++n) {
        candidate = fs::path(folder) / Format("%s (%d).xlsx", base, n);
    }
    return candidate.string();
}

std::string TmodExcel::BatchFileName(const std::string& fileName, int n) {
    // The first batch file keeps the target's own name. For n = 3, "out.xlsx" gives "out-3.xlsx"
    // in the same folder.
    if (n <= 1) {
        return fileName;
    }
    fs::path p(fileName);
    std::string stem = p.stem().string();
    std::string ext = p.extension().string();
    return (p.parent_path() / Format("%s-%d%s", stem, n, ext)).string();
}

void TmodExcel::SetBatchTarget(const std::string& fileName) {
    FBatchTarget = fileName;
    // Clearing the list restarts the numbering at the target's own name.
    FWrittenFiles.clear();
}

std::string TmodExcel::NextFileName() {
    if (!FBatchTarget.empty()) {
        // With two files recorded, the next one gets "-3". Files recorded through AddWrittenFile
        // count as well.
        return BatchFileName(FBatchTarget, static_cast<int>(FWrittenFiles.size()) + 1);
    }
    if (FExportFolder.empty()) {
        throw XOException("Er is geen exportmap ingesteld");
    }
    std::error_code ec;
    fs::create_directories(FExportFolder, ec);
    // is_directory also rejects a path that exists but is not a folder.
    if (ec || !fs::is_directory(FExportFolder)) {
        throw XOException(Format("De exportmap '%s' kan niet worden aangemaakt: %s", FExportFolder,
                                 ec ? ec.message() : std::string("geen map")));
    }
    return UniqueFileName(FExportFolder, Now());
}

void TmodExcel::MakeVisible(bool Visible) {
    // Hiding does nothing, and a workbook already written is not written again; only the first
    // call after SetupExcel saves.
    if (!Visible || FWritten) {
        return;
    }
    // Raises before a file name is chosen when no workbook is open.
    Worksheet();
    std::string fileName = NextFileName();
    try {
        // A batch run was told which file to write; the window's exports never replace a file.
        FWorkbook->SaveToFile(
            fileName, FBatchTarget.empty() ? TWorkbook::TExisting::Keep : TWorkbook::TExisting::Replace);
    } catch (const std::exception& e) {
        throw XOException(
            Format("Het werkboek kon niet worden opgeslagen als '%s'.\n%s", fileName, e.what()));
    }
    // Set only after a successful save, so a failed save can be tried again.
    FWritten = true;
    FWrittenFiles.push_back(fileName);
    AppLog().AddLogFmt(ltStandard, "Export geschreven naar %s", fileName);
    // Batch files are never opened, and without a handler nothing is opened.
    if (FBatchTarget.empty() && FOnOpenFile) {
        FOnOpenFile(fileName);
    }
}

// Drops the workbook whether or not it was saved.
void TmodExcel::DisconnectExcel() {
    FConnected = false;
    FWorksheet = nullptr;
    FWorkbook.reset();
}

// Goes through the same ExportReportResult as a whole report result, with this chart as its only
// content.
void TmodExcel::ExportToExcel(const TChart& Chart) {
    TReportResult result;
    result.Charts.push_back(Chart);
    ExportReportResult(*this, result);
}
