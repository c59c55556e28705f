/*
 * Turns the in-memory sheets and the shared format table into an .xlsx file through libxlsxwriter.
 * TWorkbook keeps the sheets and a deduplicated list of TCellFormat values whose indices the cells
 * store. SaveToFile creates a writer on a temporary file from TReplacingFile and makes one writer
 * format for each distinct pair of format and date kind in use. It then makes sheet names unique,
 * writes every stored cell row by row, and closes the writer before the temporary file is put in
 * place. Any writer error becomes an XOException naming the file.
 */
#include "Workbook.h"

#include <xlsxwriter.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <tuple>

#include "Format.h"
#include "ReplacingFile.h"

namespace {

const char* const WorkbookWhat = "Het werkboek";

// Makes sure the writer is closed on every early exit from SaveToFile. On success SaveToFile
// clears book first, so the close happens once and its error can be checked.
struct WorkbookCloser {
    lxw_workbook* book = nullptr;
    ~WorkbookCloser() {
        if (book != nullptr) {
            // Closing is the only way to free the writer; it writes the temporary file, which goes
            // afterwards.
            workbook_close(book);
        }
    }
};

// Turns any writer status other than LXW_NO_ERROR into an XOException carrying the writer's own
// message.
void Check(lxw_error error, const std::string& fileName) {
    if (error != LXW_NO_ERROR) {
        throw XOException(
            Format("Het werkboek '%s' kan niet worden geschreven: %s", fileName, lxw_strerror(error)));
    }
}

}  // namespace

// Slot 0 holds a default-constructed format and is registered in the map too. So FormatIndex of an
// untouched format returns 0, the value new cells start with.
TWorkbook::TWorkbook() {
    formats_.emplace_back();
    formatIndex_.emplace(formats_.front(), 0);
}

TWorkbook::~TWorkbook() = default;

TWorksheet& TWorkbook::AddWorksheet(const std::string& name) {
    // Numbering follows the sheet count: with two sheets, an unnamed third becomes "Blad3".
    // Clashes between names are resolved only in SaveToFile.
    std::string wanted = name.empty() ? Format("Blad%d", static_cast<int>(sheets_.size()) + 1) : name;
    sheets_.push_back(std::unique_ptr<TWorksheet>(new TWorksheet(*this, TWorksheet::SanitizeName(wanted))));
    return *sheets_.back();
}

std::uint16_t TWorkbook::FormatIndex(const TCellFormat& format) {
    auto it = formatIndex_.find(format);
    if (it != formatIndex_.end()) {
        return it->second;
    }
    // The cap keeps every index within std::uint16_t, the width of TSheetCell::Format.
    if (formats_.size() >= 60000) {
        throw XOException("Te veel verschillende celopmaken in het werkboek");
    }
    auto index = static_cast<std::uint16_t>(formats_.size());
    formats_.push_back(format);
    formatIndex_.emplace(format, index);
    return index;
}

void TWorkbook::CheckTarget(const std::string& fileName) {
    TReplacingFile::CheckTarget(fileName, WorkbookWhat);
}

void TWorkbook::SaveToFile(const std::string& fileName, TExisting existing) const {
    // Written under a temporary name beside the target, which it replaces only when complete.
    TReplacingFile temp(fileName, WorkbookWhat);

    // tmpdir must outlive the writer's use of options, because options.tmpdir points into its
    // buffer.
    std::string tmpdir = std::filesystem::temp_directory_path().string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    options.use_zip64 = LXW_TRUE;

    WorkbookCloser closer;
    closer.book = workbook_new_opt(temp.TemporaryName().c_str(), &options);
    if (closer.book == nullptr) {
        throw XOException(Format("Het werkboek '%s' kan niet worden aangemaakt", fileName));
    }

    // One writer format per (cell format, date kind) in use.
    std::map<std::pair<std::uint16_t, int>, lxw_format*> writerFormats;
    auto writerFormat = [&](std::uint16_t index, int dateKind) -> lxw_format* {
        // Cells with the default format and no date kind get nullptr, the writer's default format.
        // Any other pair (format index, date kind) is looked up, so each combination creates one
        // writer format however many cells use it.
        if (index == 0 && dateKind == 0) {
            return nullptr;
        }
        auto key = std::make_pair(index, dateKind);
        auto it = writerFormats.find(key);
        if (it != writerFormats.end()) {
            return it->second;
        }
        const TCellFormat& f = formats_[index];
        lxw_format* wf = workbook_add_format(closer.book);
        if (f.Bold) {
            format_set_bold(wf);
        }
        if (f.Wrap == 1) {
            format_set_text_wrap(wf);
        }
        // A cell's own number format wins over the date defaults. dateKind 1 is a date, 2 a date
        // with time and 0 neither.
        if (!f.NumberFormat.empty()) {
            format_set_num_format(wf, f.NumberFormat.c_str());
        } else if (dateKind == 1) {
            format_set_num_format(wf, "dd-mm-yyyy");
        } else if (dateKind == 2) {
            format_set_num_format(wf, "dd-mm-yyyy hh:mm");
        }
        writerFormats.emplace(key, wf);
        return wf;
    };

    std::set<std::string> usedNames;
    for (const auto& sheetPtr : sheets_) {
        const TWorksheet& sheet = *sheetPtr;
        // Names must be unique without regard to letter case.
        std::string name = sheet.Name();
        auto folded = [](std::string s) {
            for (char& c : s) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return s;
        };
        // With "Data" taken, in any letter case, a second "data" becomes "data (2)" and a third
        // "data (3)". The base is cut to 31 minus the suffix length, so the result stays within
        // 31.
        for (int n = 2; usedNames.count(folded(name)) != 0; ++n) {
            std::string suffix = Format(" (%d)", n);
            name = sheet.Name().substr(0, 31 - suffix.size()) + suffix;
        }
        usedNames.insert(folded(name));

        lxw_worksheet* ws = workbook_add_worksheet(closer.book, name.c_str());
        if (ws == nullptr) {
            throw XOException(Format("Het werkblad '%s' kan niet worden aangemaakt", name));
        }
        // Widths are keyed by 0-based column, as SetColumnWidth stores them.
        for (const auto& [col, width] : sheet.ColumnWidths()) {
            Check(worksheet_set_column(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width,
                                       nullptr),
                  fileName);
        }
        // rows_ is ordered by row and each row's cells by column, which is the order
        // constant-memory mode requires, since it cannot go back to an earlier row.
        for (std::size_t r = 0; r < sheet.rows_.size(); ++r) {
            auto row = static_cast<lxw_row_t>(r);
            for (const TSheetCell& cell : sheet.rows_[r]) {
                lxw_error error = LXW_NO_ERROR;
                switch (cell.CellKind) {
                    case TSheetCellKind::Blank:
                        // A blank cell is written only when it carries a format; unformatted
                        // blanks are simply absent from the file.
                        if (cell.Format != 0) {
                            error = worksheet_write_blank(ws, row, cell.Column, writerFormat(cell.Format, 0));
                        }
                        break;
                    case TSheetCellKind::Text:
                        error = worksheet_write_string(ws, row, cell.Column, cell.Text.c_str(),
                                                       writerFormat(cell.Format, 0));
                        break;
                    case TSheetCellKind::Number:
                        error = worksheet_write_number(ws, row, cell.Column, cell.Number,
                                                       writerFormat(cell.Format, 0));
                        break;
                    case TSheetCellKind::Date:
                    // Dates are stored as serial numbers, and only the format makes them show as
                    // dates.
                    case TSheetCellKind::DateTime:
                        error = worksheet_write_number(
                            ws, row, cell.Column, cell.Number,
                            writerFormat(cell.Format, cell.CellKind == TSheetCellKind::Date ? 1 : 2));
                        break;
                }
                Check(error, fileName);
            }
        }
    }
    // The guard is cleared before closing, so the destructor does not close a second time and a
    // close failure is reported through Check. The temporary file is put in place only after a
    // complete close.
    lxw_workbook* book = closer.book;
    closer.book = nullptr;
    Check(workbook_close(book), fileName);
    temp.PutInPlace(existing);
}
