#pragma once

#include "ReportModule.h"
#include "sfmMamaFrame.h"

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// "Evenementenkalender": a week planner of events. The heading panel moves the start date a day back or on;
// the grid shows seven day columns from the start date and a row per event case, at least 13 rows and more
// (with a scroll bar) when the week has more cases. A change of the start date writes the day titles at once
// and rebuilds the events at the next tick of a 100 ms timer, so that several quick changes lead to one
// rebuild. The export writes the week with the full details of each event.
class TsfmEvenementenKalender : public TsfmMamaFrame {
    Q_OBJECT
  public:
    // The grid always shows at least this many event rows.
    static constexpr int ShownRows = 13;

    explicit TsfmEvenementenKalender(QWidget* AOwner);

    void Initialize() override;
    void Finalize() override;
    void Afdrukken() override;
    bool CanExportExcel() override;
    bool CanPrint() override;
    void ExportExcel() override;
    // Rebuilds at once (batch export); a rebuild still waiting on the timer is dropped.
    void RunCalculation() override;

    const TReportResult& Result() const { return FResult; }
    // The module's setting the controls hold now: the start date.
    TSettingValues CurrentSettings() const;
    // How many rebuilds ran since creation.
    int RebuildCount() const { return FRebuildCount; }

  protected:
    // Resizes of the grid's visible area (the frame's, or a scroll bar coming or going) set the column
    // widths.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void cmdEerderClick();
    void cmdLaterClick();
    void dtpStartDateChange();
    void tmrUpdateUITimer();
    void FrameResize();
    void Rebuild();
    void WriteDayTitles();
    void ShowWeek();
    double StartDate() const;

    QFrame* pnlCaption;
    QLabel* lblCaption;
    QPushButton* cmdEerder;
    QDateEdit* dtpStartDate;
    QPushButton* cmdLater;
    QTableWidget* sgrdOverzicht;
    QTimer* tmrUpdateUI;
    TReportResult FResult;
    int FRebuildCount = 0;
    bool FDateChangeConnected = false;
};
