#include "CalculationWorker.h"

#include "uFbBaseDatabase.h"

TCalculationWorker::TCalculationWorker(QObject* parent) : QObject(parent) {
    qRegisterMetaType<TCalculationEnd>();
    FThread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

TCalculationWorker::~TCalculationWorker() {
    Stop();
    WaitIdle();
    FThread.request_stop();
    FThread.join();
}

std::uint64_t TCalculationWorker::Start(TCalculationJob job) {
    Stop();
    std::uint64_t id = 0;
    {
        const std::lock_guard lock(FMutex);
        id = ++FLastId;
        FWaiting.emplace(id, std::move(job));
    }
    FWake.notify_all();
    return id;
}

void TCalculationWorker::Stop() {
    std::optional<std::pair<std::uint64_t, TCalculationJob>> dropped;
    {
        const std::lock_guard lock(FMutex);
        dropped.swap(FWaiting);
        if (FRunning != 0) {
            FStopped = FRunning;
            FStopRunning = true;
        }
    }
    if (dropped) {
        // Its end comes queued like every other, never from inside Start.
        const TCalculationEnd end{dropped->first, nullptr, nullptr, true};
        QMetaObject::invokeMethod(
            this, [this, end] { emit Ended(end); }, Qt::QueuedConnection);
        FIdle.notify_all();
    }
    CancelStopped();
}

bool TCalculationWorker::Busy() const {
    const std::lock_guard lock(FMutex);
    return FRunning != 0 || FWaiting.has_value();
}

void TCalculationWorker::WaitIdle() {
    std::unique_lock lock(FMutex);
    FIdle.wait(lock, [this] { return FRunning == 0 && !FWaiting.has_value(); });
}

void TCalculationWorker::CancelStopped() {
    // Under the mutex: the cancel reaches the stopped calculation's session while that calculation runs,
    // never the next calculation (which clears any cancel before it starts).
    const std::lock_guard lock(FMutex);
    if (FStopped != 0 && FStopped == FRunning && FSession != nullptr) {
        FSession->Cancel();
    }
}

void TCalculationWorker::ThrowIfStopped() const {
    if (FStopRunning) {
        throw TCalculationStopped();
    }
}

void TCalculationWorker::Run(const std::stop_token& stop) {
    std::unique_ptr<TFbBaseDatabase> session;
    while (true) {
        std::pair<std::uint64_t, TCalculationJob> job;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, stop, [this] { return FWaiting.has_value(); });
            if (!FWaiting) {
                break;
            }
            job = std::move(*FWaiting);
            FWaiting.reset();
            FRunning = job.first;
            FStopRunning = false;
            FDone = 0;
            FTotal = 0;
        }
        TCalculationEnd end{job.first, nullptr, nullptr, false};
        try {
            if (session && !session->Connected()) {
                // An unconnected session (the program had none at the time) is opened anew.
                const std::lock_guard lock(FMutex);
                FSession = nullptr;
                session.reset();
            }
            if (!session) {
                std::unique_ptr<TFbBaseDatabase> opened =
                    job.second.OpenSession ? job.second.OpenSession() : std::make_unique<TFbBaseDatabase>();
                const std::lock_guard lock(FMutex);
                session = std::move(opened);
                FSession = session.get();
            }
            // A stop of an earlier calculation no longer holds, and each calculation reads in a transaction
            // of its own (the worker changes nothing): it sees the database, its tables and columns too, as
            // they are at its start.
            session->ResetCancel();
            if (session->Connected()) {
                session->Rollback();
            }
            ThrowIfStopped();
            TReportContext context{*session, job.second.Now, job.second.IncBijzonderheid,
                                   [this](int done, int total) {
                                       FDone = done;
                                       FTotal = total;
                                       ThrowIfStopped();
                                   }};
            TReportResult result = job.second.Compute(context);
            ThrowIfStopped();
            end.Result = std::make_shared<TReportResult>(std::move(result));
        } catch (...) {
            // A stopped calculation ends stopped, whatever error its cancelled statement raised.
            if (FStopRunning) {
                end.Stopped = true;
            } else {
                end.Error = std::current_exception();
            }
        }
        {
            const std::lock_guard lock(FMutex);
            FRunning = 0;
            FStopped = 0;
        }
        FIdle.notify_all();
        emit Ended(end);
    }
    {
        const std::lock_guard lock(FMutex);
        FSession = nullptr;
    }
    session.reset();
}
