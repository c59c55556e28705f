/*
 * Feeds log lines from any thread to a text control on the main thread. SetToMemo queues lines
 * under the mutex. The worker moves them to buffer_, optionally cut by CutBlock, and runs
 * UpdateMemo through the main-thread hook, which shows them with ShowLines and empties buffer_.
 * Terminate stops and joins the worker.
 */
#include "MemoLogThread.h"

#include <chrono>

#include "LogThreadSupport.h"

TMemoLogThread::TMemoLogThread(ILogTextControl* memo, bool cutLogBlocks)
    : memo_(memo), cutLogBlocks_(cutLogBlocks), thread_([this] { Execute(); }) {}

TMemoLogThread::~TMemoLogThread() {
    Terminate(false);
}

void TMemoLogThread::Terminate(bool serveMainThread) {
    terminated_ = true;
    WaitForLogThread(thread_, finished_, serveMainThread);
}

void TMemoLogThread::SetToMemo(const std::vector<std::string>& lines) {
    std::lock_guard<std::mutex> lock(mutex_);
    toMemo_.insert(toMemo_.end(), lines.begin(), lines.end());
}

std::vector<std::string> TMemoLogThread::CutBlock(std::vector<std::string> lines) {
    std::size_t total = 0;
    for (const auto& l : lines) {
        total += l.size() + 1;
    }
    // total - 1 is the length of the lines joined by newlines: "ab" and "cd" give total 6 and a
    // joined length of 5.
    if (total == 0 || total - 1 <= MaxBlockChars) {
        return lines;
    }
    std::string joined;
    joined.reserve(MaxBlockChars + 8);
    bool first = true;
    for (const auto& l : lines) {
        if (!first) {
            joined.push_back('\n');
        }
        first = false;
        joined += l;
        // Joining stops once the limit is reached, so joined holds at least MaxBlockChars
        // characters and the index used below is in range.
        if (joined.size() >= MaxBlockChars) {
            break;
        }
    }
    std::size_t cut = MaxBlockChars;
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(joined[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    joined.resize(cut);
    // The marker is added after the cut, so the result can exceed MaxBlockChars by its seven
    // characters.
    joined += "**cut**";
    std::vector<std::string> result;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = joined.find('\n', start);
        if (nl == std::string::npos) {
            result.emplace_back(joined, start);
            break;
        }
        result.emplace_back(joined, start, nl - start);
        start = nl + 1;
    }
    return result;
}

void TMemoLogThread::ShowLines(ILogTextControl* memo, const std::vector<std::string>& lines) {
    memo->BeginUpdate();
    try {
        if (memo->LineCount() > MaxMemoLines) {
            memo->Clear();
        }
        memo->AppendLines(lines);
    } catch (...) {
        // EndUpdate runs on the error path too, so the control is not left in update mode.
        memo->EndUpdate();
        throw;
    }
    memo->EndUpdate();
    memo->ScrollToEnd();
}

void TMemoLogThread::UpdateMemo() {
    if (!LogApplicationAlive()) {
        // memo_ stays null from then on, and Execute no longer hands lines over.
        memo_ = nullptr;
    }
    ILogTextControl* memo = memo_;
    if (memo != nullptr) {
        try {
            ShowLines(memo, buffer_);
        } catch (...) {
            // A control that fails must not take the program down; the file has the lines.
        }
    }
    buffer_.clear();
}

void TMemoLogThread::Execute() {
    while (!terminated_) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (memo_ != nullptr && !toMemo_.empty()) {
                if (cutLogBlocks_) {
                    buffer_ = CutBlock(std::move(toMemo_));
                } else {
                    buffer_ = std::move(toMemo_);
                }
                // A moved-from vector is valid but unspecified; clearing it leaves it empty for
                // the next lines.
                toMemo_.clear();
            }
        }
        if (!buffer_.empty() && !terminated_ && LogApplicationAlive()) {
            try {
                LogRunOnMainThread([this] { UpdateMemo(); });
            } catch (...) {
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    finished_ = true;
}
