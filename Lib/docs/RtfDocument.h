#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DocumentEditor.h"
#include "DocumentText.h"

// An RTF file edited in place. The visible text of every story is searched, even where formatting groups or
// control words split a word: the body, headers and footers, footnotes and endnotes, the text of text boxes
// (shapes) and comments. Tables of fonts, colours and styles, document information, pictures, field
// instructions and every other "\*" group hold no visible text. A replacement is written at the place of the
// first replaced character, so it takes that character's formatting, and is escaped as RTF; every byte
// outside the replaced characters stays as it was.
class TRtfDocument : public IDocumentEditor {
  public:
    // Reads the file; raises XOException when it cannot be read or does not start like an RTF file.
    explicit TRtfDocument(std::string path);
    // Works on RTF text held in memory (Save then writes to no file; Bytes() gives the result).
    static TRtfDocument FromBytes(std::string bytes);

    TEditResult Edit(const std::string& findText, const std::string& replacement,
                     const std::string& unlessFollowedBy, TEditMode mode) override;
    void Save() override;

    const std::string& Bytes() const { return src_; }
    // The visible text of one story as UTF-8 (paragraph ends as "\n", tabs as "\t").
    std::string VisibleText(TStory story = TStory::Body) const;

  private:
    // One visible character and the bytes that make it up (a \u character includes its fallback).
    struct VisibleChar {
        std::size_t begin = 0;
        std::size_t end = 0;
        int uc = 1;
    };
    // Visible characters that follow one another: either a single character of any length (ch is that
    // character; every visible character of RTF is one 16-bit unit), or characters of one byte each that
    // follow one another in the file (ch is 0; [begin, end) holds one Windows-1252 byte per character).
    // Plain text is long runs, so a large document needs few of them, and the text is searched in the file's
    // own bytes rather than in a copy.
    struct CharRun {
        std::size_t begin = 0;
        std::size_t end = 0;
        char16_t ch = 0;
        std::int16_t uc = 1;
        TStory story = TStory::Body;
    };
    // A visible character: the run and, in a run of one-byte characters, the byte within it.
    struct CharPos {
        std::size_t run = 0;
        std::size_t offset = 0;
    };

    TRtfDocument() = default;
    // Finds the visible characters; done again only when the text is needed after an edit.
    void Parse() const;
    std::string Escape(const DocChars& text, int uc) const;
    // Records the next visible character.
    void AddChar(std::size_t begin, std::size_t end, char32_t ch, int uc, TStory story) const;
    // Records the next visible characters of one byte each, the bytes [begin, end).
    void AddText(std::size_t begin, std::size_t end, int uc, TStory story) const;
    bool AtEnd(const CharPos& at) const { return at.run >= runs_.size(); }
    char32_t CharValue(const CharPos& at) const;
    // The bytes and \uc setting of a visible character.
    VisibleChar CharAt(const CharPos& at) const;
    void Next(CharPos& at) const;
    // Where each non-overlapping occurrence of needle starts, left to right, letter case not regarded (as
    // FindOccurrences of the visible text).
    std::vector<CharPos> Find(const DocChars& needle) const;
    // The occurrences of a text of needleSize characters that are not directly followed by follow.
    std::vector<CharPos> NotFollowedBy(const std::vector<CharPos>& found, std::size_t needleSize,
                                       const DocChars& follow) const;
    // Puts repl in place of the needleSize visible characters from every start found.
    void ReplaceAt(const std::vector<CharPos>& found, std::size_t needleSize, const DocChars& repl);

    std::string path_;
    std::string src_;
    mutable bool parsed_ = false;
    mutable std::vector<CharRun> runs_;
    // Where the data of each \bin ends, in file order: no RTF is read back across it.
    mutable std::vector<std::size_t> binaryEnds_;
    // Each \uc that stands among the fallback of a visible \u character: where it starts and the count it
    // sets, in file order.
    mutable std::vector<std::pair<std::size_t, int>> fallbackUc_;
};
