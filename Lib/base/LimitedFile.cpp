#include "LimitedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptor.h"
#include "Format.h"
#include "SystemErrorText.h"

namespace {

// What a file that is no regular file is, in the words of the message.
std::string KindOfNonRegular(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "een pijp (FIFO)";
    }
    if (S_ISSOCK(mode)) {
        return "een socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "een apparaat";
    }
    return "geen gewoon bestand";
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMega = std::size_t{1} << 20;
    if (bytes >= kMega && bytes % kMega == 0) {
        return Format("%d MB", static_cast<long long>(bytes / kMega));
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return Format("%d kB", static_cast<long long>(bytes / 1024));
    }
    return Format("%d bytes", static_cast<long long>(bytes));
}

[[noreturn]] void Unreadable(const std::string& kind, const std::string& path, int error) {
    throw TLimitedFileError(Format("%s %s kan niet worden gelezen: %s.", kind, path, SystemErrorText(error)));
}

[[noreturn]] void NotRegular(const std::string& kind, const std::string& path, mode_t mode) {
    if (S_ISDIR(mode)) {
        Unreadable(kind, path, EISDIR);
    }
    throw TLimitedFileError(Format("%s %s is geen gewoon bestand maar %s en wordt niet gelezen.", kind, path,
                                   KindOfNonRegular(mode)));
}

[[noreturn]] void TooLarge(const std::string& kind, const std::string& path, std::size_t maxBytes) {
    throw TLimitedFileError(
        Format("%s %s is groter dan %s en wordt niet gelezen.", kind, path, SizeText(maxBytes)));
}

}  // namespace

std::string ReadLimitedFile(const std::string& path, std::size_t maxBytes, const std::string& kind) {
    // Looked at before it is opened: opening a device can have effects of its own.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        Unreadable(kind, path, errno);
    }
    if (!S_ISREG(before.st_mode)) {
        NotRegular(kind, path, before.st_mode);
    }
    // Without waiting: should the name have been replaced by a pipe in the meantime, opening it does not
    // wait for a writer; what was opened is looked at again below.
    TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        Unreadable(kind, path, errno);
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) {
        Unreadable(kind, path, errno);
    }
    if (!S_ISREG(opened.st_mode)) {
        NotRegular(kind, path, opened.st_mode);
    }
    if (static_cast<unsigned long long>(opened.st_size) > maxBytes) {
        TooLarge(kind, path, maxBytes);
    }
    // The file may grow while it is read: never more than the limit and one byte is read.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(opened.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Unreadable(kind, path, errno);
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > maxBytes) {
            TooLarge(kind, path, maxBytes);
        }
    }
    return bytes;
}
