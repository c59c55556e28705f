#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "XmlPart.h"
#include "ZipPackage.h"

// A .docx package. The main document part (the target of the package's officeDocument relationship, as a
// rule word/document.xml) and the parts its relationships name for headers, footers, footnotes, endnotes and
// comments are searched paragraph by paragraph, so that a text split over several runs of different
// formatting is still found; paragraphs in text boxes count as text boxes, whatever part holds them. The
// replacement goes into the run of the first replaced character; the other replaced characters are taken out
// of their runs. Only changed parts are written back; every other part of the package stays as it was. A
// package that holds a part name twice, or lacks its main part, is refused when it is opened.
class TDocxDocument : public IDocumentEditor {
  public:
    explicit TDocxDocument(std::string path);
    ~TDocxDocument() override;
    TEditResult Edit(const std::string& findText, const std::string& replacement,
                     const std::string& unlessFollowedBy, TEditMode mode) override;
    void Save() override;

    // The visible text of the main part, paragraphs separated by "\n" (for tests and diagnostics).
    std::string VisibleText() const;
    // The visible text of one story, paragraphs separated by "\n".
    std::string StoryText(TStory story) const;

  private:
    std::string path_;
    std::unique_ptr<TZipPackage> package_;
    // The main part first.
    std::vector<std::unique_ptr<TXmlPart>> parts_;
};
