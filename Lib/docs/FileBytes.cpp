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
#include "uLog.h"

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

namespace {

// The file a name stands for: a symbolic link is followed (also a chain of them) to the file it names, so
// that the file shared through the link is the one that changes and the link stays a link.
fs::path FollowLinks(const std::string& path) {
    constexpr int kMaxLinks = 40;
    fs::path current(path);
    for (int n = 0; n < kMaxLinks; ++n) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec))) {
            return current;
        }
        fs::path target = fs::read_symlink(current, ec);
        if (ec) {
            throw XOException("Kan bestand '" + path +
                              "' niet schrijven: de koppeling kan niet worden gelezen (" + ec.message() +
                              ")");
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    throw XOException("Kan bestand '" + path + "' niet schrijven: te veel koppelingen achter elkaar");
}

// Gives the new file the owner, group and permissions of the file it replaces. An account that may not give
// a file away still keeps the group where it is a member of it; the permissions are set last, because a
// change of owner clears some of them.
void TakeOverAttributes(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    ::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target = FollowLinks(path);
    const std::string targetName = target.string();
    struct stat old {};
    const bool replacing = ::stat(targetName.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        throw XOException("Kan bestand '" + path + "' niet schrijven: het is geen gewoon bestand");
    }
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        throw XOException("Kan bestand '" + path + "' niet schrijven: " + std::strerror(errno));
    }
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
    if (replacing) {
        TakeOverAttributes(fd, old);
    } else {
        ::fchmod(fd, 0644);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(pattern.c_str(), targetName.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(pattern.c_str());
        throw XOException("Kan bestand '" + path + "' niet schrijven: " + std::strerror(err));
    }
    // The rename gives this name a file of its own; the other names of a hard-linked file keep the old
    // contents. That is the price of never leaving a half-written file, so it is only noted.
    if (replacing && old.st_nlink > 1) {
        AppLog().AddLogFmt(
            ltStandard,
            "Het bestand '%s' had %d namen (harde koppelingen); het heeft nu een eigen bestand "
            "met de nieuwe inhoud, de andere %d namen houden de vorige inhoud",
            targetName, static_cast<int>(old.st_nlink), static_cast<int>(old.st_nlink - 1));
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
