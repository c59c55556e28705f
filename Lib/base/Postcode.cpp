#include "Postcode.h"

#include <regex>

#include "Format.h"
#include "xolib.h"

void NormalizePostcodeString(const std::string& input, bool strict, bool withBlank, std::string* digits,
                             std::string* letters, std::string* formatted) {
    static const std::regex lenient(R"(^(\d{0,4})\d* ?([a-zA-Z]{0,2})[a-zA-Z]*$)");
    static const std::regex exact(R"(^(\d{4}) ?([a-zA-Z]{2})$)");
    for (std::string* out : {digits, letters, formatted}) {
        if (out) {
            out->clear();
        }
    }
    const std::string text = Trim(input);
    std::smatch match;
    if (std::regex_search(text, match, strict ? exact : lenient) && match.length(0) > 0) {
        const std::string d = match[1].str();
        const std::string l = UpperCase(match[2].str());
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
