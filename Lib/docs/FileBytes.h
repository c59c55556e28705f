#pragma once

#include <string>

// Whole-file reading and writing. Writing goes to a temporary file beside the target that then replaces it in
// one rename, so that a crash or a full disk never leaves a half-written file behind. Errors raise
// XOException.
std::string ReadFileBytes(const std::string& path);
// A symbolic link is followed: the file it names is replaced and the link stays. A replaced file's owner,
// group and permissions go over to the new file (owner and group as far as the account may give them); a new
// file gets 0644. A target with more than one name (hard links) gets a file of its own, which is noted in the
// log. A name that stands for anything but a regular file is refused.
void WriteFileAtomically(const std::string& path, const std::string& bytes);
// Copies a file the same way: the target is either the old file or the complete copy, never a part.
void CopyFileAtomically(const std::string& source, const std::string& target);
// True for the name (without folder) of a temporary file that an interrupted write of this library can leave
// beside its target: "." + target name + ".tmp-" + six letters or digits, or "." + target name + ".saving"
// (a .docx package being rewritten).
bool IsInterruptedWriteLeftover(const std::string& fileName);
