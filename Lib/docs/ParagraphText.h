#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <utility>
#include <vector>

#include "DocumentText.h"

// Stands for a tab, line break or anything else inside a paragraph that separates words but can never be
// part of a match.
constexpr char32_t kParagraphBreak = 0xFFFF;

// The visible text of one paragraph of an XML part, gathered from the nodes that hold it (the text elements
// of a .docx run, the text nodes of an OpenDocument paragraph), so that a text split over several runs of
// different formatting is still found.
class TParagraphText {
  public:
    struct Piece {
        pugi::xml_node node;
        DocChars text;
        bool changed = false;
    };

    void AddPiece(pugi::xml_node node, DocChars text);
    void AddBreak();
    const DocChars& Text() const { return text_; }
    std::vector<Piece>& Pieces() { return pieces_; }

    // Finds needle and puts repl in place of every occurrence not directly followed by unlessFollowedBy
    // (empty: every occurrence); the replacement goes into the piece of the first replaced character, the
    // other replaced characters are taken out of their pieces. With apply false only counts. Returns the
    // occurrences found and those changed (or that would be). The caller writes the changed pieces back.
    std::pair<std::size_t, std::size_t> Edit(const DocChars& needle, const DocChars& repl,
                                             const DocChars& unlessFollowedBy, bool apply);

  private:
    std::vector<Piece> pieces_;
    DocChars text_;
    // Per character: piece index (-1 for a break) and offset in it.
    std::vector<std::pair<int, std::size_t>> where_;
};
