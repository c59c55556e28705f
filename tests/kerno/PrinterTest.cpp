/*
 * Tests printing a work-queue chart to PDF and the way TChartView turns a TChart model into Qt
 * Charts objects. SampleChart applies the work-queue setup and adds three labelled bars, one of
 * them zero, to series 0. The view tests check bar sets, colours, titles and axis ticks, and that
 * Refresh or SetModel rebuilds from the model.
 */
#include <gtest/gtest.h>

#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>

#include "ChartView.h"
#include "modPrinter.h"
#include "werkvoorraad.h"

namespace {

TChart SampleChart() {
    TChart chart;
    SetupWerkvoorraadChart(chart);
    chart.SetTitle("Huidige werkvoorraad van allemaal (13-12-26)");
    chart.Series(0).AddXY(1, 3, "Intake");
    chart.Series(0).AddXY(2, 0, "Advies");
    chart.Series(0).AddXY(3, 2, "Besluit");
    return chart;
}

}  // namespace

TEST(ModPrinter, PrintsTheChartIntoAPdf) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString file = dir.filePath("chart.pdf");
    printer.setOutputFileName(file);
    // PrintChartTo writes to whatever output the QPrinter is set to; here that is a PDF file
    // inside a QTemporaryDir, which removes it afterwards.
    TmodPrinter::PrintChartTo(printer, SampleChart());
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // "%PDF" is the PDF file header; more than 1000 bytes shows the page was drawn, not just
    // opened.
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    EXPECT_GT(pdf.size(), 1000);
}

// Each point becomes its own QBarSet in one stacked series, so every bar gets its own colour and
// legend entry.
TEST(ChartView, OneColouredBarPerQueueWithReadableLabels) {
    TChart chart = SampleChart();
    TChartView view;
    view.SetModel(&chart);
    ASSERT_EQ(view.chart()->series().size(), 1);
    auto* series = qobject_cast<QStackedBarSeries*>(view.chart()->series().first());
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->count(), 3);  // one set per bar: the legend lists the bars by label
    EXPECT_EQ(series->barSets()[0]->label(), "Intake");
    EXPECT_EQ(series->barSets()[0]->at(0), 3);
    EXPECT_NE(series->barSets()[0]->color(), series->barSets()[1]->color());
    for (QBarSet* set : series->barSets()) {
        EXPECT_NE(set->labelColor(), QColor(Qt::white));
        EXPECT_NE(set->color(), QColor(Qt::white));
    }
    EXPECT_FALSE(series->isLabelsVisible());  // the work-queue chart shows no marks
    EXPECT_EQ(view.chart()->title(), "Huidige werkvoorraad van allemaal (13-12-26)");
    EXPECT_EQ(view.chart()->axes(Qt::Horizontal).first()->titleText(), "Bakken");
    EXPECT_EQ(view.chart()->axes(Qt::Vertical).first()->titleText(), "Aantal");
    // Clearing the model changes nothing shown until Refresh rebuilds the series, which then holds
    // zero sets.
    chart.Series(0).Clear();
    view.Refresh();
    EXPECT_EQ(qobject_cast<QStackedBarSeries*>(view.chart()->series().first())->count(), 0);
}

// The vertical axis spans a whole number with tickCount = span + 1, so ticks fall on whole counts.
// Even an empty series keeps a maximum of at least 1. The same view is reused, and SetModel is
// called again after clearing.
TEST(ChartView, SmallCountsGetWholeTicksOnly) {
    TChart chart = SampleChart();
    TChartView view;
    for (bool empty : {false, true}) {
        if (empty) {
            chart.Series(0).Clear();
        }
        view.SetModel(&chart);
        auto* axis = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical).first());
        ASSERT_NE(axis, nullptr);
        const double span = axis->max() - axis->min();
        EXPECT_EQ(span, std::floor(span)) << "empty: " << empty;
        EXPECT_EQ(axis->tickCount(), static_cast<int>(span) + 1) << "empty: " << empty;
        EXPECT_GE(axis->max(), empty ? 1 : 3);
    }
}
