#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// Writes a minimal but complete .docx package whose main part holds the given body XML (the content of
// <w:body>), so that tests need no binary fixtures.
void WriteDocx(const std::string& path, const std::string& bodyXml);
// The main document part of a .docx package as stored.
std::string ReadDocxPart(const std::string& path, const std::string& part = "word/document.xml");
// A fresh temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// A zip archive with its entries stored as given, in order, without compression. Unlike a zip library it
// writes a name twice when asked to, as a crafted or damaged package can hold it.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries);
// The parts of a .docx package as WriteDocx makes them, the main part holding bodyXml.
std::vector<std::pair<std::string, std::string>> DocxParts(const std::string& bodyXml);

// The entries of a small OpenDocument text, "mimetype" first: content.xml holds bodyXml (the content of
// <office:text>), styles.xml a page style whose master page holds masterXml (headers and footers).
std::vector<std::pair<std::string, std::string>> OdtParts(const std::string& bodyXml,
                                                          const std::string& masterXml = "");
// Writes those entries as an archive, every entry stored.
void WriteOdt(const std::string& path, const std::string& bodyXml, const std::string& masterXml = "");

// A small but complete Word 97-2003 document: an OLE compound file with a WordDocument stream of 4096 bytes
// that starts with Word's mark and is filled with fill.
std::string MinimalWordDocument(char fill = 'a');

// Writes an executable stand-in for the office program into folder and returns its path. It takes the
// arguments the converter passes and runs toDocx or toDoc, shell commands, for a conversion to .docx or to
// .doc; $OUT holds the output file those commands are to write.
std::string WriteFakeOffice(const std::string& folder, const std::string& toDocx, const std::string& toDoc);

// What a user can see of a file: its bytes, permissions, owner, group, whether it is a symbolic link (and to
// what) and how many names it has.
struct FileState {
    std::string bytes;
    unsigned mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    std::string link;
    unsigned long links = 0;
    bool operator==(const FileState&) const = default;
};
FileState StateOf(const std::string& path);
std::ostream& operator<<(std::ostream& out, const FileState& state);
