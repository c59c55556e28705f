#pragma once

#include <zip.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A zip package (a .docx or OpenDocument file) read into memory, with the checks every reader of it makes:
// each entry name once, and no part unpacked beyond a given size, so that a small crafted file cannot take
// all memory. Errors raise TDocumentRefused naming the file; kind ("een geldig .docx-document") completes
// the message for a file that is no zip archive at all.
class TZipPackage {
  public:
    TZipPackage(std::string path, std::string kind);
    ~TZipPackage();
    TZipPackage(const TZipPackage&) = delete;
    TZipPackage& operator=(const TZipPackage&) = delete;

    const std::string& Path() const { return path_; }
    // The name of the package's entry with this name (letter case not regarded, as part names are compared in
    // a package), or "" when there is none.
    std::string Locate(const std::string& name) const;
    // Reads one part, or returns false when the package has no part of that name.
    bool ReadPart(const std::string& name, std::uint64_t maxBytes, std::string& data) const;
    // The entries in the order the archive holds them.
    std::vector<std::string> EntryNames() const;
    // True when the entry is stored without compression.
    bool IsStored(const std::string& name) const;
    // Writes the package back to its file with the given parts replaced (each must exist); every other entry
    // is copied as it was, in its place and with its compression. The file is replaced in one step, keeping
    // its attributes (see WriteFileAtomically).
    void Save(const std::vector<std::pair<std::string, std::string>>& parts);

  private:
    struct ZipCloser {
        void operator()(zip_t* z) const { zip_discard(z); }
    };
    void Open();

    std::string path_;
    std::string kind_;
    std::string bytes_;
    std::unique_ptr<zip_t, ZipCloser> zip_;
};
