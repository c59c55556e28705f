#pragma once

#include <map>
#include <string>

#include "DocumentEditor.h"

class TOfficeConverter;

// The placeholder that the office-written test documents hold once in each story.
constexpr const char* kStoryPlaceholder = "GEMEENTE_NAAM";

// An OpenDocument text in one XML file (flat) that holds the placeholder in every story: the body, the
// header of odd and of even pages, the footer (split over two formatting spans), a footnote, an endnote, a
// text box and a comment.
std::string StoriesFlatDocument();

// Has the office program write that document as .odt, .docx, .rtf and .doc into folder; returns the paths
// by extension (without the dot).
std::map<std::string, std::string> WriteOfficeStoryDocuments(TOfficeConverter& office,
                                                             const std::string& folder);

// How often text occurs in haystack.
int Occurrences(const std::string& haystack, const std::string& text);
