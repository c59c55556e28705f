/*
 * Builds the lead-time frame for one of three modules chosen at construction. It holds a period,
 * two radio buttons that pick the mode, a Grafiek button, a result heading and a page control with
 * hidden tabs, each page holding one chart view. A calculation reads the controls as settings,
 * runs the module's Compute, and stores the result and its first chart under the chosen mode only.
 * Switching mode only shows the other page and that mode's last result, without computing. The
 * heading, print, export and the Can checks all follow whichever mode button is checked.
 */
#include "sfmDoorlooptijd.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ChartView.h"
#include "DoorlooptijdReport.h"
#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "PeriodKindButtons.h"
#include "ReportDates.h"
#include "ReportSeries.h"
#include "ReportSettings.h"
#include "ResultHeading.h"
#include "ResultPrint.h"
#include "ResultWorkbook.h"
#include "XODateTime.h"
#include "inrichtingseisen.h"
#include "leidinggevenden.h"
#include "modExcel.h"
#include "modFrames.h"
#include "vergunning.h"

namespace {

// Inrichting and Leiding have their own module. Vergunning, and any value the switch does not
// name, fall through to VergunningModule.
const TReportModuleSpec& ModuleOf(TDoorlooptijdModule Module) {
    switch (Module) {
        case TDoorlooptijdModule::Inrichting:
            return InrichtingseisenModule();
        case TDoorlooptijdModule::Leiding:
            return LeidinggevendenModule();
        case TDoorlooptijdModule::Vergunning:
            break;
    }
    return VergunningModule();
}

}  // namespace

// FDef and FModule are references, so the definitions they name must outlive the frame. Both are
// bound before the body runs, because SetupStartDatumChart and SetupAantalChart read FDef.
TsfmDoorlooptijd::TsfmDoorlooptijd(QWidget* AOwner, TDoorlooptijdModule Module)
    : TsfmMamaFrame(AOwner), FDef(DoorlooptijdModule(Module)), FModule(ModuleOf(Module)) {
    auto* layout = new QVBoxLayout(this);
    auto* criteria = new QGroupBox(QStringLiteral("Selectie criteria"), this);
    auto* grid = new QGridLayout(criteria);
    dtpVan = MakeDatePicker(criteria, "dtpVan");
    dtpTot = MakeDatePicker(criteria, "dtpTot");
    auto* lblVan = new QLabel(QStringLiteral("Van :"), criteria);
    lblVan->setBuddy(dtpVan);
    auto* lblTot = new QLabel(QStringLiteral("t/m"), criteria);
    lblTot->setBuddy(dtpTot);
    grid->addWidget(lblVan, 0, 0);
    grid->addWidget(dtpVan, 0, 1);
    grid->addWidget(lblTot, 0, 2);
    grid->addWidget(dtpTot, 0, 3);

    // The button group makes the two modes exclusive. rbStartDatum starts checked, so the
    // start-date page is the default.
    auto* modes = new QButtonGroup(criteria);
    rbStartDatum = new QRadioButton(QStringLiteral("naar startdatum"), criteria);
    rbStartDatum->setObjectName(QStringLiteral("rbStartDatum"));
    rbStartDatum->setChecked(true);
    rbAantal = new QRadioButton(QStringLiteral("naar aantal"), criteria);
    rbAantal->setObjectName(QStringLiteral("rbAantal"));
    modes->addButton(rbStartDatum);
    modes->addButton(rbAantal);
    grid->addWidget(rbStartDatum, 1, 1);
    grid->addWidget(rbAantal, 1, 3);

    cmdCalc = new QPushButton(QStringLiteral("Grafiek"), criteria);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    cmdCalc->setDefault(true);
    cmdCalc->setAutoDefault(true);
    // The Grafiek button spans both criteria rows in column 4. Column 5 takes the spare width,
    // which keeps the controls packed to the left.
    grid->addWidget(cmdCalc, 0, 4, 2, 1, Qt::AlignVCenter);
    grid->setColumnStretch(5, 1);
    layout->addWidget(criteria);
    FHeading = new TResultHeading(this);
    layout->addWidget(FHeading);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    tabStartDatum = new QWidget;
    tabStartDatum->setObjectName(QStringLiteral("tabStartDatum"));
    tabAantal = new QWidget;
    tabAantal->setObjectName(QStringLiteral("tabAantal"));

    auto* startLayout = new QVBoxLayout(tabStartDatum);
    // The period buttons belong to TPeriodKindButtons. The frame keeps pointers to them so
    // CurrentSettings can read their state.
    FPeriodKind = new TPeriodKindButtons(tabStartDatum);
    rbPerMaand = FPeriodKind->rbPerMaand;
    rbPerWeek = FPeriodKind->rbPerWeek;
    rbPerDag = FPeriodKind->rbPerDag;
    startLayout->addWidget(FPeriodKind, 0, Qt::AlignLeft);
    SetupStartDatumChart(FChartStartDatum, FDef);
    ChartStartDatum = new TChartView(tabStartDatum);
    ChartStartDatum->setObjectName(QStringLiteral("ChartStartDatum"));
    ChartStartDatum->SetModel(&FChartStartDatum);
    startLayout->addWidget(ChartStartDatum, 1);

    auto* aantalLayout = new QVBoxLayout(tabAantal);
    SetupAantalChart(FChartAantal, FDef);
    ChartAantal = new TChartView(tabAantal);
    ChartAantal->setObjectName(QStringLiteral("ChartAantal"));
    ChartAantal->SetModel(&FChartAantal);
    aantalLayout->addWidget(ChartAantal, 1);

    // Pages change only through the mode buttons, so the tabs get no titles and the tab bar stays
    // hidden.
    PageControl->addTab(tabStartDatum, QString());
    PageControl->addTab(tabAantal, QString());
    PageControl->tabBar()->hide();
    layout->addWidget(PageControl, 1);

    connect(cmdCalc, &QPushButton::clicked, this, [this] { GuardedCall([this] { cmdCalcClick(); }); });
    // toggled fires for the button switched off as well as the one switched on. Reacting only to
    // true runs each switch once.
    connect(rbStartDatum, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            rbStartDatumClick();
        }
    });
    connect(rbAantal, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            rbAantalClick();
        }
    });
}

// Shows the page of the checked mode and resets the period with SetHalfYearPeriod on every
// initialization. No calculation runs here, so the charts keep whatever they last held until
// Grafiek is pressed.
void TsfmDoorlooptijd::Initialize() {
    PageControl->tabBar()->hide();
    PageControl->setCurrentWidget(rbAantal->isChecked() ? tabAantal : tabStartDatum);
    SetHalfYearPeriod(dtpVan, dtpTot);
}

void TsfmDoorlooptijd::Finalize() {}

// Print and export follow the chart that is shown.
void TsfmDoorlooptijd::rbStartDatumClick() {
    PageControl->setCurrentWidget(tabStartDatum);
    ShowHeading();
    DoUpdateUI();
}

void TsfmDoorlooptijd::rbAantalClick() {
    PageControl->setCurrentWidget(tabAantal);
    ShowHeading();
    DoUpdateUI();
}

// The heading is cleared when the chosen mode's result has no chart, for example before its first
// calculation or when the module returned none.
void TsfmDoorlooptijd::ShowHeading() {
    if (Result().Charts.empty()) {
        FHeading->Clear();
    } else {
        FHeading->SetResult(Result());
    }
}

const TChart& TsfmDoorlooptijd::SelectedChart() const {
    return rbAantal->isChecked() ? FChartAantal : FChartStartDatum;
}

// Both results are default-constructed, so before a mode's first calculation this is an empty
// result.
const TReportResult& TsfmDoorlooptijd::Result() const {
    return rbAantal->isChecked() ? FResultAantal : FResultStartDatum;
}

// Radio buttons are stored as "1" or "0". The dates come from date(), so the time of day never
// reaches the settings.
TSettingValues TsfmDoorlooptijd::CurrentSettings() const {
    return {
        {"dtpVan", DateSettingText(QDateToDateTime(dtpVan->date()))},
        {"dtpTot", DateSettingText(QDateToDateTime(dtpTot->date()))},
        {"rbStartDatum", rbStartDatum->isChecked() ? "1" : "0"},
        {"rbAantal", rbAantal->isChecked() ? "1" : "0"},
        {"rbPerMaand", rbPerMaand->isChecked() ? "1" : "0"},
        {"rbPerWeek", rbPerWeek->isChecked() ? "1" : "0"},
        {"rbPerDag", rbPerDag->isChecked() ? "1" : "0"},
    };
}

void TsfmDoorlooptijd::RunCalculation() {
    // The chart of the chosen mode, computed aside and shown only when complete.
    Bracketed([this] {
        TReportContext context{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
        // The mode is read once, before computing, so the result goes to the mode that was checked
        // when the calculation started.
        const bool aantal = rbAantal->isChecked();
        TReportResult computed = FModule.Compute(context, CurrentSettings());
        TReportResult& result = aantal ? FResultAantal : FResultStartDatum;
        TChart& chart = aantal ? FChartAantal : FChartStartDatum;
        // If Compute throws, the frame is still unchanged, because the result is moved in only
        // after Compute returns.
        result = std::move(computed);
        // With no chart in the result, the mode's previous chart stays in its view. Otherwise the
        // first chart is copied into the model in place, because the view holds that model's
        // address and not the result's chart.
        if (!result.Charts.empty()) {
            chart = result.Charts.front();
            chart.Changed();
        }
        ShowHeading();
    });
}

void TsfmDoorlooptijd::cmdCalcClick() {
    RunCalculation();
}

// Prints the stored result, not the chart model, and only when the chosen mode's chart has points.
void TsfmDoorlooptijd::Afdrukken() {
    if (CanPrint()) {
        PrintReportResult(Result());
    }
}

void TsfmDoorlooptijd::ExportExcel() {
    if (CanExportExcel()) {
        ExportReportResult(modExcel(), Result());
    }
}

// For example, a first series with 0 points gives false even when later series hold points.
bool TsfmDoorlooptijd::CanPrint() {
    const TChart& chart = SelectedChart();
    return chart.SeriesCount() > 0 && chart.Series(0).Count() > 0;
}

bool TsfmDoorlooptijd::CanExportExcel() {
    return CanPrint();
}
