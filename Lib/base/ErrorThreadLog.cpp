/*
 * Collects error texts from any thread and hands them to one handler on the main thread. AddLog
 * queues a text under the mutex. The worker started in the constructor moves that queue into
 * outputLog_ every millisecond and runs ReportErrors through the main-thread hook, or drops the
 * texts once the application is gone.
 */
#include "ErrorThreadLog.h"

#include <chrono>

#include "LogThreadSupport.h"

TErrorThreadLog::TErrorThreadLog() : thread_([this] { Execute(); }) {}

TErrorThreadLog::~TErrorThreadLog() {
    Terminate(false);
}

void TErrorThreadLog::Terminate(bool serveMainThread) {
    terminated_ = true;
    // A second call returns at once, because WaitForLogThread skips a thread that is no longer
    // joinable.
    WaitForLogThread(thread_, finished_, serveMainThread);
}

void TErrorThreadLog::AddLog(const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    myLog_.push_back(message);
}

void TErrorThreadLog::SetOnError(TNotifyTextEvent handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    onError_ = std::move(handler);
    hasOnError_ = static_cast<bool>(onError_);
}

void TErrorThreadLog::ReportErrors() {
    TNotifyTextEvent handler;
    {
        // The handler is copied under the lock and called outside it, so a handler that calls
        // AddLog or SetOnError does not block on the non-recursive mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        handler = onError_;
    }
    for (const std::string& text : outputLog_) {
        if (handler) {
            try {
                handler(this, text);
            } catch (...) {
                // An error handler that fails must not stop the reporting of the next errors.
            }
        }
    }
    // The texts are dropped after the pass even when no handler is set.
    outputLog_.clear();
}

void TErrorThreadLog::Execute() {
    LowerThreadPriority();
    while (!terminated_) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            outputLog_.insert(outputLog_.end(), myLog_.begin(), myLog_.end());
            myLog_.clear();
        }
        if (!outputLog_.empty()) {
            if (LogApplicationAlive()) {
                try {
                    LogRunOnMainThread([this] { ReportErrors(); });
                } catch (...) {
                }
            } else {
                outputLog_.clear();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    finished_ = true;
}
