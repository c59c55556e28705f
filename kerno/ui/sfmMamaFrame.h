#pragma once

#include <QFrame>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CalculationWorker.h"
#include "Chart.h"

class QComboBox;
class TCalculationStatus;
class TFbBaseDatabase;
class TIntegerList;

// Notification of a frame to the main window (disable or update the user interface); the sender is the frame.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// The base of every report frame. The main window knows a report only through this contract:
//   create (owner = main window) -> Initialize -> OnUpdateUI/OnDisableUI installed -> work in the frame's own
//   handlers, each bracketed by DoDisableUI/DoUpdateUI -> CanPrint/CanExportExcel -> Afdrukken/ExportExcel
//   -> Finalize -> destroyed by its owner.
// RunCalculation does what the frame's calculate button does.
//
// A calculation runs on the frame's worker thread with a database attachment of its own (StartCalculation);
// the widgets stay on the window's thread and the window stays usable meanwhile. While it runs the frame
// shows CalculationStatus ("Bezig… 0:05", progress, "Stoppen"); "Stoppen" and Esc stop it, and the frame
// keeps what it showed before. A new start stops the running calculation.
class TsfmMamaFrame : public QFrame {
    Q_OBJECT
  public:
    explicit TsfmMamaFrame(QWidget* AOwner);
    ~TsfmMamaFrame() override;

    virtual void Initialize() = 0;
    virtual void Finalize() = 0;
    virtual void Afdrukken() = 0;
    virtual bool CanExportExcel() = 0;
    virtual bool CanPrint() = 0;
    virtual void ExportExcel() = 0;
    virtual void RunCalculation() = 0;
    // What a calculate button does: RunCalculation, and an error that it raises reaches the user through
    // the application's error handler (logged and shown with its message), the one route of every frame.
    void Calculate();

    // True while a calculation of this frame runs (from its start until its result is shown).
    bool Calculating() const { return FAwaited != 0; }
    // Stops the running calculation: its statement is cancelled, its partial result discarded.
    void StopCalculation();
    // Waits, processing the window's events, until the running calculation has ended and its result is
    // shown; returns at once when none runs.
    void WaitForCalculation();
    // Stops the running calculation, waits for its thread and closes the worker's attachment (the window
    // closes). A later start opens a new one.
    void EndCalculations();
    // The strip shown while a calculation runs; the frame places it in its layout.
    TCalculationStatus* CalculationStatus();
    // When set, every start waits (processing events) for the end of its calculation before it returns: for
    // programs that drive frames step by step and look at the result right after a click, such as tests.
    static void SetWaitForCalculations(bool value);

    TNotifyEvent OnUpdateUI;
    TNotifyEvent OnDisableUI;

    // The index of the module (position in the registry); also the frame's "Tag".
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    // Items of key-value combo boxes carry the key and the value in these roles.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int ValueRole = Qt::UserRole + 1;
    static void AddKeyValueItem(QComboBox* Combo, const std::string& Text, int Key, int Value);

    // -1 when nothing is selected; otherwise the key attached to the selected item.
    static int SelectedComboValue(const QComboBox* Combo);

  protected:
    static double PeriodStart(int Periode, double ADate);
    // Counts of flag-history records with any of the codes, per period, into the series (see ReportSeries.h).
    static void MaakSeries(TChart& Chart, TChartSeries& Series, int GebruikerID, int Periode, double Van,
                           double Tot, const std::vector<std::string>& Codes, const std::string& Filter);
    // "Alle vergunningen" (key 0) followed by the product types ordered by description; the first selected.
    static void FillProduktTypeCombo(QComboBox* Combo, bool BasisOnly);
    static void FillGebruikerList(std::vector<int>& IDList, std::vector<std::string>& Names);
    static void FillGebruikerList(TIntegerList& IDList, std::vector<std::string>& Names);
    // Runs a piece of work between DoDisableUI and DoUpdateUI; DoUpdateUI also runs when the work raises.
    void Bracketed(const std::function<void()>& work);
    // Starts the computation on the frame's worker (after DoDisableUI), stopping one that runs. Show receives
    // the complete result on the window's thread, after which DoUpdateUI runs; an error reaches the user
    // through the application's error handler; a stopped calculation changes nothing.
    void StartCalculation(TCalculationJob job, std::function<void(TReportResult&)> show);

    void DoUpdateUI();
    void DoDisableUI();

    // Enter in the criteria runs the frame's calculate button ("cmdCalc" or "cmdGrafiek"), as a default
    // button does in a dialog; Esc stops a running calculation.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CalculationEnded(const TCalculationEnd& end);

    int FTag = 0;
    std::unique_ptr<TCalculationWorker> FWorker;
    TCalculationStatus* FStatus = nullptr;
    // The calculation whose result the frame waits for (0: none).
    std::uint64_t FAwaited = 0;
    std::function<void(TReportResult&)> FShow;
};
