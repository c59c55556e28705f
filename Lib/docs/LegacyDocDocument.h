#pragma once

#include <memory>
#include <string>

#include "DocumentEditor.h"
#include "DocxDocument.h"
#include "OfficeConverter.h"

// A legacy binary .doc file, edited through the office suite: it is converted to .docx in a private temporary
// folder, edited there, and converted back on Save. The original is replaced only after the conversion back
// produced a file; any failure leaves it untouched. Without the office suite the open fails.
class TLegacyDocDocument : public IDocumentEditor {
  public:
    TLegacyDocDocument(std::string path, const std::string& officeProgram);
    ~TLegacyDocDocument() override;
    bool ReplaceAll(const std::string& findText, const std::string& replacement) override;
    TAddOutcome AddAfterAll(const std::string& findText, const std::string& addition) override;
    void Save() override;

  private:
    std::string path_;
    std::string workDir_;
    std::unique_ptr<TOfficeConverter> office_;
    std::unique_ptr<TDocxDocument> docx_;
    std::string docxPath_;
};
