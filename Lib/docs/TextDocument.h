#pragma once

#include <string>

#include "DocumentEditor.h"
#include "DocumentText.h"

// A plain text file in Windows-1252, in UTF-8 when it starts with the byte-order mark, or in UTF-8 without
// the mark when its bytes are valid UTF-8 with multi-byte characters; written back in the encoding it was
// read in. An edit of a Windows-1252 file that would bring in characters Windows-1252 cannot hold is refused
// (XOException naming them) before anything changes, so no character is ever lost to a '?'.
class TTextDocument : public IDocumentEditor {
  public:
    enum class TEncoding { Windows1252, Utf8, Utf8Bom };

    explicit TTextDocument(std::string path);
    TEditResult Edit(const std::string& findText, const std::string& replacement,
                     const std::string& unlessFollowedBy, TEditMode mode) override;
    void Save() override;

    TEncoding Encoding() const { return encoding_; }
    bool IsUtf8() const { return encoding_ != TEncoding::Windows1252; }
    std::string TextUtf8() const { return CharsToUtf8(text_); }

  private:
    void ReplaceAt(const std::vector<std::size_t>& found, std::size_t needleSize, const DocChars& repl);
    // Raises XOException when the file's encoding cannot hold every character of text.
    void CheckEncodingHolds(const DocChars& text) const;

    std::string path_;
    TEncoding encoding_ = TEncoding::Windows1252;
    DocChars text_;
};
