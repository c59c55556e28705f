#pragma once

#include <string>
#include <string_view>

// A file that is written under a temporary name in its target's folder and takes the target's name only when
// it is complete, in one rename: whatever stood at the name stays as it was until then, byte for byte, and a
// write that fails or is given up leaves nothing behind. A replaced file's mode goes over to the new file; a
// new file gets the mode any new file of the user gets.
//
// Errors raise XOException with the text "<what> '<target>' kan niet worden geschreven: <reason>", where what
// names the kind of file ("Het werkboek", "Het bestand") and the reason is the system's (SystemErrorText).
//
//     TReplacingFile file(name, "Het bestand");
//     file.Write(text);
//     file.PutInPlace();
class TReplacingFile {
  public:
    // What may happen to a file that stands at the target's name when the new file is put in place.
    enum class TExisting { Replace, Keep };

    // Refuses a target that cannot take the file (CheckTarget), then creates the empty temporary file.
    TReplacingFile(std::string target, std::string what);
    // Removes the temporary file unless it was put in place.
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    const std::string& Target() const { return target_; }
    // The temporary file, for a writer that opens the file by its name itself.
    const std::string& TemporaryName() const { return temporaryName_; }

    // Adds the bytes to the end of the temporary file.
    void Write(std::string_view bytes);
    // Gives the complete file the target's name (after it reached the disk). With Keep, a file that stands at
    // the name by then is never replaced: the file is not put in place and the error says so.
    void PutInPlace(TExisting existing = TExisting::Replace);

    // Raises the error of this file with the reason.
    [[noreturn]] void Fail(const std::string& reason) const;

    // Raises the error when the name cannot take a new file: an existing entry that is no regular file (a
    // folder, a symbolic link, a device), or a regular file that is marked read-only or may not be written.
    // A free name is fine.
    static void CheckTarget(const std::string& target, const std::string& what);

  private:
    std::string target_;
    std::string what_;
    std::string temporaryName_;
    int descriptor_ = -1;
    bool placed_ = false;
};
