#include "sfmListFrame.h"

#include <QGridLayout>
#include <QGroupBox>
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
#include "ResultTableView.h"

TsfmListFrame::TsfmListFrame(QWidget* AOwner, const TReportModuleSpec& Module, const QString& CalcCaption)
    : TsfmMamaFrame(AOwner), FModule(Module) {
    auto* layout = new QVBoxLayout(this);
    FCriteriaBox = new QGroupBox(QStringLiteral("Selectiecriteria"), this);
    FCriteriaBox->setObjectName(QStringLiteral("grpSelectie"));
    FCriteriaLayout = new QGridLayout(FCriteriaBox);
    cmdCalc = new QPushButton(CalcCaption, FCriteriaBox);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    cmdCalc->setDefault(true);
    FCriteriaLayout->addWidget(cmdCalc, 0, 100, Qt::AlignRight | Qt::AlignTop);
    FCriteriaLayout->setColumnStretch(99, 1);
    layout->addWidget(FCriteriaBox);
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
