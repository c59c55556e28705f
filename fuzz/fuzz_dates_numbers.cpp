// Date and number parsing, and FormatDateTime with arbitrary pictures and values.
#include <cmath>

#include "FuzzSupport.h"
#include "XODateTime.h"
#include "XOException.h"
#include "xolib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const double value = data.ConsumeFloatingPoint<double>();
    const std::string picture = data.ConsumeRandomLengthString(64);
    const std::string text = data.ConsumeRemainingBytesAsString();
    TDateTime parsed = 0;
    if (TryStrToDate(text, parsed)) {
        // A date read from a text is shown again as that date.
        TDateTime again = 0;
        FUZZ_CHECK(TryStrToDate(DateToStr(parsed), again) && again == parsed, "a parsed date reads back");
    }
    (void)TryStrToDateTime(text, parsed);
    int whole = 0;
    (void)TryStrToInt(text, whole);
    double number = 0;
    (void)TryStrToFloat(text, number);
    try {
        (void)FormatDateTime(picture, value);
        (void)FormatDateTime(text.substr(0, 256), std::isfinite(value) ? std::fmod(value, 3e6) : 0.0);
    } catch (const XOException&) {
    }
    return 0;
}
