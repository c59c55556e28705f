/*
 * Replaces a document with a copy of another file while keeping the old one under a backup name,
 * and turns error numbers into readable reasons. ReplaceKeepingBackup copies the source into a
 * hidden temporary file beside the target, syncs it and gives it the old file's mode and group. It
 * then moves the target to the first free backup name and renames the temporary file into place.
 * Each rename goes through RenameNoReplace, so no existing name is overwritten, and SyncFolder
 * makes the finished renames durable. On a failure the temporary file is removed and, once the
 * backup exists, the backup is moved back before XOException is raised with OsReason's text.
 */
#include "DocumentReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "FileDescriptor.h"
#include "XOException.h"
#include "uLog.h"

namespace fs = std::filesystem;

namespace {

// A rename that never replaces an existing file; false with errno set when it did not happen.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE makes the kernel fail with EEXIST instead of overwriting. That errno is
    // left in place for the caller, and the backup loop depends on it.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // EINVAL and ENOSYS mean the flag or the call is unsupported, so only these two fall back;
    // every other error is passed on.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that does not know the flag: look first.
    struct stat st {};
    // lstat also counts a dangling symbolic link at the destination as taken.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Copies everything that can be read from in to out; false with errno set on the first failure.
bool CopyAll(int in, int out) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return true;
        }
        const char* p = buffer;
        // write may accept fewer bytes than asked, so p advances and n shrinks until the whole
        // chunk is out; an interrupted write is retried.
        while (n > 0) {
            ssize_t written = ::write(out, p, static_cast<std::size_t>(n));
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            p += written;
            n -= written;
        }
    }
}

// Makes the renames in a folder last (errors ignored: not every file system can sync a folder).
void SyncFolder(const fs::path& folder) {
    // fsync on the folder itself puts its changed entries, and with them the renames, on disk.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string OsReason(int error) {
    const char* dutch = nullptr;
    switch (error) {
        case ENOSPC:
            dutch = "schijf vol";
            break;
        case EDQUOT:
            dutch = "schijfquotum vol";
            break;
        case EFBIG:
            dutch = "bestand te groot voor deze schijf of deze gebruiker";
            break;
        case ENAMETOOLONG:
            dutch = "naam te lang";
            break;
        case EACCES:
        case EPERM:
            dutch = "geen toegang";
            break;
        case EROFS:
            dutch = "schijf is alleen te lezen";
            break;
        case ENOENT:
            dutch = "bestand of map bestaat niet";
            break;
        case EIO:
            dutch = "lees- of schrijffout van de schijf";
            break;
        case EBUSY:
        case ETXTBSY:
            dutch = "bestand is in gebruik";
            break;
        default:
            break;
    }
    const std::string system = std::strerror(error);
    return dutch != nullptr ? std::string(dutch) + " (" + system + ")" : system;
}

std::string ReplaceKeepingBackup(const std::string& source, const std::string& targetPath,
                                 const std::function<std::string(const std::string&, int)>& backupName) {
    std::string target = targetPath;
    struct stat old {};
    // lstat rather than stat, so a link is seen as a link. old supplies the mode, group and link
    // count used below, and it stays zeroed when nothing exists.
    bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        std::error_code ec;
        // canonical follows the whole chain of links and sets ec for a missing end. stat then
        // fills old from the real file, so the regular-file check below judges that file.
        fs::path real = fs::canonical(target, ec);
        if (ec || ::stat(real.c_str(), &old) != 0) {
            throw XOException("Het document '" + targetPath +
                              "' is een koppeling naar een bestand dat niet bestaat; het is niet vervangen.");
        }
        target = real.string();
        AppLog().AddLog(ltStandard, "Het document '" + targetPath +
                                        "' is een koppeling; de nieuwe versie komt in '" + target + "'");
    }
    if (exists && !S_ISREG(old.st_mode)) {
        throw XOException("Het document '" + target + "' is geen gewoon bestand; het is niet vervangen.");
    }
    const std::string unchanged = exists ? " Het document is niet gewijzigd." : "";
    const fs::path folder = fs::path(target).parent_path();

    TFileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        throw XOException("Kan bestand '" + source + "' niet lezen: " + OsReason(errno) + "." + unchanged);
    }
    // The temporary file goes in the same folder, so the final rename stays on one file system,
    // and the leading dot keeps it out of SortedEntries. For /d/brief.rtf the template is
    // /d/.brief.rtf.tmp-XXXXXX, and mkostemp rewrites the last six characters in place.
    std::string temp = (folder / ("." + fs::path(target).filename().string() + ".tmp-XXXXXX")).string();
    TFileDescriptor out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.Get() < 0) {
        throw XOException("Kan bestand '" + source + "' niet kopieren naar '" + target +
                          "': " + OsReason(errno) + "." + unchanged);
    }
    // fsync runs before any rename, so the new bytes are durable before the old document moves.
    // errno is saved at once because later calls may overwrite it.
    bool ok = CopyAll(in.Get(), out.Get()) && ::fsync(out.Get()) == 0;
    int error = errno;
    if (ok) {
        // The new version keeps the access of the old one (a private template stays private); the group where
        // the account may give it.
        ::fchmod(out.Get(), exists ? (old.st_mode & 07777) : 0644);
        if (exists && ::fchown(out.Get(), static_cast<uid_t>(-1), old.st_gid) != 0) {
            AppLog().AddLog(ltStandard, "De groep van '" + target + "' kon niet worden overgenomen");
        }
    }
    // A failing close counts only when nothing failed earlier, so the first error is the one
    // reported.
    if (!out.Close() && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        throw XOException("Kan bestand '" + source + "' niet kopieren naar '" + target +
                          "': " + OsReason(error) + "." + unchanged);
    }

    if (!exists) {
        // RenameNoReplace still refuses when a file has appeared under the target name since the
        // lstat above.
        if (!RenameNoReplace(temp, target)) {
            error = errno;
            ::unlink(temp.c_str());
            throw XOException("Kan bestand '" + source + "' niet kopieren naar '" + target +
                              "': " + OsReason(error) + ".");
        }
        SyncFolder(folder);
        return "";
    }

    // The old version goes aside under a name of its own; an existing backup is never replaced.
    std::string backup;
    // Tries backupName(target, 1), then 2 and so on. Only EEXIST moves on, for at most 1000
    // attempts, and every stop leaves the document untouched under its own name.
    for (int attempt = 1;; ++attempt) {
        backup = backupName(target, attempt);
        if (RenameNoReplace(target, backup)) {
            break;
        }
        error = errno;
        if (error != EEXIST || attempt >= 1000) {
            ::unlink(temp.c_str());
            throw XOException("Kan het document '" + target + "' niet bewaren als '" +
                              fs::path(backup).filename().string() + "': " + OsReason(error) + "." +
                              unchanged);
        }
    }
    // A rename moves only this one name; other hard links keep pointing at the old contents.
    if (old.st_nlink > 1) {
        AppLog().AddLog(ltStandard,
                        "Het document '" + target +
                            "' had nog andere namen (harde koppelingen); die houden de oude versie, "
                            "die nu ook als '" +
                            backup + "' bewaard is");
    }
    // The target name is free at this point. If the new version cannot take it, the backup is
    // moved back, and the message names the backup only when that move also fails.
    if (!RenameNoReplace(temp, target)) {
        error = errno;
        ::unlink(temp.c_str());
        if (!RenameNoReplace(backup, target)) {
            throw XOException("Kan de nieuwe versie niet op de plaats van '" + target + "' zetten: " +
                              OsReason(error) + ". Het oude document kon niet worden teruggezet (" +
                              OsReason(errno) + "); het staat nu als '" + backup + "'.");
        }
        throw XOException("Kan de nieuwe versie niet op de plaats van '" + target +
                          "' zetten: " + OsReason(error) + "." + unchanged);
    }
    SyncFolder(folder);
    return backup;
}
