#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "PelvanDatabase.h"
#include "TestDatabase.h"
#include "uLog.h"

// Keeps every log line of a session, so that a test can count the statements it sent.
class TRecordingLogControl : public ILogTextControl {
  public:
    void BeginUpdate() override {}
    void EndUpdate() override {}
    // Never reports a full control, so that nothing is cleared.
    int LineCount() const override { return 0; }
    void Clear() override {}
    void AppendLines(const std::vector<std::string>& lines) override {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.insert(lines_.end(), lines.begin(), lines.end());
    }
    void ScrollToEnd() override {}

    // Lines that contain the text.
    int Count(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A fresh database with a connected session that logs every statement to a recorder.
class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.SetLogToFile(false);
        log.SetLogDate(false);
        log.SetLogTypes({ltDebug, ltError});
        log.SetMemo(&recorder);
        db.ConfigureSession(session);
        session.SetDatabaseName("testDatabase");
        session.SetLogTo(log);
        session.Connect();
    }
    void TearDown() override {
        for (int key = 1; key <= TFbBaseDatabase::PoolSize; ++key) {
            EXPECT_FALSE(session.PoolEntry(key).InUse()) << "pooled query " << key << " left open";
        }
        session.DisConnect();
        log.SetMemo(nullptr);
    }

    // Statements sent by the session whose text contains the fragment.
    int Sent(const std::string& fragment) { return recorder.Count(fragment); }

    TTestDatabase db;
    TLog log{false};
    TRecordingLogControl recorder;
    TPelvanDatabase session;
};
