/*
 * Writes every sheet of a report result into a workbook and runs a whole export from Excel setup
 * to disconnect. ForEachResultSheet yields each sheet's layout, and WriteSheet writes its header
 * lines and then its table through WriteResultRows.
 */
#include "ResultWorkbook.h"

#include "ResultSheets.h"
#include "ResultTableExcel.h"
#include "Workbook.h"
#include "modExcel.h"

namespace {

void WriteSheet(TWorksheet& sheet, const TResultSheet& layout) {
    sheet.SetName(layout.Name);
    int row = 1;
    for (const TSheetHeaderLine& line : layout.Header) {
        sheet.WriteText(row, 1, line.Text);
        if (line.Bold) {
            // Only the first cell of a bold header line is made bold.
            sheet.SetBold(row, 1, row, 1);
        }
        // A long heading runs on over the empty cells beside it instead of making its row high.
        sheet.SetWrap(row, 1, row, 1, false);
        ++row;
    }
    // One empty row separates the header from the captions, but only when there is a header.
    if (!layout.Header.empty()) {
        ++row;
    }
    WriteResultRows(sheet, layout.Table, row);
}

}  // namespace

void WriteResultWorkbook(const TReportResult& result, TWorkbook& workbook) {
    int index = 0;
    ForEachResultSheet(result, [&](const TResultSheet& layout) {
        // Only a sheet without rows is reused. The counter advances per layout, so once the
        // existing sheets run out or hold data, each further layout goes to a new sheet.
        const bool reuse = index < workbook.WorksheetCount() && workbook.Worksheet(index).RowCount() == 0;
        TWorksheet& sheet = reuse ? workbook.Worksheet(index) : workbook.AddWorksheet(layout.Name);
        WriteSheet(sheet, layout);
        ++index;
    });
}

void ExportReportResult(TmodExcel& excel, const TReportResult& result) {
    if (result.Charts.empty() && result.Tables.empty()) {
        return;
    }
    // When setup fails nothing is written, and no disconnect is needed.
    if (!excel.SetupExcel()) {
        return;
    }
    try {
        WriteResultWorkbook(result, excel.Workbook());
        excel.MakeVisible(true);
    } catch (...) {
        excel.DisconnectExcel();
        throw;
    }
    excel.DisconnectExcel();
}
