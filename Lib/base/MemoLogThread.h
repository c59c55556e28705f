#pragma once

// Feeds a text control with log lines in batches, on the main thread.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "uLog.h"

class TMemoLogThread {
  public:
    TMemoLogThread(ILogTextControl* memo, bool cutLogBlocks);
    ~TMemoLogThread();
    TMemoLogThread(const TMemoLogThread&) = delete;
    TMemoLogThread& operator=(const TMemoLogThread&) = delete;

    // Appends the lines to those waiting to be shown.
    void SetToMemo(const std::vector<std::string>& lines);
    void SetMemo(ILogTextControl* memo) { memo_ = memo; }
    ILogTextControl* Memo() const { return memo_; }
    void SetCutLogBlocks(bool value) { cutLogBlocks_ = value; }
    bool CutLogBlocks() const { return cutLogBlocks_; }
    // Asks the thread to stop and waits for it.
    void Terminate(bool serveMainThread);

    static constexpr std::size_t MaxBlockChars = 32768;
    static constexpr int MaxMemoLines = 2000;

    // Shows the lines in the control (main thread): empties it first when it holds more than MaxMemoLines.
    static void ShowLines(ILogTextControl* memo, const std::vector<std::string>& lines);
    // The lines, cut to MaxBlockChars characters followed by "**cut**" when joined they are longer.
    static std::vector<std::string> CutBlock(std::vector<std::string> lines);

  private:
    void Execute();
    void UpdateMemo();

    std::atomic<ILogTextControl*> memo_;
    std::atomic<bool> cutLogBlocks_;
    std::mutex mutex_;
    std::vector<std::string> toMemo_;
    std::vector<std::string> buffer_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};
