#pragma once

// The log's file handling: default location, appending batches of lines, rotation by size and expiry of
// rotated files. Used by the writer thread and, in single-threaded mode, by the log itself.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A file reaches its rotation size when its size in whole 128-byte blocks exceeds this count, i.e. at
// 5,120,128 bytes.
constexpr long long LogRotateBlocks = 40000;
constexpr long long LogRotateBytes = (LogRotateBlocks + 1) * 128;

// Where a log writes; folder and file change when the writer has to fall back to another folder.
struct TLogFileTarget {
    std::string Path;     // folder, ending in "/" when not empty
    std::string LogName;  // file name
    std::string LogFile;  // Path + LogName
    int ExpirationDays = 0;
};

// The default folder and name for a program file: <program folder>/<program>.log/ and <program>.log, the
// program's name in lower case.
void GetDefaultLogLocation(const std::string& programPath, std::string& folder, std::string& name);

// A block of lines, each already ending in CR LF, with the end offset of every line in the block.
struct TLogBlock {
    std::string Text;
    std::vector<std::size_t> Ends;
    void Append(std::string_view line) {
        Text.append(line);
        Text.append("\r\n", 2);
        Ends.push_back(Text.size());
    }
    bool Empty() const { return Ends.empty(); }
    std::size_t Count() const { return Ends.size(); }
    void Clear() {
        Text.clear();
        Ends.clear();
    }
    // The lines without their line ends.
    std::vector<std::string> Lines() const;
};

// Appends the block to the target's file (creating it with a byte-order mark, falling back to another folder
// as needed), one open-append-close per file. When the file reaches the rotation size it is renamed with a
// time stamp, expired files are deleted, and the rest of the block goes on in a fresh file, so that no file
// grows past the rotation size by more than one line. Errors while creating or writing raise XOException.
void WriteToLogFile(const TLogBlock& block, TLogFileTarget& target);
void WriteToLogFile(const std::string& line, TLogFileTarget& target);

// Moves the file to "<folder><bare name> yyyy.mm.dd hh-nn-ss<ext>"; when that name is taken (two rotations in
// one second) a counter "_001", "_002", ... follows the time stamp so that no rotated file is overwritten.
// Returns the new name, or "" when the move failed.
std::string RenameLogFileWithTimestamp(const std::string& file);
// Deletes the rotated files of the log file whose time stamp lies more than days before now; nothing for
// days <= 0.
void DeleteExpiredLogFiles(const std::string& file, int days);
// Recreates an existing log file holding only the byte-order mark. Raises XOException on failure.
void EmptyLogFile(const std::string& file);
// The log file and its rotated siblings in the folder: names matching "<bare>*<ext>", not starting with ".",
// sorted case-insensitively (the current file sorts last).
std::vector<std::string> ListLogFiles(const std::string& file);
