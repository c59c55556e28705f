/*
 * Builds one paragraph's text from pieces and breaks while recording, for every character, the
 * piece and offset it came from. Edit uses that map to delete and insert inside the pieces, so the
 * caller can write each changed piece back to its own node.
 */
#include "ParagraphText.h"

void TParagraphText::AddPiece(pugi::xml_node node, DocChars text) {
    const int index = static_cast<int>(pieces_.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        text_.push_back(text[k]);
        where_.emplace_back(index, k);
    }
    pieces_.push_back({node, std::move(text)});
}

void TParagraphText::AddBreak() {
    text_.push_back(kParagraphBreak);
    where_.emplace_back(-1, 0);
}

std::pair<std::size_t, std::size_t> TParagraphText::Edit(const DocChars& needle, const DocChars& repl,
                                                         const DocChars& unlessFollowedBy, bool apply) {
    auto found = FindOccurrences(text_, needle);
    const std::size_t total = found.size();
    // total counts every occurrence; found keeps only those not followed by unlessFollowedBy.
    found = NotFollowedBy(text_, found, needle.size(), unlessFollowedBy);
    if (!apply) {
        return {total, found.size()};
    }
    // From the back, so that offsets of earlier characters stay valid while pieces shrink and grow.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const std::size_t start = *it;
        // Characters go from the last of the match to the first, so erasing one never moves an
        // earlier one in the same piece, and the first character's offset still points where repl
        // goes. Example: pieces "ab" and "cd", needle "bc" and repl "X" end as "aX" and "d".
        for (std::size_t k = start + needle.size(); k-- > start;) {
            auto [piece, offset] = where_[k];
            pieces_[static_cast<std::size_t>(piece)].text.erase(offset, 1);
            pieces_[static_cast<std::size_t>(piece)].changed = true;
        }
        auto [piece, offset] = where_[start];
        pieces_[static_cast<std::size_t>(piece)].text.insert(offset, repl);
        pieces_[static_cast<std::size_t>(piece)].changed = true;
    }
    return {total, found.size()};
}
