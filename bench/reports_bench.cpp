// Every registered report module's batch export with its default settings on a demo database (embedded):
// time, peak memory and statements sent, and with a second (scale-50) database the growth between the two.
// Every module runs in a process of its own, so that its peak memory is its own. Statements are counted from
// the session's own debug lines (one "opened" line per query, one "Executed:" line per executed statement).
// Goal for the growth: at most linear, i.e. the scale-50 time at most 50 times the scale-1 time.
//
// Modules whose defaults choose nothing to export (kChosenSettings) get the choices a user must make.
//
// Usage: reports_bench DEMO-1.fdb [--scale50 DEMO-50.fdb]
//        reports_bench --module KEY DATABASE OUT.xlsx     one export (used by the above)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchResult.h"
#include "ReportModule.h"
#include "ReportModules.h"
#include "XODateTime.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"

namespace {

// Modules whose defaults choose nothing to export get the settings a user must choose first.
const std::map<std::string, TSettingValues> kChosenSettings = {
    {"exportMsExcel", {{"ckbBedrijf", "1"}}},
};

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

int RunModule(const std::string& key, const std::string& database, const std::string& out) {
    const TReportModule* module = FindReportModule(key);
    if (module == nullptr || module->Spec == nullptr || !module->Spec->Export) {
        std::fprintf(stderr, "module %s has no export\n", key.c_str());
        return 1;
    }
    StatementCounter counter;
    TLog log(false);
    log.SetLogToFile(false);
    log.SetLogTypes({ltStandard, ltError, ltDebug});
    log.SetMemo(&counter);
    TFbBaseDatabase session;
    session.SetLogTo(log);
    session.SetDatabaseName("Bench");
    session.SetDatabaseString(database);
    session.SetUserName("SYSDBA");
    session.SetCharSet("UTF8");
    session.Connect();
    const long connectStatements = counter.Statements;

    const auto start = std::chrono::steady_clock::now();
    TReportContext context{session, Now(), false};
    TSettingValues values;
    for (const TSettingSpec& setting : module->Spec->Settings(context)) {
        values[setting.Name] = setting.Default;
    }
    if (auto chosen = kChosenSettings.find(key); chosen != kChosenSettings.end()) {
        for (const auto& [name, value] : chosen->second) {
            values[name] = value;
        }
    }
    TReportResult result = module->Spec->Compute(context, values);
    TmodExcel excel;
    excel.SetBatchTarget(out);
    module->Spec->Export(result, excel);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    log.Flush();
    std::printf("%.3f %ld\n", ms, counter.Statements - connectStatements);
    session.DisConnect();
    return 0;
}

struct Measure {
    double ms = -1;
    long statements = 0;
    double peakMb = 0;
};

Measure InChild(const char* self, const std::string& key, const std::string& database,
                const std::string& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        execl(self, self, "--module", key.c_str(), database.c_str(), out.c_str(),
              static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(pipeFds[1]);
    char buffer[256] = {};
    std::string text;
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Measure m;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        std::sscanf(text.c_str(), "%lf %ld", &m.ms, &m.statements) == 2) {
        m.peakMb = usage.ru_maxrss / 1024.0;
    } else {
        m.ms = -1;
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        if (argc == 5 && std::string(argv[1]) == "--module") {
            return RunModule(argv[2], argv[3], argv[4]);
        }
        if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--scale50")) {
            std::fprintf(stderr, "Usage: %s DEMO-1.fdb [--scale50 DEMO-50.fdb]\n", argv[0]);
            return 1;
        }
        const std::string small = argv[1];
        const std::string large = argc == 4 ? argv[3] : "";
        const auto dir =
            std::filesystem::temp_directory_path() / ("reports-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        bool failed = false;
        std::printf("%-28s %10s %8s %10s %12s %8s %10s %8s\n", "module", "ms (1)", "MB (1)", "stmts (1)",
                    "ms (50)", "MB (50)", "stmts (50)", "growth");
        for (const TReportModule& module : ReportModules()) {
            if (module.Spec == nullptr || !module.Spec->Export) {
                continue;
            }
            const std::string out = (dir / (module.Tag + ".xlsx")).string();
            const Measure one = InChild(argv[0], module.Tag, small, out);
            Measure fifty;
            if (!large.empty() && one.ms >= 0) {
                fifty = InChild(argv[0], module.Tag, large, out);
            }
            if (one.ms < 0 || (!large.empty() && fifty.ms < 0)) {
                std::printf("%-28s failed\n", module.Tag.c_str());
                PrintBenchResult(("report " + module.Tag + ": FAILED").c_str(), 0, 1, "ms", 0);
                failed = true;
                continue;
            }
            std::printf("%-28s %10.1f %8.1f %10ld", module.Tag.c_str(), one.ms, one.peakMb, one.statements);
            if (!large.empty()) {
                std::printf(" %12.1f %8.1f %10ld %7.1fx", fifty.ms, fifty.peakMb, fifty.statements,
                            fifty.ms / one.ms);
            }
            std::printf("\n");
            std::printf(
                "@result\treport %s, scale 1: time, peak, statements\t%.1f ms, %.0f MB, %ld "
                "stmts\t-\t-\t-\t-\n",
                module.Tag.c_str(), one.ms, one.peakMb, one.statements);
            if (!large.empty()) {
                PrintBenchResult(("report " + module.Tag + ": time scale 50 / scale 1").c_str(), fifty.ms,
                                 one.ms, "ms", 50);
                std::printf("@result\treport %s: statements scale 50 / scale 1\t%ld\t%ld\t%.1fx\t-\t-\n",
                            module.Tag.c_str(), fifty.statements, one.statements,
                            one.statements ? static_cast<double>(fifty.statements) / one.statements : 0.0);
            }
        }
        std::filesystem::remove_all(dir);
        return failed ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reports_bench: %s\n", e.what());
        return 1;
    }
}
