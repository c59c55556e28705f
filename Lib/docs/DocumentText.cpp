/*
 * Converts document text between UTF-8 or Windows-1252 bytes and one code point per character, and
 * finds text in it without regard to case. Both search functions fold each character through
 * FoldCase as they compare, so callers pass text and needles unfolded. NotFollowedBy filters the
 * start positions that FindOccurrences returns, given the same needle length.
 */
#include "DocumentText.h"

namespace {

// Code points for bytes 0x80 to 0x9F, indexed by byte minus 0x80. Both Windows-1252 functions read
// this table, so a change here alters decoding and encoding alike.
constexpr char32_t kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

DocChars Utf8ToChars(std::string_view s) {
    DocChars out;
    // Each byte yields at most one code point, so the byte count bounds the result.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t c = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        } else {
            // A stray continuation byte (10xxxxxx) or a byte of 0xF8 and above lands here.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end replaces only its lead byte; each remaining byte then
        // reaches the branch above and also becomes U+FFFD.
        if (i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // as a possible lead.
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

std::string CharsToUtf8(const DocChars& chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // This reverses the decoding: 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

char32_t Windows1252ByteToChar(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        // For example, byte 0x85 reads kHigh1252[5]; every other byte is its own code point.
        return kHigh1252[byte - 0x80];
    }
    return byte;
}

int CharToWindows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    // Characters outside the direct ranges are looked up by linear search. A return of -1 tells
    // the caller there is no byte.
    for (int i = 0; i < 32; ++i) {
        if (kHigh1252[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + 32;
    }
    if (c < 0xC0) {
        return c;
    }
    // This covers 0xC0 to 0xDE except 0xD7, each moved up by 32: 0xC9 becomes 0xE9.
    if (c <= 0xDE && c != 0xD7) {
        return c + 32;
    }
    // Each listed character folds to its partner; anything else is returned unchanged.
    switch (c) {
        case 0x0152:
            return 0x0153;
        case 0x0160:
            return 0x0161;
        case 0x017D:
            return 0x017E;
        case 0x0178:
            return 0x00FF;
        default:
            return c;
    }
}

std::vector<std::size_t> FindOccurrences(const DocChars& text, const DocChars& needle) {
    std::vector<std::size_t> found;
    if (needle.empty() || needle.size() > text.size()) {
        return found;
    }
    DocChars key(needle.size(), 0);
    for (std::size_t i = 0; i < needle.size(); ++i) {
        key[i] = FoldCase(needle[i]);
    }
    // Compared character by character with folding on the way, so that no folded copy of a large text is
    // made.
    const std::size_t last = text.size() - key.size();
    std::size_t pos = 0;
    // Here last is the final start where the whole needle still fits; the size check above keeps
    // that subtraction from underflowing.
    while (pos <= last) {
        if (FoldCase(text[pos]) == key[0]) {
            std::size_t k = 1;
            while (k < key.size() && FoldCase(text[pos + k]) == key[k]) {
                ++k;
            }
            if (k == key.size()) {
                found.push_back(pos);
                // Resuming after the match keeps results non-overlapping: needle "aa" in "aaaa"
                // gives 0 and 2, not 0, 1 and 2.
                pos += key.size();
                continue;
            }
        }
        ++pos;
    }
    return found;
}

std::vector<std::size_t> NotFollowedBy(const DocChars& text, const std::vector<std::size_t>& found,
                                       std::size_t needleSize, const DocChars& follow) {
    std::vector<std::size_t> kept;
    for (std::size_t start : found) {
        std::size_t after = start + needleSize;
        // An empty follow keeps every position, as does a match too near the end for follow to
        // fit.
        bool followed = !follow.empty() && after + follow.size() <= text.size();
        for (std::size_t k = 0; followed && k < follow.size(); ++k) {
            followed = FoldCase(text[after + k]) == FoldCase(follow[k]);
        }
        if (!followed) {
            kept.push_back(start);
        }
    }
    return kept;
}
