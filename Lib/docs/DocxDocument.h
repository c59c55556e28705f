#pragma once

#include <pugixml.hpp>

#include <string>

#include "DocumentEditor.h"
#include "DocumentText.h"

// A .docx package: the main document part (the target of the package's officeDocument relationship, as a
// rule word/document.xml) is searched paragraph by paragraph, so that a text split over several runs of
// different formatting is still found. The replacement goes into the run of the first replaced character;
// the other replaced characters are taken out of their runs. Every other part of the package stays as it
// was. A package that holds a part name twice, or lacks its main part, is refused when it is opened.
class TDocxDocument : public IDocumentEditor {
  public:
    explicit TDocxDocument(std::string path);
    bool ReplaceAll(const std::string& findText, const std::string& replacement) override;
    TAddOutcome AddAfterAll(const std::string& findText, const std::string& addition) override;
    void Save() override;

    // The visible text, paragraphs separated by "\n" (for tests and diagnostics).
    std::string VisibleText() const;

  private:
    // Replaces each occurrence of needle not directly followed by unlessFollowedBy (empty: every occurrence).
    TAddOutcome Replace(const DocChars& needle, const DocChars& repl, const DocChars& unlessFollowedBy);

    std::string path_;
    std::string package_;   // the package file as read, or as last saved
    std::string mainPart_;  // the name of the main document part in the package
    std::string prefix_;    // namespace prefix of the word-processing elements, "w:" as a rule
    std::string prolog_;    // the part's text before the root element, as read
    pugi::xml_document xml_;
};
