/*
 * Shows the event week in a Qt frame: a heading with Eerder/Later buttons and a start-date picker,
 * a seven-column grid, and a timer that gathers date changes into one rebuild. A rebuild computes
 * the week on the frame's worker with the current settings, stores it in FResult and paints the
 * grid from its week table, with the details table as tooltips. Initialize sets today before date
 * changes count; Finalize stops them and the timer and empties FResult. A resize of the grid's
 * viewport refits the seven columns.
 */
#include "sfmEvenementenKalender.h"

#include <QDateEdit>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "CalculationStatus.h"
#include "EvenementenWeek.h"
#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "ReportDates.h"
#include "ReportSettings.h"
#include "WorkerSession.h"
#include "XODateTime.h"
#include "evenementenkalender.h"
#include "modExcel.h"
#include "modFrames.h"

namespace {

constexpr int DayColumns = 7;
constexpr int TimerInterval = 100;

}  // namespace

TsfmEvenementenKalender::TsfmEvenementenKalender(QWidget* AOwner) : TsfmMamaFrame(AOwner) {
    auto* layout = new QVBoxLayout(this);

    pnlCaption = new QFrame(this);
    pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    pnlCaption->setFrameShape(QFrame::StyledPanel);
    auto* heading = new QHBoxLayout(pnlCaption);
    cmdEerder = new QPushButton(QStringLiteral("Eerder"), pnlCaption);
    cmdEerder->setObjectName(QStringLiteral("cmdEerder"));
    lblCaption = new QLabel(QStringLiteral("Evenementen Kalender"), pnlCaption);
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    dtpStartDate = MakeDatePicker(pnlCaption, "dtpStartDate");
    cmdLater = new QPushButton(QStringLiteral("Later"), pnlCaption);
    cmdLater->setObjectName(QStringLiteral("cmdLater"));
    heading->addWidget(cmdEerder);
    heading->addStretch(1);
    heading->addWidget(lblCaption);
    heading->addSpacing(12);
    heading->addWidget(dtpStartDate);
    heading->addStretch(1);
    heading->addWidget(cmdLater);
    layout->addWidget(pnlCaption);
    layout->addWidget(CalculationStatus());

    sgrdOverzicht = new QTableWidget(ShownRows, DayColumns, this);
    sgrdOverzicht->setObjectName(QStringLiteral("sgrdOverzicht"));
    sgrdOverzicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgrdOverzicht->setSelectionMode(QAbstractItemView::SingleSelection);
    sgrdOverzicht->verticalHeader()->setVisible(false);
    sgrdOverzicht->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgrdOverzicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgrdOverzicht->setWordWrap(false);
    // The filter on the viewport drives FrameResize, so the columns refit whenever the visible
    // width changes.
    sgrdOverzicht->viewport()->installEventFilter(this);
    layout->addWidget(sgrdOverzicht, 1);

    tmrUpdateUI = new QTimer(this);
    tmrUpdateUI->setObjectName(QStringLiteral("tmrUpdateUI"));
    tmrUpdateUI->setInterval(TimerInterval);
    // Single-shot: each start schedules one rebuild TimerInterval (100 ms) later, not a repeating
    // one.
    tmrUpdateUI->setSingleShot(true);

    connect(cmdEerder, &QPushButton::clicked, this, [this] { GuardedCall([this] { cmdEerderClick(); }); });
    connect(cmdLater, &QPushButton::clicked, this, [this] { GuardedCall([this] { cmdLaterClick(); }); });
    // Date changes count from the end of Initialize on, so that setting today there does not redraw.
    connect(dtpStartDate, &QDateEdit::dateChanged, this, [this] {
        if (FDateChangeConnected) {
            GuardedCall([this] { dtpStartDateChange(); });
        }
    });
    connect(tmrUpdateUI, &QTimer::timeout, this, [this] { GuardedCall([this] { tmrUpdateUITimer(); }); });
}

void TsfmEvenementenKalender::Initialize() {
    // Today without a redraw: the change handler is connected only afterwards.
    dtpStartDate->setDate(DateTimeToQDate(Date()));
    // FResult gets its two empty tables with this week's titles before the first rebuild, which
    // the timer then starts.
    SetupEvenementenWeek(FResult, StartDate());
    WriteDayTitles();
    tmrUpdateUI->start();
    FDateChangeConnected = true;
}

void TsfmEvenementenKalender::Finalize() {
    FDateChangeConnected = false;
    tmrUpdateUI->stop();
    // ExportExcel gives this empty result fresh tables again if it is exported afterwards.
    FResult = TReportResult{};
}

void TsfmEvenementenKalender::Afdrukken() {}

bool TsfmEvenementenKalender::CanPrint() {
    return false;
}

bool TsfmEvenementenKalender::CanExportExcel() {
    return true;
}

void TsfmEvenementenKalender::ExportExcel() {
    if (FResult.Tables.empty()) {
        // A result without tables gets empty ones titled for the shown date, so the export still
        // writes the day captions.
        SetupEvenementenWeek(FResult, StartDate());
    }
    ExportEvenementenkalender(FResult, modExcel());
}

void TsfmEvenementenKalender::RunCalculation() {
    Rebuild();
}

TSettingValues TsfmEvenementenKalender::CurrentSettings() const {
    return {{"dtpStartDate", DateSettingText(StartDate())}};
}

double TsfmEvenementenKalender::StartDate() const {
    return QDateToDateTime(dtpStartDate->date());
}

void TsfmEvenementenKalender::cmdEerderClick() {
    // Eerder and Later move the start by a single day, not a week; dateChanged then schedules the
    // rebuild.
    dtpStartDate->setDate(dtpStartDate->date().addDays(-1));
}

void TsfmEvenementenKalender::cmdLaterClick() {
    dtpStartDate->setDate(dtpStartDate->date().addDays(1));
}

void TsfmEvenementenKalender::dtpStartDateChange() {
    WriteDayTitles();
    // Changes while the timer runs join the rebuild it already waits for.
    if (!tmrUpdateUI->isActive()) {
        tmrUpdateUI->start();
    }
}

void TsfmEvenementenKalender::tmrUpdateUITimer() {
    Rebuild();
}

void TsfmEvenementenKalender::Rebuild() {
    // Stopping the timer keeps a pending timeout from starting a second rebuild, since
    // RunCalculation calls in here directly.
    tmrUpdateUI->stop();
    ++FRebuildCount;
    // The week is computed on the frame's worker. The rows read before a database error are shown all the
    // same; the error then reaches the user. A stopped rebuild changes nothing.
    TCalculationJob job;
    job.Now = Now();
    job.IncBijzonderheid = modFrames().IncBijzonderheid();
    job.OpenSession = SessionLike(PelvanDatabase());
    // Shared by the worker and the completion handler: the worker stores the error instead of
    // throwing, so the partial week still comes back.
    auto failure = std::make_shared<std::exception_ptr>();
    // The settings are captured by value, so a later date change does not alter a running
    // computation.
    job.Compute = [settings = CurrentSettings(), failure](TReportContext& context) {
        TReportResult week;
        try {
            ComputeEvenementenkalenderInto(context, settings, week);
        } catch (...) {
            *failure = std::current_exception();
        }
        return week;
    };
    StartCalculation(std::move(job), [this, failure](TReportResult& week) {
        FResult = std::move(week);
        ShowWeek();
        // The rethrow comes after ShowWeek, so the rows read before the error are painted before
        // the error reaches the user.
        if (*failure) {
            std::rethrow_exception(*failure);
        }
    });
}

void TsfmEvenementenKalender::WriteDayTitles() {
    QStringList titles;
    for (const std::string& title : EvenementDayTitles(StartDate())) {
        titles << QString::fromStdString(title);
    }
    sgrdOverzicht->setHorizontalHeaderLabels(titles);
}

void TsfmEvenementenKalender::ShowWeek() {
    sgrdOverzicht->clearContents();
    WriteDayTitles();
    const TResultTable* week =
        FResult.Tables.size() > EvenementWeekTable ? &FResult.Tables[EvenementWeekTable] : nullptr;
    const TResultTable* details =
        FResult.Tables.size() > EvenementDetailsTable ? &FResult.Tables[EvenementDetailsTable] : nullptr;
    const int rows = week ? week->RowCount() : 0;
    // At least ShownRows rows stay in the grid for a short week; a week with more cases grows it.
    sgrdOverzicht->setRowCount(std::max(ShownRows, rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < DayColumns && c < week->ColumnCount(); ++c) {
            const std::string& text = week->At(r, c).Text;
            if (text.empty()) {
                continue;
            }
            auto* item = new QTableWidgetItem(QString::fromStdString(text));
            if (details && r < details->RowCount() && c < details->ColumnCount()) {
                // The details end in a line break, which trimmed removes from the tooltip.
                item->setToolTip(QString::fromStdString(details->At(r, c).Text).trimmed());
            }
            sgrdOverzicht->setItem(r, c, item);
        }
    }
    FrameResize();
}

void TsfmEvenementenKalender::FrameResize() {
    // Example: a 707-pixel viewport gives 707 / 7 - 1 = 100 pixels per column; the minimum of 1
    // keeps a tiny viewport from giving zero or negative widths.
    const int width = sgrdOverzicht->viewport()->width() / DayColumns - 1;
    for (int c = 0; c < DayColumns; ++c) {
        sgrdOverzicht->setColumnWidth(c, std::max(width, 1));
    }
}

bool TsfmEvenementenKalender::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgrdOverzicht->viewport() && event->type() == QEvent::Resize) {
        FrameResize();
    }
    return TsfmMamaFrame::eventFilter(watched, event);
}
