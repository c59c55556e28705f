#pragma once

// The log's file writer: callers queue finished lines; a background thread takes the whole queue every
// millisecond and appends it to the file in one go, then hands the lines to the text-control feeder.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "LogFiles.h"
#include "uLog.h"

class TMemoLogThread;

class TThreadLog {
  public:
    explicit TThreadLog(TLogFileTarget target);
    // Stops the thread; every line still queued is written first.
    ~TThreadLog();
    TThreadLog(const TThreadLog&) = delete;
    TThreadLog& operator=(const TThreadLog&) = delete;

    void AddLog(std::string_view line);
    // Queues the line; whileLocked runs under the queue lock (the owner records its last line there, so that
    // the queue and that record stay in step without a second lock).
    template <typename F>
    void AddLogWith(std::string_view line, F&& whileLocked) {
        std::unique_lock<std::mutex> lock(queueMutex_);
        WaitForRoom(lock);
        if (stopped_) {
            lock.unlock();
            WriteDirect(line);
            std::lock_guard<std::mutex> again(queueMutex_);
            whileLocked();
            return;
        }
        queue_.Append(line);
        ++queued_;
        whileLocked();
        NotifyIfFull();
    }
    void AddLines(const std::vector<std::string>& lines);
    // Runs f under the queue lock.
    template <typename F>
    auto WithQueueLock(F&& f) {
        std::lock_guard<std::mutex> lock(queueMutex_);
        return f();
    }

    // Empties the file (keeping the byte-order mark); errors are swallowed.
    void ClearLog();
    // Returns when every line queued before the call is written (or dropped after a write error).
    void Flush();

    TLogFileTarget Target() const;
    void SetPath(const std::string& path);
    void SetLogName(const std::string& name);
    void SetLogFile(const std::string& path, const std::string& name, const std::string& file);
    void SetExpirationFilesDays(int days);
    bool LogToFile() const { return logToFile_; }
    void SetLogToFile(bool value) { logToFile_ = value; }
    bool CutLogBlocks() const { return cutLogBlocks_; }
    void SetCutLogBlocks(bool value);
    TLogTypes LogTypes() const { return TLogTypes(logTypes_.load()); }
    void SetLogTypes(TLogTypes value) { logTypes_ = value; }
    ILogTextControl* Memo() const { return memo_; }
    void SetMemo(ILogTextControl* memo);

    // Queue limits: a caller that finds the queue this full waits until the writer has taken it, which keeps
    // memory bounded when lines come faster than the disk takes them.
    static constexpr std::size_t MaxQueuedBytes = 1 << 20;
    static constexpr std::size_t MaxQueuedLines = 8192;

  private:
    void Execute();
    void FlushQueue(TLogBlock& block);
    void WaitForRoom(std::unique_lock<std::mutex>& lock);
    void NotifyIfFull();
    void WriteDirect(std::string_view line);

    mutable std::mutex queueMutex_;
    std::condition_variable wake_;     // writer: queue full, flush asked or stop
    std::condition_variable room_;     // callers: the queue was taken
    std::condition_variable written_;  // Flush: a batch is done
    TLogBlock queue_;
    std::uint64_t queued_ = 0;     // lines queued so far
    std::uint64_t written_n_ = 0;  // lines handled so far
    bool flushAsked_ = false;
    bool terminated_ = false;
    bool stopped_ = false;

    mutable std::mutex fileMutex_;  // the file and the target
    TLogFileTarget target_;
    std::atomic<bool> logToFile_{true};
    std::atomic<bool> cutLogBlocks_{true};
    std::atomic<TLogTypes> logTypes_{};
    std::atomic<ILogTextControl*> memo_{nullptr};
    std::mutex memoThreadMutex_;
    std::unique_ptr<TMemoLogThread> memoThread_;

    std::thread thread_;
    std::atomic<bool> finished_{false};
};
