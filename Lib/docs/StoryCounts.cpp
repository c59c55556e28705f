/*
 * Names each story in Dutch and keeps one count per story, indexed by the story's enum value;
 * counts add up element by element, and Describe turns the non-zero ones into one line.
 */
#include "DocumentEditor.h"

const char* StoryName(TStory story) {
    switch (story) {
        case TStory::Body:
            return "hoofdtekst";
        case TStory::Header:
            return "koptekst";
        case TStory::Footer:
            return "voettekst";
        case TStory::Footnotes:
            return "voetnoten";
        case TStory::Endnotes:
            return "eindnoten";
        case TStory::TextBoxes:
            return "tekstvakken";
        case TStory::Comments:
            return "opmerkingen";
    }
    // Reached only for a value that matches no case, which then gets an empty name.
    return "";
}

int TStoryCounts::Total() const {
    int total = 0;
    for (int n : counts_) {
        total += n;
    }
    return total;
}

TStoryCounts& TStoryCounts::operator+=(const TStoryCounts& other) {
    for (std::size_t i = 0; i < kStoryCount; ++i) {
        counts_[i] += other.counts_[i];
    }
    return *this;
}

// Skips zero counts and joins the rest in story order: 3 in the body and 1 in the footnotes give
// "hoofdtekst 3, voetnoten 1", and all zeros give "".
std::string TStoryCounts::Describe() const {
    std::string text;
    for (std::size_t i = 0; i < kStoryCount; ++i) {
        if (counts_[i] != 0) {
            text += (text.empty() ? "" : ", ") + std::string(StoryName(static_cast<TStory>(i))) + " " +
                    std::to_string(counts_[i]);
        }
    }
    return text;
}
