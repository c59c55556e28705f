#pragma once

#include <memory>
#include <string>

#include "XOException.h"

// What adding a text after a search text came to.
enum class TAddOutcome {
    NotFound,      // the search text does not occur
    Added,         // the addition was put after at least one occurrence
    AlreadyThere,  // every occurrence is already followed by the addition; nothing changed
};

// Raised when a document is not opened or not changed because of what it holds, or because its conversion by
// the office program failed: the message names the file and the reason, and the file is as it was.
class TDocumentRefused : public XOException {
  public:
    using XOException::XOException;
};

// One opened document whose visible text can be searched and changed. Texts are UTF-8.
class IDocumentEditor {
  public:
    virtual ~IDocumentEditor() = default;
    // Replaces every occurrence of findText (letter case not regarded) by replacement; true when there was
    // one.
    virtual bool ReplaceAll(const std::string& findText, const std::string& replacement) = 0;
    // Replaces every occurrence of findText that is not already directly followed by addition (letter case
    // not regarded) by findText + addition, so that doing it twice adds the text once.
    virtual TAddOutcome AddAfterAll(const std::string& findText, const std::string& addition) = 0;
    // Writes the document back to its file; the file is replaced only by a complete new version.
    virtual void Save() = 0;
};

// Options for formats that need an office program to be read.
struct DocumentEditorOptions {
    // The office program for legacy .doc files; empty means "look for soffice on the PATH".
    std::string OfficeProgram;
    // How long one conversion by the office program may take before it is stopped and counts as failed.
    int OfficeTimeoutSeconds = 300;
};

// Opens a document by its extension: .txt, .rtf, .docx, or .doc (through the office program).
// Raises XOException when the file cannot be opened or its format is not supported.
std::unique_ptr<IDocumentEditor> OpenDocumentEditor(const std::string& path,
                                                    const DocumentEditorOptions& options = {});
