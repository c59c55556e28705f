// Every registered report module's batch export with its default settings on a demo database (embedded):
// time, peak memory and statements sent, and with a second (scale-50) database the growth between the two.
// Every module runs in a process of its own, so that its peak memory is its own. Statements are counted from
// the session's own debug lines (one "opened" line per query, one "Executed:" line per executed statement).
// Goal for the growth: at most linear, i.e. the scale-50 time at most 50 times the scale-1 time.
//
// Overhead over the raw client: on the scale-1 database every module's computation runs with the session
// recording the statements it sends (text and parameters, in order); the same process then replays them
// through the bare Firebird client interface, fetching every row and reading every column (RawReplay.h).
// Both run in turns, at least four times and more for short modules, and the best of each counts (the
// first round warms the caches). Goal: the computation at most 1.2 times the replay.
//
// Loopback server: with --server the scale-50 exports run once more through a Firebird server on this
// machine (the server's own copy of the scale-50 database). Goal: at most 3 times the embedded time.
//
// Each run of a module has a time limit (--limit, seconds, default 180): a module that takes longer is
// stopped and shown as "over limit", and the other modules still run.
//
// Modules whose defaults choose nothing to export (kChosenSettings) get the choices a user must make.
//
// Usage: reports_bench DEMO-1.fdb [--scale50 DEMO-50.fdb] [--server HOST:DEMO-50.fdb] [--limit SECONDS]
//                      [--no-replay] [--only KEY[,KEY...]]
//        reports_bench --module KEY DATABASE OUT.xlsx     one export (used by the above)
//        reports_bench --replay KEY DATABASE              one module's computation and its raw replay
// A server's password is FIREBIRD_SYSDBA_PASSWORD, else "masterkey".

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BenchResult.h"
#include "FbConnection.h"
#include "RawReplay.h"
#include "ReportModule.h"
#include "ReportModules.h"
#include "XODateTime.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"

namespace {

using Clock = std::chrono::steady_clock;

// Modules whose defaults choose nothing to export get the settings a user must choose first.
const std::map<std::string, TSettingValues> kChosenSettings = {
    {"exportMsExcel", {{"ckbBedrijf", "1"}}},
};

constexpr double kOverheadGoal = 1.2;
constexpr double kServerGoal = 3;
// The computation and its replay run in turns, at least kReplayRounds times and more while they took less
// than kReplayBudgetMs together (so that the best of a few-millisecond module is not one lucky or unlucky
// round), at most kReplayMaxRounds times.
constexpr int kReplayRounds = 4;
constexpr double kReplayBudgetMs = 500;
constexpr int kReplayMaxRounds = 100;

std::string ServerPassword() {
    const char* env = std::getenv("FIREBIRD_SYSDBA_PASSWORD");
    return env && *env ? env : "masterkey";
}

// Counts the session's statement lines.
class StatementCounter : public ILogTextControl {
  public:
    long Statements = 0;
    void BeginUpdate() override {}
    void EndUpdate() override {}
    int LineCount() const override { return 0; }
    void Clear() override {}
    void ScrollToEnd() override {}
    void AppendLines(const std::vector<std::string>& lines) override {
        for (const auto& line : lines) {
            if (line.ends_with(" opened") || line.find("Executed: ") != std::string::npos) {
                ++Statements;
            }
        }
    }
};

void ConnectSession(TFbBaseDatabase& session, TLog& log, const std::string& database) {
    session.SetLogTo(log);
    session.SetDatabaseName("Bench");
    session.SetDatabaseString(database);
    session.SetUserName("SYSDBA");
    if (!TFbConnection::IsEmbeddedTarget(database)) {
        session.SetPassword(ServerPassword());
    }
    session.SetCharSet("UTF8");
    session.Connect();
}

const TReportModule& ExportingModule(const std::string& key) {
    const TReportModule* module = FindReportModule(key);
    if (module == nullptr || module->Spec == nullptr || !module->Spec->Export) {
        throw std::runtime_error("module " + key + " has no export");
    }
    return *module;
}

// The module's defaults, with the choices of kChosenSettings.
TSettingValues DefaultValues(const TReportModule& module, TReportContext& context) {
    TSettingValues values;
    for (const TSettingSpec& setting : module.Spec->Settings(context)) {
        values[setting.Name] = setting.Default;
    }
    if (auto chosen = kChosenSettings.find(module.Tag); chosen != kChosenSettings.end()) {
        for (const auto& [name, value] : chosen->second) {
            values[name] = value;
        }
    }
    return values;
}

int RunModule(const std::string& key, const std::string& database, const std::string& out) {
    const TReportModule& module = ExportingModule(key);
    StatementCounter counter;
    TLog log(false);
    log.SetLogToFile(false);
    log.SetLogTypes({ltStandard, ltError, ltDebug});
    log.SetMemo(&counter);
    TFbBaseDatabase session;
    ConnectSession(session, log, database);
    const long connectStatements = counter.Statements;

    const auto start = Clock::now();
    TReportContext context{session, Now(), false};
    const TSettingValues values = DefaultValues(module, context);
    TReportResult result = module.Spec->Compute(context, values);
    TmodExcel excel;
    excel.SetBatchTarget(out);
    module.Spec->Export(result, excel);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    log.Flush();
    std::printf("%.3f %ld\n", ms, counter.Statements - connectStatements);
    session.DisConnect();
    return 0;
}

// The module's computation with its statements recorded, against the raw replay of those statements, in
// turns; prints the best computation and replay times in ms, the statements and the rows the replay fetched.
int RunReplay(const std::string& key, const std::string& database) {
    const TReportModule& module = ExportingModule(key);
    TLog log(false);
    log.SetLogToFile(false);
    log.SetLogTypes({ltStandard, ltError});
    TFbBaseDatabase session;
    ConnectSession(session, log, database);
    TReportContext context{session, Now(), false};
    const TSettingValues values = DefaultValues(module, context);
    TRawReplay raw(database, "SYSDBA", TFbConnection::IsEmbeddedTarget(database) ? "" : ServerPassword());

    std::vector<TFbSentStatement> sent;
    session.SetStatementRecorder([&sent](const TFbSentStatement& s) { sent.push_back(s); });
    double ours = 1e300, replay = 1e300;
    double spentMs = 0;
    for (int round = 0; round < kReplayRounds || (spentMs < kReplayBudgetMs && round < kReplayMaxRounds);
         ++round) {
        sent.clear();
        const auto start = Clock::now();
        TReportResult result = module.Spec->Compute(context, values);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double rawMs = raw.Run(sent);
        spentMs += ms + rawMs;
        if (round > 0) {
            ours = std::min(ours, ms);
            replay = std::min(replay, rawMs);
        }
    }
    session.SetStatementRecorder(nullptr);
    std::printf("%.3f %.3f %zu %ld\n", ours, replay, sent.size(), raw.Rows());
    session.DisConnect();
    return 0;
}

enum class Outcome { Ok, Failed, OverLimit };

struct Measure {
    Outcome outcome = Outcome::Failed;
    std::vector<double> values;  // the numbers the child printed
    double peakMb = 0;
    bool ok() const { return outcome == Outcome::Ok; }
};

// Runs this program with the arguments in a child process, stopping it after limitSeconds.
Measure InChild(const char* self, const std::vector<std::string>& args, int limitSeconds) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv{const_cast<char*>(self)};
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(self, argv.data());
        std::_Exit(127);
    }
    close(pipeFds[1]);
    const auto deadline = Clock::now() + std::chrono::seconds(limitSeconds);
    bool overLimit = false;
    std::string text;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            overLimit = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Measure m;
    if (overLimit) {
        m.outcome = Outcome::OverLimit;
        return m;
    }
    std::istringstream numbers(text);
    for (double v; numbers >> v;) {
        m.values.push_back(v);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !m.values.empty()) {
        m.outcome = Outcome::Ok;
        m.peakMb = usage.ru_maxrss / 1024.0;
    }
    return m;
}

std::string NotMeasured(const Measure& m, int limitSeconds) {
    return m.outcome == Outcome::OverLimit ? "over limit (" + std::to_string(limitSeconds) + " s)" : "failed";
}

// The result line of a measurement that did not finish.
std::string NotMeasuredLine(const std::string& measure, const Measure& m, int limitSeconds,
                            const char* goal) {
    return "@result\t" + measure + "\t" + NotMeasured(m, limitSeconds) + "\t-\t-\t" + goal + "\t" +
           (m.outcome == Outcome::OverLimit ? "over limit" : "failed");
}

std::set<std::string> SplitKeys(const std::string& text) {
    std::set<std::string> keys;
    std::istringstream in(text);
    for (std::string key; std::getline(in, key, ',');) {
        if (!key.empty()) {
            keys.insert(key);
        }
    }
    return keys;
}

int Usage(const char* self) {
    std::fprintf(stderr,
                 "Usage: %s DEMO-1.fdb [--scale50 DEMO-50.fdb] [--server HOST:DEMO-50.fdb] [--limit SECONDS] "
                 "[--no-replay] [--only KEY[,KEY...]]\n",
                 self);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 4 && args[0] == "--module") {
            return RunModule(args[1], args[2], args[3]);
        }
        if (args.size() == 3 && args[0] == "--replay") {
            return RunReplay(args[1], args[2]);
        }
        std::string small, large, server;
        std::set<std::string> only;
        int limit = 180;
        bool replay = true;
        for (std::size_t a = 0; a < args.size(); ++a) {
            const bool hasValue = a + 1 < args.size();
            if (args[a] == "--scale50" && hasValue) {
                large = args[++a];
            } else if (args[a] == "--server" && hasValue) {
                server = args[++a];
            } else if (args[a] == "--limit" && hasValue) {
                limit = std::max(1, std::atoi(args[++a].c_str()));
            } else if (args[a] == "--only" && hasValue) {
                only = SplitKeys(args[++a]);
            } else if (args[a] == "--no-replay") {
                replay = false;
            } else if (small.empty() && !args[a].starts_with("--")) {
                small = args[a];
            } else {
                return Usage(argv[0]);
            }
        }
        if (small.empty() || (!server.empty() && large.empty())) {
            return Usage(argv[0]);
        }
        const auto dir =
            std::filesystem::temp_directory_path() / ("reports-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        bool failed = false;
        char goal[32];
        std::printf("%-24s %9s %6s %7s | %9s %9s %6s | %10s %6s %7s %7s | %10s %6s\n", "module", "ms (1)",
                    "MB (1)", "stmts", "compute", "raw", "ratio", "ms (50)", "MB(50)", "stmts", "growth",
                    "server ms", "ratio");
        for (const TReportModule& module : ReportModules()) {
            if (module.Spec == nullptr || !module.Spec->Export ||
                (!only.empty() && !only.contains(module.Tag))) {
                continue;
            }
            const std::string& key = module.Tag;
            const std::string out = (dir / (key + ".xlsx")).string();
            std::printf("%-24s", key.c_str());
            std::fflush(stdout);
            std::string line;  // the rest of the module's table line
            std::vector<std::string> results;

            const Measure one = InChild(argv[0], {"--module", key, small, out}, limit);
            char cell[160];
            if (one.ok()) {
                const auto stmts = static_cast<long>(one.values.at(1));
                std::snprintf(cell, sizeof cell, " %9.1f %6.1f %7ld", one.values[0], one.peakMb, stmts);
                results.push_back("@result\treport " + key + ", scale 1: time, peak, statements\t" +
                                  FormatNumber(one.values[0], 1) + " ms, " + FormatNumber(one.peakMb, 0) +
                                  " MB, " + std::to_string(stmts) + " stmts\t-\t-\t-\t-");
            } else {
                std::snprintf(cell, sizeof cell, " %24s", NotMeasured(one, limit).c_str());
                results.push_back(
                    NotMeasuredLine("report " + key + ", scale 1: time, peak, statements", one, limit, "-"));
                failed = failed || one.outcome == Outcome::Failed;
            }
            line += cell;

            if (replay && one.ok()) {
                const Measure r = InChild(argv[0], {"--replay", key, small}, limit);
                const std::string measure = "report " + key + ": computation / raw replay of its statements";
                FormatGoal(goal, sizeof goal, kOverheadGoal, false);
                if (r.ok() && r.values.size() == 4) {
                    std::snprintf(cell, sizeof cell, " | %9.1f %9.1f %5.2fx", r.values[0], r.values[1],
                                  r.values[0] / r.values[1]);
                    results.push_back(
                        BenchResultLine(measure.c_str(), r.values[0], r.values[1], "ms", kOverheadGoal));
                } else {
                    std::snprintf(cell, sizeof cell, " | %26s", NotMeasured(r, limit).c_str());
                    failed = failed || r.outcome == Outcome::Failed;
                    results.push_back(NotMeasuredLine(measure, r, limit, goal));
                }
            } else {
                std::snprintf(cell, sizeof cell, " | %26s", "-");
            }
            line += cell;

            Measure fifty;
            if (!large.empty() && one.ok()) {
                fifty = InChild(argv[0], {"--module", key, large, out}, limit);
                const std::string measure = "report " + key + ": time scale 50 / scale 1";
                FormatGoal(goal, sizeof goal, 50, false);
                if (fifty.ok()) {
                    const auto stmts = static_cast<long>(fifty.values.at(1));
                    std::snprintf(cell, sizeof cell, " | %10.1f %6.1f %7ld %6.1fx", fifty.values[0],
                                  fifty.peakMb, stmts, fifty.values[0] / one.values[0]);
                    results.push_back(
                        BenchResultLine(measure.c_str(), fifty.values[0], one.values[0], "ms", 50));
                    const long oneStmts = static_cast<long>(one.values[1]);
                    results.push_back(
                        "@result\treport " + key + ": statements scale 50 / scale 1\t" +
                        std::to_string(stmts) + "\t" + std::to_string(oneStmts) + "\t" +
                        FormatNumber(oneStmts ? static_cast<double>(stmts) / oneStmts : 0.0, 1) + "x\t-\t-");
                } else {
                    std::snprintf(cell, sizeof cell, " | %33s", NotMeasured(fifty, limit).c_str());
                    failed = failed || fifty.outcome == Outcome::Failed;
                    results.push_back(NotMeasuredLine(measure, fifty, limit, goal));
                }
                line += cell;
            }

            if (!server.empty() && fifty.ok()) {
                const Measure remote = InChild(argv[0], {"--module", key, server, out}, limit);
                const std::string measure = "report " + key + ", scale 50: loopback server / embedded";
                FormatGoal(goal, sizeof goal, kServerGoal, false);
                if (remote.ok()) {
                    std::snprintf(cell, sizeof cell, " | %10.1f %5.2fx", remote.values[0],
                                  remote.values[0] / fifty.values[0]);
                    results.push_back(BenchResultLine(measure.c_str(), remote.values[0], fifty.values[0],
                                                      "ms", kServerGoal));
                } else {
                    std::snprintf(cell, sizeof cell, " | %17s", NotMeasured(remote, limit).c_str());
                    failed = failed || remote.outcome == Outcome::Failed;
                    results.push_back(NotMeasuredLine(measure, remote, limit, goal));
                }
                line += cell;
            }
            std::printf("%s\n", line.c_str());
            for (const auto& r : results) {
                std::printf("%s\n", r.c_str());
            }
            std::fflush(stdout);
        }
        std::filesystem::remove_all(dir);
        return failed ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reports_bench: %s\n", e.what());
        return 1;
    }
}
