#pragma once

#include <QPrinter>

#include <memory>

#include "Chart.h"

class QPainter;
class QRect;

// Prints a chart on one page below the title line "Nelo Management Informatie Systeem", after the user has
// confirmed the print dialog. The printer chosen in the dialog stays chosen for the next print; printing to a
// PDF file is always offered.
class TmodPrinter {
  public:
    TmodPrinter();
    ~TmodPrinter();
    TmodPrinter(const TmodPrinter&) = delete;
    TmodPrinter& operator=(const TmodPrinter&) = delete;

    void PrintChart(const TChart& Chart);
    void ShowPrinterDialog();

    // Prints without a dialog on the given printer (also used by PrintChart after the dialog).
    static void PrintChartTo(QPrinter& printer, const TChart& Chart);
    // Draws the chart into the target rectangle of a page being painted (the report printout uses it too).
    static void DrawChart(QPainter& painter, const QRect& target, const TChart& Chart);

    // The printer, set up at its first use (finding the printers takes time the program's start need not
    // spend).
    QPrinter& Printer();

  private:
    std::unique_ptr<QPrinter> FPrinter;
};

TmodPrinter& modPrinter();
void SetmodPrinter(TmodPrinter* instance);
