/*
 * Prints charts. A high-resolution printer is created lazily and shared by every dialog, a print
 * dialog leads to PrintChartTo once accepted, and an offscreen chart view is rendered into a page
 * rectangle. PrintChartTo opens a painter on the printer, writes the title at the top left and
 * draws the chart into the rectangle that ChartPrintRect derives from the page size. The instance
 * is installed with SetmodPrinter, and modPrinter throws until then.
 */
#include "modPrinter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>

#include "ChartView.h"
#include "PrintLayout.h"
#include "XOException.h"

namespace {

TmodPrinter* instance = nullptr;

// The destructor restores the cursor even when printing throws, because the guard lives on the
// stack.
struct OverrideCursor {
    OverrideCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

TmodPrinter& modPrinter() {
    if (instance == nullptr) {
        throw XOException("modPrinter is niet aangemaakt");
    }
    return *instance;
}

void SetmodPrinter(TmodPrinter* value) {
    instance = value;
}

TmodPrinter::TmodPrinter() = default;

TmodPrinter::~TmodPrinter() = default;

QPrinter& TmodPrinter::Printer() {
    // Created on first use and then passed to every dialog, so settings chosen in one dialog carry
    // over to later prints.
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *FPrinter;
}

void TmodPrinter::ShowPrinterDialog() {
    QPrintDialog dialog(&Printer());
    dialog.exec();
}

void TmodPrinter::PrintChart(const TChart& Chart) {
    QPrintDialog dialog(&Printer());
    dialog.setWindowTitle(QStringLiteral("Afdrukken"));
    // Cancelling returns before the wait cursor is set and before anything is printed.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    OverrideCursor cursor;
    PrintChartTo(Printer(), Chart);
}

void TmodPrinter::PrintChartTo(QPrinter& printer, const TChart& Chart) {
    QPainter painter;
    // When begin fails, nothing has been started, so the method throws without aborting.
    if (!painter.begin(&printer)) {
        throw XOException("Het afdrukken kan niet worden gestart: de printer is niet beschikbaar");
    }
    try {
        painter.setFont(QFont(QStringLiteral("Arial"), 10));
        const int width = printer.width();
        const int height = printer.height();
        painter.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromLatin1(ChartPrintTitle));
        TPrintRect r = ChartPrintRect(width, height);
        DrawChart(painter, QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)), Chart);
    } catch (...) {
        // On any exception while drawing, the job is aborted and the painter closed before the
        // exception is rethrown.
        printer.abort();
        painter.end();
        throw;
    }
    // end reports whether the job actually finished.
    if (!painter.end()) {
        throw XOException("Het afdrukken is mislukt");
    }
}

void TmodPrinter::DrawChart(QPainter& painter, const QRect& target, const TChart& Chart) {
    // The chart is laid out at screen size and scaled into the target, so fonts keep their proportion.
    TChartView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    // Example: a target 4000 wide and 3000 high gives a 1000 × 750 view. The max(1, …) keeps a
    // zero width from dividing by zero.
    view.resize(1000, static_cast<int>(1000.0 * target.height() / std::max(1, target.width())));
    view.SetModel(&Chart);
    // With WA_DontShowOnScreen set, show lays the view out without it ever appearing; it is hidden
    // again after rendering.
    view.show();
    view.render(&painter, QRectF(target), QRect(), Qt::KeepAspectRatio);
    view.hide();
}
