/*
 * Tells whether a word processor runs for the current user, by scanning the numeric entries of a
 * proc-style folder and comparing each process's comm name with a fixed list.
 */
#include "ProcessList.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

const std::vector<std::string>& WordProcessorProcessNames() {
    static const std::vector<std::string> names{"soffice.bin", "soffice", "oosplash", "swriter", "abiword"};
    return names;
}

bool WordProcessorRunning(const std::string& procRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const uid_t me = getuid();
    const pid_t self = getpid();
    // When procRoot cannot be read, the iterator starts at its end and the answer is false.
    for (const fs::directory_entry& entry : fs::directory_iterator(procRoot, ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        if (std::stol(name) == self) {
            continue;
        }
        struct stat st {};
        // Only processes owned by the same user count; the owner of the process's folder stands
        // for the owner of the process.
        if (::stat(entry.path().c_str(), &st) != 0 || st.st_uid != me) {
            continue;
        }
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        std::getline(comm, command);
        const auto& names = WordProcessorProcessNames();
        if (std::find(names.begin(), names.end(), command) != names.end()) {
            return true;
        }
    }
    return false;
}
