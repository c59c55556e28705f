#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "XmlPart.h"
#include "ZipPackage.h"

// An OpenDocument text (.odt) or text template (.ott). The text of the document is in content.xml (the body,
// footnotes and endnotes, text boxes and comments), headers and footers of the page styles are in styles.xml;
// both are searched paragraph by paragraph, so that a text split over spans of different formatting is still
// found. The replacement goes into the text of the first replaced character; the other replaced characters
// are taken out of theirs. Only changed parts are written back, every other entry of the package stays as it
// was, "mimetype" first and stored. A package that is damaged, holds a name twice, lacks "mimetype" or
// content.xml, is no text document, or holds a part that unpacks beyond the limit of the .docx reader is
// refused when it is opened, naming the file and the reason.
class TOdfDocument : public IDocumentEditor {
  public:
    explicit TOdfDocument(std::string path);
    ~TOdfDocument() override;
    TEditResult Edit(const std::string& findText, const std::string& replacement,
                     const std::string& unlessFollowedBy, TEditMode mode) override;
    void Save() override;

    // The visible text of one story, paragraphs separated by "\n" (for tests and diagnostics).
    std::string StoryText(TStory story) const;

  private:
    std::string path_;
    std::unique_ptr<TZipPackage> package_;
    // content.xml first, then styles.xml when the package has it.
    std::vector<std::unique_ptr<TXmlPart>> parts_;
};
