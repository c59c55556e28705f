#include "OfficeConverter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "XOException.h"

extern char** environ;

namespace fs = std::filesystem;

int RunProgram(const std::vector<std::string>& argv, int timeoutSeconds) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A process group of its own, so that a time-out can end the helper processes the office program starts.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        return -1;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (true) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (r < 0) {
            return -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string TOfficeConverter::FindOfficeProgram() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (const char* name : {"soffice", "libreoffice"}) {
        std::size_t start = 0;
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) {
                end = dirs.size();
            }
            fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
            if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) {
                return candidate.string();
            }
            start = end + 1;
        }
    }
    return "";
}

TOfficeConverter::TOfficeConverter(std::string program) : program_(std::move(program)) {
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
        fs::path out = fs::path(outputDir) / fs::path(f).stem();
        out += "." + outputExtension;
        std::error_code ec;
        fs::remove(out, ec);
        outputs.push_back(out.string());
    }
    RunProgram(argv, 300);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        if (!fs::is_regular_file(outputs[i], ec) || fs::file_size(outputs[i], ec) == 0) {
            throw XOException("De tekstverwerker kon '" + files[i] + "' niet omzetten");
        }
    }
    return outputs;
}
