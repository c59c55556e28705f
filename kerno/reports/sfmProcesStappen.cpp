/*
 * Builds the common frame of the process-step reports: a criteria box with user, dates, an
 * optional product type, period kind and a calculate button in a top row, and a chart below it.
 * The module definition given at construction decides whether the product-type combo exists and
 * how the chart is set up. Initialize fills the pickers and sets the period. A click runs
 * RunCalculation, which gathers the criteria and fills the chart model that the view shows.
 * Printing and export read that same model and are offered only when it holds a result.
 */
#include "sfmProcesStappen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ChartView.h"
#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "PeriodKindButtons.h"
#include "ProcesStappenReport.h"
#include "ReportDates.h"
#include "ReportSeries.h"
#include "UserPicker.h"
#include "modExcel.h"
#include "modPrinter.h"

TsfmProcesStappen::TsfmProcesStappen(QWidget* AOwner, TStapModule Module)
    : TsfmMamaFrame(AOwner), FDef(StapModule(Module)) {
    auto* layout = new QVBoxLayout(this);
    FTopRow = new QHBoxLayout;
    layout->addLayout(FTopRow);

    auto* criteria = new QGroupBox(QStringLiteral("Selectie criteria"), this);
    // The criteria take the width they need; room to spare goes to the chart and to a member's own criteria.
    criteria->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* grid = new QGridLayout(criteria);
    int row = 0;
    // Each call puts a label and its control on the next grid row and makes the control the
    // label's buddy. Because row is captured by reference, the calls must come in display order.
    auto addRow = [&](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, criteria);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };

    cbxGebruiker = new TUserPicker(criteria);
    addRow(QStringLiteral("Gebruiker :"), cbxGebruiker);
    dtpVan = MakeDatePicker(criteria, "dtpVan");
    addRow(QStringLiteral("Van :"), dtpVan);
    dtpTot = MakeDatePicker(criteria, "dtpTot");
    addRow(QStringLiteral("t/m"), dtpTot);
    // Only modules defined per product type get the combo. Otherwise cbxProduktType stays nullptr,
    // which Initialize and RunCalculation test for.
    if (FDef.PerProduktType) {
        cbxProduktType = new QComboBox(criteria);
        cbxProduktType->setObjectName(QStringLiteral("cbxProduktType"));
        cbxProduktType->setMinimumContentsLength(20);
        addRow(QStringLiteral("Produkt"), cbxProduktType);
    }

    FPeriodKind = new TPeriodKindButtons(criteria);
    rbPerMaand = FPeriodKind->rbPerMaand;
    rbPerWeek = FPeriodKind->rbPerWeek;
    rbPerDag = FPeriodKind->rbPerDag;
    // The period-kind buttons take a row of their own across both columns.
    grid->addWidget(FPeriodKind, row++, 0, 1, 2, Qt::AlignLeft);

    cmdCalc = new QPushButton(QStringLiteral("Grafiek"), criteria);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    cmdCalc->setDefault(true);
    cmdCalc->setAutoDefault(true);
    grid->addWidget(cmdCalc, row++, 1, Qt::AlignRight);
    FTopRow->addWidget(criteria, 0, Qt::AlignTop | Qt::AlignLeft);

    // The model is configured from the module definition before the view is pointed at it.
    SetupStapChart(FChart, FDef);
    Chart = new TChartView(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->SetModel(&FChart);
    layout->addWidget(Chart, 1);

    connect(cmdCalc, &QPushButton::clicked, this, [this] { GuardedCall([this] { cmdCalcClick(); }); });
}

void TsfmProcesStappen::Initialize() {
    cbxGebruiker->Fill();
    if (cbxProduktType != nullptr) {
        FillProduktTypeCombo(cbxProduktType, true);
    }
    SetHalfYearPeriod(dtpVan, dtpTot);
}

void TsfmProcesStappen::Finalize() {
    cbxGebruiker->Forget();
}

void TsfmProcesStappen::RunCalculation() {
    Bracketed([this] {
        TStapCriteria criteria;
        criteria.SubjectFilter = SubjectFilter();
        criteria.Periode = FPeriodKind->Kind();
        criteria.GebruikerID = cbxGebruiker->SelectedID();
        criteria.GebruikerText = cbxGebruiker->currentText().toStdString();
        criteria.Van = QDateToDateTime(dtpVan->date());
        criteria.Tot = QDateToDateTime(dtpTot->date());
        // Without a product-type combo the criterion is 0.
        criteria.ProduktType = cbxProduktType != nullptr ? SelectedComboValue(cbxProduktType) : 0;
        // The counts are written into FChart, the model that the chart view and the print and
        // export actions read.
        ComputeStapTelling(PelvanDatabase(), FDef, criteria, FChart);
    });
}

void TsfmProcesStappen::cmdCalcClick() {
    RunCalculation();
}

void TsfmProcesStappen::Afdrukken() {
    modPrinter().PrintChart(FChart);
}

void TsfmProcesStappen::ExportExcel() {
    modExcel().ExportToExcel(FChart);
}

bool TsfmProcesStappen::CanPrint() {
    return StapChartHasResult(FChart, FDef);
}

bool TsfmProcesStappen::CanExportExcel() {
    // Export is offered exactly when printing is.
    return CanPrint();
}
