/*
 * The base for chart reports. The layout is built once: a top row holding the criteria group box
 * (module controls in a grid, calculate button below at the right), then the calculation status,
 * the heading and the chart view. Clicking the calculate button, or pressing Enter while it is
 * enabled, calls Calculate. RunCalculation passes the module and the current settings to
 * StartCalculation and moves the finished result into FResult before ShowResult displays it. Print
 * and export are allowed only while the result is non-empty. ClearResult resets the result and
 * refreshes the enabled state of the UI.
 */
#include "sfmChartFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "CalculationStatus.h"
#include "ChartView.h"
#include "GuardedCall.h"
#include "ModuleResult.h"
#include "ResultHeading.h"
#include "ResultPrint.h"
#include "SidewaysStrip.h"

TsfmChartFrame::TsfmChartFrame(QWidget* AOwner, const TReportModuleSpec& Module, const QString& CalcCaption)
    : TsfmMamaFrame(AOwner), FModule(Module) {
    auto* layout = new QVBoxLayout(this);
    FTopRow = new QHBoxLayout;
    layout->addLayout(FTopRow);

    FCriteriaBox = new QGroupBox(QStringLiteral("Selectie criteria"), this);
    FCriteriaBox->setObjectName(QStringLiteral("grpSelectie"));
    // The criteria take the width they need; room to spare goes to the chart and to a module's own widgets.
    FCriteriaBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* boxLayout = new QVBoxLayout(FCriteriaBox);
    FCriteriaLayout = new QGridLayout;
    boxLayout->addLayout(FCriteriaLayout);
    cmdCalc = new QPushButton(CalcCaption, FCriteriaBox);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    cmdCalc->setDefault(true);
    cmdCalc->setAutoDefault(true);
    boxLayout->addWidget(cmdCalc, 0, Qt::AlignRight);
    FTopRow->addWidget(FCriteriaBox, 0, Qt::AlignTop | Qt::AlignLeft);

    layout->addWidget(CalculationStatus());
    FHeading = new TResultHeading(this);
    layout->addWidget(FHeading);
    FChartView = new TChartView(this);
    FChartView->setObjectName(QStringLiteral("Chart"));
    layout->addWidget(FChartView, 1);

    connect(cmdCalc, &QPushButton::clicked, this, [this] { Calculate(); });
}

bool TsfmChartFrame::CanPrint() {
    return !FResult.Empty();
}

bool TsfmChartFrame::CanExportExcel() {
    return !FResult.Empty();
}

void TsfmChartFrame::Afdrukken() {
    // The CanPrint check turns a call with no result into a no-op.
    if (CanPrint()) {
        PrintReportResult(FResult);
    }
}

void TsfmChartFrame::ExportExcel() {
    if (CanExportExcel()) {
        ExportModuleResult(FModule, FResult);
    }
}

void TsfmChartFrame::RunCalculation() {
    // The result is computed on the frame's worker and shown only when complete: after a database error, a
    // setting that does not fit or "Stoppen", the frame keeps what it showed before.
    StartCalculation(ModuleCalculation(FModule, CurrentSettings()), [this](TReportResult& result) {
        // The worker's result object is moved from, so it is left empty after this callback.
        FResult = std::move(result);
        ShowResult();
    });
}

void TsfmChartFrame::ShowResult() {
    FHeading->SetResult(FResult);
    // The view holds a pointer into FResult. Both places that replace FResult (the calculation
    // callback and ClearResult) call ShowResult straight afterwards, so the pointer is refreshed
    // each time.
    FChartView->SetModel(FResult.Charts.empty() ? nullptr : &FResult.Charts.front());
    FChartView->SetEmptyText(EmptyReason());
}

QString TsfmChartFrame::EmptyReason() const {
    // A computed result has a title or a chart; a cleared one has neither and says nothing.
    if (FResult.Title.empty() && FResult.Charts.empty()) {
        return {};
    }
    // Example: charts whose points all have Y 0, together with only empty tables, yield the
    // message. A single point with Y 3 or one table with rows yields an empty string.
    for (const TChart& chart : FResult.Charts) {
        for (int s = 0; s < chart.SeriesCount(); ++s) {
            for (const TChartPoint& point : chart.Series(s).Points()) {
                if (point.Y != 0) {
                    return {};
                }
            }
        }
    }
    for (const TResultTable& table : FResult.Tables) {
        if (!table.Empty()) {
            return {};
        }
    }
    return QStringLiteral("Geen gegevens voor deze keuze: niets voldoet aan de selectiecriteria.");
}

QWidget* TsfmChartFrame::AddBesideCriteria(QWidget* widget) {
    auto* strip = new TSidewaysStrip(widget, this);
    // Stretch 1 gives the strip the spare width, since the criteria box has a Maximum size policy.
    FTopRow->addWidget(strip, 1, Qt::AlignTop);
    return strip;
}

void TsfmChartFrame::ClearResult() {
    FResult = TReportResult{};
    // A default result has no title and no charts, so EmptyReason returns empty and no message
    // appears. DoUpdateUI lets print and export see the empty result.
    ShowResult();
    DoUpdateUI();
}

void TsfmChartFrame::keyPressEvent(QKeyEvent* event) {
    // Return and keypad Enter both count, but only while the button is enabled; otherwise the key
    // goes to the base handler.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdCalc->isEnabled()) {
        cmdCalc->click();
        event->accept();
        return;
    }
    TsfmMamaFrame::keyPressEvent(event);
}
