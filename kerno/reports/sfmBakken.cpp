/*
 * Builds the Werkvoorraad frame: a user picker and a Grafiek button above a chart view bound to
 * the frame's own chart model. Pressing the button or choosing another user runs the same
 * calculation, which fills that model through ComputeWerkvoorraad for the chosen user and today's
 * date. Print and Excel export then render the model. A change of user starts nothing until
 * Initialize has filled the picker, nor after Finalize.
 */
#include "sfmBakken.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChartView.h"
#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "UserPicker.h"
#include "XODateTime.h"
#include "modExcel.h"
#include "modPrinter.h"
#include "werkvoorraad.h"

TsfmBakken::TsfmBakken(QWidget* AOwner) : TsfmMamaFrame(AOwner) {
    auto* layout = new QVBoxLayout(this);
    auto* criteria = new QGroupBox(QStringLiteral("Selectie criteria"), this);
    auto* row = new QHBoxLayout(criteria);
    auto* label = new QLabel(QStringLiteral("Gebruiker :"), criteria);
    cbxGebruiker = new TUserPicker(criteria);
    label->setBuddy(cbxGebruiker);
    cmdGrafiek = new QPushButton(QStringLiteral("Grafiek"), criteria);
    cmdGrafiek->setObjectName(QStringLiteral("cmdGrafiek"));
    cmdGrafiek->setDefault(true);
    cmdGrafiek->setAutoDefault(true);
    row->addWidget(label);
    row->addWidget(cbxGebruiker);
    row->addStretch(1);
    row->addWidget(cmdGrafiek);
    layout->addWidget(criteria);

    // FChart is set up before the view is bound to it by address, so the view never sees an
    // unprepared model.
    SetupWerkvoorraadChart(FChart);
    Chart = new TChartView(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->SetModel(&FChart);
    layout->addWidget(Chart, 1);

    connect(cmdGrafiek, &QPushButton::clicked, this, [this] { GuardedCall([this] { cmdGrafiekClick(); }); });
    // Index changes that come while FInitialized is false, such as those made by Fill in
    // Initialize, start no calculation.
    connect(cbxGebruiker, &QComboBox::currentIndexChanged, this, [this] {
        if (FInitialized) {
            GuardedCall([this] { cbxGebruikerChange(); });
        }
    });
}

void TsfmBakken::Initialize() {
    cbxGebruiker->Fill();
    FInitialized = true;
}

void TsfmBakken::Finalize() {
    FInitialized = false;
    cbxGebruiker->Forget();
}

void TsfmBakken::RunCalculation() {
    Bracketed([this] {
        ComputeWerkvoorraad(PelvanDatabase(), cbxGebruiker->SelectedID(),
                            cbxGebruiker->currentText().toStdString(), Date(), FChart);
    });
}

void TsfmBakken::cmdGrafiekClick() {
    RunCalculation();
}

void TsfmBakken::cbxGebruikerChange() {
    RunCalculation();
}

void TsfmBakken::Afdrukken() {
    modPrinter().PrintChart(FChart);
}

void TsfmBakken::ExportExcel() {
    modExcel().ExportToExcel(FChart);
}

// A chart without series, or whose first series has no points, cannot be printed or exported.
bool TsfmBakken::CanPrint() {
    return FChart.SeriesCount() > 0 && FChart.Series(0).Count() > 0;
}

bool TsfmBakken::CanExportExcel() {
    return CanPrint();
}
