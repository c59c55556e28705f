#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>

#include "LimitedFile.h"

// How an XML file was stored, so that it is written back the same way.
enum class TXmlEncoding { Utf8, Utf8Bom, Windows1252, Utf16LE, Utf16BE };

// An XML file read into a pugixml DOM and written back as close to the original bytes as pugixml allows:
// the encoding (UTF-8 with or without byte-order mark, UTF-16 with its byte-order mark, or Windows-1252 as
// the declaration or the bytes say), the declaration and everything before the root element exactly as read,
// the layout inside the root element (white space and line ends are kept by the parse options) and the white
// space after it. Writing always goes to a temporary file that then replaces the original in one step, so an
// interrupted program never leaves a broken file.
class TXmlFile {
  public:
    TXmlFile();
    TXmlFile(TXmlFile&&) noexcept;
    TXmlFile& operator=(TXmlFile&&) noexcept;
    ~TXmlFile();

    // Reads and parses a file; raises XOException naming the file and the parse error. A file larger than
    // maxBytes or one that is no regular file is refused with a message that opens with kind and names it
    // (see ReadLimitedFile).
    static TXmlFile Load(const std::string& path, std::size_t maxBytes = kInstructionFileLimit,
                         const std::string& kind = "Het XML-bestand");
    static TXmlFile FromBytes(const std::string& bytes, const std::string& nameForMessages = "");

    pugi::xml_document& Document() { return *doc_; }
    const pugi::xml_document& Document() const { return *doc_; }
    pugi::xml_node Root() const { return doc_->document_element(); }
    TXmlEncoding Encoding() const { return encoding_; }

    std::string ToBytes() const;
    // Writes to the file it was loaded from.
    void Save() const { SaveAs(path_); }
    void SaveAs(const std::string& path) const;

    static constexpr unsigned int ParseOptions =
        (pugi::parse_full | pugi::parse_ws_pcdata) & ~static_cast<unsigned int>(pugi::parse_eol);

  private:
    std::unique_ptr<pugi::xml_document> doc_;
    std::string path_;
    std::string prolog_;
    std::string epilog_;
    TXmlEncoding encoding_ = TXmlEncoding::Utf8;
    bool endTags_ = false;
};

// All text inside an element (its text and CDATA children and those of every element below it, in document
// order). Walks the tree without recursion, so a file nested a hundred thousand levels deep costs no stack.
std::string XmlNodeText(pugi::xml_node node);
