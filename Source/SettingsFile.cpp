#include "SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "Format.h"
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

}  // namespace

bool SettingsFile::FitsWindows1252(std::string_view utf8) {
    return Win1252ToUtf8(Utf8ToWin1252(utf8)) == utf8;
}

bool SettingsFile::HasNamePart(std::string_view line) {
    return line.find('=') != std::string_view::npos;
}

std::string_view SettingsFile::NameOf(std::string_view line) {
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : line.substr(0, eq);
}

std::string_view SettingsFile::ValueOf(std::string_view line) {
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : line.substr(eq + 1);
}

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
    if (value.empty()) {
        Remove(name);
        return;
    }
    const int i = IndexOfName(name);
    if (i < 0) {
        Append(name, value);
    } else {
        lines_[i] = std::string(NameOf(lines_[i])) + "=" + std::string(value);
    }
}

void SettingsFile::Append(std::string_view name, std::string_view value) {
    lines_.push_back(std::string(name) + "=" + std::string(value));
}

void SettingsFile::Remove(std::string_view name) {
    std::erase_if(lines_,
                  [&](const std::string& line) { return HasNamePart(line) && SameName(NameOf(line), name); });
}

SettingsFile SettingsFile::FromBytes(std::string_view bytes) {
    SettingsFile result;
    std::string text;
    if (bytes.starts_with(Utf8Bom)) {
        result.encoding_ = SettingsFileEncoding::Utf8;
        text = bytes.substr(Utf8Bom.size());
    } else if (bytes.starts_with(Utf16LEBom)) {
        result.encoding_ = SettingsFileEncoding::Utf16LE;
        text = Utf16ToUtf8(bytes.substr(2), false);
    } else if (bytes.starts_with(Utf16BEBom)) {
        result.encoding_ = SettingsFileEncoding::Utf16BE;
        text = Utf16ToUtf8(bytes.substr(2), true);
    } else {
        text = Win1252ToUtf8(bytes);
    }

    bool breakSeen = false;
    std::size_t start = 0;
    std::size_t i = 0;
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
    if (start < text.size()) {
        result.lines_.push_back(text.substr(start));
    }
    return result;
}

SettingsFileEncoding SettingsFile::EncodingForWriting() const {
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
        case SettingsFileEncoding::Utf16LE:
            return std::string(Utf16LEBom) + Utf8ToUtf16(text, false);
        case SettingsFileEncoding::Utf16BE:
            return std::string(Utf16BEBom) + Utf8ToUtf16(text, true);
    }
    return text;
}

SettingsFile SettingsFile::ReadFile(const std::string& fileName, bool strict) {
    std::error_code ec;
    if (fileName.empty() || !std::filesystem::exists(fileName, ec)) {
        return {};
    }
    auto unreadable = [&](int err) -> SettingsFile {
        if (strict) {
            throw XOException(
                Format("Het instellingenbestand %s kan niet worden gelezen: %s", fileName, ErrnoText(err)));
        }
        return {};
    };
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return unreadable(errno);
    }
    std::string bytes;
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            return unreadable(err);
        }
        if (n == 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return FromBytes(bytes);
}

SettingsFile SettingsFile::Load(const std::string& fileName) {
    return ReadFile(fileName, false);
}

SettingsFile SettingsFile::LoadStrict(const std::string& fileName) {
    return ReadFile(fileName, true);
}

void SettingsFile::Save(const std::string& fileName) {
    const SettingsFileEncoding writtenEncoding = EncodingForWriting();
    const std::string bytes = ToBytes();
    auto fail = [&](const std::string& reason) {
        throw XOException(
            Format("Het instellingenbestand %s kan niet worden opgeslagen: %s", fileName, reason));
    };
    if (fileName.empty()) {
        fail("geen bestandsnaam opgegeven");
    }

    std::string tmpl = fileName + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        fail(ErrnoText(errno));
    }
    const std::string tmpName = tmpl;
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmpName.c_str());
        fail(ErrnoText(err));
    };
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        abandon(errno);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            abandon(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        abandon(errno);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpName.c_str());
        fail(ErrnoText(err));
    }
    if (::rename(tmpName.c_str(), fileName.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpName.c_str());
        fail(ErrnoText(err));
    }
    encoding_ = writtenEncoding;
}
