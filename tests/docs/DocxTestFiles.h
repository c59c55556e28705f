#pragma once

#include <string>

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
