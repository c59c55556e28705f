#include "RunLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "DocumentReplace.h"
#include "XODateTime.h"
#include "xolib.h"

namespace fs = std::filesystem;

namespace {

std::string ReadHolder(int fd) {
    std::string text(512, '\0');
    ssize_t n = ::pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return Trim(text);
}

}  // namespace

std::string TRunLock::LockFile(const std::string& programFolder) {
    std::error_code ec;
    const std::string docupdate = programFolder + "docupdate/";
    return (fs::is_directory(docupdate, ec) ? docupdate : programFolder) + ".velmar.lock";
}

TRunLock::TRunLock(const std::string& programFolder) {
    const std::string path = LockFile(programFolder);
    // Read and write for everyone the folder lets in, so that another account's run can take it later; an
    // account that may only read the file still locks it.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0 && errno == EACCES) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd_ < 0) {
        throw XOException("Kan het bestand '" + path +
                          "' niet aanmaken, waarmee een update voorkomt dat een " +
                          "tweede tegelijk loopt: " + OsReason(errno) + ". Er is niets gewijzigd.");
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = ReadHolder(fd_);
        ::close(fd_);
        fd_ = -1;
        if (error != EWOULDBLOCK) {
            throw XOException("Kan het bestand '" + path + "' niet vergrendelen: " + OsReason(error) +
                              ". Er is niets gewijzigd.");
        }
        throw TRunLocked("Er loopt al een update van de documenten vanuit deze programmamap" +
                         (holder.empty() ? std::string() : " (" + holder + ")") +
                         ". Deze update is niet gestart en heeft niets gewijzigd. Wacht tot de andere update "
                         "klaar is en start "
                         "het programma daarna opnieuw.");
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string holder = "proces " + std::to_string(::getpid()) + " op " + host + ", gestart " +
                               FormatDateTime("dd-mm-yyyy hh:nn:ss", Now()) + "\n";
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] ssize_t n = ::pwrite(fd_, holder.data(), holder.size(), 0);
    }
}

TRunLock::~TRunLock() {
    if (fd_ >= 0) {
        // The file stays: removing it could let a third run lock a new file while a second still holds the
        // old.
        ::close(fd_);
    }
}
