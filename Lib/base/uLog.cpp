/*
 * Implements TLog: each call is filtered by the level set, decorated with optional date, level
 * label and identifier, and then written. In multi-threaded mode the line goes to a TThreadLog
 * writer and errors also go to a TErrorThreadLog that calls OnError. In single-threaded mode the
 * calling thread writes the file, calls OnError and feeds the memo itself, all under critSectLog.
 * Flags are atomics; strings, handlers and the file target sit under settingsMutex, and path
 * settings are also passed to the writer, which keeps its own live target. StopThreads switches a
 * log from the first mode to the second, and AppLog is the process-wide instance.
 */
#include "uLog.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "ErrorThreadLog.h"
#include "LogFiles.h"
#include "LogThreadSupport.h"
#include "MemoLogThread.h"
#include "ProgramFolder.h"
#include "ThreadLog.h"
#include "XODateTime.h"
#include "xolib.h"

// Indexed by TLogType ordinal. GetLog finds lines by these exact texts between bars, so a changed
// label no longer matches lines already in a file.
const char* const LogTypeNames[LogTypeCount] = {"Standard ", "XML      ", "Compiler ",
                                                "Error    ", "Test     ", "Debug    ",
                                                "Engine   ", "Interface", "Important"};

namespace {

// Readers on other threads may hold a reference while a program installs new hooks, so an installed set is
// never freed before the process ends.
std::mutex gHooksMutex;
// Owns every set ever installed; gHooks points at the newest one.
std::vector<std::unique_ptr<LogGuiHooks>> gHookSets;
// Read without the mutex by GetLogGuiHooks; null until the first SetLogGuiHooks.
std::atomic<const LogGuiHooks*> gHooks{nullptr};
// Holds only empty functions, so callers must test each function before calling it.
const LogGuiHooks gNoHooks;

// Starts at 1 so that the zero logId of a fresh PictureCache never matches a real log.
std::atomic<std::uint64_t> gNextLogId{1};

long CurrentThreadId() {
    // Kernel thread id, fetched once per thread and then served from the thread-local copy.
    thread_local long id = static_cast<long>(::syscall(SYS_gettid));
    return id;
}

// Per thread, the date picture of the log it used last, so that the hot path reads no shared string.
struct PictureCache {
    // Both start at 0 while ids and versions start at 1, so the first Picture call on a thread
    // always fills the cache.
    std::uint64_t logId = 0;
    std::uint64_t version = 0;
    std::string picture;
};

// Reusable per-thread buffers of the hot path. At exit the main thread destroys its thread-local objects
// before the objects with static storage, whose destructors may still log; the flag (trivially destroyed, so
// readable until the thread is gone) tells that the buffers can no longer be used.
thread_local bool tBuffersGone = false;
struct ThreadBuffers {
    std::string line;
    PictureCache picture;
    ~ThreadBuffers() { tBuffersGone = true; }
};
thread_local ThreadBuffers tBuffers;

// Null after this thread's buffers were destroyed; callers then fall back to a local string or
// FreshPicture.
ThreadBuffers* CurrentThreadBuffers() {
    return tBuffersGone ? nullptr : &tBuffers;
}

}  // namespace

// Appends rather than replaces, so a reference returned earlier by GetLogGuiHooks stays valid.
void SetLogGuiHooks(LogGuiHooks hooks) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    gHookSets.push_back(std::make_unique<LogGuiHooks>(std::move(hooks)));
    gHooks = gHookSets.back().get();
}

// Lock-free; the returned reference lives until the process ends.
const LogGuiHooks& GetLogGuiHooks() {
    const LogGuiHooks* hooks = gHooks.load();
    return hooks != nullptr ? *hooks : gNoHooks;
}

struct TLog::Impl {
    // Cleared by StopThreads; AddLog reads it without a lock to choose its path.
    std::atomic<bool> multiThreaded;
    // Unique per TLog, so a thread that logs to two logs refills its cached picture when it
    // switches.
    const std::uint64_t id = gNextLogId++;
    // Recursive because AddLog calls OnError and the memo while holding it, and those may log
    // again on the same thread.
    std::recursive_mutex critSectLog;

    mutable std::mutex settingsMutex;  // the strings and handlers below
    std::string dateFormat = "dd-mm-yyyy hh:nn:ss.zzz";
    // Bumped by SetDateFormat; Picture compares it with a thread's cached version to know when to
    // rebuild.
    std::atomic<std::uint64_t> dateFormatVersion{1};
    std::string lastLogLine;
    TLogFileTarget target;  // single-threaded mode; in multi-threaded mode the writer holds the live copy
    TNotifyTextEvent onError;
    TExceptionEvent onException;

    std::atomic<bool> logDate{false};
    std::atomic<bool> logTheType{false};
    std::atomic<bool> logIdentifier{false};
    std::atomic<bool> identifyWithThreadID{false};
    std::atomic<bool> shutUp{false};
    // Empty by default: AddLog drops every line until SetLogTypes includes a level.
    std::atomic<TLogTypes> logTypes{};
    std::atomic<bool> logToFile{true};
    std::atomic<bool> cutLogBlocks{false};
    std::atomic<int> expirationDays{0};
    // Mirrors whether onError is set, so the multi-threaded path can test it without
    // settingsMutex.
    std::atomic<bool> hasOnError{false};
    std::atomic<ILogTextControl*> memo{nullptr};

    // Both exist only in multi-threaded mode: made by the constructor, reset by StopThreads.
    std::unique_ptr<TThreadLog> threadLog;
    std::unique_ptr<TErrorThreadLog> errorThreadLog;

    explicit Impl(bool mt) : multiThreaded(mt) {}

    // Builds the picture anew on each call; with the default format it yields "dd-mm-yyyy
    // hh:nn:ss.zzz | ".
    std::string FreshPicture() {
        std::lock_guard<std::mutex> lock(settingsMutex);
        return dateFormat + " | ";
    }

    // The acquire load pairs with the release add in SetDateFormat. The version is read again
    // under the lock so the stored version matches the string copied with it.
    const std::string& Picture(PictureCache& cache) {
        const std::uint64_t v = dateFormatVersion.load(std::memory_order_acquire);
        if (cache.logId != id || cache.version != v) {
            std::lock_guard<std::mutex> lock(settingsMutex);
            cache.picture = dateFormat + " | ";
            cache.version = dateFormatVersion.load();
            cache.logId = id;
        }
        return cache.picture;
    }

    // Segments come in this order, each closed by " | ": date, nine-character label, identifier,
    // then the message, e.g. "<date> | Error     | 4711 | text".
    void BuildLine(std::string& out, TLogType type, const std::string& message,
                   const std::string& identifier) {
        out.clear();
        if (logDate) {
            if (ThreadBuffers* buffers = CurrentThreadBuffers()) {
                AppendFormatDateTime(out, Picture(buffers->picture), Now(), FormatSettings);
            } else {
                AppendFormatDateTime(out, FreshPicture(), Now(), FormatSettings);
            }
        }
        if (logTheType) {
            out += LogTypeNames[type];
            out += " | ";
        }
        if (logIdentifier) {
            // The thread id replaces only an empty identifier; a given identifier always wins.
            if (identifyWithThreadID && identifier.empty()) {
                out += std::to_string(CurrentThreadId());
            } else {
                out += identifier;
            }
            out += " | ";
        }
        out += message;
    }

    // While the writer runs, its copy is the live one, because the writer may have moved the file
    // to a fallback folder.
    TLogFileTarget CurrentTarget() {
        if (threadLog) {
            return threadLog->Target();
        }
        std::lock_guard<std::mutex> lock(settingsMutex);
        return target;
    }
};

// The default folder and name come from the program file. The writer thread starts with a copy of
// that target, so later path changes must be forwarded to it.
TLog::TLog(bool MultiThreaded) : impl_(std::make_unique<Impl>(MultiThreaded)) {
    std::string folder, name;
    GetDefaultLogLocation(ProgramFileName(), folder, name);
    impl_->target.Path = folder;
    impl_->target.LogName = name;
    impl_->target.LogFile = folder + name;
    if (MultiThreaded) {
        impl_->threadLog = std::make_unique<TThreadLog>(impl_->target);
        impl_->errorThreadLog = std::make_unique<TErrorThreadLog>();
    }
}

// A second call returns at once. The memo is cleared first so no line is handed to a control
// during shut-down.
void TLog::StopThreads() {
    Impl& d = *impl_;
    std::lock_guard<std::recursive_mutex> lock(d.critSectLog);
    if (!d.multiThreaded) {
        return;
    }
    // Cleared before the threads go, so AddLog calls from now on take the direct, single-threaded
    // path.
    d.multiThreaded = false;
    d.memo = nullptr;
    if (d.threadLog) {
        d.threadLog->SetMemo(nullptr);
        // Taken before the writer is destroyed, so direct writes continue in the same file,
        // including a fallback folder.
        const TLogFileTarget live = d.threadLog->Target();
        d.threadLog.reset();
        std::lock_guard<std::mutex> s(d.settingsMutex);
        d.target = live;
    }
    if (d.errorThreadLog) {
        d.errorThreadLog->Terminate(true);
        d.errorThreadLog.reset();
    }
}

// The memo is detached before the writer is destroyed, so the writer hands no more lines to the
// control.
TLog::~TLog() {
    if (impl_->threadLog) {
        impl_->threadLog->SetMemo(nullptr);
        impl_->threadLog.reset();
    }
    if (impl_->errorThreadLog) {
        impl_->errorThreadLog->Terminate(true);
        impl_->errorThreadLog.reset();
    }
}

// Decorates only: no level filtering and no output. The vector AddLog uses it to build lines
// before handing them over.
std::string TLog::FormatLogLine(TLogType ALogType, const std::string& AMessage,
                                const std::string& AIdentifier) const {
    std::string line;
    impl_->BuildLine(line, ALogType, AMessage, AIdentifier);
    return line;
}

void TLog::AddLog(TLogType ALogType, const std::string& AMessage, const std::string& AIdentifier) {
    Impl& d = *impl_;
    // A relaxed load is enough: a change of levels only needs to become visible eventually.
    if (!d.logTypes.load(std::memory_order_relaxed).Contains(ALogType)) {
        return;
    }
    if (d.multiThreaded) {
        std::string spare;
        ThreadBuffers* buffers = CurrentThreadBuffers();
        // Reuses the thread's buffer to avoid an allocation per line; spare serves threads whose
        // buffers are gone.
        std::string& line = buffers != nullptr ? buffers->line : spare;
        d.BuildLine(line, ALogType, AMessage, AIdentifier);
        // An error reaches OnError once: through the error thread, on the main thread.
        if (ALogType == ltError && d.hasOnError) {
            // The error thread gets the bare message, not the decorated line.
            d.errorThreadLog->AddLog(AMessage);
        }
        // In this mode lastLogLine is assigned through the writer's callback; LastLogLine and
        // ClearLog reach it through WithQueueLock.
        d.threadLog->AddLogWith(line, [&] { d.lastLogLine.assign(AMessage); });
        return;
    }
    // Held to the end, so concurrent callers write whole lines in turn.
    std::lock_guard<std::recursive_mutex> lock(d.critSectLog);
    std::string line;
    d.BuildLine(line, ALogType, AMessage, AIdentifier);
    // The handler is copied under settingsMutex and called after the lock is released, so it may
    // call setters without deadlocking on that non-recursive mutex.
    TNotifyTextEvent onError;
    {
        std::lock_guard<std::mutex> s(d.settingsMutex);
        d.lastLogLine = AMessage;
        if (ALogType == ltError) {
            onError = d.onError;
        }
    }
    if (onError) {
        onError(this, AMessage);
    }
    // Copied so the write runs without settingsMutex; WriteToLogFile gets the copy by reference
    // and may change it.
    TLogFileTarget target;
    {
        std::lock_guard<std::mutex> s(d.settingsMutex);
        target = d.target;
    }
    // With no file name or LogToFile off nothing is written, but the memo still gets the line.
    if (!target.LogFile.empty() && d.logToFile) {
        WriteToLogFile(line, target);
        std::lock_guard<std::mutex> s(d.settingsMutex);
        // The writer may have fallen back to another folder.
        d.target.Path = target.Path;
        d.target.LogFile = target.LogFile;
    }
    if (ILogTextControl* memo = d.memo) {
        TMemoLogThread::ShowLines(memo, {line});
    }
}

// In single-threaded mode each message goes through the single-line AddLog. Otherwise all lines
// are built first and handed to the writer in one call, and errors reach the error thread as
// decorated lines.
void TLog::AddLog(TLogType ALogType, const std::vector<std::string>& AMessages,
                  const std::string& AIdentifier) {
    Impl& d = *impl_;
    if (!d.logTypes.load().Contains(ALogType)) {
        return;
    }
    if (!d.multiThreaded) {
        for (const std::string& m : AMessages) {
            AddLog(ALogType, m, AIdentifier);
        }
        return;
    }
    std::vector<std::string> lines;
    lines.reserve(AMessages.size());
    for (const std::string& m : AMessages) {
        lines.push_back(FormatLogLine(ALogType, m, AIdentifier));
        if (ALogType == ltError && d.hasOnError) {
            d.errorThreadLog->AddLog(lines.back());
        }
    }
    d.threadLog->AddLines(lines);
}

// Flushes first so the file holds every queued line. It reads the next-to-last name from
// ListLogFiles, then the current file, and keeps lines that carry the identifier tag and a tag of
// a requested level.
void TLog::GetLog(TLogTypes RequestedLogTypes, const std::string& AIdentifier,
                  std::vector<std::string>& LogResult) {
    AddLog(ltDebug, "Getting log");
    Flush();
    const std::string file = LogFile();
    std::string folder;
    SplitFileName(file, &folder, nullptr, nullptr);
    // A read error is logged, not thrown; the target vector then keeps what it had.
    auto load = [&](const std::string& path, std::vector<std::string>& into) {
        AddLogFmt(ltDebug, "Loading file %s", path);
        try {
            LoadStringsFromUTF8File(path, into);
        } catch (const std::exception& e) {
            AddLogFmt(ltError, "Error on opening file %s: %s", path, e.what());
        }
    };
    std::vector<std::string> names = ListLogFiles(file);
    // With fewer than two files only the current file is read.
    if (names.size() < 2) {
        load(file, LogResult);
    } else {
        load(folder + names[names.size() - 2], LogResult);
        std::vector<std::string> current;
        load(file, current);
        LogResult.insert(LogResult.end(), current.begin(), current.end());
    }
    AddLogFmt(ltDebug, "Loglines before filter %d", static_cast<int>(LogResult.size()));
    // E.g. identifier "A7" gives "| A7 |", so only lines written with LogIdentifier on can match.
    const std::string idTag = "| " + AIdentifier + " |";
    std::vector<std::string> typeTags;
    for (int t = 0; t < LogTypeCount; ++t) {
        if (RequestedLogTypes.Contains(static_cast<TLogType>(t))) {
            // E.g. ltError gives "| Error     |".
            typeTags.push_back(std::string("| ") + LogTypeNames[t] + " |");
        }
    }
    std::vector<std::string> kept;
    for (const std::string& line : LogResult) {
        if (line.find(idTag) == std::string::npos) {
            continue;
        }
        for (const std::string& tag : typeTags) {
            // A line without a date starts with its label, which has no bar before it.
            if (line.find(tag) != std::string::npos || line.starts_with(std::string_view(tag).substr(2))) {
                kept.push_back(line);
                break;
            }
        }
    }
    LogResult = std::move(kept);
    AddLogFmt(ltDebug, "Loglines after filter %d", static_cast<int>(LogResult.size()));
}

// lastLogLine is cleared under settingsMutex and under the queue lock, because the two modes guard
// it with different locks. File errors in the direct path are swallowed.
void TLog::ClearLog() {
    {
        std::lock_guard<std::mutex> s(impl_->settingsMutex);
        impl_->lastLogLine.clear();
    }
    if (impl_->threadLog) {
        // Clears the line the writer's callback sets, under the same queue lock.
        impl_->threadLog->WithQueueLock([this] { impl_->lastLogLine.clear(); });
        impl_->threadLog->ClearLog();
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(impl_->critSectLog);
    try {
        const TLogFileTarget t = impl_->CurrentTarget();
        if (impl_->logToFile && FileExists(t.LogFile)) {
            EmptyLogFile(t.LogFile);
        }
    } catch (...) {
    }
}

void TLog::CleanUpLogFiles() {
    DeleteExpiredLogFiles(LogFile(), ExpirationFilesDays());
}

// Logs first, then shows the error box or writes to standard error, then calls OnException. The
// handler is copied under settingsMutex and called outside it.
void TLog::HandleApplicationException(const std::exception& E) {
    AddLogFmt(ltError, "Exception raised: '%s'", std::string(E.what()));
    if (!ShutUp()) {
        const LogGuiHooks& hooks = GetLogGuiHooks();
        if (hooks.ShowErrorBox) {
            hooks.ShowErrorBox(E.what());
        } else {
            std::fprintf(stderr, "%s\n", E.what());
        }
    }
    TExceptionEvent handler;
    {
        std::lock_guard<std::mutex> s(impl_->settingsMutex);
        handler = impl_->onException;
    }
    if (handler) {
        handler(this, E);
    }
}

std::string TLog::DateFormat() const {
    std::lock_guard<std::mutex> s(impl_->settingsMutex);
    return impl_->dateFormat;
}

// The string changes under the lock before the version is raised, so a thread that sees the new
// version finds the new string.
void TLog::SetDateFormat(const std::string& value) {
    std::lock_guard<std::mutex> s(impl_->settingsMutex);
    impl_->dateFormat = value;
    impl_->dateFormatVersion.fetch_add(1, std::memory_order_release);
}

bool TLog::LogDate() const {
    return impl_->logDate;
}
void TLog::SetLogDate(bool value) {
    impl_->logDate = value;
}
bool TLog::LogTheType() const {
    return impl_->logTheType;
}
void TLog::SetLogTheType(bool value) {
    impl_->logTheType = value;
}
bool TLog::LogIdentifier() const {
    return impl_->logIdentifier;
}
void TLog::SetLogIdentifier(bool value) {
    impl_->logIdentifier = value;
}
bool TLog::IdentifyWithThreadID() const {
    return impl_->identifyWithThreadID;
}
void TLog::SetIdentifyWithThreadID(bool value) {
    impl_->identifyWithThreadID = value;
}
bool TLog::ShutUp() const {
    return impl_->shutUp;
}
void TLog::SetShutUp(bool value) {
    impl_->shutUp = value;
}
TLogTypes TLog::LogTypes() const {
    return impl_->logTypes.load(std::memory_order_relaxed);
}

// The writer keeps its own copies of the settings that affect writing, so each such setter also
// forwards the value.
void TLog::SetLogTypes(TLogTypes value) {
    impl_->logTypes = value;
    if (impl_->threadLog) {
        impl_->threadLog->SetLogTypes(value);
    }
}

bool TLog::LogToFile() const {
    return impl_->logToFile;
}

void TLog::SetLogToFile(bool value) {
    impl_->logToFile = value;
    if (impl_->threadLog) {
        impl_->threadLog->SetLogToFile(value);
    }
}

bool TLog::CutLogBlocks() const {
    return impl_->cutLogBlocks;
}

void TLog::SetCutLogBlocks(bool value) {
    impl_->cutLogBlocks = value;
    if (impl_->threadLog) {
        impl_->threadLog->SetCutLogBlocks(value);
    }
}

int TLog::ExpirationFilesDays() const {
    return impl_->expirationDays;
}

// Stored as the atomic, in the direct target, and in the writer, so both modes delete with the
// same expiry.
void TLog::SetExpirationFilesDays(int value) {
    impl_->expirationDays = value;
    {
        std::lock_guard<std::mutex> s(impl_->settingsMutex);
        impl_->target.ExpirationDays = value;
    }
    if (impl_->threadLog) {
        impl_->threadLog->SetExpirationFilesDays(value);
    }
}

std::string TLog::Path() const {
    return impl_->CurrentTarget().Path;
}

// A trailing '/' is added unless the value is empty, e.g. "/var/log" becomes "/var/log/"; an empty
// value leaves LogFile equal to LogName.
void TLog::SetPath(const std::string& value) {
    TLogFileTarget t;
    {
        std::lock_guard<std::mutex> s(impl_->settingsMutex);
        impl_->target.Path = AddTrailingBackslash(value);
        impl_->target.LogFile = impl_->target.Path + impl_->target.LogName;
        t = impl_->target;
    }
    if (impl_->threadLog) {
        impl_->threadLog->SetLogFile(t.Path, t.LogName, t.LogFile);
    }
}

std::string TLog::LogName() const {
    return impl_->CurrentTarget().LogName;
}

// An empty name is ignored, so LogFile always keeps a file name.
void TLog::SetLogName(const std::string& value) {
    if (value.empty()) {
        return;
    }
    TLogFileTarget t;
    {
        std::lock_guard<std::mutex> s(impl_->settingsMutex);
        impl_->target.LogName = value;
        impl_->target.LogFile = impl_->target.Path + impl_->target.LogName;
        t = impl_->target;
    }
    if (impl_->threadLog) {
        impl_->threadLog->SetLogFile(t.Path, t.LogName, t.LogFile);
    }
}

std::string TLog::LogFile() const {
    return impl_->CurrentTarget().LogFile;
}

// The writer's callback sets lastLogLine under the queue lock, so it is read under that lock while
// the writer runs.
std::string TLog::LastLogLine() const {
    if (impl_->threadLog) {
        return impl_->threadLog->WithQueueLock([this] { return impl_->lastLogLine; });
    }
    std::lock_guard<std::mutex> s(impl_->settingsMutex);
    return impl_->lastLogLine;
}

ILogTextControl* TLog::Memo() const {
    return impl_->memo;
}

void TLog::SetMemo(ILogTextControl* value) {
    impl_->memo = value;
    if (impl_->threadLog) {
        impl_->threadLog->SetMemo(value);
    }
}

// hasOnError is set under the same lock as onError, so both change together for readers that take
// the lock.
void TLog::SetOnError(TNotifyTextEvent value) {
    {
        std::lock_guard<std::mutex> s(impl_->settingsMutex);
        impl_->onError = value;
        impl_->hasOnError = static_cast<bool>(value);
    }
    if (impl_->errorThreadLog) {
        impl_->errorThreadLog->SetOnError(std::move(value));
    }
}

void TLog::SetOnException(TExceptionEvent value) {
    std::lock_guard<std::mutex> s(impl_->settingsMutex);
    impl_->onException = std::move(value);
}

void TLog::Flush() {
    if (impl_->threadLog) {
        impl_->threadLog->Flush();
    }
}

TLog& AppLog() {
    // Made once and never destroyed: objects with static storage that were made before the log may still log
    // while they are destroyed. At exit its threads stop after writing every queued line, and later lines are
    // written directly.
    static TLog* const log = [] {
        // Released on purpose: no destructor ever runs for this object.
        TLog* made = std::make_unique<TLog>(true).release();
        // Registered during the first call; the handler calls AppLog again and gets the object
        // already made.
        std::atexit([] { AppLog().StopThreads(); });
        return made;
    }();
    return *log;
}
