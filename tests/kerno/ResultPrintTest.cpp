/*
 * Checks the PDF that WriteResultPdf writes by reading the file back with the poppler tools:
 * pdftotext gives the text of each page, pdfinfo the page size. LongList and SmallChart build the
 * report results. The tests then look in that text for page headers, page numbers, the order of
 * the rows, truncation and wrapping, and the orientation of the page. They also cover the failure
 * path: a target in a missing directory raises an XOException naming the file and leaves nothing
 * behind, and an existing file is replaced.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "ReportModule.h"
#include "ResultPrint.h"
#include "XOException.h"

namespace {

// The text of every page of a PDF, read back with pdftotext (poppler-utils, installed by scripts/setup).
QStringList PdfPages(const QString& file) {
    // A missing tool is recorded as a test failure, but an empty list is still returned. The
    // callers' checks on the page count then fail instead of indexing into nothing.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext ontbreekt (scripts/setup installeert poppler-utils)";
        return {};
    }
    QProcess process;
    // -layout keeps each printed row on one text line with its columns in order, which the row
    // search below relies on. "-" sends the text to standard output, and the UTF-8 encoding
    // matches fromUtf8 below.
    process.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                         QStringLiteral("-")});
    // The wait is capped at 60 seconds. EXPECT, not ASSERT, lets the output that was read still be
    // checked.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// pdfinfo is started by name and its result is not checked. If it fails, the empty output makes
// indexOf return -1, so the caller's check fails.
QString PdfInfo(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each row gets a distinct code of the same width, for example i = 2 gives "2024-1002".
std::string Kenmerk(int i) {
    return "2024-" + std::to_string(1000 + i);
}

// A permit list of many rows; row 7 has a remark far longer than its column.
TReportResult LongList(int rows, int extraColumns = 0) {
    TReportResult result;
    result.Title = "Verleende vergunningen";
    result.Criteria = {"Periode: 13-06-2026 t/m 13-12-2026", "Produkt: Alle vergunningen"};
    TResultTable table;
    table.AddColumn("Kenmerk", TColumnKind::Identifier);
    table.AddColumn("Naam", TColumnKind::Text);
    table.AddColumn("Datum verleend", TColumnKind::Date);
    table.AddColumn("Duur", TColumnKind::DayCount);
    table.AddColumn("Opmerking", TColumnKind::Text);
    for (int c = 0; c < extraColumns; ++c) {
        table.AddColumn("Extra " + std::to_string(c + 1));
    }
    for (int i = 0; i < rows; ++i) {
        // Row 7's remark holds 60 x's and 200 y's, too long to fit, so the marker " EINDE" at its
        // very end can only appear if the remark is printed whole.
        std::string remark = i == 7 ? std::string("Begin van een lange opmerking ") + std::string(60, 'x') +
                                          " en nog veel meer woorden die niet op drie regels passen " +
                                          std::string(200, 'y') + " EINDE"
                                    : "geen";
        table.AddRow({TResultCell::OfText(Kenmerk(i)),
                      TResultCell::OfText("Café 't Hoekje " + std::to_string(i)),
                      TResultCell{"05-02-2024", 45327.0},
                      TResultCell{std::to_string(i) + " dagen", double(i)}, TResultCell::OfText(remark)});
    }
    result.Tables.push_back(std::move(table));
    return result;
}

TChart SmallChart() {
    TChart chart;
    chart.SetTitle("Gestarte zaken");
    TChartSeries& series = chart.AddSeries("Aanvragen");
    series.AddXY(1, 4, "juni");
    series.AddXY(2, 6, "juli");
    chart.Changed();
    return chart;
}

}  // namespace

// With 150 rows the list needs at least three pages on A4 portrait (595 x 842 points). Each page
// must carry "Pagina p van n", the title, both criteria lines and a print stamp.
TEST(ResultPdf, ALongListIsPagedWithItsHeaderRowTitleCriteriaDateAndPageNumbersOnEveryPage) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lijst.pdf"));
    const int rows = 150;
    WriteResultPdf(LongList(rows), file.toStdString());
    const QStringList pages = PdfPages(file);
    ASSERT_GE(pages.size(), 3);
    EXPECT_NE(PdfInfo(file).indexOf(QStringLiteral("595 x 842 pts (A4)")), -1) << "A4 portrait";
    // Only the pattern of the stamp is checked, because the time it shows is the time of the run.
    const QRegularExpression printed(QStringLiteral("Afgedrukt op \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d"));
    int nextRow = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages[p];
        SCOPED_TRACE("pagina " + std::to_string(p + 1));
        EXPECT_TRUE(page.contains(QStringLiteral("Pagina %1 van %2").arg(p + 1).arg(pages.size())));
        EXPECT_TRUE(page.contains(QStringLiteral("Verleende vergunningen")));
        EXPECT_TRUE(page.contains(QStringLiteral("Periode: 13-06-2026 t/m 13-12-2026")));
        EXPECT_TRUE(page.contains(QStringLiteral("Produkt: Alle vergunningen")));
        EXPECT_TRUE(page.contains(printed));
        // The header row on every page, above the rows.
        const int header = page.indexOf(QStringLiteral("Datum verleend"));
        ASSERT_NE(header, -1);
        EXPECT_TRUE(page.contains(QStringLiteral("Kenmerk")));
        EXPECT_TRUE(page.contains(QStringLiteral("Opmerking")));
        // The rows go on where the previous page stopped, each once.
        int at = header;
        int onPage = 0;
        while (nextRow < rows) {
            // The trailing space requires the code to end where the next column starts.
            const int found = page.indexOf(QString::fromStdString(Kenmerk(nextRow)) + QLatin1Char(' '), at);
            if (found == -1) {
                break;
            }
            at = found;
            ++nextRow;
            ++onPage;
        }
        // A page that holds no rows fails here.
        EXPECT_GT(onPage, 0);
    }
    EXPECT_EQ(nextRow, rows);
    const QString all = pages.join(QString());
    // The last row (index 149) is checked in both its name column and its day count column.
    EXPECT_TRUE(all.contains(QStringLiteral("Café 't Hoekje 149")));
    EXPECT_TRUE(all.contains(QStringLiteral("149 dagen")));
    // The long remark starts in its cell and is cut short with an ellipsis.
    EXPECT_TRUE(all.contains(QStringLiteral("Begin van een lange")));
    EXPECT_FALSE(all.contains(QStringLiteral("EINDE")));
    EXPECT_TRUE(all.contains(QStringLiteral("…")));
}

// Three rows and one chart give exactly two pages: the chart page first, then the list. Both pages
// carry the report title and criteria. "2024-1002" is row index 2.
TEST(ResultPdf, ChartsAndTablesOfOneResultPrintTogether) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("beide.pdf"));
    TReportResult result = LongList(3);
    result.Charts.push_back(SmallChart());
    WriteResultPdf(result, file.toStdString());
    const QStringList pages = PdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Verleende vergunningen")));
        EXPECT_TRUE(page.contains(QStringLiteral("Periode: 13-06-2026 t/m 13-12-2026")));
    }
    // The chart page as the chart print draws it, with its series named in the legend.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pagina 1 van 2")));
    // Only the chart page is checked for this fixed heading text.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Nelo Management Informatie Systeem")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Aanvragen")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Pagina 2 van 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2024-1002")));
}

// A title longer than the header's width wraps onto a second line instead of being cut short.
TEST(ResultPdf, ALongTitleWrapsInThePageHeader) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("titel.pdf"));
    TReportResult result = LongList(2);
    // SLOTWOORD sits at the far end of a long title, so finding it proves the title was wrapped
    // and not cut.
    result.Title = "Gestarte processen door allemaal, van 14 juni 2026 tot 14 december 2026 SLOTWOORD";
    WriteResultPdf(result, file.toStdString());
    const QString text = PdfPages(file).join(QString());
    EXPECT_TRUE(text.contains(QStringLiteral("Gestarte processen door allemaal")));
    EXPECT_TRUE(text.contains(QStringLiteral("SLOTWOORD"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Periode: 13-06-2026 t/m 13-12-2026")));
}

// Four extra columns, nine in all, turn the page to landscape (842 x 595). "Extra 4", the
// rightmost column, must still be printed. A table with captions but no rows still prints one
// page, with its header row and page numbers.
TEST(ResultPdf, AWideTableGoesAcrossThePageAndAnEmptyResultSaysSo) {
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("breed.pdf"));
    WriteResultPdf(LongList(5, 4), wide.toStdString());
    // pdfinfo runs a second time only to show its output when the check fails.
    EXPECT_NE(PdfInfo(wide).indexOf(QStringLiteral("842 x 595 pts (A4)")), -1) << PdfInfo(wide).toStdString();
    EXPECT_TRUE(PdfPages(wide).join(QString()).contains(QStringLiteral("Extra 4")));

    const QString empty = dir.filePath(QStringLiteral("leeg.pdf"));
    TReportResult result;
    result.Title = "Bezwaar en beroep";
    result.Criteria = {"Periode: 01-01-2026 t/m 31-01-2026"};
    TResultTable table;
    table.AddColumn("Kenmerk", TColumnKind::Identifier);
    result.Tables.push_back(table);
    WriteResultPdf(result, empty.toStdString());
    const QStringList pages = PdfPages(empty);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Bezwaar en beroep")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Kenmerk")));  // the header row of the empty list
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Pagina 1 van 1")));
}

// The subdirectory "ontbreekt" is never created, so the write must fail. The error message names
// the full path, and no file is left at the target.
TEST(ResultPdf, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    QTemporaryDir dir;
    const std::string target = dir.filePath(QStringLiteral("ontbreekt/lijst.pdf")).toStdString();
    try {
        WriteResultPdf(LongList(2), target);
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("Het PDF-bestand '" + target + "' kan niet worden geschreven"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(target));

    // An existing file is replaced by the complete new one.
    const std::string existing = dir.filePath(QStringLiteral("oud.pdf")).toStdString();
    { std::ofstream(existing) << "oud"; }
    WriteResultPdf(LongList(2), existing);
    EXPECT_TRUE(
        PdfPages(QString::fromStdString(existing)).join(QString()).contains(QStringLiteral("2024-1001")));
    // Exactly one entry remains in the directory: the replaced file, with nothing left beside it
    // by either write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              1);
}

// A table too wide for the page wraps its long texts at their spaces; a word is broken only when no room is
// left for it.
TEST(ResultPdf, ATableTooWideForThePageWrapsItsTextsBetweenWords) {
    // Eleven columns force narrow cells. The single word "Aanwezigheidsvergunning" is counted
    // whole three times, once per row, so it was not split across lines. "een lange zin" staying
    // together shows the sentence cells wrap at spaces.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("woorden.pdf"));
    TReportResult result;
    result.Title = "Vergunningen";
    TResultTable table;
    table.AddColumn("Vergunning");
    for (int c = 1; c <= 10; ++c) {
        table.AddColumn("Kolom " + std::to_string(c));
    }
    for (int r = 0; r < 3; ++r) {
        std::vector<TResultCell> cells{TResultCell::OfText("Aanwezigheidsvergunning")};
        for (int c = 1; c <= 10; ++c) {
            cells.push_back(
                TResultCell::OfText("een lange zin met korte woorden die niet op een regel past"));
        }
        table.AddRow(std::move(cells));
    }
    result.Tables.push_back(std::move(table));
    WriteResultPdf(result, file.toStdString());
    const QString text = PdfPages(file).join(QString());
    EXPECT_EQ(text.count(QStringLiteral("Aanwezigheidsvergunning")), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("een lange zin")));
}
