/*
 * Runs the log's writer thread: AddLog, AddLogWith and AddLines append to queue_ under
 * queueMutex_, and Execute swaps the whole queue out, writes it to the file under fileMutex_ and
 * hands its lines to a TMemoLogThread made on first use. The counters queued_ and written_n_ let
 * Flush wait for its own lines, room_ holds callers back while the queue is at its limits, and
 * stopped_ sends later callers to WriteDirect.
 */
#include "ThreadLog.h"

#include <chrono>

#include "LogThreadSupport.h"
#include "MemoLogThread.h"
#include "xolib.h"

TThreadLog::TThreadLog(TLogFileTarget target) : target_(std::move(target)) {
    thread_ = std::thread([this] { Execute(); });
}

TThreadLog::~TThreadLog() {
    // Cleared first so that no FlushQueue from here on makes a new TMemoLogThread after Execute
    // has terminated its own.
    memo_ = nullptr;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Set under the queue lock so the writer's wait predicate cannot miss it.
        terminated_ = true;
    }
    wake_.notify_all();
    WaitForLogThread(thread_, finished_, true);
    // Lines that arrived while the thread was stopping.
    TLogBlock rest;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        std::swap(rest, queue_);
    }
    FlushQueue(rest);
}

void TThreadLog::WaitForRoom(std::unique_lock<std::mutex>& lock) {
    // Each pass wakes the writer and sleeps until it has swapped the queue out; once stopped_ is
    // set the caller stops waiting and writes directly.
    while (!stopped_ && (queue_.Text.size() >= MaxQueuedBytes || queue_.Count() >= MaxQueuedLines)) {
        wake_.notify_one();
        room_.wait(lock);
    }
}

void TThreadLog::NotifyIfFull() {
    if (queue_.Text.size() >= MaxQueuedBytes || queue_.Count() >= MaxQueuedLines) {
        wake_.notify_one();
    }
}

void TThreadLog::WriteDirect(std::string_view line) {
    TLogBlock block;
    block.Append(line);
    FlushQueue(block);
}

void TThreadLog::AddLog(std::string_view line) {
    AddLogWith(line, [] {});
}

void TThreadLog::AddLines(const std::vector<std::string>& lines) {
    std::unique_lock<std::mutex> lock(queueMutex_);
    // Room is checked per line, so a long list may be spread over several batches.
    for (const std::string& line : lines) {
        WaitForRoom(lock);
        if (stopped_) {
            lock.unlock();
            WriteDirect(line);
            lock.lock();
            continue;
        }
        queue_.Append(line);
        ++queued_;
        NotifyIfFull();
    }
}

void TThreadLog::FlushQueue(TLogBlock& block) {
    if (block.Empty()) {
        return;
    }
    try {
        std::lock_guard<std::mutex> lock(fileMutex_);
        if (!target_.LogFile.empty() && logToFile_) {
            WriteToLogFile(block, target_);
        }
    } catch (...) {
        // A batch that cannot be written is dropped; the next batch tries again.
    }
    try {
        ILogTextControl* memo = memo_;
        // The feeder thread is made on the first batch that reaches here, with the cut setting of
        // that moment.
        if (memo != nullptr && LogApplicationAlive()) {
            std::lock_guard<std::mutex> lock(memoThreadMutex_);
            if (!memoThread_) {
                memoThread_ = std::make_unique<TMemoLogThread>(memo, cutLogBlocks_);
            }
            memoThread_->SetToMemo(block.Lines());
        }
    } catch (...) {
    }
    block.Clear();
}

void TThreadLog::Execute() {
    LowerThreadPriority();
    TLogBlock batch;
    for (;;) {
        bool stop;
        std::uint64_t taken;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            // The 1 ms timeout wakes the writer even without a notification, so lines wait about a
            // millisecond at most; a full queue, a flush request or stop wakes it sooner.
            wake_.wait_for(lock, std::chrono::milliseconds(1), [this] {
                return terminated_ || flushAsked_ || queue_.Text.size() >= MaxQueuedBytes ||
                       queue_.Count() >= MaxQueuedLines;
            });
            flushAsked_ = false;
            std::swap(batch, queue_);
            // Every line queued so far is now in batch, so once it is flushed written_n_ may move
            // to this count.
            taken = queued_;
            stop = terminated_;
            if (stop) {
                // Later callers write their lines themselves.
                stopped_ = true;
            }
        }
        room_.notify_all();
        FlushQueue(batch);
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            written_n_ = taken;
        }
        written_.notify_all();
        if (stop) {
            break;
        }
    }
    // Moved out under the lock and terminated outside it, so SetMemo and SetCutLogBlocks do not
    // wait on memoThreadMutex_ while the feeder stops.
    std::unique_ptr<TMemoLogThread> memoThread;
    {
        std::lock_guard<std::mutex> lock(memoThreadMutex_);
        memoThread = std::move(memoThread_);
    }
    if (memoThread) {
        memoThread->Terminate(false);
    }
    finished_ = true;
}

void TThreadLog::Flush() {
    std::unique_lock<std::mutex> lock(queueMutex_);
    // Captured before the check: with queued_ at 5, the call returns once a batch taken at 5 or
    // more is done and written_n_ reaches 5.
    const std::uint64_t target = queued_;
    if (stopped_) {
        return;
    }
    flushAsked_ = true;
    wake_.notify_one();
    written_.wait(lock, [&] { return written_n_ >= target || stopped_; });
}

void TThreadLog::ClearLog() {
    if (!logToFile_) {
        return;
    }
    try {
        std::lock_guard<std::mutex> lock(fileMutex_);
        if (FileExists(target_.LogFile)) {
            EmptyLogFile(target_.LogFile);
        }
    } catch (...) {
    }
}

TLogFileTarget TThreadLog::Target() const {
    std::lock_guard<std::mutex> lock(fileMutex_);
    return target_;
}

void TThreadLog::SetPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(fileMutex_);
    target_.Path = path;
    // LogFile is rebuilt as the plain concatenation: "/var/log/" and "app.log" give
    // "/var/log/app.log".
    target_.LogFile = target_.Path + target_.LogName;
}

void TThreadLog::SetLogName(const std::string& name) {
    std::lock_guard<std::mutex> lock(fileMutex_);
    target_.LogName = name;
    target_.LogFile = target_.Path + target_.LogName;
}

void TThreadLog::SetLogFile(const std::string& path, const std::string& name, const std::string& file) {
    std::lock_guard<std::mutex> lock(fileMutex_);
    target_.Path = path;
    target_.LogName = name;
    target_.LogFile = file;
}

void TThreadLog::SetExpirationFilesDays(int days) {
    std::lock_guard<std::mutex> lock(fileMutex_);
    target_.ExpirationDays = days;
}

void TThreadLog::SetCutLogBlocks(bool value) {
    cutLogBlocks_ = value;
    std::lock_guard<std::mutex> lock(memoThreadMutex_);
    if (memoThread_) {
        memoThread_->SetCutLogBlocks(value);
    }
}

void TThreadLog::SetMemo(ILogTextControl* memo) {
    memo_ = memo;
    std::lock_guard<std::mutex> lock(memoThreadMutex_);
    if (memoThread_) {
        memoThread_->SetMemo(memo);
    }
}
