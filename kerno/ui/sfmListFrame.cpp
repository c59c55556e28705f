#include "sfmListFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "CalculationStatus.h"
#include "GuardedCall.h"
#include "ModuleResult.h"
#include "ReportSettings.h"
#include "ResultHeading.h"
#include "ResultPrint.h"
#include "ResultSummary.h"
#include "ResultTableView.h"
#include "SidewaysStrip.h"
#include "WindowSummary.h"

TsfmListFrame::TsfmListFrame(QWidget* AOwner, const TReportModuleSpec& Module, const QString& CalcCaption)
    : TsfmMamaFrame(AOwner), FModule(Module) {
    auto* layout = new QVBoxLayout(this);
    FCriteriaBox = new QGroupBox(QStringLiteral("Selectiecriteria"), this);
    FCriteriaBox->setObjectName(QStringLiteral("grpSelectie"));
    // The module's grid of controls at the left, the calculate button at the top right of the box. The
    // button stands outside the grid, so that the grid has only the columns the module fills.
    auto* boxLayout = new QHBoxLayout(FCriteriaBox);
    FCriteriaLayout = new QGridLayout;
    boxLayout->addLayout(FCriteriaLayout);
    boxLayout->addStretch(1);
    cmdCalc = new QPushButton(CalcCaption, FCriteriaBox);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    cmdCalc->setDefault(true);
    boxLayout->addWidget(cmdCalc, 0, Qt::AlignRight | Qt::AlignTop);
    // The criteria box and what a module puts beside it share the top row; the list below takes the rest of
    // the height.
    FTopRow = new QHBoxLayout;
    FTopRow->addWidget(FCriteriaBox, 1);
    layout->addLayout(FTopRow);
    layout->addWidget(CalculationStatus());
    FHeading = new TResultHeading(this);
    layout->addWidget(FHeading);
    FResultView = new TResultTableView(this);
    layout->addWidget(FResultView, 1);
    connect(cmdCalc, &QPushButton::clicked, this, [this] { Calculate(); });
}

int TsfmListFrame::RowCount() const {
    return FResult.Tables.empty() ? 0 : FResult.Tables.front().RowCount();
}

bool TsfmListFrame::CanExportExcel() {
    return !FResult.Empty();
}

bool TsfmListFrame::CanPrint() {
    return !FResult.Empty();
}

void TsfmListFrame::Afdrukken() {
    if (CanPrint()) {
        PrintReportResult(FResult);
    }
}

void TsfmListFrame::ExportExcel() {
    if (CanExportExcel()) {
        ExportModuleResult(FModule, FResult);
    }
}

void TsfmListFrame::RunCalculation() {
    // The result is computed on the frame's worker and shown only when complete: after a database error, a
    // setting that does not fit or "Stoppen", the frame keeps what it showed before.
    StartCalculation(ModuleCalculation(FModule, CurrentSettings()), [this](TReportResult& result) {
        FResult = std::move(result);
        ShowResult();
    });
}

void TsfmListFrame::ShowResult() {
    FHeading->SetResult(FResult);
    if (FResult.Tables.empty()) {
        FResultView->Clear();
    } else {
        FResultView->SetTable(FResult.Tables.front());
    }
    // A computed result has a title or a table; a cleared one has neither and says nothing.
    const bool computed = !FResult.Title.empty() || !FResult.Tables.empty();
    FResultView->SetEmptyText(computed && RowCount() == 0 ? EmptyReason() : QString());
    ShowSummary();
}

QWidget* TsfmListFrame::AddBesideCriteria(QWidget* widget) {
    auto* strip = new TSidewaysStrip(widget, this);
    // The criteria take the width they need, the strip the rest.
    FTopRow->setStretchFactor(FCriteriaBox, 0);
    FCriteriaBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    FTopRow->addWidget(strip, 1, Qt::AlignTop);
    return strip;
}

QString TsfmListFrame::EmptyReason() const {
    return QStringLiteral("Geen gegevens voor deze keuze: niets voldoet aan de selectiecriteria.");
}

QString TsfmListFrame::SummaryText() const {
    const bool computed = !FResult.Title.empty() || !FResult.Tables.empty();
    if (!computed || FResult.Tables.empty()) {
        return {};
    }
    return QString::fromStdString(ResultTableSummary(FResult.Tables.front()));
}

void TsfmListFrame::ShowSummary() {
    if (isVisible()) {
        ShowWindowSummary(this, SummaryText());
    }
}

void TsfmListFrame::showEvent(QShowEvent* event) {
    TsfmMamaFrame::showEvent(event);
    ShowSummary();
}

void TsfmListFrame::hideEvent(QHideEvent* event) {
    ForgetWindowSummary(this);
    TsfmMamaFrame::hideEvent(event);
}

void TsfmListFrame::ClearResult() {
    FResult = TReportResult{};
    ShowResult();
    DoUpdateUI();
}

void TsfmListFrame::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdCalc->isEnabled()) {
        cmdCalc->click();
        event->accept();
        return;
    }
    TsfmMamaFrame::keyPressEvent(event);
}
