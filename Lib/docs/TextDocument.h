#pragma once

#include <string>

#include "DocumentEditor.h"
#include "DocumentText.h"

// A plain text file in Windows-1252, or in UTF-8 when it starts with the byte-order mark; written back in the
// encoding it was read in. A character that Windows-1252 cannot hold is written as '?'.
class TTextDocument : public IDocumentEditor {
  public:
    explicit TTextDocument(std::string path);
    bool ReplaceAll(const std::string& findText, const std::string& replacement) override;
    void Save() override;

    bool IsUtf8() const { return utf8_; }
    std::string TextUtf8() const { return CharsToUtf8(text_); }

  private:
    std::string path_;
    bool utf8_ = false;
    DocChars text_;
};
