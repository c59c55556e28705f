#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes the code point that starts at pos and moves pos past it. A malformed or overlong sequence, a
// surrogate or a value above U+10FFFF gives false and moves pos one byte on, so a caller can go on.
bool NextUtf8CodePoint(std::string_view text, std::size_t& pos, char32_t& cp);

// UTF-16 text without its byte-order mark as UTF-8. A surrogate without its partner becomes U+FFFD; an odd
// last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// UTF-8 text as UTF-16 without byte-order mark; a malformed sequence becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);
