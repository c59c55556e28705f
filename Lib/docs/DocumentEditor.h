#pragma once

#include <memory>
#include <string>

// What adding a text after a search text came to.
enum class TAddOutcome {
    NotFound,      // the search text does not occur
    Added,         // the addition was put after at least one occurrence
    AlreadyThere,  // every occurrence is already followed by the addition; nothing changed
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
};

// Opens a document by its extension: .txt, .rtf, .docx, or .doc (through the office program).
// Raises XOException when the file cannot be opened or its format is not supported.
std::unique_ptr<IDocumentEditor> OpenDocumentEditor(const std::string& path,
                                                    const DocumentEditorOptions& options = {});
