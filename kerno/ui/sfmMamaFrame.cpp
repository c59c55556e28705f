/*
 * Runs each report frame's calculation on a worker and hands the end back to the window's thread;
 * it also gives frames helpers for key-value combo boxes, user lists and chart series.
 * StartCalculation stores the run id in FAwaited and the show callback in FShow. The worker's
 * Ended signal reaches CalculationEnded, which acts only on that id, shows the result and then
 * runs DoUpdateUI. EndCalculations drops the worker, so the next start builds and connects a new
 * one.
 */
#include "sfmMamaFrame.h"

#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <utility>

#include "CalculationStatus.h"
#include "ChartView.h"
#include "GebruikerList.h"
#include "GuardedCall.h"
#include "IntegerList.h"
#include "PelvanDatabase.h"
#include "ProduktTypeCombo.h"
#include "ReportSeries.h"
#include "modFrames.h"

namespace {

// Shared by every frame in the process, so one SetWaitForCalculations call changes every later
// start.
bool waitForCalculations = false;

}  // namespace

TsfmMamaFrame::TsfmMamaFrame(QWidget* AOwner) : QFrame(AOwner) {
    resize(402, 239);
    setFocusPolicy(Qt::TabFocus);
}

// The worker stops its calculation and waits for its thread before the widgets go.
TsfmMamaFrame::~TsfmMamaFrame() {
    FWorker.reset();
}

void TsfmMamaFrame::SetWaitForCalculations(bool value) {
    waitForCalculations = value;
}

TCalculationStatus* TsfmMamaFrame::CalculationStatus() {
    if (FStatus == nullptr) {
        FStatus = new TCalculationStatus(this);
        // The strip is made once, so the Stoppen button is connected once however often the strip
        // is asked for.
        connect(FStatus->cmdStoppen, &QPushButton::clicked, this, [this] { StopCalculation(); });
    }
    return FStatus;
}

void TsfmMamaFrame::StartCalculation(TCalculationJob job, std::function<void(TReportResult&)> show) {
    // The worker is made on the first start, so each worker gets exactly one Ended connection.
    if (!FWorker) {
        FWorker = std::make_unique<TCalculationWorker>();
        connect(FWorker.get(), &TCalculationWorker::Ended, this,
                [this](const TCalculationEnd& end) { CalculationEnded(end); });
    }
    FShow = std::move(show);
    DoDisableUI();
    // Start returns the run's id. Only an end that carries this id is acted on, so a late end of
    // an earlier run is ignored.
    FAwaited = FWorker->Start(std::move(job));
    TCalculationWorker* worker = FWorker.get();
    CalculationStatus()->Begin([worker] { return worker->Progress(); });
    if (waitForCalculations) {
        WaitForCalculation();
    }
}

void TsfmMamaFrame::CalculationEnded(const TCalculationEnd& end) {
    // The end of a calculation that a later start replaced changes nothing.
    if (end.Id != FAwaited) {
        return;
    }
    // Cleared before showing, so Calculating() is already false in show and in DoUpdateUI.
    FAwaited = 0;
    CalculationStatus()->End();
    // FShow is emptied before show runs, so a show that starts a new calculation keeps the fresh
    // callback it installs.
    const std::function<void(TReportResult&)> show = std::exchange(FShow, nullptr);
    // An error goes through GuardedCall to the error handler. With neither an error nor a result,
    // as after a stop, nothing is shown and the old result stays.
    if (end.Error) {
        GuardedCall([&end] { std::rethrow_exception(end.Error); });
    } else if (end.Result && show) {
        GuardedCall([&] { show(*end.Result); });
    }
    // Runs on every matching end (success, error or stop), so the main window is never left
    // disabled.
    GuardedCall([this] { DoUpdateUI(); });
}

void TsfmMamaFrame::StopCalculation() {
    if (FWorker && FAwaited != 0) {
        FWorker->Stop();
    }
}

void TsfmMamaFrame::WaitForCalculation() {
    QPointer<TsfmMamaFrame> self(this);
    // The QPointer ends the loop if the frame is destroyed while events run. Each pass processes
    // events for up to 50 ms, so the Ended signal can be delivered.
    while (self && self->Calculating()) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void TsfmMamaFrame::EndCalculations() {
    if (!FWorker) {
        return;
    }
    FWorker->Stop();
    // The worker is idle before it is destroyed. Once it is gone its Ended signal can no longer
    // arrive, so the status is ended here instead.
    FWorker->WaitIdle();
    FWorker.reset();
    if (FAwaited != 0) {
        FAwaited = 0;
        FShow = nullptr;
        CalculationStatus()->End();
    }
}

void TsfmMamaFrame::AddKeyValueItem(QComboBox* Combo, const std::string& Text, int Key, int Value) {
    Combo->addItem(QString::fromStdString(Text));
    // addItem appends, so the new item is the last one: with 3 items before it, its index is 3.
    int index = Combo->count() - 1;
    Combo->setItemData(index, Key, KeyRole);
    Combo->setItemData(index, Value, ValueRole);
}

int TsfmMamaFrame::SelectedComboValue(const QComboBox* Combo) {
    int index = Combo->currentIndex();
    if (index < 0) {
        return -1;
    }
    QVariant key = Combo->itemData(index, KeyRole);
    // Returns the key, not the value. An item without key data gives -1, the same as no selection.
    return key.isValid() ? key.toInt() : -1;
}

double TsfmMamaFrame::PeriodStart(int Periode, double ADate) {
    return ::PeriodStart(Periode, ADate);
}

void TsfmMamaFrame::MaakSeries(TChart& Chart, TChartSeries& Series, int GebruikerID, int Periode, double Van,
                               double Tot, const std::vector<std::string>& Codes, const std::string& Filter) {
    ::MaakSeries(PelvanDatabase(), Chart, Series, GebruikerID, Periode, Van, Tot, Codes, Filter);
}

void TsfmMamaFrame::FillProduktTypeCombo(QComboBox* Combo, bool BasisOnly) {
    ::FillProduktTypeCombo(Combo, BasisOnly, modFrames().IncBijzonderheid());
}

void TsfmMamaFrame::FillGebruikerList(std::vector<int>& IDList, std::vector<std::string>& Names) {
    ::FillGebruikerList(PelvanDatabase(), IDList, Names);
}

void TsfmMamaFrame::FillGebruikerList(TIntegerList& IDList, std::vector<std::string>& Names) {
    std::vector<int> ids;
    ::FillGebruikerList(PelvanDatabase(), ids, Names);
    // IDList is cleared only after the query has returned, so a raised error leaves it as it was.
    IDList.Clear();
    for (int id : ids) {
        IDList.Add(id);
    }
}

void TsfmMamaFrame::Calculate() {
    GuardedCall([this] { RunCalculation(); });
}

void TsfmMamaFrame::Bracketed(const std::function<void()>& work) {
    DoDisableUI();
    try {
        work();
    } catch (...) {
        DoUpdateUI();
        throw;
    }
    DoUpdateUI();
}

void TsfmMamaFrame::DoUpdateUI() {
    // The charts show what the work left in their models.
    for (TChartView* view : findChildren<TChartView*>()) {
        view->RefreshIfChanged();
    }
    if (OnUpdateUI) {
        OnUpdateUI(this);
    }
}

void TsfmMamaFrame::DoDisableUI() {
    if (OnDisableUI) {
        OnDisableUI(this);
    }
}

void TsfmMamaFrame::keyPressEvent(QKeyEvent* event) {
    // Esc is taken only while calculating; otherwise it reaches QFrame.
    if (event->key() == Qt::Key_Escape && Calculating()) {
        StopCalculation();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // cmdCalc is tried first. A disabled cmdCalc lets an enabled cmdGrafiek take the key.
        for (const char* name : {"cmdCalc", "cmdGrafiek"}) {
            auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
            if (button != nullptr && button->isEnabled()) {
                button->click();
                event->accept();
                return;
            }
        }
    }
    QFrame::keyPressEvent(event);
}
