/*
 * Qt frame that lets a user pick a period and a mode and shows the lead-time chart of one module.
 * The constructor builds the criteria controls and one page per mode, each with a TChartView bound
 * to a chart member. The base frame computes through the module spec and calls ShowResult, which
 * stores the result in the slot of the mode that is checked now. Switching the radio buttons only
 * flips the page and heading, and print, export and CanPrint all read the selected mode's stored
 * result or chart.
 */
#include "sfmDoorlooptijd.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ChartView.h"
#include "DoorlooptijdReport.h"
#include "PeriodKindButtons.h"
#include "ReportDates.h"
#include "ReportSeries.h"
#include "ReportSettings.h"
#include "ResultHeading.h"
#include "ResultPrint.h"
#include "ResultWorkbook.h"
#include "inrichtingseisen.h"
#include "leidinggevenden.h"
#include "modExcel.h"
#include "vergunning.h"

namespace {

// Vergunning, and any value outside the three enumerators, falls through to the permit module.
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

TsfmDoorlooptijd::TsfmDoorlooptijd(QWidget* AOwner, TDoorlooptijdModule Module)
    : TsfmChartFrame(AOwner, ModuleOf(Module)), FDef(DoorlooptijdModule(Module)) {
    QWidget* criteria = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    dtpVan = MakeDatePicker(criteria, "dtpVan");
    dtpTot = MakeDatePicker(criteria, "dtpTot");
    // A date field asks for the width of its date and its button only, while the text field inside keeps
    // margins of its own: at that width the last digit of "t/m", which has no wider control in its column,
    // was cut off. Both date fields ask for the room of one digit more.
    for (QDateEdit* picker : {dtpVan, dtpTot}) {
        picker->setMinimumWidth(picker->sizeHint().width() +
                                picker->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    }
    auto* lblVan = new QLabel(QStringLiteral("Van :"), criteria);
    lblVan->setBuddy(dtpVan);
    auto* lblTot = new QLabel(QStringLiteral("t/m"), criteria);
    lblTot->setBuddy(dtpTot);
    grid->addWidget(lblVan, 0, 0);
    grid->addWidget(dtpVan, 0, 1);
    grid->addWidget(lblTot, 0, 2);
    grid->addWidget(dtpTot, 0, 3);

    // The button group keeps the two modes exclusive, so checking one unchecks the other.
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

    // Each mode has a chart of its own on a page; the base's single chart is not used.
    ChartView()->hide();
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    tabStartDatum = new QWidget;
    tabStartDatum->setObjectName(QStringLiteral("tabStartDatum"));
    tabAantal = new QWidget;
    tabAantal->setObjectName(QStringLiteral("tabAantal"));

    auto* startLayout = new QVBoxLayout(tabStartDatum);
    FPeriodKind = new TPeriodKindButtons(tabStartDatum);
    rbPerMaand = FPeriodKind->rbPerMaand;
    rbPerWeek = FPeriodKind->rbPerWeek;
    rbPerDag = FPeriodKind->rbPerDag;
    startLayout->addWidget(FPeriodKind, 0, Qt::AlignLeft);
    // The chart models are set up before the views receive their addresses, so each view first
    // shows "Lege grafiek" with the module's axis titles.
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

    PageControl->addTab(tabStartDatum, QString());
    PageControl->addTab(tabAantal, QString());
    // The tabs are hidden because the page is chosen only through the mode buttons.
    PageControl->tabBar()->hide();
    layout()->addWidget(PageControl);
    static_cast<QBoxLayout*>(layout())->setStretchFactor(PageControl, 1);

    // toggled fires for both buttons on a switch, so acting only on true runs one click handler
    // per change.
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

void TsfmDoorlooptijd::Initialize() {
    PageControl->tabBar()->hide();
    // The visible page is made to match the checked mode before the default half-year period is
    // set.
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

void TsfmDoorlooptijd::ShowHeading() {
    Heading()->SetResult(SelectedResult());
}

const TChart& TsfmDoorlooptijd::SelectedChart() const {
    // The mode is read from rbAantal alone, because the group makes rbStartDatum its opposite.
    return rbAantal->isChecked() ? FChartAantal : FChartStartDatum;
}

const TReportResult& TsfmDoorlooptijd::SelectedResult() const {
    return rbAantal->isChecked() ? FResultAantal : FResultStartDatum;
}

TSettingValues TsfmDoorlooptijd::CurrentSettings() const {
    // The keys and "1"/"0" values match DoorlooptijdSettings, so the frame feeds the module the
    // same settings as any other caller.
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

void TsfmDoorlooptijd::ShowResult() {
    // The result was computed with the mode chosen now.
    const bool aantal = rbAantal->isChecked();
    TReportResult& result = aantal ? FResultAantal : FResultStartDatum;
    TChart& chart = aantal ? FChartAantal : FChartStartDatum;
    result = Result();
    if (!result.Charts.empty()) {
        // Assigning into the existing member keeps the address the view was given, so the view
        // shows the new chart; an empty Charts list leaves the previous chart in place.
        chart = result.Charts.front();
        chart.Changed();
    }
    ShowHeading();
}

void TsfmDoorlooptijd::Afdrukken() {
    if (CanPrint()) {
        PrintReportResult(SelectedResult());
    }
}

void TsfmDoorlooptijd::ExportExcel() {
    if (CanExportExcel()) {
        ExportReportResult(modExcel(), SelectedResult());
    }
}

bool TsfmDoorlooptijd::CanPrint() {
    const TChart& chart = SelectedChart();
    // Printing needs a first series with at least one point, so an empty or never-computed chart
    // cannot be printed.
    return chart.SeriesCount() > 0 && chart.Series(0).Count() > 0;
}

bool TsfmDoorlooptijd::CanExportExcel() {
    // Export is allowed under the same condition as printing.
    return CanPrint();
}
