// Postcode normalisation of typed text.
// Properties: the strict form is four digits, a blank and two letters, or a refusal; the lenient form is
// never longer than that.
#include <cctype>

#include "FuzzSupport.h"
#include "Postcode.h"
#include "XOException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const std::string lenient = NormalizePostcodeString(input, false, true);
    FUZZ_CHECK(lenient.size() <= 7, "a lenient postcode is at most 7 characters");
    try {
        const std::string strict = NormalizePostcodeString(input, true, true);
        FUZZ_CHECK(strict.size() == 7 && std::isdigit(static_cast<unsigned char>(strict[0])) &&
                       strict[4] == ' ' && std::isupper(static_cast<unsigned char>(strict[6])),
                   "a strict postcode has the standard form");
    } catch (const XOException&) {
    }
    return 0;
}
