/*
 * Gives the running program's path, taken from a test override when one is set, else from the
 * /proc/self/exe link.
 */
#include "ProgramFolder.h"

#include <filesystem>
#include <mutex>

namespace {
std::mutex gMutex;
std::string gOverride;
}  // namespace

std::string ProgramFileName() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gOverride.empty()) {
            return gOverride;
        }
    }
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return p.string();
}

std::string ProgramFolder() {
    std::string file = ProgramFileName();
    auto slash = file.rfind('/');
    // No slash, as with the empty name of an unreadable link, gives "./"; "/usr/bin/app" gives
    // "/usr/bin/".
    if (slash == std::string::npos) {
        return "./";
    }
    return file.substr(0, slash + 1);
}

void SetProgramFileNameOverride(const std::string& path) {
    std::lock_guard<std::mutex> lock(gMutex);
    gOverride = path;
}
