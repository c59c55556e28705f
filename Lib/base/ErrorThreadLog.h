/*
 * Declares the error reporter: a queue that AddLog fills under mutex_, a second list the worker
 * drains, and the handler with an atomic flag that can be read without the lock.
 */
#pragma once

// Reports error texts to the OnError handler, one call per text, on the main thread.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "uLog.h"

class TErrorThreadLog {
  public:
    TErrorThreadLog();
    ~TErrorThreadLog();
    TErrorThreadLog(const TErrorThreadLog&) = delete;
    TErrorThreadLog& operator=(const TErrorThreadLog&) = delete;

    void AddLog(const std::string& message);
    void SetOnError(TNotifyTextEvent handler);
    bool HasOnError() const { return hasOnError_; }
    void Terminate(bool serveMainThread);

  private:
    void Execute();
    void ReportErrors();

    std::mutex mutex_;
    std::vector<std::string> myLog_;
    std::vector<std::string> outputLog_;
    TNotifyTextEvent onError_;
    std::atomic<bool> hasOnError_{false};
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    // Declared last so that the worker, started in the constructor's initializer, sees the mutex,
    // lists and flags already built.
    std::thread thread_;
};
