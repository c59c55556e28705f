/*
 * Appends CR LF-terminated batches of log lines to a file and rotates it by size. WriteToLogFile
 * calls EnsureLogFile before each file it fills, which may make the file and its folder or fall
 * back to another folder, changing the TLogFileTarget in place. It then appends lines up to the
 * rotation size and calls Rotate, which renames the file with a time stamp and deletes expired
 * siblings. MatchingNames finds those siblings for both the expiry and ListLogFiles.
 */
#include "LogFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ProgramFolder.h"
#include "XODateTime.h"
#include "XOException.h"
#include "xolib.h"

namespace fs = std::filesystem;

namespace {

// The byte-order mark, written without its terminating zero at the start of each file this code
// creates or empties.
const char kBom[] = "\xEF\xBB\xBF";

bool DirExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Loops because write may store fewer bytes than asked; an interrupted call is retried, and any
// other failure raises.
void WriteAll(int fd, const char* data, std::size_t size, const std::string& file) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw XOException(ErrnoText("Cannot write log file", file));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Makes sure the target's file exists, falling back to "<folder>ging/" when a plain file has the folder's
// name and to the program's folder when no folder can be made.
void EnsureLogFile(TLogFileTarget& t) {
    if (FileExists(t.LogFile)) {
        return;
    }
    try {
        if (!t.Path.empty()) {
            std::string bare = RemoveTrailingBackslash(t.Path);
            struct stat st {};
            // A non-folder already using the folder's name sends the log to a sibling folder,
            // named with "ging/" appended to that name.
            if (::stat(bare.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
                t.Path = bare + "ging/";
                t.LogFile = t.Path + t.LogName;
            }
            if (!DirExists(t.Path)) {
                ::mkdir(RemoveTrailingBackslash(t.Path).c_str(), 0777);
            }
            // The mkdir result is not checked; this test decides, and its exception is caught
            // below to fall back to the program's folder.
            if (!DirExists(t.Path)) {
                throw XOException("No rights.");
            }
        }
    } catch (const std::exception&) {
        t.Path = ProgramFolder();
        t.LogFile = t.Path + t.LogName;
    }
    // An existing file at the fallback place is continued, never emptied.
    int fd = ::open(t.LogFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // EEXIST means the file appeared between the check and the open; it is then appended to
        // without a byte-order mark.
        if (errno == EEXIST) {
            return;
        }
        throw XOException(ErrnoText("Cannot create log file", t.LogFile));
    }
    try {
        WriteAll(fd, kBom, 3, t.LogFile);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void Rotate(const TLogFileTarget& t) {
    RenameLogFileWithTimestamp(t.LogFile);
    DeleteExpiredLogFiles(t.LogFile, t.ExpirationDays);
}

// Entries of the folder of file whose names match "<bare>*<ext>" and do not start with ".".
std::vector<std::string> MatchingNames(const std::string& file) {
    std::string folder, bare, ext;
    SplitFileName(file, &folder, &bare, &ext);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') {
            continue;
        }
        if (name.size() >= bare.size() + ext.size() && name.compare(0, bare.size(), bare) == 0 &&
            name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace

std::vector<std::string> TLogBlock::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(Ends.size());
    std::size_t start = 0;
    for (std::size_t end : Ends) {
        // Each end offset lies just past CR LF, so 2 is dropped: after Append("ab"), Text is
        // "ab\r\n" and Ends is {4}, giving Text[0..2) = "ab".
        lines.emplace_back(Text, start, end - start - 2);
        start = end;
    }
    return lines;
}

void GetDefaultLogLocation(const std::string& programPath, std::string& folder, std::string& name) {
    std::string dir, bare, ext;
    SplitFileName(programPath, &dir, &bare, &ext);
    // For a program with bare name "Prog", name becomes "prog.log" and the folder becomes dir +
    // "prog.log/".
    name = LowerCase(bare + ".log");
    // Only the parts named after the program are lowered: on a case-sensitive file system a lowered program
    // folder would be another, missing folder.
    folder = dir + name + "/";
}

void WriteToLogFile(const TLogBlock& block, TLogFileTarget& target) {
    if (block.Empty()) {
        return;
    }
    std::size_t line = 0;
    std::size_t start = 0;
    while (line < block.Count()) {
        // Called on every pass because the previous pass may have rotated the file away.
        EnsureLogFile(target);
        int fd = ::open(target.LogFile.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) {
            throw XOException(ErrnoText("Cannot open log file", target.LogFile));
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            throw XOException(ErrnoText("Cannot open log file", target.LogFile));
        }
        long long size = st.st_size;
        // Take lines until the file reaches the rotation size (at least one line per file).
        std::size_t end = start;
        bool full = false;
        while (line < block.Count()) {
            long long lineSize = static_cast<long long>(block.Ends[line] - end);
            size += lineSize;
            end = block.Ends[line];
            ++line;
            // The test follows adding the line, so that line always goes into this file. For
            // example, a file at 5,120,000 bytes plus a 200-byte line gives 5,120,200 / 128 =
            // 40001 > 40000, so the file is full.
            if (size / 128 > LogRotateBlocks) {
                full = true;
                break;
            }
        }
        try {
            WriteAll(fd, block.Text.data() + start, end - start, target.LogFile);
        } catch (...) {
            ::close(fd);
            throw;
        }
        // A close error is raised, since some file systems report a failed write only there.
        if (::close(fd) != 0) {
            throw XOException(ErrnoText("Cannot close log file", target.LogFile));
        }
        start = end;
        // Rotation also happens when the block ends exactly on the line that filled the file, so
        // the next write starts a fresh file.
        if (full) {
            Rotate(target);
        }
    }
}

void WriteToLogFile(const std::string& line, TLogFileTarget& target) {
    TLogBlock block;
    block.Append(line);
    WriteToLogFile(block, target);
}

std::string RenameLogFileWithTimestamp(const std::string& file) {
    std::string folder, bare, ext;
    SplitFileName(file, &folder, &bare, &ext);
    const std::string stamp = FormatDateTime(" yyyy.mm.dd hh-nn-ss", Now());
    // Counter 0 uses the plain stamp and 1..999 add "_001".."_999"; after 1000 taken names the
    // result is "".
    for (int counter = 0; counter < 1000; ++counter) {
        std::string target = folder + bare + stamp;
        if (counter > 0) {
            char suffix[8];
            std::snprintf(suffix, sizeof suffix, "_%03d", counter);
            target += suffix;
        }
        target += ext;
        // Never replace an existing file: the kernel refuses atomically when the name is taken.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        // Only these two errors lead to the check-then-rename path; any other failure returns ""
        // at once.
        if (errno == EINVAL || errno == ENOSYS) {
            // The file system cannot refuse by itself; check first.
            if (fs::exists(target)) {
                continue;
            }
            if (::rename(file.c_str(), target.c_str()) == 0) {
                return target;
            }
        }
        return {};
    }
    return {};
}

void DeleteExpiredLogFiles(const std::string& file, int days) {
    if (days <= 0) {
        return;
    }
    std::string folder, bare, ext;
    SplitFileName(file, &folder, &bare, &ext);
    // The reference is the name a file rotated exactly days before now would get, and a character
    // comparison puts older stamps before it. The current file sorts after it when ext starts with
    // ".", since "." comes after the space that opens the stamp.
    const std::string reference = bare + FormatDateTime(" yyyy.mm.dd hh-nn-ss", Now() - days) + ext;
    for (const std::string& name : MatchingNames(file)) {
        if (name < reference) {
            SafeDeleteFile(folder + name);
        }
    }
}

void EmptyLogFile(const std::string& file) {
    // Without O_CREAT a missing file raises instead of being made.
    int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        throw XOException(ErrnoText("Cannot empty log file", file));
    }
    try {
        WriteAll(fd, kBom, 3, file);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

std::vector<std::string> ListLogFiles(const std::string& file) {
    std::vector<std::string> names = MatchingNames(file);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    return names;
}
