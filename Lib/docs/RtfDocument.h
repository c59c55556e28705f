#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "DocumentText.h"

// An RTF file edited in place. The visible body text is searched, even where formatting groups or control
// words split a word; tables, style sheets, document information, pictures, headers and footers and every
// "\*" group are not body text. A replacement is written at the place of the first replaced character, so it
// takes that character's formatting, and is escaped as RTF; every byte outside the replaced characters stays
// as it was.
class TRtfDocument : public IDocumentEditor {
  public:
    // Reads the file; raises XOException when it cannot be read or does not start like an RTF file.
    explicit TRtfDocument(std::string path);
    // Works on RTF text held in memory (Save then writes to no file; Bytes() gives the result).
    static TRtfDocument FromBytes(std::string bytes);

    bool ReplaceAll(const std::string& findText, const std::string& replacement) override;
    TAddOutcome AddAfterAll(const std::string& findText, const std::string& addition) override;
    void Save() override;

    const std::string& Bytes() const { return src_; }
    // The visible body text as UTF-8 (paragraph ends as "\n", tabs as "\t").
    std::string VisibleText() const;

  private:
    // One visible character and the bytes that make it up (a \u character includes its fallback).
    struct VisibleChar {
        std::size_t begin = 0;
        std::size_t end = 0;
        int uc = 1;
    };
    // Visible characters first, first + 1, ... up to the next run's first. Either a single character of any
    // length, or characters of one byte each that follow one another in the file ([begin, end) holds one byte
    // per character). Plain text is long runs, so a large document needs few of them.
    struct CharRun {
        std::size_t first = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
        int uc = 1;
    };

    TRtfDocument() = default;
    // Finds the visible characters; done again only when the text is needed after an edit.
    void Parse() const;
    std::string Escape(const DocChars& text, int uc) const;
    // Records the next visible character.
    void AddChar(std::size_t begin, std::size_t end, int uc) const;
    // Records the next visible characters of one byte each, the bytes [begin, end).
    void AddText(std::size_t begin, std::size_t end, int uc) const;
    // The bytes and \uc setting of visible character index.
    VisibleChar CharAt(std::size_t index) const;
    // Puts repl in place of the visible characters [start, start + needleSize) of every start found.
    void ReplaceAt(const std::vector<std::size_t>& found, std::size_t needleSize, const DocChars& repl);

    std::string path_;
    std::string src_;
    mutable bool parsed_ = false;
    mutable DocChars text_;
    mutable std::vector<CharRun> runs_;
};
