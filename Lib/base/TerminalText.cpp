/*
 * Escapes a message for a terminal, decoding it code point by code point with NextUtf8CodePoint
 * and copying each valid, printable sequence byte for byte.
 */
#include "TerminalText.h"

#include <cstdio>

#include "Utf8.h"

namespace {

void AppendEscaped(std::string& out, const char* format, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        char32_t cp;
        if (!NextUtf8CodePoint(text, i, cp)) {
            // A failed decode advances by one byte only, so each invalid byte becomes its own
            // \xNN; a lone 0xFF byte gives "\xFF".
            AppendEscaped(out, "\\x%02X", static_cast<unsigned char>(text[start]));
        } else if ((cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F) {
            AppendEscaped(out, "\\x%02X", static_cast<unsigned>(cp));
        } else if (cp >= 0x80 && cp <= 0x9F) {
            AppendEscaped(out, "\\u%04X", static_cast<unsigned>(cp));
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}
