#include "Postcode.h"

#include <algorithm>

#include "Format.h"
#include "xolib.h"

namespace {

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// Digits, an optional blank and letters, and nothing else. Lenient keeps the first four digits and the first
// two letters of longer runs; strict wants exactly four and two. Scanned by hand: a regular expression
// recursed once per character and overflowed the stack on a long text.
void NormalizePostcodeString(const std::string& input, bool strict, bool withBlank, std::string* digits,
                             std::string* letters, std::string* formatted) {
    for (std::string* out : {digits, letters, formatted}) {
        if (out) {
            out->clear();
        }
    }
    const std::string text = Trim(input);
    std::size_t i = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        ++i;
    }
    const std::size_t digitCount = i;
    if (i < text.size() && text[i] == ' ') {
        ++i;
    }
    const std::size_t lettersStart = i;
    while (i < text.size() && IsAsciiLetter(text[i])) {
        ++i;
    }
    const std::size_t letterCount = i - lettersStart;
    const bool wellFormed = i == text.size() && !text.empty();
    const bool accepted = wellFormed && (!strict || (digitCount == 4 && letterCount == 2));
    if (accepted) {
        const std::string d = text.substr(0, std::min<std::size_t>(digitCount, 4));
        const std::string l = UpperCase(text.substr(lettersStart, std::min<std::size_t>(letterCount, 2)));
        if (digits) {
            *digits = d;
        }
        if (letters) {
            *letters = l;
        }
        if (formatted) {
            *formatted = d + (withBlank ? " " : "") + l;
        }
        return;
    }
    if (strict) {
        throw XOException(Format("NormalizePostcodeString: input is geen geldige postcode (%s)", input));
    }
}

std::string NormalizePostcodeString(const std::string& input, bool strict, bool withBlank) {
    std::string formatted;
    NormalizePostcodeString(input, strict, withBlank, nullptr, nullptr, &formatted);
    return formatted;
}
