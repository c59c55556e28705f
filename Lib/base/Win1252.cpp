/*
 * Converts between Windows-1252 bytes and UTF-8 through one 32-entry table for the bytes
 * 0x80..0x9F. Bytes below 0x80 pass unchanged, and 0xA0..0xFF equal their own code points. The
 * reverse direction decodes with NextUtf8CodePoint and searches the same table, so every byte
 * survives a round trip. The UTF-8 checks and the byte-order-mark reader build on these
 * converters.
 */
#include "Win1252.h"

#include <cstdint>

#include "Utf8.h"

namespace {

// 0x80..0x9F; 0 where the code page has no character (those bytes map to the same C1 code point).
const std::uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string Win1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else if (c < 0xA0) {
            // A byte with an empty table slot keeps its C1 code point, so 0x81 becomes U+0081 and
            // Utf8ToWin1252 turns it back into 0x81.
            AppendUtf8(out, kHigh[c - 0x80] != 0 ? kHigh[c - 0x80] : c);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string Utf8ToWin1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        // NextUtf8CodePoint has already moved i one byte on, so each bad byte yields exactly one
        // '?'.
        if (!NextUtf8CodePoint(text, i, cp)) {
            out.push_back('?');
            continue;
        }
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            // Matches either the table's character or, for an empty slot, the C1 code point
            // Win1252ToUtf8 made of that byte; U+20AC gives 0x80.
            if (kHigh[k] == cp || (kHigh[k] == 0 && cp == static_cast<char32_t>(0x80 + k))) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        if (!NextUtf8CodePoint(text, i, cp)) {
            return false;
        }
    }
    return true;
}

bool IsUtf8WithoutMark(std::string_view bytes) {
    bool multiByte = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            multiByte = true;
            break;
        }
    }
    // Pure ASCII gives false, so callers read it as Windows-1252, which yields the same text.
    return multiByte && IsValidUtf8(bytes);
}

std::string DecodeAnsiOrUtf8(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        return std::string(bytes.substr(3));
    }
    return Win1252ToUtf8(bytes);
}
