/*
 * Tests TLog, the logger, against a temporary program folder, in single-threaded (constructed with
 * false) and multi-threaded (true) mode. It covers where the log file lands and its fallbacks, the
 * file format, how each line is decorated, rotation by size and expiry of rotated files, ClearLog
 * and GetLog, the error and exception callbacks, feeding a text control, and shutdown. Most tests
 * loop over both modes so one expectation covers both write paths, and they call Flush in
 * multi-threaded mode before reading the file. Time is pinned with SetNowOverride and GUI
 * behaviour is replaced through LogGuiHooks; the tests that change these put them back before they
 * end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "LogFiles.h"
#include "LogTestSupport.h"
#include "MemoLogThread.h"
#include "XODateTime.h"
#include "uLog.h"
#include "xolib.h"

namespace fs = std::filesystem;

namespace {

// The three-byte UTF-8 byte order mark that opens every new log file, so expected contents are
// written as kBom plus lines.
const std::string kBom = "\xEF\xBB\xBF";

// Locks because in tests without a GUI the "main thread" hand-over runs on the feeder thread itself.
class FakeMemo : public ILogTextControl {
  public:
    // Counts calls so a test can tell how often the log batched an update; EndUpdate needs no
    // state.
    void BeginUpdate() override {
        std::lock_guard<std::mutex> lock(m);
        ++updates;
    }
    void EndUpdate() override {}
    int LineCount() const override {
        std::lock_guard<std::mutex> lock(m);
        return static_cast<int>(lines.size());
    }
    // Counted separately from lines so a test can tell an emptied control from one that was never
    // filled.
    void Clear() override {
        std::lock_guard<std::mutex> lock(m);
        lines.clear();
        ++clears;
    }
    void AppendLines(const std::vector<std::string>& l) override {
        std::lock_guard<std::mutex> lock(m);
        lines.insert(lines.end(), l.begin(), l.end());
    }
    void ScrollToEnd() override {
        std::lock_guard<std::mutex> lock(m);
        ++scrolls;
    }
    // Guards every member below; tests read lines directly only after the feeding threads are done
    // or the log is destroyed.
    mutable std::mutex m;
    std::vector<std::string> lines;
    int updates = 0, clears = 0, scrolls = 0;
};

// Sorted because directory_iterator gives no fixed order, and the tests compare against literal
// vectors.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The inherited fixture points the program file at Velmar.exe in a fresh folder, and TLog derives
// its default folder and file name from that.
class LogTest : public TempProgramFolder {};

// By default the log uses a folder named after the lowered program name plus ".log", with a file
// of the same name inside it. An empty LogTypes means nothing is logged until levels are switched
// on.
TEST_F(LogTest, DefaultsAfterCreate) {
    TLog log(false);
    EXPECT_EQ(log.DateFormat(), "dd-mm-yyyy hh:nn:ss.zzz");
    EXPECT_FALSE(log.LogDate());
    EXPECT_TRUE(log.LogTypes().Empty());
    EXPECT_TRUE(log.LogToFile());
    EXPECT_FALSE(log.CutLogBlocks());
    EXPECT_EQ(log.ExpirationFilesDays(), 0);
    EXPECT_EQ(log.LogName(), "velmar.log");
    EXPECT_EQ(log.Path(), Folder() + "velmar.log/");
    EXPECT_EQ(log.LogFile(), log.Path() + "velmar.log");
}

// LastLogLine reports the last line that was accepted, not the last one attempted. The file is
// removed so the second mode starts a new file and writes the mark again.
TEST_F(LogTest, NothingIsWrittenForLevelsNotSwitchedOn) {
    for (bool mt : {false, true}) {
        TLog log(mt);
        log.SetPath(Folder());
        log.AddLog(ltError, "dropped");
        log.SetLogTypes({ltStandard});
        log.AddLog(ltStandard, "kept");
        log.AddLog(ltDebug, "dropped too");
        EXPECT_EQ(log.LastLogLine(), "kept");
        log.Flush();
        EXPECT_EQ(ReadFile(log.LogFile()), kBom + "kept\r\n");
        fs::remove(log.LogFile());
    }
}

// With no SetPath the default folder is created on first write. The vector overload writes each
// element as its own CRLF-terminated line, and remove_all deletes the folder so the next mode has
// to create it again.
TEST_F(LogTest, NewFileHasBomCrLfAndUtf8) {
    for (bool mt : {false, true}) {
        TLog log(mt);
        log.SetLogTypes({ltStandard});
        log.AddLog(ltStandard, "één – ü");
        log.AddLog(ltStandard, std::vector<std::string>{"a", "b"});
        log.Flush();
        EXPECT_EQ(ReadFile(log.LogFile()), kBom + "één – ü\r\na\r\nb\r\n");
        EXPECT_EQ(log.LogFile(), Folder() + "velmar.log/velmar.log");
        fs::remove_all(log.Path());
    }
}

// A plain file already holds the folder's name, so the log moves to a sibling folder ending in
// ".logging" and leaves that file untouched.
TEST_F(LogTest, FallsBackToLoggingFolderWhenAPlainFileBlocksTheFolder) {
    WriteFile(Folder() + "velmar.log", "old log\r\n");
    for (bool mt : {false, true}) {
        TLog log(mt);
        log.SetLogTypes({ltStandard});
        log.AddLog(ltStandard, "x");
        log.Flush();
        EXPECT_EQ(log.LogFile(), Folder() + "velmar.logging/velmar.log");
        EXPECT_EQ(ReadFile(log.LogFile()), kBom + "x\r\n");
        EXPECT_EQ(ReadFile(Folder() + "velmar.log"), "old log\r\n");
        fs::remove_all(Folder() + "velmar.logging");
    }
}

// Only the file name is lowered; the extension is dropped, and a name without one gets ".log"
// appended just the same.
TEST_F(LogTest, ProgramNameIsLoweredButNotTheProgramFolder) {
    std::string folder, name;
    GetDefaultLogLocation("/opt/App/Velmar.exe", folder, name);
    EXPECT_EQ(name, "velmar.log");
    EXPECT_EQ(folder, "/opt/App/velmar.log/");
    GetDefaultLogLocation("/opt/App/kerno", folder, name);
    EXPECT_EQ(name, "kerno.log");
    EXPECT_EQ(folder, "/opt/App/kerno.log/");
}

// Only one folder level is ever made, so "missing/deeper" fails and the log falls back to a file
// directly in the program folder. The second line shows the fallback is still used after the first
// write.
TEST_F(LogTest, FallsBackToProgramFolderWhenNoFolderCanBeMade) {
    for (bool mt : {false, true}) {
        TLog log(mt);
        log.SetPath(Folder() + "missing/deeper");  // only one level is ever created
        log.SetLogTypes({ltStandard});
        log.AddLog(ltStandard, "x");
        log.AddLog(ltStandard, "y");
        log.Flush();
        EXPECT_EQ(log.LogFile(), Folder() + "velmar.log");
        EXPECT_EQ(ReadFile(Folder() + "velmar.log"), kBom + "x\r\ny\r\n");
        fs::remove(Folder() + "velmar.log");
    }
}

// The fallback file already starts with the mark, so the new line is appended without a second
// one. Single-threaded mode writes inside AddLog, so no Flush is needed.
TEST_F(LogTest, FallbackFileFromAnEarlierRunIsContinuedNotEmptied) {
    WriteFile(Folder() + "velmar.log", kBom + "earlier\r\n");
    TLog log(false);
    log.SetPath(Folder() + "missing/deeper");
    log.SetLogTypes({ltStandard});
    log.AddLog(ltStandard, "later");
    EXPECT_EQ(ReadFile(Folder() + "velmar.log"), kBom + "earlier\r\nlater\r\n");
}

// SetPath adds a trailing slash only when one is missing, SetLogName ignores an empty name, and an
// empty path leaves LogFile as the bare name.
TEST_F(LogTest, PathAndLogNameSetters) {
    TLog log(true);
    log.SetPath(Folder() + "Temp");
    EXPECT_EQ(log.Path(), Folder() + "Temp/");
    log.SetPath(Folder() + "Temp/");
    EXPECT_EQ(log.Path(), Folder() + "Temp/");
    log.SetLogName("docupd.txt");
    log.SetLogName("");
    EXPECT_EQ(log.LogName(), "docupd.txt");
    EXPECT_EQ(log.LogFile(), Folder() + "Temp/docupd.txt");
    log.SetPath("");
    EXPECT_EQ(log.Path(), "");
    EXPECT_EQ(log.LogFile(), "docupd.txt");
}

// The clock is pinned to 31-01-2024 13:45:10.123. The tokens are dd day, mm month, yy or yyyy
// year, hh hour, nn minutes, ss seconds and zzz milliseconds.
TEST_F(LogTest, LineDecoration) {
    TLog log(false);
    SetNowOverride([] { return EncodeDateTime(2024, 1, 31, 13, 45, 10, 123); });
    log.SetLogDate(true);
    log.SetDateFormat("dd-mm-yy hh:nn:ss");
    EXPECT_EQ(log.FormatLogLine(ltStandard, "x", ""), "31-01-24 13:45:10 | x");
    log.SetDateFormat("dd-mm-yyyy hh:nn:ss.zzz");
    log.SetLogTheType(true);
    log.SetLogIdentifier(true);
    // Fields are joined with " | " and the type name is padded to 9 characters, so "Debug" gains
    // four spaces before the separator.
    EXPECT_EQ(log.FormatLogLine(ltDebug, "Loading file x", "4711"),
              "31-01-2024 13:45:10.123 | Debug     | 4711 | Loading file x");
    log.SetLogDate(false);
    // With the date off but identifiers on, an empty identifier still leaves its field, giving "|
    // |".
    EXPECT_EQ(log.FormatLogLine(ltInterface, "m", ""), "Interface |  | m");
    log.SetIdentifyWithThreadID(true);
    const std::string withId = log.FormatLogLine(ltError, "m", "");
    // "Error" padded to 9 characters plus " | " is 12 characters, so the thread id starts at
    // offset 12 and runs up to " | m".
    EXPECT_TRUE(withId.starts_with("Error     | "));
    EXPECT_TRUE(IsIntegerText(withId.substr(12, withId.find(" | m") - 12))) << withId;
    // An explicit identifier takes precedence over the thread id.
    EXPECT_EQ(log.FormatLogLine(ltError, "m", "id"), "Error     | id | m");
    SetNowOverride({});
}

TEST_F(LogTest, FormatMismatchRaises) {
    TLog log(false);
    log.SetLogTypes({ltStandard});
    // AddLogFmt checks each conversion against its argument type: "%d" given a string throws
    // XOException instead of formatting.
    EXPECT_THROW(log.AddLogFmt(ltStandard, "%d", "text"), XOException);
    log.AddLogFmt(ltStandard, "%s has %d", "x", 3);
    EXPECT_EQ(log.LastLogLine(), "x has 3");
}

TEST_F(LogTest, RotatesExactlyAtTheSizeLimit) {
    for (long long extra : {-1LL, 0LL}) {
        for (bool mt : {false, true}) {
            SCOPED_TRACE(std::to_string(extra) + (mt ? " mt" : " st"));
            fs::remove_all(Folder() + "logs");
            TLog log(mt);
            log.SetPath(Folder() + "logs");
            log.SetLogTypes({ltStandard});
            log.AddLog(ltStandard, "first");
            log.Flush();
            // File so far: BOM + "first\r\n" (10 bytes). One more line brings it to LogRotateBytes + extra.
            const long long lineLen = LogRotateBytes + extra - 10 - 2;
            log.AddLog(ltStandard, std::string(static_cast<std::size_t>(lineLen), 'x'));
            log.Flush();
            auto names = FilesIn(Folder() + "logs");
            // One byte short leaves the current file in place, while reaching the limit renames it
            // to a time-stamped name. The current file then does not exist until the next line
            // starts it again with the mark.
            if (extra < 0) {
                ASSERT_EQ(names, std::vector<std::string>{"velmar.log"});
                EXPECT_EQ(fs::file_size(log.LogFile()), static_cast<std::uintmax_t>(LogRotateBytes - 1));
            } else {
                ASSERT_EQ(names.size(), 1u);
                EXPECT_TRUE(names[0].starts_with("velmar ")) << names[0];
                EXPECT_EQ(fs::file_size(Folder() + "logs/" + names[0]),
                          static_cast<std::uintmax_t>(LogRotateBytes));
                log.AddLog(ltStandard, "next");
                log.Flush();
                EXPECT_EQ(ReadFile(log.LogFile()), kBom + "next\r\n");
            }
        }
    }
}

TEST_F(LogTest, RotationDeletesExpiredRotatedFiles) {
    // An expiry of 0 days keeps everything, while 30 days deletes the 2020 file during the
    // rotation that the long line sets off.
    for (int days : {0, 30}) {
        SCOPED_TRACE(days);
        const std::string folder = Folder() + "exp" + std::to_string(days) + "/";
        fs::create_directories(folder);
        const std::string old = "velmar 2020.01.01 10-00-00.log";
        const std::string recent = "velmar" + FormatDateTime(" yyyy.mm.dd hh-nn-ss", Now() - 2) + ".log";
        WriteFile(folder + old, "old");
        WriteFile(folder + recent, "recent");
        TLog log(true);
        log.SetPath(folder);
        log.SetExpirationFilesDays(days);
        log.SetLogTypes({ltStandard});
        log.AddLog(ltStandard, std::string(static_cast<std::size_t>(LogRotateBytes), 'x'));
        log.Flush();
        EXPECT_EQ(fs::exists(folder + old), days == 0);
        EXPECT_TRUE(fs::exists(folder + recent));
        // The listing holds the stamped files only, because the current file is gone until the
        // next line: old, recent and the new rotated file with 0 days, and two with 30.
        EXPECT_EQ(ListLogFiles(log.LogFile()).size(), days == 0 ? 3u : 2u);
        EXPECT_FALSE(fs::exists(log.LogFile())) << "the next line starts a new file";
    }
}

TEST_F(LogTest, RotatedNameCarriesTheTimeStampAndNeverOverwrites) {
    // The rotated name is the stem, then " yyyy.mm.dd hh-nn-ss", then the extension. A clash
    // within the same second gets _001, then _002, so earlier files are kept.
    SetNowOverride([] { return EncodeDateTime(2024, 1, 31, 13, 45, 10, 0); });
    const std::string file = Folder() + "velmar.log";
    WriteFile(file, "one");
    EXPECT_EQ(RenameLogFileWithTimestamp(file), Folder() + "velmar 2024.01.31 13-45-10.log");
    WriteFile(file, "two");
    EXPECT_EQ(RenameLogFileWithTimestamp(file), Folder() + "velmar 2024.01.31 13-45-10_001.log");
    WriteFile(file, "three");
    EXPECT_EQ(RenameLogFileWithTimestamp(file), Folder() + "velmar 2024.01.31 13-45-10_002.log");
    SetNowOverride({});
    EXPECT_EQ(ReadFile(Folder() + "velmar 2024.01.31 13-45-10.log"), "one");
    EXPECT_EQ(ReadFile(Folder() + "velmar 2024.01.31 13-45-10_001.log"), "two");
    // The current file still sorts last, the counters after their plain stamp.
    WriteFile(file, "current");
    // ListLogFiles sorts the plain stamp before its counters and the current file last.
    auto listed = ListLogFiles(file);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[1], "velmar 2024.01.31 13-45-10_001.log");
    EXPECT_EQ(listed.back(), "velmar.log");
}

TEST_F(LogTest, ExpiryDeletesOnlyRotatedFilesOlderThanTheDays) {
    const std::string file = Folder() + "velmar.log";
    for (const char* name : {"velmar 2024.01.01 10-00-00.log", "velmar 2024.02.20 10-00-00.log",
                             "velmar 2024.03.01 10-00-00_001.log", "velmar.log", "other.log"}) {
        WriteFile(Folder() + name, "x");
    }
    // On 15-03-2024, 30 days back is 14-02-2024, so only the January file is old enough. The
    // current file and other.log do not match the stamped pattern and are never candidates.
    SetNowOverride([] { return EncodeDateTime(2024, 3, 15, 12, 0, 0, 0); });
    DeleteExpiredLogFiles(file, 0);
    EXPECT_EQ(FilesIn(Folder()).size(), 5u);
    DeleteExpiredLogFiles(file, 30);
    SetNowOverride({});
    EXPECT_EQ(FilesIn(Folder()),
              (std::vector<std::string>{"other.log", "velmar 2024.02.20 10-00-00.log",
                                        "velmar 2024.03.01 10-00-00_001.log", "velmar.log"}));
}

// ClearLog cuts the file back to just the mark and resets LastLogLine, and later lines follow that
// mark.
TEST_F(LogTest, ClearLogKeepsOnlyTheBom) {
    for (bool mt : {false, true}) {
        TLog log(mt);
        log.SetPath(Folder());
        log.SetLogTypes({ltStandard});
        log.AddLog(ltStandard, "a");
        log.Flush();
        log.ClearLog();
        EXPECT_EQ(log.LastLogLine(), "");
        EXPECT_EQ(ReadFile(log.LogFile()), kBom);
        log.AddLog(ltStandard, "b");
        log.Flush();
        EXPECT_EQ(ReadFile(log.LogFile()), kBom + "b\r\n");
        fs::remove(log.LogFile());
    }
}

// GetLog keeps lines whose type is in the given set and whose identifier field equals the given
// text exactly, in file order. An empty identifier therefore matches only "s3", not the lines
// tagged A or B.
TEST_F(LogTest, GetLogFiltersOnIdentifierAndLevel) {
    TLog log(true);
    log.SetPath(Folder());
    log.SetLogTypes({ltStandard, ltError, ltDebug});
    log.SetLogTheType(true);
    log.SetLogIdentifier(true);
    log.AddLog(ltStandard, "s1", "A");
    log.AddLog(ltError, "e1", "A");
    log.AddLog(ltStandard, "s2", "B");
    log.AddLog(ltStandard, "s3", "");
    std::vector<std::string> result;
    log.GetLog({ltStandard}, "A", result);
    EXPECT_EQ(result, std::vector<std::string>{"Standard  | A | s1"});
    result.clear();
    log.GetLog({ltStandard, ltError}, "A", result);
    EXPECT_EQ(result, (std::vector<std::string>{"Standard  | A | s1", "Error     | A | e1"}));
    result.clear();
    log.GetLog({ltStandard}, "", result);
    EXPECT_EQ(result, std::vector<std::string>{"Standard  |  | s3"});
}

// A date prefix in front of the type does not stop the filter from finding the type and identifier
// fields.
TEST_F(LogTest, GetLogFiltersDatedLines) {
    TLog log(false);
    log.SetPath(Folder());
    log.SetLogTypes({ltStandard, ltDebug});
    log.SetLogDate(true);
    log.SetLogTheType(true);
    log.SetLogIdentifier(true);
    log.AddLog(ltStandard, "s1", "A");
    log.AddLog(ltDebug, "d1", "A");
    std::vector<std::string> result;
    log.GetLog({ltStandard}, "A", result);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(result[0].ends_with(" | Standard  | A | s1")) << result[0];
    result.clear();
    // An empty identifier keeps the lines holding "|  |": the log's own debug lines here.
    log.GetLog({ltDebug}, "", result);
    ASSERT_FALSE(result.empty());
    for (const auto& line : result) {
        EXPECT_NE(line.find("|  |"), std::string::npos) << line;
    }
}

// Of the rotated files only the newest stamp (February) is read, then the current file; the
// January file is skipped.
TEST_F(LogTest, GetLogReadsTheNewestRotatedFileAndTheCurrentOne) {
    TLog log(false);
    log.SetPath(Folder());
    log.SetLogTypes({ltStandard});
    log.SetLogTheType(true);
    log.SetLogIdentifier(true);
    WriteFile(Folder() + "velmar 2024.01.01 10-00-00.log", kBom + "Standard  | X | oldest\r\n");
    WriteFile(Folder() + "velmar 2024.02.01 10-00-00.log", kBom + "Standard  | X | older\r\n");
    log.AddLog(ltStandard, "now", "X");
    std::vector<std::string> result;
    log.GetLog({ltStandard}, "X", result);
    EXPECT_EQ(result, (std::vector<std::string>{"Standard  | X | older", "Standard  | X | now"}));
}

// HandleApplicationException calls OnException synchronously, with the log as sender and the same
// exception object. It also logs "Exception raised: '<text>'" at error level, which reaches
// OnError possibly from another thread. That is why the counter is atomic, the text sits behind a
// mutex, and the test polls for up to about 2 s, then waits 20 ms more to catch a duplicate call.
TEST_F(LogTest, OnErrorGetsEachErrorOnceAndApplicationExceptionIsLogged) {
    for (bool mt : {false, true}) {
        TLog log(mt);
        log.SetPath(Folder());
        log.SetLogTypes({ltError});
        log.SetShutUp(true);
        std::atomic<int> calls{0};
        std::string last;
        std::mutex m;
        log.SetOnError([&](const void*, const std::string& text) {
            std::lock_guard<std::mutex> lock(m);
            last = text;
            ++calls;
        });
        const std::exception* seen = nullptr;
        log.SetOnException([&](const void* sender, const std::exception& e) {
            EXPECT_EQ(sender, &log);
            seen = &e;
        });
        XOException boom("boom");
        log.HandleApplicationException(boom);
        EXPECT_EQ(seen, &boom);
        for (int i = 0; i < 2000 && calls.load() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(calls.load(), 1);
        {
            std::lock_guard<std::mutex> lock(m);
            EXPECT_EQ(last, "Exception raised: 'boom'");
        }
        log.Flush();
        EXPECT_EQ(ReadFile(log.LogFile()), kBom + "Exception raised: 'boom'\r\n");
        fs::remove(log.LogFile());
    }
}

// Without ShutUp the ShowErrorBox hook receives the exception text; after SetShutUp(true) it is
// not called.
TEST_F(LogTest, ApplicationExceptionShowsTheBoxUnlessShutUp) {
    std::vector<std::string> shown;
    LogGuiHooks hooks;
    hooks.ShowErrorBox = [&](const std::string& text) { shown.push_back(text); };
    SetLogGuiHooks(hooks);
    TLog log(false);
    log.SetPath(Folder());
    log.HandleApplicationException(XOException("first"));
    log.SetShutUp(true);
    log.HandleApplicationException(XOException("second"));
    SetLogGuiHooks({});
    EXPECT_EQ(shown, std::vector<std::string>{"first"});
    EXPECT_FALSE(fs::exists(log.LogFile())) << "ltError is not switched on";
}

// A control with more than 2000 lines (here 2001) is cleared before the new line is appended, and
// each AddLog scrolls to the end. At 1 line there is no clear, so "next" makes 2.
TEST_F(LogTest, SingleThreadedMemoIsEmptiedAbove2000Lines) {
    FakeMemo memo;
    memo.lines.assign(2001, "old");
    TLog log(false);
    log.SetLogToFile(false);
    log.SetLogTypes({ltStandard});
    log.SetMemo(&memo);
    log.AddLog(ltStandard, "new");
    EXPECT_EQ(memo.lines, std::vector<std::string>{"new"});
    EXPECT_EQ(memo.scrolls, 1);
    log.AddLog(ltStandard, "next");
    EXPECT_EQ(memo.lines.size(), 2u);
    EXPECT_FALSE(fs::exists(log.LogFile()));
}

// In multi-threaded mode lines reach the control only through RunOnMainThread. This hook runs the
// work at once on the calling thread and counts the hand-overs.
TEST_F(LogTest, MultiThreadedMemoIsFedOnTheMainThreadHook) {
    FakeMemo memo;
    std::atomic<int> handovers{0};
    LogGuiHooks hooks;
    hooks.RunOnMainThread = [&](const std::function<void()>& f) {
        ++handovers;
        f();
    };
    SetLogGuiHooks(hooks);
    {
        TLog log(true);
        log.SetPath(Folder());
        log.SetLogTypes({ltStandard});
        log.SetMemo(&memo);
        for (int i = 0; i < 100; ++i) {
            log.AddLog(ltStandard, "line " + std::to_string(i));
        }
        log.Flush();
        // Lines reach the control after Flush returns, so the test waits up to about 2 s for all
        // 100 before the log is destroyed.
        for (int i = 0; i < 2000 && memo.LineCount() < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Reset only after the log's scope ends, so no hand-over can reach a hook that is being
    // replaced.
    SetLogGuiHooks({});
    ASSERT_EQ(memo.lines.size(), 100u);
    EXPECT_EQ(memo.lines.front(), "line 0");
    EXPECT_EQ(memo.lines.back(), "line 99");
    EXPECT_GT(handovers.load(), 0);
}

TEST_F(LogTest, MemoBlocksAreCutAt32768Characters) {
    std::vector<std::string> lines(100, std::string(999, 'a'));  // 100,000 characters with line breaks
    // CutBlock shortens a block of more than 32768 characters to 32768 and appends the 7-character
    // "**cut**". Smaller blocks come back unchanged.
    auto cut = TMemoLogThread::CutBlock(lines);
    std::string joined;
    for (auto& l : cut) {
        joined += l + "\n";
    }
    joined.pop_back();
    EXPECT_EQ(joined.size(), 32768u + 7u);
    EXPECT_TRUE(joined.ends_with("**cut**"));
    std::vector<std::string> small(3, "abc");
    EXPECT_EQ(TMemoLogThread::CutBlock(small), small);
}

TEST_F(LogTest, ShutdownWithAPendingMainThreadRequestDoesNotDeadlock) {
    // The "main thread" here is this test thread: requests are queued and only run when it serves them.
    std::mutex m;
    std::vector<std::function<void()>> pending;
    std::condition_variable cv;
    LogGuiHooks hooks;
    // The request is queued and the calling log thread blocks until this test thread runs it. The
    // test thread never serves the queue before the log is destroyed, so the test finishes only if
    // destruction returns while such requests are pending.
    hooks.RunOnMainThread = [&](const std::function<void()>& f) {
        // Captured by reference in the queued lambda; it stays valid because cv.wait keeps this
        // frame alive until done is set.
        bool done = false;
        std::unique_lock<std::mutex> lock(m);
        pending.push_back([&] {
            f();
            done = true;
        });
        cv.wait(lock, [&] { return done; });
    };
    // The queue is swapped out under the lock, then each request runs while holding m again, so
    // done is set under the mutex the waiter checks it with.
    hooks.ProcessMainThreadEvents = [&] {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard<std::mutex> lock(m);
            run.swap(pending);
        }
        for (auto& f : run) {
            std::lock_guard<std::mutex> lock(m);
            f();
            cv.notify_all();
        }
    };
    SetLogGuiHooks(hooks);
    FakeMemo memo;
    {
        TLog log(true);
        log.SetPath(Folder());
        log.SetLogTypes({ltStandard, ltError});
        log.SetMemo(&memo);
        log.SetOnError([](const void*, const std::string&) {});
        for (int i = 0; i < 50; ++i) {
            log.AddLog(ltStandard, "line");
            log.AddLog(ltError, "error");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Destroyed while the feeder and error threads wait for this thread.
    }
    SetLogGuiHooks({});
    EXPECT_EQ(std::count(memo.lines.begin(), memo.lines.end(), "line"), 0)
        << "the control is detached before the threads stop";
}

// Lines are still queued when the log goes out of scope without a Flush, and all 20000 must be in
// the file afterwards.
TEST_F(LogTest, ShutdownWritesEveryQueuedLine) {
    std::string file;
    {
        TLog log(true);
        log.SetPath(Folder());
        log.SetLogTypes({ltStandard});
        for (int i = 0; i < 20000; ++i) {
            log.AddLog(ltStandard, "line " + std::to_string(i));
        }
        file = log.LogFile();
    }
    std::vector<std::string> lines;
    LoadStringsFromUTF8File(file, lines);
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines.back(), "line 19999");
}

namespace {

// Logs from its destructor. Made in a thread before that thread first logs, it is destroyed after the log's
// own per-thread buffers, as objects with static storage are at program exit.
struct LastWords {
    TLog* log = nullptr;
    // Logs only if a thread has set the pointer, so instances in threads that never opted in stay
    // silent.
    ~LastWords() {
        if (log != nullptr) {
            log->AddLog(ltStandard, "laatste woorden bij het afsluiten");
        }
    }
};
// A thread_local is built on that thread's first use of it, which comes before the thread's first
// AddLog, so its destructor runs after the log's own per-thread buffers are gone.
thread_local LastWords tLastWords;

}  // namespace

TEST_F(LogTest, LinesLoggedWhileAThreadOrTheProgramEndsAreWrittenWhole) {
    TLog log(true);
    log.SetPath(Folder());
    log.SetLogTypes({ltStandard});
    log.SetLogDate(true);
    // A "yyyy" date keeps the expected lines fixed while still checking that each line is
    // decorated whole.
    log.SetDateFormat("yyyy");
    std::thread([&] {
        tLastWords.log = &log;
        log.AddLog(ltStandard, "gewone regel");
    }).join();
    // After StopThreads the log still accepts lines and writes them itself; the final line shows
    // this.
    log.StopThreads();
    log.AddLog(ltStandard, "na het stoppen van de schrijver");
    std::vector<std::string> lines;
    LoadStringsFromUTF8File(log.LogFile(), lines);
    const std::string year = FormatDateTime("yyyy", Now());
    EXPECT_EQ(lines, (std::vector<std::string>{year + " | gewone regel",
                                               year + " | laatste woorden bij het afsluiten",
                                               year + " | na het stoppen van de schrijver"}));
}

TEST_F(LogTest, UnwritableFileInMultiThreadedModeDoesNotStopTheProgram) {
    TLog log(true);
    // Nothing can be created under /proc. With the program file also pointed there, every fallback
    // fails as well.
    log.SetPath("/proc/");  // nothing can be created there, not even in the fallback chain
    SetProgramFileNameOverride("/proc/velmar");
    log.SetLogTypes({ltStandard});
    log.AddLog(ltStandard, "lost");
    log.Flush();
    // Restores the fixture's program file so the fallback chain works again, and the next line
    // lands in the program folder.
    SetProgramFileNameOverride(folder_ + "/Velmar.exe");
    log.SetPath(Folder());
    log.AddLog(ltStandard, "kept");
    log.Flush();
    EXPECT_EQ(ReadFile(Folder() + "velmar.log"), kBom + "kept\r\n");
}

TEST_F(LogTest, SingleThreadedWriteErrorReachesTheCaller) {
    TLog log(false);
    SetProgramFileNameOverride("/proc/velmar");
    log.SetPath("/proc/");
    log.SetLogTypes({ltStandard});
    // In single-threaded mode the same write failure is thrown from AddLog to the caller.
    EXPECT_THROW(log.AddLog(ltStandard, "x"), XOException);
}

TEST_F(LogTest, StressManyThreadsThroughRotationLoseNoLine) {
    // Four threads each write 60000 lines of about 100 characters with date and identifier, enough
    // for at least two rotations.
    constexpr int kThreads = 4;
    constexpr int kLines = 60000;
    std::string folder = Folder() + "stress";
    {
        TLog log(true);
        log.SetPath(folder);
        log.SetLogTypes({ltStandard});
        log.SetLogDate(true);
        log.SetLogIdentifier(true);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&log, t] {
                const std::string pad(60, 'p');
                for (int i = 0; i < kLines; ++i) {
                    log.AddLog(ltStandard, std::to_string(i) + " " + pad, "T" + std::to_string(t));
                }
            });
        }
        for (auto& th : threads) {
            th.join();
        }
    }
    // ListLogFiles gives the rotated files oldest first and the current file last, so each
    // thread's numbers must rise by one across file boundaries.
    auto names = ListLogFiles(folder + "/velmar.log");
    ASSERT_GE(names.size(), 3u) << "the run must rotate";
    std::map<std::string, int> next;
    for (const auto& name : names) {
        const std::string path = folder + "/" + name;
        // A file may pass LogRotateBytes by the last line that reached the limit; the 200-byte
        // slack covers one such line.
        EXPECT_LE(fs::file_size(path), static_cast<std::uintmax_t>(LogRotateBytes + 200)) << name;
        EXPECT_EQ(ReadFile(path).substr(0, 3), kBom);
        std::vector<std::string> lines;
        LoadStringsFromUTF8File(path, lines);
        for (const auto& line : lines) {
            // "<date> | T<n> | <i> ppp"
            auto first = line.find(" | ");
            auto second = line.find(" | ", first + 3);
            ASSERT_NE(second, std::string::npos) << line;
            std::string id = line.substr(first + 3, second - first - 3);
            // stoi reads the leading digits and stops at the blank before the padding.
            int i = std::stoi(line.substr(second + 3));
            ASSERT_EQ(i, next[id]) << "thread " << id << " out of order or missing in " << name;
            next[id] = i + 1;
        }
    }
    ASSERT_EQ(next.size(), static_cast<std::size_t>(kThreads));
    for (auto& [id, n] : next) {
        EXPECT_EQ(n, kLines) << id;
    }
}

// AppLog hands out the same instance on every call, and it starts with no levels switched on.
TEST(AppLogTest, IsOneMultiThreadedInstance) {
    TLog& a = AppLog();
    EXPECT_EQ(&a, &AppLog());
    EXPECT_TRUE(a.LogTypes().Empty());
}
