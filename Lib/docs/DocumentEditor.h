#pragma once

#include <array>
#include <cstddef>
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

// The parts of a document that hold text of their own. Headers and footers of the first, even and odd pages
// are counted together.
enum class TStory { Body, Header, Footer, Footnotes, Endnotes, TextBoxes, Comments };
constexpr std::size_t kStoryCount = 7;

// The name of a story in the messages of the update tool ("hoofdtekst", "koptekst", ...).
const char* StoryName(TStory story);

// A number of occurrences per story.
class TStoryCounts {
  public:
    int& operator[](TStory story) { return counts_[static_cast<std::size_t>(story)]; }
    int operator[](TStory story) const { return counts_[static_cast<std::size_t>(story)]; }
    int Total() const;
    TStoryCounts& operator+=(const TStoryCounts& other);
    bool operator==(const TStoryCounts&) const = default;
    // "hoofdtekst 2, koptekst 1": the stories with occurrences, in the order of TStory; empty when none.
    std::string Describe() const;

  private:
    std::array<int, kStoryCount> counts_{};
};

// Whether an edit changes the document or only counts what it would change.
enum class TEditMode { Apply, CountOnly };

// What a find-and-replace came to, or would come to when it only counted.
struct TEditResult {
    // Occurrences of the search text in the whole document.
    int Found = 0;
    // Occurrences changed (or that would be), per story.
    TStoryCounts Changed;

    TAddOutcome Outcome() const {
        return Found == 0             ? TAddOutcome::NotFound
               : Changed.Total() == 0 ? TAddOutcome::AlreadyThere
                                      : TAddOutcome::Added;
    }
    explicit operator bool() const { return Found > 0; }
    bool operator==(TAddOutcome outcome) const { return Outcome() == outcome; }
};

// One opened document whose visible text can be searched and changed, in every story: the body, headers and
// footers, footnotes and endnotes, text boxes and comments. Texts are UTF-8; letter case is not regarded in
// the search.
class IDocumentEditor {
  public:
    virtual ~IDocumentEditor() = default;
    // Puts replacement in place of every occurrence of findText that is not directly followed by
    // unlessFollowedBy (empty: every occurrence). With TEditMode::CountOnly nothing changes; the result says
    // what would. Raises TDocumentRefused when the change cannot be made (the document is then as it was).
    virtual TEditResult Edit(const std::string& findText, const std::string& replacement,
                             const std::string& unlessFollowedBy, TEditMode mode) = 0;
    // Writes the document back to its file; the file is replaced only by a complete new version.
    virtual void Save() = 0;

    // Replaces every occurrence of findText by replacement.
    TEditResult ReplaceAll(const std::string& findText, const std::string& replacement,
                           TEditMode mode = TEditMode::Apply) {
        return Edit(findText, replacement, "", mode);
    }
    // Replaces every occurrence of findText that is not already directly followed by addition by findText +
    // addition, so that doing it twice adds the text once.
    TEditResult AddAfterAll(const std::string& findText, const std::string& addition,
                            TEditMode mode = TEditMode::Apply) {
        return Edit(findText, findText + addition, addition, mode);
    }
};

// Options for formats that need an office program to be read.
struct DocumentEditorOptions {
    // The office program for legacy .doc files; empty means "look for soffice on the PATH".
    std::string OfficeProgram;
    // How long one conversion by the office program may take before it is stopped and counts as failed.
    int OfficeTimeoutSeconds = 300;
};

// Opens a document by its extension: .txt, .rtf, .docx, .odt and .ott, or .doc (through the office program).
// Raises XOException when the file cannot be opened or its format is not supported.
std::unique_ptr<IDocumentEditor> OpenDocumentEditor(const std::string& path,
                                                    const DocumentEditorOptions& options = {});
