/*
 * Shows a chart of permits for one year, with an exemption switch and a subject search screen as
 * criteria. RunCalculation builds the criteria from the spin box, the check box and the search
 * screen, fills the chart model and refreshes the view. A change of year recomputes only while
 * FFollowYear is set: Initialize sets it after setting the current year, and Finalize clears it.
 * The export computes one table per month block with the same criteria.
 */
#include "sfmVergunningen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ChartView.h"
#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "XODateTime.h"
#include "modExcel.h"
#include "modFrames.h"
#include "modPrinter.h"
#include "sfmZoekScherm.h"
#include "vergunningen.h"

TsfmVergunningen::TsfmVergunningen(QWidget* AOwner) : TsfmMamaFrame(AOwner) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* criteria = new QGroupBox(QStringLiteral("Selectiecriteria"), this);
    auto* row = new QHBoxLayout(criteria);
    auto* label = new QLabel(QStringLiteral("Jaar"), criteria);
    txtJaar = new QSpinBox(criteria);
    txtJaar->setObjectName(QStringLiteral("txtJaar"));
    txtJaar->setRange(1980, 2030);
    label->setBuddy(txtJaar);
    cbxOntheffing = new QCheckBox(QStringLiteral("Ontheffing"), criteria);
    cbxOntheffing->setObjectName(QStringLiteral("cbxOntheffing"));
    cmdCalc = new QPushButton(QStringLiteral("Grafiek"), criteria);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    cmdCalc->setDefault(true);
    cmdCalc->setAutoDefault(true);
    row->addWidget(label);
    row->addWidget(txtJaar);
    row->addWidget(cbxOntheffing);
    row->addStretch(1);
    row->addWidget(cmdCalc, 0, Qt::AlignTop);
    top->addWidget(criteria);
    sfmZoekScherm1 = new TsfmZoekScherm(this);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    top->addWidget(sfmZoekScherm1, 1);
    layout->addLayout(top);

    SetupVergunningenChart(FChart);
    Chart = new TChartView(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->SetModel(&FChart);
    layout->addWidget(Chart, 1);

    connect(cmdCalc, &QPushButton::clicked, this, [this] { GuardedCall([this] { RunCalculation(); }); });
    // A year change computes only while the flag is set, so the setValue in Initialize, made
    // before the flag is set, triggers no second calculation.
    connect(txtJaar, &QSpinBox::valueChanged, this, [this] {
        if (FFollowYear) {
            GuardedCall([this] { RunCalculation(); });
        }
    });
}

void TsfmVergunningen::Initialize() {
    sfmZoekScherm1->ShowForSubjectIds();
    txtJaar->setValue(YearOf(Now()));
    // Set after the year, so the explicit call below computes exactly once on opening.
    FFollowYear = true;
    RunCalculation();
}

void TsfmVergunningen::Finalize() {
    // Cleared first, so that no later change of the year starts a calculation.
    FFollowYear = false;
    sfmZoekScherm1->Finalize();
}

TVergunningenCriteria TsfmVergunningen::Criteria() const {
    TVergunningenCriteria c;
    c.Jaar = txtJaar->value();
    c.Ontheffing = cbxOntheffing->isChecked();
    c.Subject = sfmZoekScherm1->Criteria();
    return c;
}

void TsfmVergunningen::RunCalculation() {
    Bracketed([this] {
        // The destructor refreshes the view whether the computation returns or throws.
        struct RedrawOnExit {
            TChartView* view;
            ~RedrawOnExit() { view->Refresh(); }
        } redraw{Chart};
        ComputeVergunningenChart(PelvanDatabase(), Criteria(), FChart);
    });
}

void TsfmVergunningen::Afdrukken() {
    modPrinter().PrintChart(FChart);
}

void TsfmVergunningen::ExportExcel() {
    // The overview reads the year and the subject criteria in force now.
    const TVergunningenCriteria c = Criteria();
    TReportResult result;
    // Each month block gives one table with the same criteria, and all of them go to the export
    // together.
    for (const TMaandBlok& blok : MaandBlokken()) {
        result.Tables.push_back(ComputeMaandOverzicht(PelvanDatabase(), blok, c));
    }
    ExportVergunningen(result, modExcel());
}
