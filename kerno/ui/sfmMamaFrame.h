#pragma once

#include <QFrame>

#include <functional>
#include <string>
#include <vector>

#include "Chart.h"

class QComboBox;
class TFbBaseDatabase;
class TIntegerList;

// Notification of a frame to the main window (disable or update the user interface); the sender is the frame.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// The base of every report frame. The main window knows a report only through this contract:
//   create (owner = main window) -> Initialize -> OnUpdateUI/OnDisableUI installed -> work in the frame's own
//   handlers, each bracketed by DoDisableUI/DoUpdateUI -> CanPrint/CanExportExcel -> Afdrukken/ExportExcel
//   -> Finalize -> destroyed by its owner.
// RunCalculation does what the frame's calculate button does; batch export uses it.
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

    void DoUpdateUI();
    void DoDisableUI();

    // Enter in the criteria runs the frame's calculate button ("cmdCalc" or "cmdGrafiek"), as a default
    // button does in a dialog.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int FTag = 0;
};
