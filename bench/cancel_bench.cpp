// How quickly a running report calculation ends once it is told to stop, for the slowest modules and option
// sets on a demo database (bench/run gives the scale-50 one).
//
// "Stoppen": each module's computation runs on a calculation worker (the one the frames use, with an
// attachment of its own) and is stopped at moments spread over its running time; measured is the time from
// the stop to the moment its end reaches the window's thread (the frame shows the earlier result again from
// then on). Goal: p95 at most 0.5 s.
//
// SIGTERM (with --kerno): the unattended export (kerno --export KEY --out FILE) of the same modules is sent
// SIGTERM at moments spread over its running time; measured is the time from the signal to the end of the
// process. Goal: p95 at most 0.5 s. A process still running after kSignalLimitS seconds is killed and shown
// as "over limit".
//
// Usage: cancel_bench DATABASE [--runs N] [--only KEY[,KEY...]] [--kerno PATH] [--label TEXT]
//   --runs   stops per module (default 10)
//   --label  what the database is, in the measure's name (default: its file name)

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchResult.h"
#include "CalculationWorker.h"
#include "FbConnection.h"
#include "ReportModule.h"
#include "ReportModules.h"
#include "WorkerSession.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoalS = 0.5;
// A computation runs at most this long to learn its running time; one that takes longer is stopped then.
constexpr double kFullRunLimitS = 30;
// The stops fall between these shares of the running time, and never later than kLatestStopS.
constexpr double kEarliestShare = 0.1;
constexpr double kLatestShare = 0.8;
constexpr double kLatestStopS = 5;
// A signalled export still running after this many seconds is killed.
constexpr double kSignalLimitS = 30;

// The slowest modules and option sets.
struct TCase {
    std::string Key;
    std::string Name;
    TSettingValues Settings;
};
const std::vector<TCase> kCases = {
    {"exportMsExcel",
     "exportMsExcel (bedrijven met personen)",
     {{"ckbBedrijf", "1"}, {"ckbBedrijfPersonen", "1"}}},
    {"verleendeVergunningen", "verleendeVergunningen", {}},
    {"leges", "leges", {}},
    {"wetDwangsom", "wetDwangsom", {}},
    {"lopendeAanvragen", "lopendeAanvragen", {}},
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The value below which 95 of every 100 measurements fall (nearest rank).
double P95(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(values.size())));
    return values.at(std::max<std::size_t>(rank, 1) - 1);
}

TSettingValues CaseSettings(const TCase& c, const TReportModuleSpec& spec, TReportContext& context) {
    TSettingValues values;
    for (const TSettingSpec& setting : spec.Settings(context)) {
        values[setting.Name] = setting.Default;
    }
    for (const auto& [name, value] : c.Settings) {
        values[name] = value;
    }
    return values;
}

// Runs the case's computation on the worker and stops it after stopAfter seconds (none: lets it end). Returns
// the seconds from the start to its end without a stop, or from the stop to its end; nothing when it ended
// before the stop.
struct TRun {
    bool Stopped = false;
    double Seconds = 0;
};
std::optional<TRun> RunOnce(TCalculationWorker& worker, TCalculationJob job,
                            std::optional<double> stopAfter) {
    QEventLoop loop;
    std::optional<TCalculationEnd> end;
    Clock::time_point ended{};
    const QMetaObject::Connection connection =
        QObject::connect(&worker, &TCalculationWorker::Ended, &loop, [&](const TCalculationEnd& e) {
            ended = Clock::now();
            end = e;
            loop.quit();
        });
    const Clock::time_point start = Clock::now();
    Clock::time_point stopped{};
    worker.Start(std::move(job));
    QTimer stopper;
    stopper.setSingleShot(true);
    QObject::connect(&stopper, &QTimer::timeout, &loop, [&] {
        stopped = Clock::now();
        worker.Stop();
    });
    stopper.start(static_cast<int>(1000 * stopAfter.value_or(kFullRunLimitS)));
    loop.exec();
    QObject::disconnect(connection);
    if (end->Error) {
        std::rethrow_exception(end->Error);
    }
    if (!end->Stopped) {
        return stopAfter ? std::nullopt : std::optional<TRun>(TRun{false, Seconds(ended - start)});
    }
    return TRun{true, Seconds(ended - stopped)};
}

// The moments of the stops: spread over the running time, never later than kLatestStopS.
std::vector<double> StopMoments(double runningS, int runs) {
    const double first = kEarliestShare * runningS;
    const double last = std::min(kLatestShare * runningS, kLatestStopS);
    std::vector<double> moments;
    for (int r = 0; r < runs; ++r) {
        moments.push_back(runs == 1 ? first : first + (last - first) * r / (runs - 1));
    }
    return moments;
}

std::string ResultLine(const std::string& measure, const std::vector<double>& latencies) {
    if (latencies.empty()) {
        return "@result\t" + measure + "\t-\t-\t-\t<= 0.5 s\tnot measured (ended before every stop)";
    }
    const double p95 = P95(latencies);
    return "@result\t" + measure + "\t" + FormatNumber(p95, 3) + " s\t-\t-\t<= 0.5 s\t" +
           (p95 <= kGoalS ? "yes" : "NO");
}

// One unattended export signalled after waitS seconds: the seconds from the signal to the end, or nothing
// when it ended before the signal; the exit code is written to exitCode. Killed after kSignalLimitS.
std::optional<double> SignalOnce(const std::string& kerno, const TCase& c, const fs::path& out, double waitS,
                                 int& exitCode, bool& overLimit) {
    std::vector<std::string> args = {kerno, "--export", c.Key, "--out", out.string()};
    for (const auto& [name, value] : c.Settings) {
        args.push_back("--set");
        args.push_back(name + "=" + value);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        // The export's own messages stay out of the benchmark's output.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    const Clock::time_point start = Clock::now();
    while (Seconds(Clock::now() - start) < waitS) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const Clock::time_point signalled = Clock::now();
    kill(pid, SIGTERM);
    overLimit = false;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Seconds(Clock::now() - signalled) > kSignalLimitS) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            overLimit = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return Seconds(Clock::now() - signalled);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: cancel_bench DATABASE [--runs N] [--only KEY,...] [--kerno PATH] [--label T]\n");
        return 2;
    }
    const std::string database = fs::absolute(argv[1]).string();
    int runs = 10;
    std::set<std::string> only;
    std::string kerno;
    std::string label = fs::path(database).filename().string();
    for (int a = 2; a + 1 < argc; a += 2) {
        const std::string option = argv[a];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[a + 1]));
        } else if (option == "--only") {
            std::stringstream keys(argv[a + 1]);
            for (std::string key; std::getline(keys, key, ',');) {
                only.insert(key);
            }
        } else if (option == "--kerno") {
            kerno = fs::absolute(argv[a + 1]).string();
        } else if (option == "--label") {
            label = argv[a + 1];
        }
    }
    QCoreApplication app(argc, argv);
    TLog log(false);
    log.SetLogToFile(false);
    log.SetLogTypes({ltError});

    std::vector<std::string> results;
    // The running time of each case's computation, to spread the signals of the exports alike.
    std::vector<std::pair<const TCase*, double>> runningTimes;
    {
        TFbBaseDatabase session;
        session.SetLogTo(log);
        session.SetDatabaseName("Bench");
        session.SetDatabaseString(database);
        session.SetUserName("SYSDBA");
        session.SetCharSet("UTF8");
        session.Connect();
        TCalculationWorker worker;
        for (const TCase& c : kCases) {
            if (!only.empty() && !only.contains(c.Key)) {
                continue;
            }
            const TReportModule* module = FindReportModule(c.Key);
            if (module == nullptr || module->Spec == nullptr) {
                std::fprintf(stderr, "unknown module %s\n", c.Key.c_str());
                return 2;
            }
            TReportContext context{session, Now(), false};
            const TSettingValues values = CaseSettings(c, *module->Spec, context);
            const TReportModuleSpec& spec = *module->Spec;
            auto job = [&] {
                TCalculationJob j;
                j.Now = Now();
                j.OpenSession = SessionLike(session);
                j.Compute = [&spec, values](TReportContext& ctx) { return spec.Compute(ctx, values); };
                return j;
            };
            // Its running time (the first run of the worker also opens its attachment).
            const TRun full = *RunOnce(worker, job(), std::nullopt);
            const double runningS = full.Stopped ? kFullRunLimitS : full.Seconds;
            runningTimes.emplace_back(&c, runningS);
            std::vector<double> latencies;
            for (double moment : StopMoments(runningS, runs)) {
                if (const std::optional<TRun> run = RunOnce(worker, job(), moment)) {
                    latencies.push_back(run->Seconds);
                }
            }
            std::printf("%s: running time %.2f s, %zu stops, stop to end: p95 %.3f s, max %.3f s\n",
                        c.Name.c_str(), runningS, latencies.size(), latencies.empty() ? 0.0 : P95(latencies),
                        latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()));
            results.push_back(ResultLine("stop to end, " + label + ": " + c.Name + " (p95)", latencies));
        }
        session.DisConnect();
    }

    if (!kerno.empty()) {
        // The export runs in a program folder of its own: the program beside a nelo.ini naming the database.
        // The embedded engine lets one process at a time open the file; this one has let it go above.
        const fs::path folder = fs::temp_directory_path() / ("cancel-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        fs::copy_file(kerno, folder / "kerno", fs::copy_options::overwrite_existing);
        std::ofstream(folder / "nelo.ini")
            << "filename=" << database << "\nusername=SYSDBA\ncharset=UTF8\nexportmap=" << folder.string()
            << "\n";
        for (const auto& [c, runningS] : runningTimes) {
            std::vector<double> latencies;
            int overLimit = 0;
            std::set<int> exitCodes;
            // The program's own start comes before the computation.
            for (double moment : StopMoments(runningS, runs)) {
                int exitCode = 0;
                bool over = false;
                if (const auto s = SignalOnce((folder / "kerno").string(), *c, folder / "uit.xlsx",
                                              0.5 + moment, exitCode, over)) {
                    latencies.push_back(*s);
                    exitCodes.insert(exitCode);
                    overLimit += over ? 1 : 0;
                }
            }
            std::string codes;
            for (int code : exitCodes) {
                codes += (codes.empty() ? "" : ",") + std::to_string(code);
            }
            std::printf("%s: SIGTERM to exit: %zu signals, p95 %.3f s, exit codes %s, %d over the limit\n",
                        c->Name.c_str(), latencies.size(), latencies.empty() ? 0.0 : P95(latencies),
                        codes.c_str(), overLimit);
            results.push_back(ResultLine(
                "SIGTERM to exit, " + label + ": kerno --export " + c->Name + " (p95)", latencies));
        }
        fs::remove_all(folder);
    }
    for (const std::string& line : results) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
