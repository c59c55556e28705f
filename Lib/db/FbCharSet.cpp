/*
 * Decides which connection character sets the layer accepts and builds the Dutch refusal text that
 * names them.
 */
#include "FbCharSet.h"

#include <array>

namespace {
constexpr std::array<const char*, 5> kExchanged = {"UTF8", "UNICODE_FSS", "WIN1252", "ISO8859_1", "NONE"};
}  // namespace

bool IsExchangedCharSet(const std::string& name) {
    for (const char* known : kExchanged) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

std::string RefusedCharSetText(const std::string& name) {
    std::string names;
    for (std::size_t i = 0; i < kExchanged.size(); ++i) {
        // The five names join as "UTF8, UNICODE_FSS, WIN1252, ISO8859_1 of NONE": a comma before
        // each later name and " of " before the last.
        names += (i == 0 ? "" : i + 1 == kExchanged.size() ? " of " : ", ") + std::string(kExchanged[i]);
    }
    return "De tekenset " + name + " (charset in nelo.ini) wordt niet ondersteund: kies " + names + ".";
}
