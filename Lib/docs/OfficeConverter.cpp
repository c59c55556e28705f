/*
 * Runs the office suite as a child process to turn documents from one format into another.
 * RunProgram starts a program without a shell, with standard input from /dev/null and both output
 * streams going to one file, polls it until it ends or its time runs out, and keeps the tail of
 * that file for messages. TOfficeConverter finds the program on the PATH when none is given, makes
 * one private profile folder on its first conversion, reuses it for every later one and removes it
 * when destroyed. Convert checks both how the run ended and that each expected output file exists
 * and is not empty.
 */
#include "OfficeConverter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "XOException.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The last lines a program wrote, as one line: enough to name its reason without flooding a message box.
std::string LastLines(const std::string& path) {
    // Only the last kMaxBytes of the file are read, of those only the last kMaxLines non-blank
    // lines are kept, and the joined text is cut to its last kMaxChars characters.
    constexpr std::size_t kMaxBytes = 4096;
    constexpr std::size_t kMaxLines = 3;
    constexpr std::size_t kMaxChars = 400;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    std::streamoff from = size > static_cast<std::streamoff>(kMaxBytes) ? size - kMaxBytes : 0;
    in.seekg(from);
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    std::vector<std::string> lines;
    std::istringstream stream(tail);
    for (std::string line; std::getline(stream, line);) {
        // Trailing whitespace, a carriage return included, is trimmed, so blank lines drop out.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    std::string out;
    // Example: lines a, b, c and d give "b; c; d".
    for (std::size_t i = lines.size() > kMaxLines ? lines.size() - kMaxLines : 0; i < lines.size(); ++i) {
        out += (out.empty() ? "" : "; ") + lines[i];
    }
    if (out.size() > kMaxChars) {
        // The end is kept and "..." marks the cut.
        out = "..." + out.substr(out.size() - kMaxChars);
    }
    return out;
}

}  // namespace

std::string TProgramRun::Describe() const {
    std::string text;
    switch (End) {
        case TEnd::NotStarted:
            text = std::string("het programma kon niet worden gestart (") + std::strerror(Code) + ")";
            break;
        case TEnd::Exited:
            text = "het programma stopte met afsluitcode " + std::to_string(Code);
            break;
        case TEnd::Signalled:
            // Code is -1 when the program ended without a known signal or waitpid failed, which
            // gets the generic wording.
            text = Code > 0 ? "het programma is afgebroken door signaal " + std::to_string(Code) + " (" +
                                  strsignal(Code) + ")"
                            : std::string("het programma is onverwacht beeindigd");
            break;
        case TEnd::TimedOut:
            text = "het programma was na " + std::to_string(Code) + " seconden niet klaar en is gestopt";
            break;
    }
    if (!Output.empty()) {
        text += "; het meldde: " + Output;
    }
    return text;
}

TProgramRun RunProgram(const std::vector<std::string>& argv, int timeoutSeconds,
                       const std::string& outputFile) {
    TProgramRun run;
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // posix_spawnp takes char* const*; the strings of argv stay alive for the whole call.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input from /dev/null, so the program never waits on a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    // Standard error is joined to whatever standard output was opened on, so both land in the same
    // file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A process group of its own, so that a time-out can end the helper processes the office program starts.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Process group 0 makes the child the leader of a new group whose id equals its pid, which is
    // what kill(-pid) below relies on.
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns a failure to start; End stays NotStarted and Code holds the error
    // number for strerror in Describe.
    if (rc != 0) {
        run.Code = rc;
        return run;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (true) {
        // Polling with WNOHANG every 20 ms lets the deadline be checked without a second thread or
        // a signal.
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status)) {
                run.End = TProgramRun::TEnd::Exited;
                run.Code = WEXITSTATUS(status);
            } else {
                run.End = TProgramRun::TEnd::Signalled;
                run.Code = WIFSIGNALED(status) ? WTERMSIG(status) : -1;
            }
            break;
        }
        // EINTR only means the call was interrupted, so the loop tries again.
        if (r < 0 && errno != EINTR) {
            run.End = TProgramRun::TEnd::Signalled;
            run.Code = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // SIGKILL goes to the whole group, then a blocking waitpid reaps the child.
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.End = TProgramRun::TEnd::TimedOut;
            run.Code = timeoutSeconds;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!outputFile.empty()) {
        run.Output = LastLines(outputFile);
    }
    return run;
}

std::string TOfficeConverter::FindOfficeProgram() {
    const char* path = std::getenv("PATH");
    // Without PATH the search falls back to /usr/bin and /bin.
    std::string dirs = path ? path : "/usr/bin:/bin";
    // soffice is looked for in every directory before libreoffice is looked for in any.
    for (const char* name : {"soffice", "libreoffice"}) {
        std::size_t start = 0;
        // <= so that the empty entry after a trailing colon is still visited.
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) {
                end = dirs.size();
            }
            fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
            // An empty PATH entry gives a candidate with no directory; it is skipped rather than
            // taken as the current directory.
            if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) {
                return candidate.string();
            }
            start = end + 1;
        }
    }
    return "";
}

TOfficeConverter::TOfficeConverter(std::string program, int timeoutSeconds)
    : program_(std::move(program)), timeoutSeconds_(timeoutSeconds) {
    if (program_.empty()) {
        program_ = FindOfficeProgram();
    }
}

TOfficeConverter::~TOfficeConverter() {
    if (!profileDir_.empty()) {
        std::error_code ec;
        fs::remove_all(profileDir_, ec);
    }
}

std::vector<std::string> TOfficeConverter::Convert(const std::vector<std::string>& files,
                                                   const std::string& target, const std::string& outputDir,
                                                   const std::string& outputExtension) {
    if (program_.empty()) {
        throw XOException("Er is geen tekstverwerker (LibreOffice) geinstalleerd");
    }
    // Made on the first conversion only; every later run of this converter reuses it, and the
    // destructor removes it.
    if (profileDir_.empty()) {
        std::string pattern = (fs::temp_directory_path() / "pelvan-office-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw XOException("Kan geen tijdelijke map voor de tekstverwerker maken");
        }
        profileDir_ = pattern;
    }
    fs::create_directories(outputDir);
    std::vector<std::string> outputs;
    std::vector<std::string> argv{program_,
                                  "--headless",
                                  "--norestore",
                                  "--nolockcheck",
                                  "-env:UserInstallation=file://" + profileDir_,
                                  "--convert-to",
                                  target,
                                  "--outdir",
                                  outputDir};
    for (const std::string& f : files) {
        std::string absolute = fs::absolute(f).string();
        argv.push_back(absolute);
        // The office program names its output after the input's stem: input "/a/Brief.doc" with
        // outputDir "/x/open" and extension "docx" gives "/x/open/Brief.docx".
        fs::path out = fs::path(outputDir) / fs::path(f).stem();
        out += "." + outputExtension;
        std::error_code ec;
        // A leftover file from an earlier run is removed first, so the check after the run sees
        // only what this run wrote.
        fs::remove(out, ec);
        outputs.push_back(out.string());
    }
    // The log sits in the profile folder and is truncated on each run.
    TProgramRun run = RunProgram(argv, timeoutSeconds_, profileDir_ + "/uitvoer.txt");
    if (!run.Succeeded()) {
        std::string names;
        for (const std::string& f : files) {
            names += (names.empty() ? "'" : ", '") + f + "'";
        }
        throw XOException("De tekstverwerker kon " + names + " niet omzetten: " + run.Describe());
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        // is_regular_file is tested first, so file_size is only asked of a file that exists; an
        // empty file counts as no result.
        if (!fs::is_regular_file(outputs[i], ec) || fs::file_size(outputs[i], ec) == 0) {
            throw XOException("De tekstverwerker kon '" + files[i] +
                              "' niet omzetten: er is geen resultaat " + "geschreven" +
                              (run.Output.empty() ? "" : "; het programma meldde: " + run.Output));
        }
    }
    return outputs;
}
