#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "ReportModule.h"
#include "WorkerSession.h"

// Raised inside a computation that the user stopped; the computation ends without a result.
class TCalculationStopped : public std::runtime_error {
  public:
    TCalculationStopped() : std::runtime_error("De berekening is gestopt") {}
};

// One computation for a worker: the window's clock and switch at the start, the session to open (the
// program's parameters at the start) and the work itself, which gets a context on the worker's session.
struct TCalculationJob {
    double Now = 0;
    bool IncBijzonderheid = false;
    TSessionOpener OpenSession;
    std::function<TReportResult(TReportContext&)> Compute;
};

// How a calculation ended: with its complete result, with an error, or stopped (no result at all).
struct TCalculationEnd {
    std::uint64_t Id = 0;
    std::shared_ptr<TReportResult> Result;
    std::exception_ptr Error;
    bool Stopped = false;
};
Q_DECLARE_METATYPE(TCalculationEnd)

// A thread that computes report results with a database attachment of its own, one calculation at a time.
// The attachment is opened at the first calculation and kept for the next ones; it closes when the worker
// is destroyed (or when the program's session was not connected at the start, in which case the worker's is
// not either). Widgets never come near the thread: the end of each calculation reaches the window's thread
// through the queued signal Ended.
//
// Stopping cancels the session's work (the running statement ends and later ones refuse, until the next
// calculation starts) and sets a flag that the computation meets at each progress report; the partial
// result is discarded. The destructor stops the calculation and waits for the thread, which then closes its
// attachment: ownership as with std::jthread. Start, Stop and the destructor belong to the window's thread.
class TCalculationWorker : public QObject {
    Q_OBJECT
  public:
    explicit TCalculationWorker(QObject* parent = nullptr);
    ~TCalculationWorker() override;
    TCalculationWorker(const TCalculationWorker&) = delete;
    TCalculationWorker& operator=(const TCalculationWorker&) = delete;

    // Starts the job and returns its number. A calculation that still runs is stopped first and ends as
    // stopped; a job that waited and had not started yet ends as stopped without running.
    std::uint64_t Start(TCalculationJob job);
    // Stops the running (or waiting) calculation; returns at once. Its end follows as stopped.
    void Stop();
    // True from Start until the thread has finished the job (before Ended is delivered).
    bool Busy() const;
    // Blocks until no job runs or waits, without processing events.
    void WaitIdle();
    // What the running computation last reported: done and total (total 0 when not known).
    std::pair<int, int> Progress() const { return {FDone.load(), FTotal.load()}; }

  signals:
    // Emitted on the worker's thread; a receiver on the window's thread gets it queued.
    void Ended(TCalculationEnd end);

  private:
    void Run(const std::stop_token& stop);
    // Raises TCalculationStopped once the running calculation was told to stop.
    void ThrowIfStopped() const;
    // Cancels the session's work while the running calculation is the one that was stopped.
    void CancelStopped();

    mutable std::mutex FMutex;
    std::condition_variable_any FWake;
    std::condition_variable_any FIdle;
    std::optional<std::pair<std::uint64_t, TCalculationJob>> FWaiting;
    std::uint64_t FLastId = 0;
    std::uint64_t FRunning = 0;
    // The calculation that was told to stop (0: none).
    std::uint64_t FStopped = 0;
    std::atomic<bool> FStopRunning{false};
    std::atomic<int> FDone{0};
    std::atomic<int> FTotal{0};
    // The worker's session while it exists; read under the mutex to cancel from the window's thread.
    TFbBaseDatabase* FSession = nullptr;
    std::jthread FThread;
};
