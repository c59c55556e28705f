#pragma once

#include <memory>
#include <string>

#include "DocumentEditor.h"
#include "DocxDocument.h"
#include "OfficeConverter.h"

// A legacy binary .doc file, edited through the office suite: it is converted to .docx in a private temporary
// folder, edited there, and converted back on Save. Both conversions are checked: the office program must end
// well within its time, and what it wrote must be a complete document of the kind asked for. The original is
// replaced only by a complete Word document; any failure leaves it untouched. A file named .doc that holds
// no word-processor document (plain text, for one) is not opened, and without the office suite the open
// fails.
class TLegacyDocDocument : public IDocumentEditor {
  public:
    TLegacyDocDocument(std::string path, const DocumentEditorOptions& options);
    ~TLegacyDocDocument() override;
    // Every story the converted document holds (headers, footers, notes, text boxes, comments) is edited.
    TEditResult Edit(const std::string& findText, const std::string& replacement,
                     const std::string& unlessFollowedBy, TEditMode mode) override;
    void Save() override;

  private:
    std::string path_;
    std::string workDir_;
    std::unique_ptr<TOfficeConverter> office_;
    std::unique_ptr<TDocxDocument> docx_;
    std::string docxPath_;
};
