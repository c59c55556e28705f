#include "ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "Format.h"
#include "SystemErrorText.h"
#include "XOException.h"

namespace {

[[noreturn]] void CannotWrite(const std::string& what, const std::string& target, const std::string& reason) {
    throw XOException(Format("%s '%s' kan niet worden geschreven: %s", what, target, reason));
}

// The mode a new file of this user gets (what an ordinary open for writing would give it).
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void TReplacingFile::CheckTarget(const std::string& target, const std::string& what) {
    if (target.empty()) {
        CannotWrite(what, target, "er is geen bestandsnaam opgegeven");
    }
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return;
        }
        CannotWrite(what, target, SystemErrorText(errno));
    }
    if (S_ISDIR(st.st_mode)) {
        CannotWrite(what, target, "dat is een map");
    }
    if (S_ISLNK(st.st_mode)) {
        CannotWrite(what, target, "dat is een symbolische koppeling, geen gewoon bestand");
    }
    if (!S_ISREG(st.st_mode)) {
        CannotWrite(what, target, "dat is geen gewoon bestand");
    }
    // A file marked read-only is not replaced, also not by an account that could.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0) {
        CannotWrite(what, target, "het bestand is alleen-lezen");
    }
}

TReplacingFile::TReplacingFile(std::string target, std::string what)
    : target_(std::move(target)), what_(std::move(what)) {
    CheckTarget(target_, what_);
    // In the target's folder, so that the rename never crosses a file system.
    const std::filesystem::path path(target_);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ < 0) {
        Fail(SystemErrorText(errno));
    }
    temporaryName_ = std::move(pattern);
}

TReplacingFile::~TReplacingFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    if (!placed_ && !temporaryName_.empty()) {
        ::unlink(temporaryName_.c_str());
    }
}

void TReplacingFile::Fail(const std::string& reason) const {
    CannotWrite(what_, target_, reason);
}

void TReplacingFile::Write(std::string_view bytes) {
    if (descriptor_ < 0) {
        Fail("het bestand is al afgesloten");
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(SystemErrorText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void TReplacingFile::PutInPlace(TExisting existing) {
    if (placed_) {
        return;
    }
    // A file system may report a failed write only when the file is closed.
    if (descriptor_ >= 0) {
        const int descriptor = std::exchange(descriptor_, -1);
        if (::close(descriptor) != 0) {
            Fail(SystemErrorText(errno));
        }
    }
    // A replaced file keeps its mode; a new one gets what any new file of the user gets.
    struct stat st {};
    const bool replacing = ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (::chmod(temporaryName_.c_str(), replacing ? (st.st_mode & 07777) : NewFileMode()) != 0) {
        Fail(SystemErrorText(errno));
    }
    // The content reaches the disk before the name does: a crash never leaves an empty file at the name.
    const int fd = ::open(temporaryName_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        Fail(SystemErrorText(error));
    }
    ::close(fd);

    // Between the first check and now the name may have been taken by something that must not be replaced.
    CheckTarget(target_, what_);
    if (existing == TExisting::Replace) {
        if (::rename(temporaryName_.c_str(), target_.c_str()) != 0) {
            Fail(SystemErrorText(errno));
        }
        placed_ = true;
        return;
    }
    if (::renameat2(AT_FDCWD, temporaryName_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
        placed_ = true;
        return;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        Fail(errno == EEXIST ? "er staat al een bestand met die naam" : SystemErrorText(errno));
    }
    // A file system without an exclusive rename: a second name for the file is made only when the name is
    // free.
    if (::link(temporaryName_.c_str(), target_.c_str()) != 0) {
        Fail(errno == EEXIST ? "er staat al een bestand met die naam" : SystemErrorText(errno));
    }
    ::unlink(temporaryName_.c_str());
    placed_ = true;
}
