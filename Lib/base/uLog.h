#pragma once

// The running log of every program: one process-wide TLog (AppLog) that filters by level, decorates the line
// and hands it to a low-priority writer thread. The library knows nothing of windows: a text control and the
// hand-over to the GUI's main thread are small interfaces that a program installs.

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Format.h"

enum TLogType : std::uint8_t {
    ltStandard,
    ltXML,
    ltCompiler,
    ltError,
    ltTest,
    ltDebug,
    ltEngine,
    ltInterface,
    ltImportant
};

constexpr int LogTypeCount = 9;

// The level label inside a log line, always nine characters.
extern const char* const LogTypeNames[LogTypeCount];

// A set of levels; bit n stands for ordinal n.
class TLogTypes {
  public:
    constexpr TLogTypes() = default;
    constexpr TLogTypes(std::initializer_list<TLogType> types) {
        for (TLogType t : types) {
            bits_ |= static_cast<std::uint16_t>(1u << t);
        }
    }
    constexpr bool Contains(TLogType t) const { return (bits_ >> t) & 1u; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr void Include(TLogType t) { bits_ |= static_cast<std::uint16_t>(1u << t); }
    constexpr void Exclude(TLogType t) { bits_ &= static_cast<std::uint16_t>(~(1u << t)); }
    constexpr bool operator==(const TLogTypes&) const = default;

  private:
    std::uint16_t bits_ = 0;
};

// An event that takes a sender and a text: engines report progress through it and never touch a window.
using TNotifyTextEvent = std::function<void(const void* Sender, const std::string& AText)>;

// Called after an unhandled exception was logged (and shown).
using TExceptionEvent = std::function<void(const void* Sender, const std::exception& E)>;

// A multi-line text control that shows log lines. Every call arrives on the main thread (through the
// installed main-thread invoker) or, in single-threaded mode, on the thread that logs.
class ILogTextControl {
  public:
    virtual ~ILogTextControl() = default;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual int LineCount() const = 0;
    virtual void Clear() = 0;
    virtual void AppendLines(const std::vector<std::string>& lines) = 0;
    // Puts the caret on the last character so that the control shows the end.
    virtual void ScrollToEnd() = 0;
};

// How the log's threads reach the GUI. A program with windows installs these at start-up; without them the
// work runs directly on the calling thread and errors are written to standard error.
struct LogGuiHooks {
    // Runs the function on the main thread and waits until it has run.
    std::function<void(const std::function<void()>&)> RunOnMainThread;
    // True while the application object exists and is not being destroyed.
    std::function<bool()> ApplicationAlive;
    // Shows a message in a modal error box with an OK button.
    std::function<void(const std::string& message)> ShowErrorBox;
    // Runs whatever main-thread work is pending (for Qt: QCoreApplication::processEvents). Called repeatedly
    // on the thread that destroys a log while it waits for the log's threads, so that a hand-over those
    // threads are waiting for can still complete.
    std::function<void()> ProcessMainThreadEvents;
};

void SetLogGuiHooks(LogGuiHooks hooks);
const LogGuiHooks& GetLogGuiHooks();

class TThreadLog;
class TErrorThreadLog;

class TLog {
  public:
    explicit TLog(bool MultiThreaded);
    ~TLog();
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    void AddLog(TLogType ALogType, const std::string& AMessage, const std::string& AIdentifier = "");
    void AddLog(TLogType ALogType, const std::vector<std::string>& AMessages,
                const std::string& AIdentifier = "");
    template <typename... Args>
    void AddLogFmt(TLogType ALogType, const std::string& AMessage, const Args&... args) {
        if (LogTypes().Contains(ALogType)) {
            AddLog(ALogType, Format(AMessage, args...));
        }
    }
    template <typename... Args>
    void AddLogFmtId(TLogType ALogType, const std::string& AIdentifier, const std::string& AMessage,
                     const Args&... args) {
        if (LogTypes().Contains(ALogType)) {
            AddLog(ALogType, Format(AMessage, args...), AIdentifier);
        }
    }

    std::string FormatLogLine(TLogType ALogType, const std::string& AMessage,
                              const std::string& AIdentifier) const;
    void GetLog(TLogTypes RequestedLogTypes, const std::string& AIdentifier,
                std::vector<std::string>& LogResult);
    void ClearLog();
    void CleanUpLogFiles();

    // Logs an exception that reached the GUI event loop, shows it unless ShutUp, then calls OnException.
    void HandleApplicationException(const std::exception& E);

    // Properties.
    std::string DateFormat() const;
    void SetDateFormat(const std::string& value);
    bool LogDate() const;
    void SetLogDate(bool value);
    bool LogTheType() const;
    void SetLogTheType(bool value);
    bool LogIdentifier() const;
    void SetLogIdentifier(bool value);
    bool IdentifyWithThreadID() const;
    void SetIdentifyWithThreadID(bool value);
    bool ShutUp() const;
    void SetShutUp(bool value);
    TLogTypes LogTypes() const;
    void SetLogTypes(TLogTypes value);
    bool LogToFile() const;
    void SetLogToFile(bool value);
    bool CutLogBlocks() const;
    void SetCutLogBlocks(bool value);
    int ExpirationFilesDays() const;
    void SetExpirationFilesDays(int value);
    // Folder of the log file; always ends in the path separator when not empty.
    std::string Path() const;
    void SetPath(const std::string& value);
    std::string LogName() const;
    void SetLogName(const std::string& value);
    // Full path: Path() + LogName().
    std::string LogFile() const;
    std::string LastLogLine() const;
    ILogTextControl* Memo() const;
    void SetMemo(ILogTextControl* value);
    void SetOnError(TNotifyTextEvent value);
    void SetOnException(TExceptionEvent value);

    // Writes every queued line now (used at shut-down and by tests that read the file).
    void Flush();
    // Writes every queued line and stops the worker threads; later lines are written by the calling thread,
    // as in single-threaded mode.
    void StopThreads();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The one log of the process, multi-threaded. A program calls it first thing in main(), so that it exists
// before any window. It is never destroyed: at exit its threads stop after writing every queued line.
TLog& AppLog();
