/*
 * Provides a Qt criteria frame shared by the four process-step reports, each picked by a
 * TStapModule. The constructor lays out one label-and-control row per criterion, adds the
 * product-type combo only for product-dependent modules, and shows an empty chart of the module's
 * series. Initialize fills the controls and Finalize releases the user picker. CurrentSettings
 * turns the controls into named setting texts that the module computes from. ChartModel,
 * EmptyReason, CanPrint and CanExportExcel then read the result through StapChartHasResult.
 */
#include "sfmProcesStappen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "ChartView.h"
#include "PeriodKindButtons.h"
#include "ProcesStappenReport.h"
#include "ReportDates.h"
#include "ReportSettings.h"
#include "UserPicker.h"
#include "gestarteZaken.h"
#include "handhaving.h"
#include "rappels.h"
#include "voornemens.h"

namespace {

// GestarteProcessen falls through to the GestarteZaken module after the switch.
const TReportModuleSpec& ModuleOf(TStapModule Module) {
    switch (Module) {
        case TStapModule::Rappel:
            return RappelsModule();
        case TStapModule::Voornemen:
            return VoornemensModule();
        case TStapModule::Handhaving:
            return HandhavingModule();
        case TStapModule::GestarteProcessen:
            break;
    }
    return GestarteZakenModule();
}

// A radio button becomes the flag text "1" or "0" of its setting.
const char* Flag(const QRadioButton* button) {
    return button->isChecked() ? "1" : "0";
}

}  // namespace

// FDef refers to the static definition from StapModule, so it stays valid for the frame's whole
// life.
TsfmProcesStappen::TsfmProcesStappen(QWidget* AOwner, TStapModule Module)
    : TsfmChartFrame(AOwner, ModuleOf(Module)), FDef(StapModule(Module)) {
    QWidget* criteria = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    int row = 0;
    // Each call takes the next grid row, so the call order below decides the order of the rows.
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
    // For the other modules cbxProduktType stays nullptr; Initialize, CurrentSettings and
    // EmptyReason test for that.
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
    // The period-kind buttons take the next row across both columns.
    grid->addWidget(FPeriodKind, row++, 0, 1, 2, Qt::AlignLeft);

    // Before the first calculation the chart shows the module's series under "Lege grafiek".
    SetupStapChart(FEmptyChart, FDef);
    // The view shows FEmptyChart, a member of this frame, so the model outlives the view's use of
    // it.
    ChartView()->SetModel(&FEmptyChart);
}

// The default period is set here, after the pickers exist.
void TsfmProcesStappen::Initialize() {
    cbxGebruiker->Fill();
    if (cbxProduktType != nullptr) {
        FillProduktTypeCombo(cbxProduktType, true);
    }
    SetHalfYearPeriod(dtpVan, dtpTot);
}

// Forget releases what Fill set up on the user picker.
void TsfmProcesStappen::Finalize() {
    cbxGebruiker->Forget();
}

// The first chart of the result is used once there is one; until then the module's empty chart is
// returned.
const TChart& TsfmProcesStappen::ChartModel() const {
    return Result().Charts.empty() ? FEmptyChart : Result().Charts.front();
}

TSettingValues TsfmProcesStappen::CurrentSettings() const {
    TSettingValues values{
        {"cbxGebruiker", cbxGebruiker->currentText().toStdString()},
        {"dtpVan", DateSettingText(QDateToDateTime(dtpVan->date()))},
        {"dtpTot", DateSettingText(QDateToDateTime(dtpTot->date()))},
        {"rbPerMaand", Flag(rbPerMaand)},
        {"rbPerWeek", Flag(rbPerWeek)},
        {"rbPerDag", Flag(rbPerDag)},
    };
    if (cbxProduktType != nullptr) {
        values["cbxProduktType"] = cbxProduktType->currentText().toStdString();
    }
    return values;
}

// The reason is empty before any calculation and whenever a tested series counts something.
QString TsfmProcesStappen::EmptyReason() const {
    if (Result().Charts.empty() || StapChartHasResult(ChartModel(), FDef)) {
        return {};
    }
    // The product-dependent members count the steps of one product type; "Alle vergunningen" has none.
    const int produktType = cbxProduktType != nullptr && cbxProduktType->currentIndex() > 0
                                ? SelectedComboValue(cbxProduktType)
                                : 0;
    if (FDef.PerProduktType && StapCodes(FDef, produktType).empty()) {
        return QStringLiteral("Geen gegevens voor deze keuze: kies een vergunning");
    }
    return QStringLiteral("Geen gegevens voor deze keuze: in deze periode is geen van deze stappen gezet.");
}

// This uses the same test as EmptyReason, so printing is offered exactly when no empty reason is
// shown.
bool TsfmProcesStappen::CanPrint() {
    return StapChartHasResult(ChartModel(), FDef);
}

bool TsfmProcesStappen::CanExportExcel() {
    return CanPrint();
}
