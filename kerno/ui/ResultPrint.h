#pragma once

#include <string>

class QPrinter;
struct TReportResult;

// The printout of a result: every chart on a page of its own, as the chart print draws it, then every
// table as a paged list (the header row on every page, a cell's long text wrapped over a few lines and cut
// short with "…" beyond them). Every page has the result's title, its criteria, "Pagina n van m" and the
// print date in its header. The table rows follow the order the list first shows them.
//
// Drawing a chart needs the application object of the widgets (the offscreen platform will do).

// Prints a report result after the user has confirmed the print dialog (the printer chosen stays chosen, as
// for every print of the program).
void PrintReportResult(const TReportResult& result);

// Prints on the given printer without a dialog.
void PrintResultTo(QPrinter& printer, const TReportResult& result);

// Writes a report result as a PDF file (A4, across the page when a table has more than five columns),
// without a dialog. The file is written beside the target and takes its name only when complete; errors
// raise XOException naming the file and the reason.
void WriteResultPdf(const TReportResult& result, const std::string& fileName);
