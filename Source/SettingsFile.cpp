/*
 * Holds a line-based name=value settings file in memory and writes it back in the encoding and
 * line break it was read with. FromBytes finds the encoding, converts the text to UTF-8 and splits
 * it into lines, remembering the first break. Lookups, SetValue and Remove work on those lines,
 * comparing names case-insensitively in ASCII. Save turns the lines back into bytes and replaces
 * the file through a temporary file in the same folder. It rewrites the file in place when no such
 * file can be made or given the old owner, and records the encoding written only after success.
 */
#include "SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "Format.h"
#include "LimitedFile.h"
#include "Utf8.h"
#include "Win1252.h"
#include "XOException.h"

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEBom = "\xFF\xFE";
constexpr std::string_view Utf16BEBom = "\xFE\xFF";

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Writes all bytes from the given offset; 0 or the error number.
int WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // pwrite at an explicit offset leaves the file position alone; a short write continues
        // with the rest and an interrupted call is retried.
        const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                   offset + static_cast<off_t>(written));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

enum class TReplaceOutcome { Done, NotPossible, Failed };

// Writes the bytes to a new file in the target's folder and renames it over the target in one step. The new
// file gets the existing file's owner, group and mode (a new settings file 0600, as it can hold a password).
// NotPossible: nothing was changed and the file may be rewritten in place instead (no new file can be made in
// the folder, or the old owner cannot be given to it). Failed: the write itself failed; the old file is
// untouched.
TReplaceOutcome ReplaceByTemporaryFile(const std::string& target, std::string_view bytes,
                                       const struct stat* existing, std::string& reason) {
    // mkstemp replaces XXXXXX with a unique name and creates the file, so the temporary file sits
    // in the target's folder and the rename below stays within it.
    std::string tmpl = target + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        reason = ErrnoText(errno);
        return TReplaceOutcome::NotPossible;
    }
    const std::string tmpName = tmpl;
    // abandon closes and deletes the temporary file and records the reason, so each failure after
    // mkstemp leaves nothing behind.
    auto abandon = [&](int err, TReplaceOutcome outcome) {
        ::close(fd);
        ::unlink(tmpName.c_str());
        reason = ErrnoText(err);
        return outcome;
    };
    if (existing != nullptr) {
        struct stat own {};
        if (::fstat(fd, &own) != 0) {
            return abandon(errno, TReplaceOutcome::Failed);
        }
        // The owner first: changing it clears set-id bits that the mode below restores.
        if ((own.st_uid != existing->st_uid || own.st_gid != existing->st_gid) &&
            ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
            // Failing to give the old owner or mode is NotPossible, so Save can fall back to
            // rewriting the file itself and keep both.
            return abandon(errno, TReplaceOutcome::NotPossible);
        }
        // The mask keeps permission, set-id and sticky bits and drops the file type.
        if (::fchmod(fd, existing->st_mode & 07777) != 0) {
            return abandon(errno, TReplaceOutcome::NotPossible);
        }
    } else if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        return abandon(errno, TReplaceOutcome::Failed);
    }
    if (const int err = WriteAllAt(fd, bytes, 0); err != 0) {
        return abandon(err, TReplaceOutcome::Failed);
    }
    // fsync gets the data written before rename switches the name over to it.
    if (::fsync(fd) != 0) {
        return abandon(errno, TReplaceOutcome::Failed);
    }
    // A failing close can report a late write error, so it counts as a failed write.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpName.c_str());
        reason = ErrnoText(err);
        return TReplaceOutcome::Failed;
    }
    // rename replaces the target in one step; when it fails, the temporary file is removed and the
    // old file stays.
    if (::rename(tmpName.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpName.c_str());
        reason = ErrnoText(err);
        return TReplaceOutcome::Failed;
    }
    return TReplaceOutcome::Done;
}

// Reads the file from its current position to its end into bytes: 0, or the errno of the read that failed.
int ReadToEnd(int fd, std::string& bytes) {
    char chunk[8192];
    for (;;) {
        // Reads in 8192-byte chunks until read returns 0; an interrupted read is retried.
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return 0;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

// Rewrites the file itself. When the write fails part-way, the old contents are put back. "" on success,
// else the reason.
std::string RewriteInPlace(const std::string& target, std::string_view bytes) {
    // Opening does not truncate and starts at offset 0, so ReadToEnd below keeps the whole old
    // content for restoring.
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return ErrnoText(errno);
    }
    std::string old;
    if (const int err = ReadToEnd(fd, old); err != 0) {
        ::close(fd);
        return ErrnoText(err);
    }
    int err = WriteAllAt(fd, bytes, 0);
    // Truncating to the new length removes the old tail when the new bytes are shorter.
    if (err == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        err = errno;
    }
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
    }
    if (err != 0) {
        // On any failure the old bytes are written back at offset 0 and the old length restored;
        // errors during this restore are ignored and the first error is reported.
        if (WriteAllAt(fd, old, 0) == 0) {
            (void)::ftruncate(fd, static_cast<off_t>(old.size()));
            (void)::fsync(fd);
        }
        ::close(fd);
        return ErrnoText(err);
    }
    if (::close(fd) != 0) {
        return ErrnoText(errno);
    }
    return {};
}

}  // namespace

bool SettingsFile::FitsWindows1252(std::string_view utf8) {
    // True when the text comes back unchanged after converting to Windows-1252 and back; a
    // character without a byte comes back different.
    return Win1252ToUtf8(Utf8ToWin1252(utf8)) == utf8;
}

bool SettingsFile::HasNamePart(std::string_view line) {
    return line.find('=') != std::string_view::npos;
}

std::string_view SettingsFile::NameOf(std::string_view line) {
    const auto eq = line.find('=');
    // Name and value are the text before and after the first '=', untrimmed: "a = b=c" gives name
    // "a " and value " b=c".
    return eq == std::string_view::npos ? std::string_view{} : line.substr(0, eq);
}

std::string_view SettingsFile::ValueOf(std::string_view line) {
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : line.substr(eq + 1);
}

// Case is folded only for ASCII letters; every other byte must match exactly.
bool SettingsFile::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// Only the first matching line counts, and lines without '=' never match.
int SettingsFile::IndexOfName(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (HasNamePart(lines_[i]) && SameName(NameOf(lines_[i]), name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SettingsFile::HasName(std::string_view name) const {
    return IndexOfName(name) >= 0;
}

std::string SettingsFile::Value(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string{} : std::string(ValueOf(lines_[i]));
}

void SettingsFile::SetValue(std::string_view name, std::string_view value) {
    // An empty value removes every line with the name rather than writing "name=".
    if (value.empty()) {
        Remove(name);
        return;
    }
    const int i = IndexOfName(name);
    if (i < 0) {
        Append(name, value);
    } else {
        // The name keeps its spelling from the file, so setting "FileName" on the line
        // "filename=x" writes "filename=" followed by the new value.
        lines_[i] = std::string(NameOf(lines_[i])) + "=" + std::string(value);
    }
}

void SettingsFile::Append(std::string_view name, std::string_view value) {
    lines_.push_back(std::string(name) + "=" + std::string(value));
}

void SettingsFile::Remove(std::string_view name) {
    // Every line with the name goes, not only the first.
    std::erase_if(lines_,
                  [&](const std::string& line) { return HasNamePart(line) && SameName(NameOf(line), name); });
}

SettingsFile SettingsFile::FromBytes(std::string_view bytes) {
    SettingsFile result;
    std::string text;
    // Byte-order marks are checked before the content; the mark is not kept in the text, and
    // ToBytes adds it back.
    if (bytes.starts_with(Utf8Bom)) {
        result.encoding_ = SettingsFileEncoding::Utf8;
        text = bytes.substr(Utf8Bom.size());
    } else if (bytes.starts_with(Utf16LEBom)) {
        result.encoding_ = SettingsFileEncoding::Utf16LE;
        text = Utf16ToUtf8(bytes.substr(2), false);
    } else if (bytes.starts_with(Utf16BEBom)) {
        result.encoding_ = SettingsFileEncoding::Utf16BE;
        text = Utf16ToUtf8(bytes.substr(2), true);
    } else if (IsUtf8WithoutMark(bytes)) {
        result.encoding_ = SettingsFileEncoding::Utf8WithoutBom;
        text = bytes;
    } else {
        // Anything else is read as Windows-1252, and encoding_ keeps its initial value.
        text = Win1252ToUtf8(bytes);
    }

    bool breakSeen = false;
    std::size_t start = 0;
    std::size_t i = 0;
    // CR LF, a lone CR and a lone LF each end a line, and only the first break found sets
    // lineBreak_, which ToBytes uses after every line. Example: "a=1\r\nb=2\n" gives lines "a=1"
    // and "b=2" with break "\r\n".
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            if (!breakSeen) {
                result.lineBreak_ = crlf ? "\r\n" : std::string(1, text[i]);
                breakSeen = true;
            }
            result.lines_.push_back(text.substr(start, i - start));
            i += crlf ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Text after the last break becomes a last line; a text ending in a break adds no empty line.
    if (start < text.size()) {
        result.lines_.push_back(text.substr(start));
    }
    return result;
}

SettingsFileEncoding SettingsFile::EncodingForWriting() const {
    // Only Windows-1252 can change: it becomes UTF-8 with a mark as soon as any line or the line
    // break holds a character Windows-1252 cannot store, for instance after SetValue with such a
    // character.
    if (encoding_ != SettingsFileEncoding::Windows1252) {
        return encoding_;
    }
    for (const auto& line : lines_) {
        if (!FitsWindows1252(line)) {
            return SettingsFileEncoding::Utf8;
        }
    }
    return FitsWindows1252(lineBreak_) ? encoding_ : SettingsFileEncoding::Utf8;
}

std::string SettingsFile::ToBytes() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += lineBreak_;
    }
    switch (EncodingForWriting()) {
        case SettingsFileEncoding::Windows1252:
            return Utf8ToWin1252(text);
        case SettingsFileEncoding::Utf8:
            return std::string(Utf8Bom) + text;
        case SettingsFileEncoding::Utf8WithoutBom:
            return text;
        case SettingsFileEncoding::Utf16LE:
            return std::string(Utf16LEBom) + Utf8ToUtf16(text, false);
        case SettingsFileEncoding::Utf16BE:
            return std::string(Utf16BEBom) + Utf8ToUtf16(text, true);
    }
    return text;
}

SettingsFile SettingsFile::ReadFile(const std::string& fileName, bool strict) {
    std::error_code ec;
    // An empty name or a missing file gives an empty settings file in both modes; a failing exists
    // check also counts as missing.
    if (fileName.empty() || !std::filesystem::exists(fileName, ec)) {
        return {};
    }
    std::string bytes;
    try {
        bytes = ReadLimitedFile(fileName, kSettingsFileLimit, "Het instellingenbestand");
    } catch (const TLimitedFileError&) {
        // Only TLimitedFileError is caught: Load treats a too-large or non-regular file as empty,
        // while LoadStrict passes the error on.
        if (strict) {
            throw;
        }
        return {};
    }
    return FromBytes(bytes);
}

SettingsFile SettingsFile::Load(const std::string& fileName) {
    return ReadFile(fileName, false);
}

SettingsFile SettingsFile::LoadStrict(const std::string& fileName) {
    return ReadFile(fileName, true);
}

void SettingsFile::Save(const std::string& fileName) {
    // The encoding is worked out before writing but stored only after the write succeeded, so a
    // failed Save leaves encoding_ as it was.
    const SettingsFileEncoding writtenEncoding = EncodingForWriting();
    const std::string bytes = ToBytes();
    // fail throws, so nothing after a call to it runs.
    auto fail = [&](const std::string& reason) {
        throw XOException(
            Format("Het instellingenbestand %s kan niet worden opgeslagen: %s", fileName, reason));
    };
    if (fileName.empty()) {
        fail("geen bestandsnaam opgegeven");
    }

    // A link stands for the file it points at: that file is rewritten and the link stays as it is.
    std::string target = fileName;
    struct stat st {};
    // lstat looks at the name itself; realpath then resolves the whole chain of links to the final
    // file.
    if (::lstat(fileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(fileName.c_str(), nullptr), &std::free);
        if (!real) {
            fail(ErrnoText(errno));
        }
        target = real.get();
    }
    bool exists = false;
    // stat follows links; only a regular file may be replaced, and a missing one (ENOENT) is
    // created.
    if (::stat(target.c_str(), &st) == 0) {
        exists = true;
        if (!S_ISREG(st.st_mode)) {
            fail("het is geen gewoon bestand");
        }
    } else if (errno != ENOENT) {
        fail(ErrnoText(errno));
    }

    std::string reason;
    const TReplaceOutcome outcome = ReplaceByTemporaryFile(target, bytes, exists ? &st : nullptr, reason);
    if (outcome == TReplaceOutcome::Failed) {
        fail(reason);
    }
    if (outcome == TReplaceOutcome::NotPossible) {
        // A new file has nothing to rewrite in place, so NotPossible fails outright.
        if (!exists) {
            fail(reason);
        }
        // The folder takes no new file, or the new file cannot get the old one's owner: the file itself is
        // rewritten, which keeps its owner, mode and links.
        const std::string inPlaceReason = RewriteInPlace(target, bytes);
        if (!inPlaceReason.empty()) {
            fail(inPlaceReason);
        }
    }
    encoding_ = writtenEncoding;
}
