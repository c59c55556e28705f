#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The visible text of a document as the editors see it: one code point per character, so that a search text
// is found whatever byte encoding or markup the file uses.
using DocChars = std::u32string;

// Decodes UTF-8; malformed bytes become U+FFFD.
DocChars Utf8ToChars(std::string_view utf8);
std::string CharsToUtf8(const DocChars& chars);

// Windows-1252, with the five undefined bytes mapped to the control characters of the same number.
char32_t Windows1252ByteToChar(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when it has none.
int CharToWindows1252Byte(char32_t c);

// Case folding for search: the find of a word processor with "match case" off treats upper and lower case
// letters as the same (ASCII, Latin-1 and the few Latin letters of Windows-1252).
char32_t FoldCase(char32_t c);

// Start positions of every non-overlapping occurrence of needle in text, left to right, without regard to
// case. An empty needle is found nowhere.
std::vector<std::size_t> FindOccurrences(const DocChars& text, const DocChars& needle);
// The occurrences of a text of needleSize characters at the positions found that are not directly followed
// by follow (letter case not regarded).
std::vector<std::size_t> NotFollowedBy(const DocChars& text, const std::vector<std::size_t>& found,
                                       std::size_t needleSize, const DocChars& follow);
