#pragma once

#include <memory>
#include <string>

#include "DocumentEditor.h"

// What the document instruction engine asks of a word processor: the same few steps it would take with an
// office program driven from outside. One document is open at a time.
class IWordProcessor {
  public:
    virtual ~IWordProcessor() = default;
    // Makes the word processor ready; raises XOException when it cannot be reached.
    virtual void Connect() = 0;
    // Opens a document; raises XOException when it cannot be opened.
    virtual void Open(const std::string& path) = 0;
    // Replaces every occurrence in every story of the open document; the result says how many were found and
    // changed per story. TEditMode::CountOnly changes nothing and says what would change.
    virtual TEditResult FindAndReplace(const std::string& findText, const std::string& replacement,
                                       TEditMode mode = TEditMode::Apply) = 0;
    // Puts addition after every occurrence of findText that is not already followed by it.
    virtual TEditResult FindAndAddAfter(const std::string& findText, const std::string& addition,
                                        TEditMode mode = TEditMode::Apply) = 0;
    virtual void Save() = 0;
    virtual void CloseDocument() = 0;
    // Ends the word processor (after a number of documents, to bound its resource use).
    virtual void Quit() = 0;
    virtual void Disconnect() = 0;
    // Brings the word processor's window into view, where it has one.
    virtual void ShowWindow() = 0;
    // True when a word processor is already running for this user.
    virtual bool IsRunning() = 0;
};

// The word processor of this system: plain text, RTF, .docx and OpenDocument text are edited in-process;
// legacy .doc goes through the office suite when it is installed.
class TWordProcessor : public IWordProcessor {
  public:
    explicit TWordProcessor(DocumentEditorOptions options = {});
    void Connect() override;
    void Open(const std::string& path) override;
    TEditResult FindAndReplace(const std::string& findText, const std::string& replacement,
                               TEditMode mode = TEditMode::Apply) override;
    TEditResult FindAndAddAfter(const std::string& findText, const std::string& addition,
                                TEditMode mode = TEditMode::Apply) override;
    void Save() override;
    void CloseDocument() override;
    void Quit() override;
    void Disconnect() override;
    void ShowWindow() override {}
    bool IsRunning() override;

  private:
    DocumentEditorOptions options_;
    std::unique_ptr<IDocumentEditor> document_;
};
