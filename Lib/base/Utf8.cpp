/*
 * Converts text between UTF-8, code points and UTF-16 bytes: AppendUtf8 encodes one code point,
 * NextUtf8CodePoint strictly decodes one, and the two UTF-16 converters work on raw byte strings
 * in either byte order, writing U+FFFD where they cannot decode.
 */
#include "Utf8.h"

#include <cstdint>

// Picks the shortest form by range; U+00E9 gives 0xC3 0xA9, that is 0xC0|3 and 0x80|0x29.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Needs pos < text.size(). On success pos moves past the sequence; on any failure it moves one
// byte, so a caller can go on at the next byte.
bool NextUtf8CodePoint(std::string_view text, std::size_t& pos, char32_t& cp) {
    const auto first = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    if (first < 0x80) {
        cp = first;
        ++pos;
        return true;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2;
        cp = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        cp = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        cp = first & 0x07;
    } else {
        ++pos;
        return false;
    }
    if (pos + length > text.size()) {
        ++pos;
        return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by length; rejects overlong forms (C0 80 decodes to 0, below 0x80 for two bytes),
    // values past U+10FFFF and surrogate halves.
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    return true;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<std::uint8_t>(bytes[i]);
        const auto b = static_cast<std::uint8_t>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    // Whole 16-bit units only; an odd last byte is not read.
    while (i + 1 < bytes.size()) {
        char32_t cp = unit(i);
        i += 2;
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < bytes.size()) {
            const char32_t low = unit(i);
            if (low >= 0xDC00 && low < 0xE000) {
                // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // The unit after an unpaired high surrogate is not consumed and gets its own turn.
                cp = 0xFFFD;
            }
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian) {
    std::string out;
    auto put = [&](char32_t u) {
        const char hi = static_cast<char>((u >> 8) & 0xFF);
        const char lo = static_cast<char>(u & 0xFF);
        if (bigEndian) {
            out += hi;
            out += lo;
        } else {
            out += lo;
            out += hi;
        }
    };
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto b0 = static_cast<std::uint8_t>(utf8[pos]);
        int extra = b0 < 0x80             ? 0
                    : (b0 & 0xE0) == 0xC0 ? 1
                    : (b0 & 0xF0) == 0xE0 ? 2
                    : (b0 & 0xF8) == 0xF0 ? 3
                                          : -1;
        char32_t cp = 0xFFFD;
        if (extra == 0) {
            cp = b0;
        } else if (extra > 0 && pos + extra < utf8.size()) {
            // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
            // continuation bytes.
            cp = b0 & (0x3F >> extra);
            for (int k = 1; k <= extra; ++k) {
                const auto b = static_cast<std::uint8_t>(utf8[pos + k]);
                if ((b & 0xC0) != 0x80) {
                    cp = 0xFFFD;
                    // A bad continuation byte leaves the lead byte as the only one consumed; that
                    // byte is decoded again next round.
                    extra = 0;
                    break;
                }
                cp = (cp << 6) | (b & 0x3F);
            }
        } else {
            // A stray continuation byte, an invalid lead or a sequence cut off by the end becomes
            // U+FFFD, and only its first byte is consumed.
            extra = 0;
        }
        pos += extra + 1;
        // Above U+FFFF two surrogate units are written; 0x1F600 gives D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}
