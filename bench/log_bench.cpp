// Throughput of the application log against spdlog's asynchronous rotating file logger: the same decorated
// lines from several threads, each side in its own child process so that each has its own peak memory.
//
//   log_bench [threads] [lines per thread]

#include "BenchResult.h"

#include <spdlog/async.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "LogFiles.h"
#include "ProgramFolder.h"
#include "uLog.h"

namespace fs = std::filesystem;

namespace {

// Figures one child sends back through the pipe as raw bytes, so the struct must stay trivially
// copyable: seconds comes from the side, bytes from FolderBytes and maxRssKb from getrusage.
struct Result {
    double seconds = 0;
    long maxRssKb = 0;
    unsigned long long bytes = 0;
};

// Both sides log identical text, e.g. Message(2, 7) gives "worker 2 handled request 7: select *
// from zaak where zaakid = 4711".
std::string Message(int thread, int i) {
    return "worker " + std::to_string(thread) + " handled request " + std::to_string(i) +
           ": select * from zaak where zaakid = 4711";
}

// Sums only the entries directly in folder, rotated files included, without descending into
// subfolders.
unsigned long long FolderBytes(const std::string& folder) {
    unsigned long long total = 0;
    for (auto& e : fs::directory_iterator(folder)) {
        total += e.file_size();
    }
    return total;
}

Result RunAppLog(const std::string& folder, int threads, int lines) {
    SetProgramFileNameOverride(folder + "/bench");
    TLog& log = AppLog();
    log.SetPath(folder);
    log.SetLogTypes({ltStandard});
    log.SetLogDate(true);
    log.SetLogTheType(true);
    log.SetLogIdentifier(true);
    log.SetIdentifyWithThreadID(true);
    // The clock starts after configuration, so only logging and the final flush are timed.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&log, t, lines] {
            for (int i = 0; i < lines; ++i) {
                log.AddLog(ltStandard, Message(t, i));
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    // Flushing before the clock stops counts the buffered lines in the time, and FolderBytes then
    // sees all of them.
    log.Flush();
    Result r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

Result RunSpdlog(const std::string& folder, int threads, int lines) {
    // A queue of 8192 messages drained by one background thread; the file rotates at
    // LogRotateBytes and keeps up to 100 files.
    spdlog::init_thread_pool(8192, 1);
    auto logger = spdlog::rotating_logger_mt<spdlog::async_factory>("bench", folder + "/bench.log",
                                                                    LogRotateBytes, 100);
    // The pattern adds date, level and thread id, so spdlog writes decorated lines comparable to
    // the application log's.
    logger->set_pattern("%d-%m-%Y %H:%M:%S.%e | %-9l | %t | %v", spdlog::pattern_time_type::local);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&logger, t, lines] {
            for (int i = 0; i < lines; ++i) {
                logger->info(Message(t, i));
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    // Dropping the local reference and calling shutdown lets the queued lines reach the file
    // before the clock stops.
    logger.reset();
    spdlog::shutdown();  // waits until the queue is written
    Result r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

// Runs one side in a child process and returns its figures.
Result InChild(Result (*side)(const std::string&, int, int), const std::string& folder, int threads,
               int lines) {
    fs::create_directories(folder);
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    // The child runs the side, measures, writes its Result and leaves with _exit, so it never
    // returns into main.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Result r = side(folder, threads, lines);
        r.bytes = FolderBytes(folder);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        r.maxRssKb = usage.ru_maxrss;
        // A short write ends the child with status 2; the parent's read then comes up short and
        // the parent exits with 1.
        if (::write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    Result r;
    if (::read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) {
        std::fprintf(stderr, "child failed\n");
        std::exit(1);
    }
    ::close(fds[0]);
    int status;
    ::waitpid(pid, &status, 0);
    // The folder is removed only after the child has measured its size.
    fs::remove_all(folder);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments this is 4 threads of 250000 lines, so total is 1,000,000 lines.
    const int threads = argc > 1 ? std::atoi(argv[1]) : 4;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 250000;
    char pattern[] = "/tmp/log-bench-XXXXXX";
    const std::string base = ::mkdtemp(pattern);
    const double total = static_cast<double>(threads) * lines;

    // Each side runs in a fresh process, one after the other, so neither side's peak memory
    // includes the other's.
    const Result ours = InChild(RunAppLog, base + "/applog", threads, lines);
    const Result theirs = InChild(RunSpdlog, base + "/spdlog", threads, lines);
    fs::remove_all(base);

    std::printf("%d threads x %d lines, rotation at %lld bytes\n", threads, lines, LogRotateBytes);
    std::printf("%-8s %14s %10s %12s %14s\n", "logger", "lines/s", "seconds", "MB written", "peak RSS (MB)");
    std::printf("%-8s %14.0f %10.3f %12.1f %14.1f\n", "AppLog", total / ours.seconds, ours.seconds,
                ours.bytes / 1e6, ours.maxRssKb / 1024.0);
    std::printf("%-8s %14.0f %10.3f %12.1f %14.1f\n", "spdlog", total / theirs.seconds, theirs.seconds,
                theirs.bytes / 1e6, theirs.maxRssKb / 1024.0);
    // A ratio above 1 means AppLog was faster, e.g. spdlog 2.0 s against AppLog 1.0 s prints 2.00.
    std::printf("AppLog / spdlog throughput ratio: %.2f\n", theirs.seconds / ours.seconds);
    PrintBenchResult("log: AppLog time / spdlog", ours.seconds, theirs.seconds, "s", 0);
    PrintBenchResult("log: AppLog peak memory / spdlog", ours.maxRssKb / 1024.0, theirs.maxRssKb / 1024.0,
                     "MB", 0);
    return 0;
}
