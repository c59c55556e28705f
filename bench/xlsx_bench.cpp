// Writing a 100,000-row list (10 columns, as a list report exports it) through TmodExcel, against the same
// cells written straight through libxlsxwriter, in its default mode and in its constant-memory mode.
// Every variant runs in a process of its own, so that its peak memory is its own. Goals: TmodExcel at most
// 1.3 times the time and 1.5 times the peak memory of plain libxlsxwriter (default mode).
//
// Usage: xlsx_bench [rows]        runs all variants (3 rounds each, best time, highest peak)
//        xlsx_bench --variant V rows FILE     one run (used by the above)

#include <xlsxwriter.h>

#include "BenchResult.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "XODateTime.h"
#include "modExcel.h"

namespace {

using Clock = std::chrono::steady_clock;

// Header texts of row 1; the data rows fill the same 10 columns in this order.
const char* const kHeaders[10] = {"Zaaknummer", "Naam",   "Straat", "Postcode", "Plaats",
                                  "Datum",      "Bedrag", "Code",   "Besluit",  "KvK-nummer"};
const char* const kPlaces[] = {"Amsterdam", "Utrecht", "Zwolle", "Groningen", "Maastricht"};
const char* const kBesluit[] = {"verleend", "geweigerd", "ingetrokken", "buiten behandeling"};

// The texts of one row as a report hands them to Cell.
struct RowTexts {
    // Ten texts of up to 47 characters plus terminator; snprintf truncates anything longer.
    char v[10][48];
};

// Builds row r's texts from r alone, so every variant writes the same data; r = 1 gives "100001",
// "Dorpsstraat 2", "1001 BA", "02-02-2001", "1,01", "10000037".
void MakeRow(int r, RowTexts& t) {
    std::snprintf(t.v[0], sizeof t.v[0], "%d", 100000 + r);
    std::snprintf(t.v[1], sizeof t.v[1], "Caf\xC3\xA9 De Gouden Leeuw %d", r % 997);
    std::snprintf(t.v[2], sizeof t.v[2], "Dorpsstraat %d", r % 300 + 1);
    std::snprintf(t.v[3], sizeof t.v[3], "%04d %c%c", 1000 + r % 9000, 'A' + r % 26, 'A' + (r / 26) % 26);
    std::snprintf(t.v[4], sizeof t.v[4], "%s", kPlaces[r % 5]);
    std::snprintf(t.v[5], sizeof t.v[5], "%02d-%02d-%04d", r % 28 + 1, r % 12 + 1, 2000 + r % 25);
    std::snprintf(t.v[6], sizeof t.v[6], "%d,%02d", r % 5000, r % 100);
    std::snprintf(t.v[7], sizeof t.v[7], "dh%d_%da-%db", r % 9 + 1, r % 7 + 1, r % 5 + 1);
    std::snprintf(t.v[8], sizeof t.v[8], "%s", kBesluit[r % 4]);
    std::snprintf(t.v[9], sizeof t.v[9], "%08d", 10000000 + r * 37 % 89999999);
}

// Writes the rows with each column typed: numbers, a formatted date serial and strings, rather
// than all texts.
void RunRaw(int rows, const std::string& file, bool constantMemory) {
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    // A null tmpdir leaves libxlsxwriter's temporary files in its default place.
    options.tmpdir = nullptr;
    lxw_workbook* wb = workbook_new_opt(file.c_str(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Lijst");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd-mm-yyyy");
    for (int c = 0; c < 10; ++c) {
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), kHeaders[c], bold);
    }
    RowTexts t;
    for (int r = 1; r <= rows; ++r) {
        MakeRow(r, t);
        // Values typed by hand, as a program that knows its columns would write them.
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 0, 100000 + r, nullptr);
        for (int c : {1, 2, 3, 4, 7, 8, 9}) {
            worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), t.v[c], nullptr);
        }
        double serial = 0;
        // The date serial uses the same year, month and day as the text in v[5].
        TryEncodeDate(2000 + r % 25, r % 12 + 1, r % 28 + 1, serial);
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 5, serial, date);
        // The amount as a number, matching the "r%5000,r%100" text: r = 1 gives 1.01.
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 6, r % 5000 + (r % 100) / 100.0, nullptr);
    }
    // workbook_close writes the file; an error exits with 2, which RunChild reports as a failed
    // variant.
    if (workbook_close(wb) != LXW_NO_ERROR) {
        std::fprintf(stderr, "raw write failed\n");
        std::exit(2);
    }
}

// Writes every value as text through Cell with 1-based rows and columns: headers in row 1, data
// row r in row r + 1.
void RunModExcel(int rows, const std::string& file) {
    TmodExcel excel;
    excel.SetBatchTarget(file);
    excel.SetupExcel();
    for (int c = 0; c < 10; ++c) {
        excel.Cell(1, c + 1, kHeaders[c]);
    }
    excel.Worksheet().SetBold(1, 1, 1, 10);
    RowTexts t;
    for (int r = 1; r <= rows; ++r) {
        MakeRow(r, t);
        for (int c = 0; c < 10; ++c) {
            excel.Cell(r + 1, c + 1, t.v[c]);
        }
    }
    excel.MakeVisible(true);
    excel.DisconnectExcel();
}

// Starts at the worst values so the first round's min and max replace them.
struct Result {
    double millis = 1e300;
    long peakKb = 0;
};

// Runs one variant in a fresh process: the child's stdout goes to a pipe, the parent reads the
// milliseconds it prints and takes its peak resident size (kilobytes on Linux) from wait4.
Result RunChild(const char* self, const std::string& variant, int rows, const std::string& file) {
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        close(pipefd[0]);
        std::string rowsText = std::to_string(rows);
        execl(self, self, "--variant", variant.c_str(), rowsText.c_str(), file.c_str(), nullptr);
        _exit(127);
    }
    // The parent closes its write end so read sees end of file if the child exits without
    // printing.
    close(pipefd[1]);
    char buffer[64] = {};
    ssize_t n = read(pipefd[0], buffer, sizeof buffer - 1);
    close(pipefd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // Nothing read, a signal or a non-zero exit all count as failure and stop the whole run.
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "variant %s failed\n", variant.c_str());
        std::exit(2);
    }
    return Result{std::atof(buffer), usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    // Child mode: only the variant's own writing is timed; its peak memory is read by the parent.
    if (argc == 5 && std::strcmp(argv[1], "--variant") == 0) {
        const std::string variant = argv[2];
        const int rows = std::atoi(argv[3]);
        const auto start = Clock::now();
        if (variant == "raw") {
            RunRaw(rows, argv[4], false);
        } else if (variant == "raw-constant") {
            RunRaw(rows, argv[4], true);
        } else {
            RunModExcel(rows, argv[4]);
        }
        std::printf("%.1f\n", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        return 0;
    }
    // The printed labels say 100k rows whatever row count is given.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string dir =
        std::filesystem::temp_directory_path() / ("xlsx-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const char* variants[] = {"raw", "raw-constant", "modexcel"};
    Result best[3];
    // Three rounds with the variants interleaved; each file is removed after its run so the next
    // run starts without it.
    for (int round = 0; round < 3; ++round) {
        for (int v = 0; v < 3; ++v) {
            std::string file = dir + "/" + variants[v] + ".xlsx";
            Result r = RunChild("/proc/self/exe", variants[v], rows, file);
            best[v].millis = std::min(best[v].millis, r.millis);
            // The highest peak over the rounds is kept, against the lowest time.
            best[v].peakKb = std::max(best[v].peakKb, r.peakKb);
            std::filesystem::remove(file);
        }
    }
    std::filesystem::remove_all(dir);
    std::printf("Writing %d rows x 10 columns (best of 3 runs; peak resident memory of the process)\n", rows);
    std::printf("%-34s %10s %12s\n", "variant", "time ms", "peak MB");
    const char* names[] = {"libxlsxwriter (default mode)", "libxlsxwriter (constant memory)",
                           "TmodExcel.Cell"};
    for (int v = 0; v < 3; ++v) {
        std::printf("%-34s %10.0f %12.1f\n", names[v], best[v].millis, best[v].peakKb / 1024.0);
    }
    std::printf("TmodExcel / libxlsxwriter default: time %.2fx (goal <= 1.3), memory %.2fx (goal <= 1.5)\n",
                best[2].millis / best[0].millis, static_cast<double>(best[2].peakKb) / best[0].peakKb);
    PrintBenchResult("spreadsheet 100k rows: time / libxlsxwriter", best[2].millis, best[0].millis, "ms",
                     1.3);
    PrintBenchResult("spreadsheet 100k rows: memory / libxlsxwriter", best[2].peakKb / 1024.0,
                     best[0].peakKb / 1024.0, "MB", 1.5);
    std::printf("TmodExcel / libxlsxwriter constant memory: time %.2fx, memory %.2fx\n",
                best[2].millis / best[1].millis, static_cast<double>(best[2].peakKb) / best[1].peakKb);
    return 0;
}
