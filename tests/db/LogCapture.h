/*
 * Plugs an in-memory line store into a TLog as its memo. A test constructs TLogCapture, lets code
 * log through its log member, and then searches or dumps the captured lines. The log has file
 * output, dates and identifiers turned off, keeps the type in each line and enables four log
 * types.
 */
#pragma once

// A single-threaded log that keeps its lines in memory, so that tests can check what a component logged.

#include <algorithm>
#include <string>
#include <vector>

#include "uLog.h"

class TCapturedLines : public ILogTextControl {
  public:
    void BeginUpdate() override {}
    void EndUpdate() override {}
    int LineCount() const override { return static_cast<int>(lines.size()); }
    void Clear() override { lines.clear(); }
    void AppendLines(const std::vector<std::string>& more) override {
        lines.insert(lines.end(), more.begin(), more.end());
    }
    void ScrollToEnd() override {}
    std::vector<std::string> lines;
};

class TLogCapture {
  public:
    TLogCapture() : log(false) {
        log.SetLogToFile(false);
        log.SetLogDate(false);
        log.SetLogTheType(true);
        log.SetLogIdentifier(false);
        log.SetLogTypes({ltStandard, ltError, ltDebug, ltImportant});
        log.SetMemo(&memo);
    }
    // Detaches the memo while both members still exist, so the log keeps no pointer to it.
    ~TLogCapture() { log.SetMemo(nullptr); }
    // Lines that contain the text.
    int Count(const std::string& text) const {
        // Counts lines that contain the text anywhere; an empty text matches every line.
        return static_cast<int>(
            std::count_if(memo.lines.begin(), memo.lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    bool Has(const std::string& text) const { return Count(text) > 0; }
    std::string All() const {
        std::string all;
        for (const auto& l : memo.lines) {
            all += l + "\n";
        }
        return all;
    }
    TCapturedLines memo;
    TLog log;
};
