#pragma once

#include <pugixml.hpp>

#include <string>

#include "DocumentEditor.h"

// One XML part of a package, parsed so that writing it back changes no more than the edit: the text before
// the root element (declaration and the line break after it) is kept as read, and the elements are written
// as they stand.
class TXmlPart {
  public:
    // Parses the part; raises TDocumentRefused naming the file and the part when it is no well-formed XML.
    TXmlPart(std::string name, TStory story, const std::string& data, const std::string& path);
    TXmlPart(const TXmlPart&) = delete;
    TXmlPart& operator=(const TXmlPart&) = delete;

    const std::string& Name() const { return name_; }
    // The story that the part's paragraphs belong to unless they stand in a text box, note or comment.
    TStory Story() const { return story_; }
    pugi::xml_document& Xml() { return xml_; }
    const pugi::xml_document& Xml() const { return xml_; }
    std::string Serialize() const;

    // Set when an edit changed the part, so that only changed parts are written back.
    bool Changed = false;

  private:
    std::string name_;
    TStory story_;
    std::string prolog_;
    pugi::xml_document xml_;
};

// The prefix (with its colon) that the root element of a part gives to a namespace, "" when it is the default
// namespace, or fallback when the root does not declare it.
std::string NamespacePrefix(const pugi::xml_node& root, const char* uri, const std::string& fallback);
