#pragma once

#include <string>
#include <string_view>
#include <vector>

// How a settings file is stored on disk. A file with a byte-order mark is written back with the same mark and
// encoding. A file without one is UTF-8 when its bytes say so (IsUtf8WithoutMark) and is then written
// back as UTF-8 without a mark; otherwise it is Windows-1252.
enum class SettingsFileEncoding { Windows1252, Utf8, Utf16LE, Utf16BE, Utf8WithoutBom };

// The settings file nelo.ini as the three programs share it: a list of text lines, each setting a line
// name=value. Lines are kept in their order, including lines that are no setting at all ("[section]" headers,
// comments, blank lines), so that a program that rewrites the file changes only the settings it sets.
//
// Rules of the format:
// - the name is everything before the first "=" of a line, the value everything after it; nothing is trimmed
//   (a blank before the "=" is part of the name);
// - names are compared without regard to letter case (ASCII letters);
// - when a name occurs more than once, the first line counts;
// - a missing name reads as the empty value, and setting the empty value removes the name's lines.
//
// Values are the raw text: each program applies its own reading rule (trimming, exact comparison) to them.
class SettingsFile {
  public:
    SettingsFile() = default;

    // Reads a file. A missing or unreadable file gives empty settings in Windows-1252; nothing is raised.
    static SettingsFile Load(const std::string& fileName);
    // Like Load, but a file that exists and cannot be read raises an XOException, so that a program that is
    // about to rewrite the file does not replace its contents by an empty list. A file larger than
    // kSettingsFileLimit (1 MB) or one that is no regular file (a device, a pipe, a folder) is refused the
    // same way, with a message naming it (see ReadLimitedFile).
    static SettingsFile LoadStrict(const std::string& fileName);
    // Parses the bytes of a file (byte-order mark included).
    static SettingsFile FromBytes(std::string_view bytes);

    // The bytes of the file: byte-order mark, lines each followed by the line break.
    // A Windows-1252 file holding a character that Windows-1252 cannot store is written as UTF-8 with a
    // byte-order mark instead, so that no character is lost; Encoding() reports that afterwards.
    std::string ToBytes() const;
    // Writes the file safely: the whole text goes to a temporary file in the same folder, which then replaces
    // the old file in one step and takes over its owner, group and mode, so that an administrator's sharing
    // stays as it was. A new file is readable and writable by its owner only, as it can hold a password. When
    // the folder takes no new file (or the old owner cannot be kept) but the file may be written, the file is
    // rewritten in place. A link is followed: the file it points at is rewritten. A failure raises an
    // XOException and leaves the old file as it was.
    void Save(const std::string& fileName);

    // The value of the first line with this name; "" when there is none.
    std::string Value(std::string_view name) const;
    // True when a line with this name exists (its value may still be empty, e.g. "name=").
    bool HasName(std::string_view name) const;
    // Index of the first line with this name, -1 when there is none.
    int IndexOfName(std::string_view name) const;
    // Replaces the value of the first line with this name in place, or appends name=value at the end.
    // The empty value removes every line with this name.
    void SetValue(std::string_view name, std::string_view value);
    // Appends name=value without looking for an existing line of that name.
    void Append(std::string_view name, std::string_view value);
    // Removes every line with this name.
    void Remove(std::string_view name);

    void Clear() { lines_.clear(); }
    bool Empty() const { return lines_.empty(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }

    SettingsFileEncoding Encoding() const { return encoding_; }
    void SetEncoding(SettingsFileEncoding encoding) { encoding_ = encoding; }
    // The line break written after every line: the first one found in the file read, else "\r\n".
    const std::string& LineBreak() const { return lineBreak_; }
    void SetLineBreak(std::string lineBreak) { lineBreak_ = std::move(lineBreak); }

    // The name part of a line ("" for a line without "=" as well as for "=value"); HasNamePart tells them
    // apart.
    static bool HasNamePart(std::string_view line);
    static std::string_view NameOf(std::string_view line);
    static std::string_view ValueOf(std::string_view line);
    static bool SameName(std::string_view a, std::string_view b);
    // True when every character of the UTF-8 text has a Windows-1252 byte (every byte value has one).
    static bool FitsWindows1252(std::string_view utf8);

  private:
    static SettingsFile ReadFile(const std::string& fileName, bool strict);
    SettingsFileEncoding EncodingForWriting() const;

    std::vector<std::string> lines_;
    SettingsFileEncoding encoding_ = SettingsFileEncoding::Windows1252;
    std::string lineBreak_ = "\r\n";
};
