#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "XOException.h"

namespace fs = std::filesystem;

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw XOException("Kan bestand '" + path + "' niet lezen");
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0 && !in.read(bytes.data(), size)) {
        throw XOException("Kan bestand '" + path + "' niet lezen");
    }
    return bytes;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        throw XOException("Kan bestand '" + path + "' niet schrijven: " + std::strerror(errno));
    }
    struct stat st {};
    mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    ::fchmod(fd, mode);
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(pattern.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(pattern.c_str());
        throw XOException("Kan bestand '" + path + "' niet schrijven: " + std::strerror(err));
    }
}

void CopyFileAtomically(const std::string& source, const std::string& target) {
    WriteFileAtomically(target, ReadFileBytes(source));
}

bool IsInterruptedWriteLeftover(const std::string& fileName) {
    if (fileName.size() < 2 || fileName[0] != '.') {
        return false;
    }
    constexpr std::string_view kSaving = ".saving";
    if (fileName.size() > 1 + kSaving.size() && fileName.ends_with(kSaving)) {
        return true;
    }
    constexpr std::string_view kTemp = ".tmp-";
    constexpr std::size_t kRandom = 6;
    if (fileName.size() <= 1 + kTemp.size() + kRandom) {
        return false;
    }
    std::size_t at = fileName.size() - kRandom - kTemp.size();
    if (fileName.compare(at, kTemp.size(), kTemp) != 0) {
        return false;
    }
    for (std::size_t i = fileName.size() - kRandom; i < fileName.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(fileName[i]))) {
            return false;
        }
    }
    return true;
}
