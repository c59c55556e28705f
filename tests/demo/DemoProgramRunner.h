/*
 * Runs the demo database program in a child shell and hands back its exit status together with
 * everything it printed, and gives each test a scratch folder of its own. Output travels through
 * two temporary files that are named after this process and a call counter, read back and then
 * deleted.
 */
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs pelvan-demo-db as a separate process, as a user would, and collects its exit code and output.
struct TProgramResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Wraps the text in single quotes and turns each embedded quote into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s' and the shell passes it as one word.
inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline TProgramResult RunDemoProgram(const std::vector<std::string>& args) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent test processes apart, and the counter keeps successive calls
    // within one process apart.
    static int counter = 0;
    const fs::path base = fs::temp_directory_path() /
                          ("pelvan-demo-run-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::string command = ShellQuote(PELVAN_DEMO_DB_EXE);
    for (const std::string& a : args)
        command += " " + ShellQuote(a);
    command += " >" + ShellQuote(base.string() + ".out") + " 2>" + ShellQuote(base.string() + ".err");
    TProgramResult result;
    const int status = std::system(command.c_str());
    // -1 covers both a failed system() call and a child that did not exit normally, such as one
    // ended by a signal.
    result.ExitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadWholeFile(base.string() + ".out");
    result.Err = ReadWholeFile(base.string() + ".err");
    std::error_code ec;
    fs::remove(base.string() + ".out", ec);
    fs::remove(base.string() + ".err", ec);
    return result;
}

// A temporary folder for one test, removed with everything in it.
class TDemoTempFolder {
  public:
    TDemoTempFolder() {
        // mkdtemp rewrites the trailing XXXXXX in place, so afterwards pattern names the folder it
        // created.
        std::string pattern = (std::filesystem::temp_directory_path() / "pelvan-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    ~TDemoTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    TDemoTempFolder(const TDemoTempFolder&) = delete;
    TDemoTempFolder& operator=(const TDemoTempFolder&) = delete;
    const std::filesystem::path& Path() const { return FPath; }

  private:
    std::filesystem::path FPath;
};
