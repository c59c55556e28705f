/*
 * Turns a report result into printed or PDF pages. The TResultPrinter constructor measures the
 * page header once, builds a TTableLayout for each table (rows in the model's first sort order,
 * column widths, wrapped cell lines and row heights) and then splits everything into TPage
 * entries. Print draws from that list alone. The page count is therefore known before drawing
 * starts, and every header can show "n of m". The free functions below pick the orientation and
 * either run a print dialog or write a PDF through a replacing file.
 */
#include "ResultPrint.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

#include "PrintLayout.h"
#include "ReplacingFile.h"
#include "ReportModule.h"
#include "ResultTableModel.h"
#include "XODateTime.h"
#include "XOException.h"
#include "modPrinter.h"

namespace {

// Sizes in points; the painter's device decides the pixels.
constexpr double kSystemLinePt = 8;
constexpr double kTitlePt = 12;
constexpr double kCriteriaPt = 9;
constexpr double kTablePt = 8;
// A cell's text wraps over at most this many lines; the rest is elided.
constexpr int kMaxCellLines = 3;
// A table of more columns than this is printed across the page (landscape).
constexpr int kPortraitColumns = 5;

// Sets the wait cursor for the life of the object; the destructor restores it even when printing
// throws.
struct OverrideCursor {
    OverrideCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Every printed text uses this one family; only the size and the weight vary.
QFont PrintFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The text in lines of at most width, at most maxLines of them; the last line ends in "…" when the text
// does not fit. Words longer than the width are broken.
QStringList WrapText(const QString& text, const QFont& font, QPaintDevice* device, double width,
                     int maxLines) {
    QStringList lines;
    const QFontMetricsF metrics(font, device);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // A paragraph that fits is kept whole, so a short text is never run through a text layout.
        if (metrics.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        // Breaks at word boundaries where possible and anywhere otherwise, so a word wider than
        // the width is split across lines.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Each laid-out line is cut from the paragraph by its start and length. Trimming drops
            // the space the break leaves at a line's end.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    // For example, with maxLines 3 and five wrapped lines, lines one and two are kept, lines three
    // to five are joined with spaces and the result is elided to one line. A result of exactly
    // three lines is left as it is.
    if (lines.size() > maxLines) {
        QStringList rest = lines.mid(maxLines - 1);
        lines = lines.mid(0, maxLines - 1);
        lines << metrics.elidedText(rest.join(QLatin1Char(' ')), Qt::ElideRight, width);
    }
    return lines;
}

// Uses the screen model's alignment, so printed columns line up the same way the list does.
bool RightAligned(TColumnKind kind) {
    return (TResultTableModel::ColumnAlignment(kind) & Qt::AlignRight) != 0;
}

// One table as it goes on paper: its rows in the order the screen first shows them, each row's cells
// wrapped into their columns.
struct TTableLayout {
    const TResultTable* Table = nullptr;
    std::vector<double> Widths;
    QStringList Caption;  // the lines above the table on its first page
    std::vector<QStringList> Header;
    double HeaderHeight = 0;
    // Pointers into the TResultTable that Table points at, in view order, so that table must
    // outlive the layout.
    std::vector<const TResultRow*> Rows;
    // Indexed [row][column] in the same order as Rows; each entry holds the wrapped lines of one
    // cell.
    std::vector<std::vector<QStringList>> Cells;
    // Each row's height is its tallest cell's line count times its font's line height, plus
    // padding above and below.
    std::vector<double> Heights;
};

// What goes on one page: a chart, or rows [First, Last) of a table.
struct TPage {
    const TChart* Chart = nullptr;
    const TTableLayout* Table = nullptr;
    std::size_t First = 0;
    std::size_t Last = 0;
    // True only on a table's first page; later pages repeat the column header but not the caption.
    bool ShowCaption = false;
};

class TResultPrinter {
  public:
    // The body's order matters: LeftWidth uses FPadding, HeaderHeight uses FTitleLines, and LayOut
    // and Paginate use FHeaderBottom.
    TResultPrinter(QPrinter& printer, const TReportResult& result)
        : FPrinter(printer),
          FResult(result),
          FWidth(printer.width()),
          FHeight(printer.height()),
          FPrinted(Q(FormatDateTime("dd-mm-yyyy hh:nn", Now()))) {
        // The padding is a quarter of a table line's height, so all spacing scales with the
        // printer's resolution.
        FPadding = QFontMetricsF(PrintFont(kTablePt), &printer).height() * 0.25;
        // The title wraps over two lines at most beside the page number and the date.
        FTitleLines = WrapText(Q(FResult.Title), PrintFont(kTitlePt, true), &printer, LeftWidth(), 2);
        // Content starts four paddings below the header text. DrawHeader draws its rule two
        // paddings below the text, which leaves two paddings of air under the rule.
        FHeaderBottom = HeaderHeight() + FPadding * 4;
        for (const TResultTable& table : result.Tables) {
            FTables.push_back(LayOut(table, result.Tables.size() > 1));
        }
        // Pages are fixed here, so the "of m" in every header is known before the first page is
        // drawn.
        Paginate();
    }

    // Throws XOException when the painter cannot start or a new page cannot be begun. Otherwise it
    // draws every TPage in order, each under its own header.
    void Print() {
        QPainter painter;
        if (!painter.begin(&FPrinter)) {
            throw XOException("Het afdrukken kan niet worden gestart: de printer is niet beschikbaar");
        }
        try {
            for (std::size_t p = 0; p < FPages.size(); ++p) {
                // The first page already exists once the painter has begun; each later one must be
                // asked for.
                if (p > 0 && !FPrinter.newPage()) {
                    throw XOException("Het afdrukken is mislukt: er kan geen nieuwe pagina worden begonnen");
                }
                DrawHeader(painter, static_cast<int>(p) + 1);
                const TPage& page = FPages[p];
                if (page.Chart != nullptr) {
                    DrawChartPage(painter, *page.Chart);
                } else if (page.Table != nullptr) {
                    DrawTablePage(painter, page);
                } else {
                    // Only the blank page that Paginate adds for a result without charts or tables
                    // takes this branch.
                    painter.setFont(PrintFont(kCriteriaPt));
                    painter.drawText(QRectF(0, FHeaderBottom, FWidth, FHeight - FHeaderBottom),
                                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Geen gegevens gevonden."));
                }
            }
        } catch (...) {
            // Aborts the print job and ends the painter before rethrowing, so an unfinished job is
            // not sent on.
            FPrinter.abort();
            painter.end();
            throw;
        }
        // end() is the step that finishes the output, so a failure here still counts as a failed
        // print.
        if (!painter.end()) {
            throw XOException("Het afdrukken is mislukt");
        }
    }

  private:
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, &FPrinter); }

    // The right column of the header: the page number and the print date.
    QStringList HeaderRight(int page) const {
        return {QStringLiteral("Pagina %1 van %2").arg(page).arg(FPages.size()),
                QStringLiteral("Afgedrukt op %1").arg(FPrinted)};
    }

    // The width of the header's left column: the page beside the widest page number and date.
    double LeftWidth() const {
        const QFontMetricsF metrics = Metrics(PrintFont(kCriteriaPt));
        double rightWidth = 0;
        // Sizes the right column for a four-digit page number and the date line. Only the date
        // line is taken from HeaderRight, so the page list being still empty during construction
        // does not matter.
        for (const QString& line : {QStringLiteral("Pagina 8888 van 8888"), HeaderRight(1).back()}) {
            rightWidth = std::max(rightWidth, metrics.horizontalAdvance(line));
        }
        // The title column keeps at least 40% of the page. For example, on a 1000-wide page with a
        // 300-wide right column and a padding of 5, it gets max(400, 1000 − 300 − 40) = 660.
        return std::max(FWidth * 0.4, FWidth - rightWidth - FPadding * 8);
    }

    // Must match DrawHeader's left column: the program line, at least one title line, and one line
    // per criterion.
    double HeaderHeight() const {
        double height = Metrics(PrintFont(kSystemLinePt)).height() +
                        static_cast<double>(std::max<qsizetype>(1, FTitleLines.size())) *
                            Metrics(PrintFont(kTitlePt, true)).height();
        height += static_cast<double>(FResult.Criteria.size()) * Metrics(PrintFont(kCriteriaPt)).height();
        return height;
    }

    // Every page: the program's line, the title and the criteria at the left, page number and print date at
    // the right, a rule below.
    void DrawHeader(QPainter& painter, int page) const {
        double y = 0;
        const QFont systemFont = PrintFont(kSystemLinePt);
        painter.setFont(systemFont);
        painter.setPen(Qt::black);
        const double systemHeight = Metrics(systemFont).height();
        painter.drawText(QRectF(0, y, FWidth, systemHeight), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromLatin1(ChartPrintTitle));
        const QStringList right = HeaderRight(page);
        const QFont criteriaFont = PrintFont(kCriteriaPt);
        const double criteriaHeight = Metrics(criteriaFont).height();
        double rightWidth = 0;
        for (const QString& line : right) {
            rightWidth = std::max(rightWidth, Metrics(criteriaFont).horizontalAdvance(line));
        }
        y += systemHeight;
        const double leftWidth = LeftWidth();
        const QFont titleFont = PrintFont(kTitlePt, true);
        painter.setFont(titleFont);
        const double titleHeight = Metrics(titleFont).height();
        // The right column starts level with the title, beside it rather than below it.
        double ry = y;
        for (const QString& line : FTitleLines) {
            painter.drawText(QRectF(0, y, leftWidth, titleHeight), Qt::AlignLeft | Qt::AlignTop, line);
            y += titleHeight;
        }
        painter.setFont(criteriaFont);
        for (const QString& line : right) {
            painter.drawText(QRectF(FWidth - rightWidth, ry, rightWidth, criteriaHeight),
                             Qt::AlignRight | Qt::AlignTop, line);
            ry += criteriaHeight;
        }
        // An empty title still takes one title line's height, as in HeaderHeight, so the rule sits
        // where FHeaderBottom expects it.
        if (FTitleLines.isEmpty()) {
            y += titleHeight;
        }
        for (const std::string& line : FResult.Criteria) {
            painter.drawText(QRectF(0, y, leftWidth, criteriaHeight), Qt::AlignLeft | Qt::AlignTop,
                             Metrics(criteriaFont).elidedText(Q(line), Qt::ElideRight, leftWidth));
            y += criteriaHeight;
        }
        // The rule goes below whichever column ends lower.
        y = std::max(y, ry) + FPadding * 2;
        painter.drawLine(QPointF(0, y), QPointF(FWidth, y));
    }

    void DrawChartPage(QPainter& painter, const TChart& chart) const {
        TPrintRect r = ChartPrintRect(FWidth, FHeight);
        // However ChartPrintRect places the chart, its top is pushed down to at least four
        // paddings below the header's bottom.
        r.Top = std::max(r.Top, static_cast<int>(FHeaderBottom + FPadding * 4));
        TmodPrinter::DrawChart(painter, QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)), chart);
    }

    // namedBySheet is true when the result has more than one table, so that a table without a
    // title can be told apart by its sheet name.
    TTableLayout LayOut(const TResultTable& table, bool namedBySheet) const {
        TTableLayout layout;
        layout.Table = &table;
        for (const std::string& line : table.Title) {
            layout.Caption << Q(line);
        }
        if (layout.Caption.isEmpty() && namedBySheet && !table.SheetName.empty()) {
            layout.Caption << Q(table.SheetName);
        }
        // The rows in the order the list first shows them.
        TResultTableModel model;
        // A model built on this table applies the table's own first sort, so the printed rows
        // follow the order the list first shows. TableRow maps each view row back to its index in
        // the original table.
        model.SetTable(table);
        for (int r = 0; r < model.rowCount(); ++r) {
            layout.Rows.push_back(&table.Rows.at(static_cast<std::size_t>(model.TableRow(r))));
        }
        layout.Widths = ColumnWidths(table, layout.Rows);
        const QFont headerFont = PrintFont(kTablePt, true);
        const double lineHeight = Metrics(headerFont).height();
        // The header is at least one line high, even when every caption is empty.
        std::size_t headerLines = 1;
        for (std::size_t c = 0; c < table.Columns.size(); ++c) {
            layout.Header.push_back(WrapText(Q(table.Columns[c].Caption), headerFont, &FPrinter,
                                             layout.Widths[c] - 2 * FPadding, kMaxCellLines));
            headerLines = std::max(headerLines, static_cast<std::size_t>(layout.Header.back().size()));
        }
        // All header cells share the height of the tallest wrapped caption, plus one padding above
        // and one below.
        layout.HeaderHeight = static_cast<double>(headerLines) * lineHeight + 2 * FPadding;
        for (const TResultRow* row : layout.Rows) {
            const QFont font = PrintFont(kTablePt, row->Bold);
            std::vector<QStringList> cells;
            std::size_t lines = 1;
            for (std::size_t c = 0; c < table.Columns.size(); ++c) {
                // A row with fewer cells than columns is printed with empty text in the missing
                // ones.
                const std::string& text = c < row->Cells.size() ? row->Cells[c].Text : std::string();
                cells.push_back(
                    WrapText(Q(text), font, &FPrinter, layout.Widths[c] - 2 * FPadding, kMaxCellLines));
                lines = std::max(lines, static_cast<std::size_t>(cells.back().size()));
            }
            layout.Cells.push_back(std::move(cells));
            // The line height comes from the row's own font, because a bold row can measure
            // differently from a plain one.
            layout.Heights.push_back(static_cast<double>(lines) * Metrics(font).height() + 2 * FPadding);
        }
        return layout;
    }

    // The widths of the columns: each column as wide as its widest text when all fit; otherwise each column
    // gets at least its longest word (so that words are not broken while that is possible) and the room
    // that is left goes first to the columns that lack little.
    // A single word wider than a third of the page does not claim more than that.
    std::vector<double> ColumnWidths(const TResultTable& table,
                                     const std::vector<const TResultRow*>& rows) const {
        const std::size_t n = table.Columns.size();
        std::vector<double> natural(n, 0);
        std::vector<double> least(n, 0);
        const QFontMetricsF bold = Metrics(PrintFont(kTablePt, true));
        const QFontMetricsF plain = Metrics(PrintFont(kTablePt));
        // Records, for column c, the widest line of a text (natural) and its widest single word
        // (least).
        const auto measure = [&](std::size_t c, const QString& text, const QFontMetricsF& m) {
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                natural[c] = std::max(natural[c], m.horizontalAdvance(line));
                for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    least[c] = std::max(least[c], m.horizontalAdvance(word));
                }
            }
        };
        for (std::size_t c = 0; c < n; ++c) {
            measure(c, Q(table.Columns[c].Caption), bold);
            for (const TResultRow* row : rows) {
                if (c < row->Cells.size()) {
                    measure(c, Q(row->Cells[c].Text), row->Bold ? bold : plain);
                }
            }
            // Adds three paddings: one on each side of the text as DrawCell places it, plus one to
            // spare.
            natural[c] += 3 * FPadding;
            // The cap is a third of the page, or four paddings if that is more. A single very long
            // word therefore cannot claim the page, and is broken inside its cell instead.
            least[c] = std::min(least[c] + 3 * FPadding, std::max(FWidth / 3, 4 * FPadding));
        }
        const double naturalSum = std::accumulate(natural.begin(), natural.end(), 0.0);
        // When every column fits at its natural width, each gets exactly that, and the table may
        // be narrower than the page.
        if (naturalSum <= FWidth) {
            return natural;
        }
        const double leastSum = std::accumulate(least.begin(), least.end(), 0.0);
        std::vector<double> widths(n, 0);
        // When even the longest words do not fit, every least width is scaled by the same factor,
        // so the widths add up to the page and words break.
        if (leastSum >= FWidth) {
            for (std::size_t c = 0; c < n; ++c) {
                widths[c] = least[c] * FWidth / leastSum;
            }
            return widths;
        }
        // The room left: a column that lacks less than an equal share gets what it lacks, the others share
        // the rest equally.
        widths = least;
        double room = FWidth - leastSum;
        std::vector<bool> open(n, true);
        // Repeats until a pass settles no column. For example, on a page 100 wide, with natural
        // 30, 50 and 60 and least 20, 30 and 20, the room is 30. The first pass gives column 0 its
        // lacking 10 (10 ≤ 30/3), which leaves 20. The pass after settles nothing (20 and 40 both
        // exceed 20/2). Columns 1 and 2 then get 10 each, giving 30, 40 and 30.
        for (bool settled = true; settled;) {
            settled = false;
            const auto count = static_cast<double>(std::count(open.begin(), open.end(), true));
            for (std::size_t c = 0; c < n && count > 0; ++c) {
                if (open[c] && natural[c] - least[c] <= room / count) {
                    room -= natural[c] - least[c];
                    widths[c] = natural[c];
                    open[c] = false;
                    settled = true;
                }
            }
        }
        // Whatever room is left goes in equal parts to the columns still open, so the widths add
        // up to the page width.
        const auto count = static_cast<double>(std::count(open.begin(), open.end(), true));
        for (std::size_t c = 0; c < n; ++c) {
            if (open[c]) {
                widths[c] += room / count;
            }
        }
        return widths;
    }

    // Must match the spacing DrawTablePage uses for the caption: one bold criteria-size line per
    // caption line, plus two paddings when there is any caption.
    double CaptionHeight(const TTableLayout& table) const {
        return static_cast<double>(table.Caption.size()) * Metrics(PrintFont(kCriteriaPt, true)).height() +
               (table.Caption.isEmpty() ? 0 : FPadding * 2);
    }

    // Charts come first, one page each, then the tables in result order.
    void Paginate() {
        for (const TChart& chart : FResult.Charts) {
            FPages.push_back(TPage{&chart, nullptr, 0, 0, false});
        }
        for (const TTableLayout& table : FTables) {
            std::size_t row = 0;
            bool first = true;
            // A do-while gives a table with no rows one page, showing its caption and column
            // header.
            do {
                TPage page{nullptr, &table, row, row, first};
                // For example, with FHeaderBottom 200, a caption of 30 and a column header of 20,
                // rows 100 high start at y 250. Seven of them fit under a page height of 1000, and
                // the eighth starts the next page.
                double y = FHeaderBottom + (first ? CaptionHeight(table) : 0) + table.HeaderHeight;
                // At least one row on every page, so that a row taller than a page cannot stop the printout.
                while (page.Last < table.Rows.size() &&
                       (page.Last == page.First || y + table.Heights[page.Last] <= FHeight)) {
                    y += table.Heights[page.Last];
                    ++page.Last;
                }
                FPages.push_back(page);
                row = page.Last;
                first = false;
            } while (row < table.Rows.size());
        }
        // A result with no charts and no tables still prints one page carrying the header and the
        // "no data" text.
        if (FPages.empty()) {
            FPages.push_back(TPage{});
        }
    }

    void DrawCell(QPainter& painter, const QStringList& lines, const QRectF& cell, bool right) const {
        // Takes the line height from the painter's current font, so callers must set the row's or
        // header's font before calling.
        const double lineHeight = painter.fontMetrics().height();
        double y = cell.top() + FPadding;
        for (const QString& line : lines) {
            painter.drawText(QRectF(cell.left() + FPadding, y, cell.width() - 2 * FPadding, lineHeight),
                             (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, line);
            y += lineHeight;
        }
    }

    void DrawTablePage(QPainter& painter, const TPage& page) const {
        const TTableLayout& table = *page.Table;
        double y = FHeaderBottom;
        if (page.ShowCaption) {
            const QFont captionFont = PrintFont(kCriteriaPt, true);
            painter.setFont(captionFont);
            const double h = Metrics(captionFont).height();
            for (const QString& line : table.Caption) {
                painter.drawText(QRectF(0, y, FWidth, h), Qt::AlignLeft | Qt::AlignTop, line);
                y += h;
            }
            y += table.Caption.isEmpty() ? 0 : FPadding * 2;
        }
        // The table is as wide as its columns, which can be narrower than the page, so the shading
        // and the rules stop at its right edge.
        const double tableWidth = std::accumulate(table.Widths.begin(), table.Widths.end(), 0.0);
        const std::vector<TResultColumn>& columns = table.Table->Columns;
        // The header row, on every page.
        painter.fillRect(QRectF(0, y, tableWidth, table.HeaderHeight), QColor(225, 225, 225));
        painter.setFont(PrintFont(kTablePt, true));
        double x = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            DrawCell(painter, table.Header[c], QRectF(x, y, table.Widths[c], table.HeaderHeight),
                     RightAligned(columns[c].Kind));
            x += table.Widths[c];
        }
        painter.drawLine(QPointF(0, y + table.HeaderHeight), QPointF(tableWidth, y + table.HeaderHeight));
        y += table.HeaderHeight;
        QPen light(QColor(200, 200, 200));
        for (std::size_t r = page.First; r < page.Last; ++r) {
            painter.setFont(PrintFont(kTablePt, table.Rows[r]->Bold));
            x = 0;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                DrawCell(painter, table.Cells[r][c], QRectF(x, y, table.Widths[c], table.Heights[r]),
                         RightAligned(columns[c].Kind));
                x += table.Widths[c];
            }
            y += table.Heights[r];
            // The light pen is used only for the row separators; the previous pen is restored so
            // the next page's header is drawn in black.
            const QPen pen = painter.pen();
            painter.setPen(light);
            painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
            painter.setPen(pen);
        }
    }

    QPrinter& FPrinter;
    const TReportResult& FResult;
    // The printer's page size in device pixels, taken once at construction; layout and pagination
    // both depend on it.
    double FWidth;
    double FHeight;
    // The print time, formatted once, so every page shows the same moment.
    QString FPrinted;
    QStringList FTitleLines;
    double FPadding = 0;
    // The y at which every page's content starts.
    double FHeaderBottom = 0;
    std::vector<TTableLayout> FTables;
    std::vector<TPage> FPages;
};

// One table with more than kPortraitColumns columns is enough to turn the whole printout
// landscape; for example, six columns do.
QPageLayout::Orientation PreferredOrientation(const TReportResult& result) {
    for (const TResultTable& table : result.Tables) {
        if (table.ColumnCount() > kPortraitColumns) {
            return QPageLayout::Landscape;
        }
    }
    return QPageLayout::Portrait;
}

}  // namespace

void PrintResultTo(QPrinter& printer, const TReportResult& result) {
    // The constructor lays out all pages before anything is drawn.
    TResultPrinter(printer, result).Print();
}

void PrintReportResult(const TReportResult& result) {
    QPrinter& printer = modPrinter().Printer();
    // The orientation is set before the dialog opens, so the dialog shows it preset and the user
    // can still change it.
    printer.setPageOrientation(PreferredOrientation(result));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Afdrukken"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Set only after the dialog is accepted; leaving the scope restores the cursor even when
    // printing throws.
    OverrideCursor cursor;
    PrintResultTo(printer, result);
}

void WriteResultPdf(const TReportResult& result, const std::string& fileName) {
    // Written beside the target under a temporary name and put in place only when complete.
    TReplacingFile file(fileName, "Het PDF-bestand");
    // High resolution gives the PDF fine device units, so measured text and lines are placed
    // precisely.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.TemporaryName()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(PreferredOrientation(result));
    // The 15 mm margins shrink the printer's width and height, which are what the layout measures
    // against.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QString::fromStdString(result.Title));
    printer.setCreator(QStringLiteral("kerno"));
    try {
        PrintResultTo(printer, result);
    } catch (const std::exception& e) {
        file.Fail(e.what());
    }
    // Reached only when printing did not throw, or when file.Fail returned.
    file.PutInPlace();
}
