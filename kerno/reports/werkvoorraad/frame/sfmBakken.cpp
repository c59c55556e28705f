/*
 * Screen frame of the work-queue chart. A user picker in the criteria box drives the module's
 * computation, and the chart shown is the first chart of the module's result, or a prepared empty
 * chart before any result exists.
 */
#include "sfmBakken.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "GuardedCall.h"
#include "werkvoorraad.h"

TsfmBakken::TsfmBakken(QWidget* AOwner) : TsfmChartFrame(AOwner, WerkvoorraadModule()) {
    QWidget* box = CriteriaBox();
    auto* label = new QLabel(QStringLiteral("Gebruiker :"), box);
    cbxGebruiker = new TUserPicker(box);
    cbxGebruiker->setObjectName(QStringLiteral("cbxGebruiker"));
    label->setBuddy(cbxGebruiker);
    CriteriaLayout()->addWidget(label, 0, 0);
    CriteriaLayout()->addWidget(cbxGebruiker, 0, 1);
    cmdCalc->setObjectName(QStringLiteral("cmdGrafiek"));

    // Fill and Forget change the index while FInitialized is false, so only a user's own choice
    // recomputes, through GuardedCall.
    connect(cbxGebruiker, &QComboBox::currentIndexChanged, this, [this] {
        if (FInitialized) {
            GuardedCall([this] { RunCalculation(); });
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

TSettingValues TsfmBakken::CurrentSettings() const {
    return {{"cbxGebruiker", cbxGebruiker->currentText().toStdString()}};
}

const TChart& TsfmBakken::ChartModel() const {
    // Built on first use and shared by every frame after that.
    static const TChart empty = [] {
        TChart chart;
        SetupWerkvoorraadChart(chart);
        return chart;
    }();
    return Result().Charts.empty() ? empty : Result().Charts.front();
}
